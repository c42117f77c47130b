/*
 * Implements StationView in memory so that station logic can run in a test and be inspected
 * afterwards. Control and timer state sits in sets and hashes keyed by the enum's integer value,
 * and calls that leave no state are counted or have their arguments stored. Messages of every kind
 * go into one deque, so their order across kinds can be checked. Answers must be in place by the
 * time the logic asks, and the hooks run inside the call, so a test can change state while a
 * message or question is up. Nothing is reset between calls, so counts and messages build up over
 * the view's life.
 */
#pragma once
// A station screen without widgets: remembers what the logic showed, hid, focused and asked,
// and answers the questions from queues the test fills.

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "devices/DeviceWarnings.h"
#include "labels/LabelProgress.h"
#include "station/DisqualificationReasons.h"
#include "station/OccurrenceList.h"
#include "station/ReferenceList.h"
#include "station/StationView.h"

// The show methods build this by position as kind, text, fontSize, autoClosing, so a change in
// field order must be matched there.
struct ShownMessage {
    QString kind;  // "large" (MostraMensagem), "form" (message form), "panel", "error"
    QString text;
    // Panel messages store 12 and errors 0, since those calls pass no size.
    int fontSize = 0;
    bool autoClosing = false;  // the auto-close timer was running when it showed
};

class RecordingWarnings final : public DeviceWarnings {
  public:
    void warn(const QString& text) override { warnings << text; }
    QStringList warnings;
};

// A second start() replaces steps but does not clear advanced: runs of 3 and then 2 labels,
// advanced once per label, end with steps 2 and advanced 5.
class RecordingProgress final : public labels::LabelProgress {
  public:
    void start(int maximum) override { steps = maximum; }
    void advance() override { ++advanced; }
    void hide() override {}
    int steps = 0, advanced = 0;
};

class RecordingView final : public StationView {
  public:
    // Only departures from the empty containers are listed: a control not hidden here starts
    // visible, and a text not set here reads as a null string.
    RecordingView() {
        // Hidden as the screen is designed: the drop-downs, the age panel and the lists.
        for (StationControl c : {StationControl::GenderList, StationControl::DestinationList,
                                 StationControl::QualityList, StationControl::TypificationList,
                                 StationControl::AgeList, StationControl::AddressList,
                                 StationControl::AgePanel, StationControl::ListPanel})
            hidden.insert(int(c));
        // The band box offers A, B and AB and starts on A.
        texts[int(StationControl::BandBox)] = QStringLiteral("A");
    }

