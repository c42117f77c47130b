#pragma once
// The station window's fixed measures, as the plant's screen has them.

namespace station_screen {

// The plant's positions are measured from the top of the window; ours start below the tool bar.
constexpr int kToolBar = 44;
constexpr int kWidth = 1010;
// The recent carcasses and the occurrences at the right-hand side.
constexpr int kRightWidth = 390;

}  // namespace station_screen
