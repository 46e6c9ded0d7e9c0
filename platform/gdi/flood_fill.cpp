// Flood fills: the area around a point is found pixel by pixel on the DC's surface, then painted
// with the selected brush as one region, so patterned brushes line up as in any other fill.
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/raster_ops.h"

#include <algorithm>
#include <vector>

using namespace platform;

namespace {

// The rows of the connected area (four neighbours) that holds start, within the drawable box.
std::vector<Region::Row> FloodArea(const DeviceContext& d, const Region& drawable, POINT start,
                                   COLORREF color, UINT type) {
    const RECT box = drawable.Box();
    const int width = box.right - box.left, height = box.bottom - box.top;
    // A pixel that is outside the drawable region or can't be read stops the fill like a border.
    // FLOODFILLSURFACE spreads over pixels equal to the colour; any other type spreads until it
    // meets that colour.
    auto belongs = [&](int x, int y) {
        uint32_t pixel;
        if (!drawable.Contains(x, y) || !d.ReadPixel(x, y, &pixel))
            return false;
        const bool same = PixelToColor(pixel) == (color & 0xFFFFFF);
        return type == FLOODFILLSURFACE ? same : !same;
    };
    // One flag per pixel of the box, offset by its corner. Callers of mark must keep x and y
    // inside the box, which is why the loops below test the bounds first.
    std::vector<char> seen(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    auto mark = [&](int x, int y) -> char& {
        return seen[static_cast<size_t>(y - box.top) * static_cast<size_t>(width) +
                    static_cast<size_t>(x - box.left)];
    };
    std::vector<Region::Row> rows(static_cast<size_t>(height));
    std::vector<POINT> seeds{start};
    while (!seeds.empty()) {
        const POINT seed = seeds.back();
        seeds.pop_back();
        // Seeds are pushed without testing their colour and may be pushed twice, so both checks
        // happen here.
        if (mark(seed.x, seed.y) || !belongs(seed.x, seed.y))
            continue;
        int left = seed.x, right = seed.x + 1;
        while (left > box.left && !mark(left - 1, seed.y) && belongs(left - 1, seed.y))
            --left;
        while (right < box.right && !mark(right, seed.y) && belongs(right, seed.y))
            ++right;
        for (int x = left; x < right; ++x) {
            mark(x, seed.y) = 1;
            for (int y : {seed.y - 1, seed.y + 1})
                if (y >= box.top && y < box.bottom && !mark(x, y))
                    seeds.push_back(POINT{x, y});
        }
        // The run is half-open and as long as it can be, so two runs in a row never touch.
        rows[static_cast<size_t>(seed.y - box.top)].push_back({left, right});
    }
    // Runs are found in stack order, so a later one may lie further left.
    for (Region::Row& row : rows) {
        std::sort(row.begin(), row.end(),
                  [](const Region::Span& a, const Region::Span& b) { return a.left < b.left; });
    }
    return rows;
}

} // namespace

BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type) {
    auto d = FindDC(dc);
    if (!d || !d->state.brush)
        return FALSE;
    const Region drawable = d->Drawable();
    const POINT start = d->ToDevice(POINT{x, y});
    if (drawable.Empty() || !drawable.Contains(start.x, start.y))
        return FALSE;
    // The whole area is found before anything is painted, so new pixels can't steer the search.
    const std::vector<Region::Row> rows = FloodArea(*d, drawable, start, color, type);
    const Region area = Region::FromRows(drawable.Box().top, rows);
    // Happens when the start pixel itself does not belong, such as a border fill begun on the
    // border colour.
    if (area.Empty())
        return FALSE;
    if (auto source = d->BrushSource(*d->state.brush))
        d->Paint(area, source, R2_COPYPEN);
    return TRUE;
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF color) {
    return ExtFloodFill(dc, x, y, color, FLOODFILLBORDER);
}
