#pragma once
// Colour ramps across rectangles.
#include "platform/gdi/gdi_objects.h"

typedef USHORT COLOR16;

// A corner of a ramp: position and colour, each channel in 8.8 fixed point (the byte is the high one).
struct TRIVERTEX {
    LONG x;
    LONG y;
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
};
typedef TRIVERTEX* PTRIVERTEX;

struct GRADIENT_RECT {
    ULONG UpperLeft;
    ULONG LowerRight;
};

#define GRADIENT_FILL_RECT_H 0x00000000
#define GRADIENT_FILL_RECT_V 0x00000001

// Fills each rectangle of `mesh` (pairs of vertex indices) with a ramp from the colour of its first
// vertex to that of its second, left to right (GRADIENT_FILL_RECT_H) or top to bottom
// (GRADIENT_FILL_RECT_V). Right and bottom edges are left out, as for FillRect.
BOOL GradientFill(HDC dc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG count,
                  ULONG mode);

namespace platform {

// Shades a polygon (alternate fill) with a vertical ramp from `from` at row `top` to `to` at row
// `bottom`, mixed over what is drawn with the weight alpha / 255.
void FillPolygonGradient(HDC dc, const POINT* points, int count, int top, int bottom, COLORREF from, COLORREF to,
                         BYTE alpha);

} // namespace platform
