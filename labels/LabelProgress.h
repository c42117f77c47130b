#pragma once
// The progress gauge a printing form shows while labels are produced. The label logic drives
// it through this interface so it never needs a widget.

namespace labels {

class LabelProgress {
  public:
    virtual ~LabelProgress() = default;
    // Makes the gauge visible, empty, with the given number of steps.
    virtual void start(int maximum) = 0;
    virtual void advance() = 0;
    virtual void hide() = 0;
};

}  // namespace labels