    // Hiding the focused control does not move the focus; focusedControl keeps its value until a
    // later focus() succeeds.
    void setVisible(StationControl c, bool v) override {
        if (v)
            hidden.remove(int(c));
        else
            hidden.insert(int(c));
    }
    bool isVisible(StationControl c) const override { return !hidden.contains(int(c)); }
    void setEnabled(StationControl c, bool e) override {
        if (e)
            disabled.remove(int(c));
        else
            disabled.insert(int(c));
    }
    bool isEnabled(StationControl c) const override { return !disabled.contains(int(c)); }
    // Stored the opposite way to visibility and enabling: presence in the set means true, so
    // controls start unchecked.
    void setChecked(StationControl c, bool v) override {
        if (v)
            checked.insert(int(c));
        else
            checked.remove(int(c));
    }
    bool isChecked(StationControl c) const override { return checked.contains(int(c)); }
    void setText(StationControl c, const QString& t) override { texts[int(c)] = t; }
    QString text(StationControl c) const override { return texts.value(int(c)); }
    // A request for a hidden or disabled control is dropped and the previous focus stays. For
    // example, focus(AgeList) on a new view leaves Other focused until setVisible(AgeList, true)
    // has been called.
    void focus(StationControl c) override {
        if (canFocus(c))
            focusedControl = c;
    }
    StationControl focused() const override { return focusedControl; }
    bool canFocus(StationControl c) const override { return isVisible(c) && isEnabled(c); }
    void styleBadgeField(const BadgeFieldStyle& s) override { badgeStyle = s; }
    void setStationCaption(bool d, const QString& h) override {
        dif = d;
        hint = h;
    }
    void arrange(const StationLayout& l) override { layout = l; }
    // Keeps the current row's index, not the rows. Reading a list that was never shown through
    // value() gives 0, the same as its first row, so use contains() to tell them apart.
    void showList(StationControl c, const ReferenceList& l) override {
        listRows[int(c)] = l.current();
    }
    void showLotLists(const QList<LotCount>& a, const QList<LotCount>& b) override {
        classified = a;
        toClassify = b;
    }
    void showRecent(const QList<RecentCarcass>& rows, int current) override {
        recent = rows;
        recentCurrent = current;
    }
    int recentRow() const override { return recentCurrent; }
    // Copies the rows but leaves occurrenceCurrent alone; no method here changes it, so a test
    // that needs a selected row sets the field itself.
    void showOccurrences(const OccurrenceList& list) override { occurrences = list.rows(); }
    int occurrenceRow() const override { return occurrenceCurrent; }
    void setDeleteModeLook(bool on) override { deleteLook = on; }
    void showChamberTotals(const ChamberTotals& t) override { chamber = t; }
    // Timers are only marked as running and never fire, so a test has to trigger the timeout
    // handling itself.
    void startTimer(StationTimer t) override { timers.insert(int(t)); }
    void stopTimer(StationTimer t) override { timers.remove(int(t)); }
    bool isTimerActive(StationTimer t) const override { return timers.contains(int(t)); }
    // The message is stored before the hook runs, so the hook can already read it through
    // lastMessage(). The auto-close flag is captured first too, and stopping the timer inside the
    // hook does not alter it. A message shown from within the hook is stored after this one and
    // calls the hook again.
    void showMessage(const QString& t, int size) override {
        messages.push_back({QStringLiteral("large"), t, size, timerOn(StationTimer::AutoClose)});
        if (whileShowing)
            whileShowing(t);
    }
    void showFormMessage(const QString& t, int size) override {
        messages.push_back({QStringLiteral("form"), t, size, timerOn(StationTimer::AutoClose)});
        if (whileShowing)
            whileShowing(t);
    }
    void showPanelMessage(const QString& t) override {
        messages.push_back({QStringLiteral("panel"), t, 12, timerOn(StationTimer::AutoClose)});
        if (whileShowing)
            whileShowing(t);
    }
    // The hook runs before the queue is checked, so it may still push the answer to this very
    // question. With confirmations {true, false}, three calls return true, false and then false
    // again because the queue is empty.
    bool askConfirmation(const QString& question) override {
        questions << question;
        if (whileAsking)
            whileAsking(question);
        if (confirmations.empty())
            return false;
        const bool yes = confirmations.front();
        confirmations.pop_front();
        return yes;
    }
    void closeFormMessage() override { ++formClosed; }
    void showError(const QString& t) override {
        // The flag is fixed at false here, even while the AutoClose timer is running.
        messages.push_back({QStringLiteral("error"), t, 0, false});
        if (whileShowing)
            whileShowing(t);
    }
    // Unlike confirmations, this answer is not used up: repeated calls get the same portAnswer, as
    // with the login and text answers below.
    QString askPrinterPort(const QString& prompt) override {
        portPrompts << prompt;
        return portAnswer;
    }
    std::optional<QString> askLogin() override {
        ++logins;
        return loginAnswer;
    }
    // Caption and prompt are joined into one entry, so "Lot" and "Number" are recorded as
    // "Lot|Number".
    std::optional<QString> askText(const QString& caption, const QString& prompt) override {
        textQuestions << caption + QLatin1Char('|') + prompt;
        return textAnswer;
    }
    bool editPortSettings(PortSettings&) override {
        ++portSettingsAsked;
        return false;
    }
    bool modalDialogShowing() const override { return modal; }
    // With no handler set the dialog is cancelled, so logic that opens it unexpectedly still
    // returns; reasonDialogs shows that it was opened.
    void runReasonDialog(DisqualificationReasons& dialog) override {
        ++reasonDialogs;
        if (reasonDialog)
            reasonDialog(dialog);
        else
            dialog.cancel();
    }
    void bringToFront() override { ++fronted; }
    void repaintNow() override {}
    DeviceWarnings& deviceWarnings() override { return warnings; }
    bool prepareOkSound() override { return false; }
    void playOkSound() override { ++okSounds; }
    void beep() override { ++beeps; }
    void playErrorSound() override { ++errorSounds; }
    // Only the latest state per status is kept, so an earlier failure is overwritten by a later
    // success.
    void showStatus(StationStatus what, bool ok, const QString& text) override {
        status[int(what)] = {ok, text};
    }
    // Any selector other than 1 counts as the second printer, the same rule as in printerPort().
    void showPrinterState(int selector, bool ok, const QString& text) override {
        showStatus(selector == 1 ? StationStatus::FirstPrinter : StationStatus::SecondPrinter, ok,
                   text);
    }
    void clearClipboardText() override { ++clipboardCleared; }
    void closeStation() override { closed = true; }

