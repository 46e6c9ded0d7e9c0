#pragma once
// Scrolling a window's contents: the pixels move on its surface, and what the move uncovers is
// invalidated (and reported) so the window paints only that strip.
#include "platform/gdi/gdi_api.h"
#include "platform/window/window_api.h"

#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004
#define SW_SMOOTHSCROLL 0x0010

// scrollRect: the part of the client area that moves (all of it when null); clipRect: only pixels
// inside it change (the client area when null). Returns the kind of the update region (NULLREGION,
// SIMPLEREGION, COMPLEXREGION) or ERROR.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect, HRGN updateRegion,
                   LPRECT updateRect, UINT flags);
// Scrolls and invalidates (erasing) what was uncovered; children move too when rect is null.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clipRect);
