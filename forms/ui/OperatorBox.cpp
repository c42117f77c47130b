/*
 * Shows the operator's standard boxes and lets a program read and answer message windows in a
 * person's place. MessageAnswerer filters the application's events; when a window shows that
 * isMessage recognises, it notes the text from messageText and picks a queued or standing answer.
 * The click itself waits for the event loop, where buttonOf finds the button by its caption.
 */
#include "OperatorBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

int showOperatorBox(QWidget* parent, BoxKind kind, const QString& caption, const QString& text) {
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (kind) {
        case BoxKind::Information:
            break;
        case BoxKind::Warning:
            icon = QMessageBox::Warning;
            break;
        case BoxKind::Error:
            icon = QMessageBox::Critical;
            break;
        case BoxKind::Question:
            icon = QMessageBox::Question;
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setEscapeButton(kind == BoxKind::Question ? QMessageBox::No : QMessageBox::Ok);
    return box.exec();
}

namespace operator_screen {

bool isMessage(const QWidget* window) {
    return qobject_cast<const QMessageBox*>(window) ||
           window->objectName() == QLatin1String("F_Mensagem7") ||
           window->objectName() == QLatin1String("F_Aviso");
}

QString messageText(const QWidget* window) {
    if (const auto* box = qobject_cast<const QMessageBox*>(window)) {
        QString text = box->text();
        if (!box->informativeText().isEmpty())
            text += QLatin1Char(' ') + box->informativeText();
        return text;
    }
    // The suite's windows: what the operator reads is in their visible labels.
    const bool suiteMessage = isMessage(window);
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        if ((!suiteMessage || label->isVisibleTo(window)) && !label->text().isEmpty())
            texts << (suiteMessage ? label->text().replace(QLatin1Char('\n'), QLatin1Char(' '))
                                   : label->text());
    return texts.join(QLatin1Char(' '));
}

QWidget* openDialog(const std::function<bool(const QWidget*)>& ignore) {
    const auto counts = [&](const QWidget* w) { return !ignore || !ignore(w); };
    // An ignored modal window does not end the search; the visible dialogs are then looked
    // through.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && counts(modal))
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QDialog*>(w) && counts(w))
            return w;
    return nullptr;
}

QAbstractButton* buttonOf(const QWidget* dialog, const QString& caption) {
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        QString plain = b->text();
        // "&OK" becomes "OK", so a caller asking for "ok" finds it; the first match wins.
        plain.remove(QLatin1Char('&'));
        if (plain.compare(caption, Qt::CaseInsensitive) == 0)
            return b;
    }
    return nullptr;
}

}  // namespace operator_screen

MessageAnswerer::MessageAnswerer(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

MessageAnswerer::~MessageAnswerer() {
    // The application object may already be gone when the answerer is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

void MessageAnswerer::answerWith(const QString& button) {
    answers_ << button;
}

// Returns false throughout: it only watches, and the window still gets its show event.
bool MessageAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    // Labels and buttons inside a window get show events too; isWindow() keeps them out.
    if (!window || !window->isWindow() || !operator_screen::isMessage(window))
        return false;
    const QString text = operator_screen::messageText(window);
    seen_ << text;
    // Runs before an answer is picked, so the callback can still queue one for this very message.
    if (onMessage)
        onMessage(window, text);
    if (!answers_.isEmpty() || !standing_.isEmpty()) {
        // With "Sim" queued and "OK" standing, the first message gets "Sim" and the next "OK".
        const QString answer = answers_.isEmpty() ? standing_ : answers_.takeFirst();
        // The show event comes before a modal window's own loop starts, so the click is put off
        // until events run again. By then the window may be deleted, hence the QPointer; with this
        // as context, the timer dies with the answerer.
        QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(window), answer] {
            if (!window)
                return;
            if (QAbstractButton* b = operator_screen::buttonOf(window, answer)) {
                b->click();
                return;
            }
            // A button the message does not have: noted where the test reads the messages,
            // and the message closed so that nothing waits on it for ever.
            seen_ << QStringLiteral("(sem o botão %1)").arg(answer);
            window->close();
        });
    }
    return false;
}
