#pragma once
// The standard box that tells or asks the operator something, and the one way such a box (or
// one of the suite's message windows) is read and answered without a person at the screen:
// classif-host's script mode and the tests both answer through MessageAnswerer, so what they
// answer is the box the operator gets, not a stand-in.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QWidget;

enum class BoxKind { Information, Warning, Error, Question };

// A modal box over parent with that caption and text: a question has "Yes" and "No", the others
// "OK". Returns the QMessageBox::StandardButton pressed (Escape or closing gives "No" or "OK").
int showOperatorBox(QWidget* parent, BoxKind kind, const QString& caption, const QString& text);

namespace operator_screen {

// Whether a window is a message to the operator: a standard box, the message window
// (F_Mensagem7) or the warning window (F_Aviso).
bool isMessage(const QWidget* window);
// What the operator reads on a message or dialog: a box's text (and informative text), the
// visible labels of the suite's windows; lines joined by blanks.
QString messageText(const QWidget* window);
// The dialog on top: the active modal window, else the first visible dialog; windows for which
// ignore is true (the station itself) do not count.
QWidget* openDialog(const std::function<bool(const QWidget*)>& ignore = {});
// The button of that caption on the dialog ("&" left out, case ignored); null when none.
QAbstractButton* buttonOf(const QWidget* dialog, const QString& caption);

}  // namespace operator_screen

// Watches every window the application shows. Each message is noted in seen() and, when an
// answer is queued, answered with it from the event loop (as a person would, after it opened).
class MessageAnswerer final : public QObject {
    Q_OBJECT
  public:
    explicit MessageAnswerer(QObject* parent = nullptr);
    ~MessageAnswerer() override;

    // The next message is answered with this button; answers are used in order.
    void answerWith(const QString& button);
    // Every message with no queued answer left is answered with this button (none: left open).
    void answerTheRestWith(const QString& button) { standing_ = button; }
    // Texts of the messages shown so far, in order.
    const QStringList& seen() const { return seen_; }
    // Called with each message's window and text as it opens (a script prints it).
    std::function<void(QWidget*, const QString&)> onMessage;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QStringList answers_;
    QString standing_;
    QStringList seen_;
};
