#pragma once
// What the paint manager hands a control: window input already aimed at it, its timers and focus.
#include "platform/base/win_geometry.h"

namespace DuiLib {

class CControlUI;

enum class UiEvent {
    MouseMove,
    MouseEnter,
    MouseLeave,
    ButtonDown,
    ButtonUp,
    DoubleClick,
    RightButtonDown,
    RightButtonUp,
    ScrollWheel,
    KeyDown,
    Char,
    SetFocus,
    KillFocus,
    Timer,
};

struct TEventUI {
    UiEvent type;
    CControlUI* pSender; // the control the event is for (it may pass the event to its parent)
    POINT ptMouse;       // client coordinates of the window
    UINT key;            // KeyDown: the virtual key; Char: the byte typed
    WPARAM wParam;       // the window message's, or the timer id for Timer
    LPARAM lParam;
};

} // namespace DuiLib
