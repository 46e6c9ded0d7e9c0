#pragma once
// Where the walk's input goes in and its pictures come out: the headless display of the program's
// own window system, the one the walk runs on now; a display with real X input and the X server's
// pictures takes the same place for a walk at a desktop.
#include "platform/window/window_api.h"

#include <memory>
#include <string>

class WalkDisplay {
public:
    virtual ~WalkDisplay() = default;
    // Points on the screen.
    virtual void Click(POINT at) = 0;
    virtual void DoubleClick(POINT at) = 0;
    virtual void RightClick(POINT at) = 0;
    // The left button pressed at from, moved to to in a few moves, released there.
    virtual void Drag(POINT from, POINT to) = 0;
    virtual void Wheel(POINT at, int delta) = 0;
    // A key pressed and released on the window that has the keyboard.
    virtual void Key(UINT vk) = 0;
    // Text typed through the input method, GBK.
    virtual void Type(const std::string& gbk) = 0;
    // The whole screen as a user sees it, into a PNG file; false when it could not be written.
    virtual bool PictureScreen(const std::string& path) = 0;
};

std::unique_ptr<WalkDisplay> MakeHeadlessDisplay();
