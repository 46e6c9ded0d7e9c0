#pragma once
// Where a driver's input goes in and its pictures come out: the headless display of the program's
// own window system, or a real desktop (an X server with a window manager), whose X input, windows
// and pictures the driver then uses. The walk works through one throughout; the tour at a desktop
// sends its input through the desktop's (see tour_input.h).
#include "platform/testing/desktop_connection.h"
#include "platform/window/window_api.h"

#include <memory>
#include <string>
#include <vector>

class TourDisplay {
public:
    virtual ~TourDisplay() = default;
    // Points on the screen.
    virtual void Click(POINT at) = 0;
    virtual void DoubleClick(POINT at) = 0;
    virtual void RightClick(POINT at) = 0;
    // The left button pressed at from, moved to to in a few moves, released there.
    virtual void Drag(POINT from, POINT to) = 0;
    virtual void Wheel(POINT at, int delta) = 0;
    // A key pressed and released on the window that has the keyboard, with Control or Alt held.
    virtual void Key(UINT vk) = 0;
    virtual void Chord(UINT modifier, UINT vk) = 0;
    // Text typed through the input method, GBK.
    virtual void Type(const std::string& gbk) = 0;
    // The whole screen as a user sees it, into a PNG file; false when it could not be written.
    virtual bool PictureScreen(const std::string& path) = 0;
    // A rectangle of the screen as the display shows it; empty where the display shows the
    // program's own surfaces, which the driver then pictures itself.
    virtual platform::testing::DesktopPicture Shown(const RECT& screen) = 0;
    // Of the program's shown top-level windows, those the display shows where the program has them:
    // a driver points only at what a user sees.
    virtual std::vector<HWND> OnScreen(const std::vector<HWND>& tops) = 0;
    // Why the driver cannot run on the display; empty when it can.
    virtual std::string Failure() const = 0;
};

// The desktop of the program's X display (DISPLAY).
std::unique_ptr<TourDisplay> MakeDesktopDisplay();
