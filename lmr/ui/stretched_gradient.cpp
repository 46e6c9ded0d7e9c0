/*
 * Draws a gradient whose end point is moved by a factor, clipped to the target rectangle.
 */
#include "lmr/ui/stretched_gradient.h"

#include "platform/gdi/gradient.h"

namespace {

TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour) {
    TRIVERTEX vertex{};
    vertex.x = x;
    vertex.y = y;
    // Vertex channels are 16 bits wide, so an 8-bit value moves to the high byte: 255 becomes
    // 65280.
    vertex.Red = static_cast<COLOR16>(GetRValue(colour) << 8);
    vertex.Green = static_cast<COLOR16>(GetGValue(colour) << 8);
    vertex.Blue = static_cast<COLOR16>(GetBValue(colour) << 8);
    return vertex;
}

} // namespace

void FillStretchedGradient(CDC* dc, const RECT& rect, COLORREF from, COLORREF to, int mode, double factor) {
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // The far vertex lies outside; the fill is clipped to the rectangle itself.
    const TRIVERTEX vertices[2] = {Vertex(rect.left, rect.top, from),
                                   Vertex(static_cast<LONG>(rect.right * factor), rect.bottom, to)};
    GRADIENT_RECT mesh{0, 1};
    // Saving and restoring the context removes the clip again, so the caller's later drawing is
    // not cut off.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&rect);
    dc->GradientFill(vertices, 2, &mesh, 1, mode == 0 ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
    dc->RestoreDC(saved);
}
