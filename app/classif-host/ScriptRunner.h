#pragma once
// Replays operator events from a script against the real windows, without a screen. One event
// a line; "#" starts a comment:
//   wait MS          let the station run for MS milliseconds (timers fire)
//   key SPEC         a key with modifiers, as Qt writes it: F9, Return, Ctrl+Shift+D, X
//   type TEXT        types TEXT into the control that has the focus
//   answer BUTTON    answers the dialog on screen: OK, Yes, No, Cancel, or a button's text
//   click NAME       clicks the button or check box with that object name
//   texts            prints what the station shows ("TEXT: name: text") and "FOCUS: name"
//   dialog           prints what the dialog on screen shows, as texts does for the station
//   tick ITEM        ticks or unticks a row of the dialog's grid with ticks (or of its tick
//                    list) by a cell's text or "#N"
//   packet TEXT      a badge reader packet: TEXT and a CR, on the reader's serial line
//   raw TEXT         bytes on the reader's serial line exactly as written (\r, \n, \xHH...)
//   close            closes the station on screen
// In packet, raw, type and key arguments "{HOJE}" stands for today's date as ddmmyyyy: the
// station's today, which it reads from the database server's clock (see setToday).
// When the script ends, every window still open is closed.

#include <QDate>
#include <QObject>
#include <QStringList>
#include <functional>

class ScriptRunner final : public QObject {
    Q_OBJECT
  public:
    // Throws std::runtime_error for a line it cannot read, before anything runs.
    ScriptRunner(const QString& scriptText, std::function<void()> finished);

    // Whether the script sends anything on the reader's line (the host then provides one).
    bool usesReader() const;
    // Where packets go; false when the line did not take them.
    void setReaderLine(std::function<bool(const QByteArray&)> write) {
        readerLine_ = std::move(write);
    }

    // The day {HOJE} stands for; the workstation's date until the host sets the server's.
    void setToday(const QDate& today) { today_ = today; }

    void start();
    bool failed() const { return failed_; }

  private:
    void step();
    void run(const QString& verb, const QString& argument);
    void finish();
    // Runs an operator's action from the event loop, before the script's next line.
    void later(std::function<void()> action);

    QDate today_ = QDate::currentDate();
    QStringList lines_;
    QList<int> lineNumbers_;
    int next_ = 0;
    bool failed_ = false;
    std::function<void()> finished_;
    std::function<bool(const QByteArray&)> readerLine_;
};
