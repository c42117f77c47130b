/*
 * Checks that ForcaJanelaFrente restores and activates a minimised window, answers true again on a
 * second call, and answers false for a null pointer.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>

#include "session/ui/ForegroundWindow.h"

TEST(ForegroundWindow, AMinimisedWindowIsRestoredAndActivated) {
    QWidget other;
    other.show();
    other.activateWindow();
    QWidget station;
    station.showMinimized();
    QApplication::processEvents();

    EXPECT_TRUE(ForcaJanelaFrente(&station));
    EXPECT_FALSE(station.isMinimized());
    EXPECT_TRUE(station.isActiveWindow());
    // Already in front: nothing to do, still true.
    EXPECT_TRUE(ForcaJanelaFrente(&station));
    EXPECT_FALSE(ForcaJanelaFrente(nullptr));
}

int main(int argc, char** argv) {
    // Must come before the QApplication, whose constructor loads the platform plugin; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
