#pragma once
// The colour of one pixel of a bitmap that no device context holds, for the drawing tests.
#include "platform/gdi/gdi_api.h"

namespace platform::testing {

inline COLORREF BitmapPixelAt(HGDIOBJ bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return colour;
}

} // namespace platform::testing
