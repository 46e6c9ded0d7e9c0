/*
 * Paints linear colour ramps through a device context, across rectangles picked from a vertex list
 * or down the rows of a polygon. Both functions map their corners to device coordinates, then hand
 * the context a region and a callback that derives the colour from the distance to the ramp's
 * start. The last row or column lies one step short of the end colour.
 */
#include "platform/gdi/gradient.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/raster_ops.h"
#include "platform/gdi/region.h"

using namespace platform;

namespace {

// The channel `step` steps of `steps` along from a to b, as a byte.
BYTE Blend(COLOR16 a, COLOR16 b, int step, int steps) {
    // Dividing before the shift keeps the fraction in the low byte until the end: 0xFF00 to 0 over
    // 3 steps gives 43520 at step 1, whose high byte is 170.
    const long long value =
        (static_cast<long long>(a) * (steps - step) + static_cast<long long>(b) * step) / steps;
    return static_cast<BYTE>(value >> 8);
}

} // namespace

BOOL GradientFill(HDC dc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG count,
                  ULONG mode) {
    auto d = FindDC(dc);
    if (!d || !vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V))
        return FALSE;
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    const bool horizontal = mode == GRADIENT_FILL_RECT_H;
    for (ULONG i = 0; i < count; ++i) {
        // Indices are checked as each rectangle is reached, so the ones before a bad index are
        // already painted when FALSE is returned.
        if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount)
            return FALSE;
        const TRIVERTEX* from = &vertices[rects[i].UpperLeft];
        const TRIVERTEX* to = &vertices[rects[i].LowerRight];
        const POINT a = d->ToDevice(POINT{from->x, from->y}), b = d->ToDevice(POINT{to->x, to->y});
        // The ramp runs from the first vertex's side, whichever way round the corners are given.
        if (horizontal ? a.x > b.x : a.y > b.y)
            std::swap(from, to);
        // Only the vertex pointers were swapped, so the corners are sorted here, each axis by
        // itself: (4, 0) and (0, 2) give left 0, top 0, right 4, bottom 2.
        const RECT area{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        const int start = horizontal ? area.left : area.top;
        // At least 1, because Blend divides by it.
        const int steps = std::max<int>(1, horizontal ? area.right - area.left : area.bottom - area.top);
        d->Paint(
            Region(area),
            [=](int x, int y, uint32_t* pixel) {
                const int step = (horizontal ? x : y) - start;
                *pixel = ColorToPixel(RGB(Blend(from->Red, to->Red, step, steps),
                                          Blend(from->Green, to->Green, step, steps),
                                          Blend(from->Blue, to->Blue, step, steps)));
                return true;
            },
            R2_COPYPEN);
    }
    return TRUE;
}

void platform::FillPolygonGradient(HDC dc, const POINT* points, int count, int top, int bottom, COLORREF from,
                                   COLORREF to, BYTE alpha) {
    auto d = FindDC(dc);
    if (!d || points == nullptr || count < 3 || bottom <= top)
        return;
    std::vector<POINT> corners(points, points + count);
    for (POINT& corner : corners)
        corner = d->ToDevice(corner);
    const int firstRow = d->ToDevice(POINT{0, top}).y;
    const int rows = bottom - top;
    // The strip holds y - firstRow within 0 to rows - 1, so neither weight below turns negative.
    // With halved limits its width, 2147483647, still fits an int.
    const Region shape =
        Region::Combine(PolygonRegion(corners, ALTERNATE),
                        Region(RECT{INT_MIN / 2, firstRow, INT_MAX / 2, firstRow + rows}), RGN_AND);
    d->BlendRows(
        shape,
        [=](int y) {
            const int step = y - firstRow;
            return RGB((GetRValue(from) * (rows - step) + GetRValue(to) * step) / rows,
                       (GetGValue(from) * (rows - step) + GetGValue(to) * step) / rows,
                       (GetBValue(from) * (rows - step) + GetBValue(to) * step) / rows);
        },
        alpha);
}
