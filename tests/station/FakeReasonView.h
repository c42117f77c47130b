#pragma once
// The disqualification reason dialog without a window: keeps the items and ticks it was given,
// lets a test tick as the operator would, answers the follow-up question from a queue (none
// left: declined) and notes the messages, the focus and the close.

#include <QList>
#include <QStringList>
#include <deque>

#include "station/DisqualificationReasons.h"

class FakeReasonView final : public ReasonDialogView {
  public:
    void showReasons(const QStringList& texts, const QList<int>& ticked) override {
        items = texts;
        ticks = ticked;
    }
    QList<int> tickedReasons() const override { return ticks; }
    bool confirm(const QString& question) override {
        questions << question;
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(const QString& text) override { messages << text; }
    void focusReasons() override { ++focused; }
    void closeDialog() override { closed = true; }

    QStringList items;  // what the box shows, in order
    QList<int> ticks;   // the ticked items' indexes
    QStringList questions;
    std::deque<bool> answers;
    QStringList messages;
    int focused = 0;
    bool closed = false;
};
