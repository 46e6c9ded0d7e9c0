#pragma once
// How input enters the window system: the display backend (or a test, through the headless backend)
// reports the mouse and keyboard here, and the messages go to the queues of the windows concerned.
#include <string_view>

#include "platform/window/input_api.h"

namespace platform {

// message: WM_MOUSEMOVE, WM_[LRM]BUTTONDOWN/UP or WM_MOUSEWHEEL (wheelDelta in multiples of
// WHEEL_DELTA). The point is in screen coordinates. Goes to the capturing window, else to the window
// under the point (the focus window for the wheel); double clicks are made here for CS_DBLCLKS classes.
// A display that stacks the windows itself names the top-level window it gave the event to
// (shownIn): a point inside it reaches that window or one of its children, whatever our own order
// of the top-level windows says. Nothing reaches a window that is disabled or lies in one that is.
void InjectMouse(UINT message, POINT screenPt, int wheelDelta = 0, HWND shownIn = nullptr);
// A button going down (WM_[LRM]BUTTONDOWN) on a page embedded in the host window, which the display
// hands to the page itself: the pointer is where the press was, and the host is asked
// WM_MOUSEACTIVATE as a window of ours under a press is (its top-level window activated when it
// says so). True when the press is eaten, and so never reaches the page: the host eats it, closes
// on it, or the host or a window it lies in is disabled.
bool InjectEmbeddedPress(HWND host, UINT message, POINT screenPt);
// The display's word on which mouse buttons are held. A release that reached no window of ours (the
// window under the mouse went away between press and release) still lets its button go, so that the
// next move is no drag.
void NoteMouseButtonsHeld(bool left, bool right, bool middle);
// A key going down or up somewhere the program's windows do not get it (an embedded page with the
// focus): held keys read as the display has them, and no message goes anywhere.
void NoteKeyHeld(UINT vk, bool down);
// A key going down or up, to the focus window (or the active window when none has the focus).
void InjectKey(UINT vk, bool down);
// Text from an input method: each GBK byte as one WM_CHAR, in order.
void InjectText(std::string_view gbk);

} // namespace platform
