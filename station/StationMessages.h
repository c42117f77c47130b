#pragma once
// How the station tells the operator things: the large message that waits for the operator,
// the message form that closes by itself, the OK sound; and the hold that keeps them back
// while a save's transaction is open.

#include <QString>
#include <vector>

#include "station/MessageHold.h"

class StationFrame;
class StationPrompts;
class StationTimerView;

class StationMessages final {
  public:
    StationMessages(StationPrompts& prompts, StationTimerView& timers, StationFrame& frame)
        : prompts_(prompts), timers_(timers), frame_(frame) {}

    // The modal message in large type (MostraMensagem).
    void show(const QString& text, int fontSize);
    // The message form with text, closing itself after 2.8 s.
    void temporary(const QString& text, int fontSize = 0);
    // The message form's panel, word-wrapped at size 12, waiting for OK.
    void panel(const QString& text);
    // A question with OK and "&Cancelar"; true when confirmed. Never held: its answer decides
    // what the caller does next.
    bool ask(const QString& question);
    void error(const QString& text);
    // Until the hold goes, the messages wait in `messages` instead of showing.
    MessageHold holdInto(std::vector<HeldMessage>& messages) { return {held_, messages}; }
    void showHeld(const std::vector<HeldMessage>& messages);

    // Whether the OK sound's file is there; else the OK sound is a beep.
    void prepareOkSound();
    void playOk();

  private:
    StationPrompts& prompts_;
    StationTimerView& timers_;
    StationFrame& frame_;
    std::vector<HeldMessage>* held_ = nullptr;
    bool okSound_ = false;
};
