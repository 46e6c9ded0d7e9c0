#pragma once
// Asking for the user's attention: the display marks a top-level window (its task bar entry and
// caption) until the flashes asked for are over, the window comes to the front, or the caller stops.
#include "platform/base/win_types.h"

struct FLASHWINFO {
    UINT cbSize;
    HWND hwnd;
    DWORD dwFlags;
    UINT uCount;
    DWORD dwTimeout;
};
typedef FLASHWINFO* PFLASHWINFO;

#define FLASHW_STOP 0
#define FLASHW_CAPTION 0x00000001
#define FLASHW_TRAY 0x00000002
#define FLASHW_ALL (FLASHW_CAPTION | FLASHW_TRAY)
#define FLASHW_TIMER 0x00000004
#define FLASHW_TIMERNOFG 0x0000000C

// uCount flashes dwTimeout milliseconds apart (0: the caret's blink time), or with FLASHW_TIMER
// until FLASHW_STOP, with FLASHW_TIMERNOFG until the window comes to the front. Returns whether
// the window was flashing before; FALSE for a bad window or record.
BOOL FlashWindowEx(PFLASHWINFO pfwi);

namespace platform {

// The window system tells flashing that a top-level window came to the front.
void FlashingWindowActivated(HWND hwnd);

} // namespace platform