    // The port is the text of the printer's control, so a test chooses it with setText().
    QString printerPort(int selector) const override {
        return text(selector == 1 ? StationControl::FirstPrinter : StationControl::SecondPrinter);
    }
    labels::LabelProgress& labelProgress() override { return progress; }
    std::optional<QString> askReprintPort(const QStringList& ports) override {
        reprintPorts = ports;
        return reprintAnswer;
    }
    BlankLabelAnswer askBlankLabel(const BlankLabelRequest& request) override {
        blankRequests.push_back(request);
        return blankAnswer;
    }
    // Ports and flag hold the last call only; secondCopies tells whether there were several.
    void showSecondCopy(const QStringList& ports, bool showPorts) override {
        secondCopyPorts = ports;
        secondCopyShowsPorts = showPorts;
        ++secondCopies;
    }
    void showGrfUpload() override { ++grfUploads; }

    bool timerOn(StationTimer t) const { return timers.contains(int(t)); }
    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }

    // The first three sets hold StationControl values and timers holds StationTimer values, so the
    // same integer means different things in them.
    QSet<int> hidden, disabled, checked, timers;
    QHash<int, QString> texts;
    QHash<int, int> listRows;
    StationControl focusedControl = StationControl::Other;
    BadgeFieldStyle badgeStyle;
    bool dif = false;
    QString hint;
    StationLayout layout;
    QList<LotCount> classified, toClassify;
    QList<RecentCarcass> recent;
    int recentCurrent = -1;
    QList<PendingOccurrence> occurrences;
    int occurrenceCurrent = -1;
    bool deleteLook = false;
    ChamberTotals chamber;
    std::deque<ShownMessage> messages;
    // Runs while a question is on screen, before it is answered.
    std::function<void(const QString&)> whileAsking;
    // The questions asked, and the answers they get in order (none left: cancelled).
    QStringList questions;
    std::deque<bool> confirmations;
    int formClosed = 0;
    QStringList portPrompts;
    QString portAnswer;
    int logins = 0;
    std::optional<QString> loginAnswer;
    QStringList textQuestions;
    std::optional<QString> textAnswer;
    int portSettingsAsked = 0;
    // Set only by the test; showing messages or dialogs here does not change it.
    bool modal = false;
    // Plays the operator at the reason dialog (FakeReasonView shows it); none: "&Cancelar".
    std::function<void(DisqualificationReasons&)> reasonDialog;
    int reasonDialogs = 0;
    int fronted = 0;
    RecordingWarnings warnings;
    int okSounds = 0, beeps = 0, errorSounds = 0, clipboardCleared = 0;
    QHash<int, std::pair<bool, QString>> status;  // by StationStatus
    // Runs while a message is on screen, as the operator's world goes on meanwhile.
    std::function<void(const QString&)> whileShowing;
    bool closed = false;
    RecordingProgress progress;
    QStringList reprintPorts;
    std::optional<QString> reprintAnswer;
    std::vector<BlankLabelRequest> blankRequests;
    BlankLabelAnswer blankAnswer;
    QStringList secondCopyPorts;
    bool secondCopyShowsPorts = false;
    int secondCopies = 0;
    int grfUploads = 0;
};
