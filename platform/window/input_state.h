#pragma once
// What the window system and the message loop tell the input part of the layer.
#include "platform/window/input_api.h"

namespace platform {

// Runs the calling thread's hooks of one kind; true when one of them stopped the event.
bool CallThreadHooks(int idHook, int code, WPARAM wParam, LPARAM lParam);
// A window going away gives up capture, focus, activation, mouse tracking and the caret.
void ForgetWindowInput(HWND hwnd);
// True while the window is being sent its WM_ACTIVATE of losing the activation.
bool IsBeingDeactivated(HWND hwnd);
// The windows under the mouse may have changed (shown, hidden, moved, capture released): the window
// now under it gets a WM_MOUSEMOVE, as if the mouse had moved. Nothing before the first mouse input.
void SynthesizeMouseMove();
// A message the thread has just taken from its queue: a typed key goes to the window with the focus
// now; keeps GetKeyState in step and runs the keyboard and mouse hooks; false when a hook discarded
// it.
bool AcceptRetrievedMessage(MSG& msg);
// Before a mouse message, client or non-client, is dispatched: WM_MOUSEACTIVATE for a button going
// down in an inactive window and WM_SETCURSOR to the window under the mouse; false when the click is
// eaten.
bool PrepareMouseDispatch(const MSG& msg);

} // namespace platform
