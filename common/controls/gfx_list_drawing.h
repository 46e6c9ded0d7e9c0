#pragma once
// The two drawing steps the list's row painters share.
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"
#include "platform/gdi/gdi_api.h"

inline void GfxFill(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}

inline void GfxLine(HDC dc, int x0, int y0, int x1, int y1) {
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}
