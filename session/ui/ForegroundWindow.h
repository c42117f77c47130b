#pragma once
// Bringing a station window in front of everything else on the workstation.

class QWidget;

// Restores the window when minimised, raises and activates it; true when it ended up as the
// active window.
bool ForcaJanelaFrente(QWidget* window);
