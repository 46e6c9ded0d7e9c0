#pragma once
// The monitors of the display: how many, where each lies and which holds a window. Headless there
// is one as large as the screen unless a test sets a layout.
#include <vector>

#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

struct HMONITOR__;
typedef HMONITOR__* HMONITOR;

#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define MONITORINFOF_PRIMARY 0x00000001

struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
typedef MONITORINFO* LPMONITORINFO;

typedef BOOL(CALLBACK* MONITORENUMPROC)(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data);

// Calls back once per monitor (the primary first) until the callback answers FALSE. The device
// context and clip are not used; every monitor is reported.
BOOL EnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC callback, LPARAM data);
// The monitor holding most of the window; without overlap as the flags say.
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info);

namespace platform {
// The monitors, the primary one first.
std::vector<RECT> MonitorRects();
// A layout of monitors in place of the display's, for tests; empty restores the display's.
void SetMonitorLayout(std::vector<RECT> monitors);
} // namespace platform
