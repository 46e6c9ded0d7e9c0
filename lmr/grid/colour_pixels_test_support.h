#pragma once
// Test support of the grid folder's pictures: how many pixels of a window's rectangle show a colour.
#include "platform/base/win_types.h"
#include "platform/window/paint_api.h"

// The pixels of the window within the rectangle (right and bottom edges outside) in the colour.
inline int CountColourIn(HWND window, const RECT& rect, COLORREF colour) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += platform::WindowPixel(window, {x, y}) == colour;
    return count;
}
