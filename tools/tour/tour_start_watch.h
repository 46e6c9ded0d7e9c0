#pragma once
// The looks at a starting program that a tool driving it from inside takes until the main window is
// up and takes input: the start that never comes to a main window, and the modals a start shows over
// the main window (the tip of the day), left with Escape as a user leaves them.
#include "platform/window/window_api.h"

#include <functional>

class StartWatch {
public:
    enum class Look { Waiting, Ready, NoMainWindow };

    // The watch gives up after mostRounds looks without a main window. A modal it sees for the first
    // time is made the active window and handed to firstSight before it is left.
    StartWatch(int mostRounds, int readyRounds, std::function<void(HWND modal)> firstSight = {});

    // One look: Ready once the main window has shown for the ready rounds and takes input.
    Look TakeLook();
    HWND MainWindow() const { return main_; }
    // How many looks in a row the main window has shown.
    int ReadyRounds() const { return readyRounds_; }

private:
    // A modal still there at the next look after its Escape is closed.
    void LeaveStartModal();

    int mostRounds_;
    int neededReadyRounds_;
    std::function<void(HWND)> firstSight_;
    HWND main_ = nullptr;
    int startRounds_ = 0;
    int readyRounds_ = 0;
    HWND lastStartModal_ = nullptr;
};
