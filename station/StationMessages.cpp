/*
 * Routes operator messages to the prompts, or appends them to a queue while `held_` points at one;
 * showHeld() later replays that queue through the same methods. Questions and errors bypass the
 * queue.
 */
#include "station/StationMessages.h"

#include "station/StationView.h"

void StationMessages::show(const QString& text, int fontSize) {
    if (held_) {
        held_->push_back({text, fontSize, HeldMessage::Kind::Large});
        return;
    }
    // These messages wait for the operator, even right after an auto-closing one.
    timers_.stopTimer(StationTimer::AutoClose);
    prompts_.showMessage(text, fontSize);
}

void StationMessages::temporary(const QString& text, int fontSize) {
    if (held_) {
        held_->push_back({text, fontSize, HeldMessage::Kind::Temporary});
        return;
    }
    timers_.startTimer(StationTimer::AutoClose);
    prompts_.showFormMessage(text, fontSize);
}

void StationMessages::panel(const QString& text) {
    if (held_) {
        // The 12 only fills the field: showHeld() replays a panel by its text alone.
        held_->push_back({text, 12, HeldMessage::Kind::Panel});
        return;
    }
    timers_.stopTimer(StationTimer::AutoClose);
    prompts_.showPanelMessage(text);
}

bool StationMessages::ask(const QString& question) {
    // With the timer left running from an earlier temporary message, an auto-close could fall
    // while the question is open.
    timers_.stopTimer(StationTimer::AutoClose);
    return prompts_.askConfirmation(question);
}

void StationMessages::error(const QString& text) {
    prompts_.showError(text);
}

// Call this once the hold has ended; under a hold each message would be queued again instead of
// shown.
void StationMessages::showHeld(const std::vector<HeldMessage>& messages) {
    for (const HeldMessage& m : messages) {
        switch (m.kind) {
            case HeldMessage::Kind::Temporary:
                temporary(m.text, m.fontSize);
                break;
            case HeldMessage::Kind::Panel:
                panel(m.text);
                break;
            case HeldMessage::Kind::Large:
                show(m.text, m.fontSize);
                break;
        }
    }
}

void StationMessages::prepareOkSound() {
    okSound_ = frame_.prepareOkSound();
}

void StationMessages::playOk() {
    // Until prepareOkSound() has run this is false, so the beep plays.
    if (okSound_)
        frame_.playOkSound();
    else
        frame_.beep();
}
