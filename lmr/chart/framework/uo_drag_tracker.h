#pragma once
// The mouse drag of a chart object's rectangle inside its view window: an inverted rectangle follows
// the mouse until the left button goes up, the right button goes down, Escape is pressed or the
// capture is lost.
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <functional>

// Drag mode 0 moves horizontally only, 1 vertically only, 2 both. The cursor stays inside clip (a
// screen rectangle) while the drag lasts and is free again after it. Answers the last tracked
// rectangle (the start rectangle when the mouse never moved); Escape does not cancel.
RECT TrackUODrag(HWND window, RECT start, POINT from, BYTE dragMode, const RECT& clip);

// The message loop of a drag that holds the window's capture: each mouse move's position goes to
// onMove, other messages are dispatched, keys other than Escape are swallowed; it ends at the left
// button's release, a right press, Escape or the capture's loss.
void RunCaptureDrag(HWND window, const std::function<void(LPARAM position)>& onMove);
