#include "station/StationMessages.h"

#include "station/StationView.h"

void StationMessages::show(const QString& text, int fontSize) {
    if (held_) {
        held_->push_back({text, fontSize, false});
        return;
    }
    // These messages wait for the operator, even right after an auto-closing one.
    timers_.stopTimer(StationTimer::AutoClose);
    prompts_.showMessage(text, fontSize);
}

void StationMessages::temporary(const QString& text, int fontSize) {
    if (held_) {
        held_->push_back({text, fontSize, true});
        return;
    }
    timers_.startTimer(StationTimer::AutoClose);
    prompts_.showFormMessage(text, fontSize);
}

void StationMessages::error(const QString& text) {
    prompts_.showError(text);
}

void StationMessages::showHeld(const std::vector<HeldMessage>& messages) {
    for (const HeldMessage& m : messages) {
        if (m.autoClosing)
            temporary(m.text, m.fontSize);
        else
            show(m.text, m.fontSize);
    }
}

void StationMessages::prepareOkSound() {
    okSound_ = frame_.prepareOkSound();
}

void StationMessages::playOk() {
    if (okSound_)
        frame_.playOkSound();
    else
        frame_.beep();
}
