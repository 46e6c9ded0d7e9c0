#include "lmr/views/gradient_fill.h"

#include "platform/gdi/gradient.h"

namespace {

TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour) {
    return TRIVERTEX{x,
                     y,
                     static_cast<COLOR16>(GetRValue(colour) << 8),
                     static_cast<COLOR16>(GetGValue(colour) << 8),
                     static_cast<COLOR16>(GetBValue(colour) << 8),
                     0};
}

BOOL FillRamp(HDC dc, const RECT& rect, LONG right, COLORREF from, COLORREF to, DWORD vertical) {
    const TRIVERTEX vertices[] = {Vertex(rect.left, rect.top, from), Vertex(right, rect.bottom, to)};
    const GRADIENT_RECT mesh{0, 1};
    return ::GradientFill(dc, vertices, 2, &mesh, 1,
                          (vertical & 0xFF) != 0 ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

} // namespace

BOOL GradientFillRect(HDC dc, const RECT& rect, COLORREF from, COLORREF to, DWORD vertical) {
    return FillRamp(dc, rect, rect.right, from, to, vertical);
}

BOOL GradientFillRectPart(HDC dc, const RECT& rect, COLORREF from, COLORREF to, DWORD vertical,
                          double fraction) {
    return FillRamp(dc, rect, static_cast<LONG>(rect.right * fraction), from, to, vertical);
}
