/*
 * Draws on the bitmap behind a DC: logical coordinates are carried to device ones, the area is cut
 * down to what is drawable, and the remaining pixels are written row by row. Paint, BlendRows and
 * PaintSolid share ForDrawableRows, which works with regions; PaintPixelsSolid and PaintRectsSolid
 * work with plain rectangles and return false when the caller must take the region way. Device and
 * surface coordinates differ by origin_, which is added when a row is reached. A window DC needs
 * SetTarget before it can draw, while a memory DC draws on state.bitmap.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/gdi/argb_image.h"
#include "platform/gdi/raster_ops.h"

namespace platform {
namespace {

// Hatch lines on an 8 x 8 cell.
bool HatchBit(ULONG_PTR hatch, int x, int y) {
    // Expects x and y already reduced to 0..7. Straight lines lie in the last row or column of the
    // cell, so HS_VERTICAL marks x = 7, 15, 23 counted from the brush origin.
    const bool horizontal = y == 7, vertical = x == 7, forward = x == y, backward = x + y == 7;
    switch (hatch) {
    case HS_HORIZONTAL:
        return horizontal;
    case HS_VERTICAL:
        return vertical;
    case HS_FDIAGONAL:
        return forward;
    case HS_BDIAGONAL:
        return backward;
    case HS_CROSS:
        return horizontal || vertical;
    // HS_DIAGCROSS lands here, as does a value with no case of its own.
    default:
        return forward || backward;
    }
}

int Scale(int value, int to, int from) {
    // A zero extent gives no ratio to divide by, so the value passes through unscaled.
    if (from == 0)
        return value;
    // Rounded to nearest, halves away from zero.
    const long long n = static_cast<long long>(value) * to;
    // Works on magnitudes and puts the sign back afterwards, since integer division truncates
    // towards zero: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 gives -3.
    const long long q = (std::llabs(n) + std::llabs(from) / 2) / std::llabs(from);
    return static_cast<int>((n < 0) != (from < 0) ? -q : q);
}

// A point carried from one side of the mapping (window or viewport) to the other: taken off its
// side's origin, scaled by the ratio of the extents (not in MM_TEXT, one to one), onto the other's.
POINT Carry(POINT p, int mapMode, POINT fromOrg, SIZE fromExt, POINT toOrg, SIZE toExt) {
    if (mapMode == MM_TEXT)
        return POINT{p.x - fromOrg.x + toOrg.x, p.y - fromOrg.y + toOrg.y};
    // With window origin 100, window extent 200 and viewport extent 50, x = 140 becomes Scale(40,
    // 50, 200) = 10, plus the viewport origin.
    return POINT{Scale(p.x - fromOrg.x, toExt.cx, fromExt.cx) + toOrg.x,
                 Scale(p.y - fromOrg.y, toExt.cy, fromExt.cy) + toOrg.y};
}

// A new memory DC holds a one-pixel monochrome bitmap, as GDI's do: one stock object for all of
// them, as GDI's is, so that the handle a DC hands out when another bitmap is selected into it (and
// takes back before it is deleted) is no new object each time, left in the table after the DC.
std::shared_ptr<BitmapObject> DefaultMemoryBitmap() {
    // The static holds a reference of its own, so the bitmap stays alive when a DC lets go of it.
    static const std::shared_ptr<BitmapObject> bitmap = [] {
        auto stock = std::make_shared<BitmapObject>(1, 1, 1);
        stock->stock = true;
        AddGdiObject(stock);
        return stock;
    }();
    return bitmap;
}

} // namespace

// Stock objects fill the state so that a pen, brush and font are there before any is selected. A
// window DC gets no bitmap here: Target() stays null, and painting does nothing, until SetTarget
// is called.
DeviceContext::DeviceContext(bool memory) : memory_(memory) {
    state.pen = FindGdi<PenObject>(GetStockObject(BLACK_PEN));
    state.brush = FindGdi<BrushObject>(GetStockObject(WHITE_BRUSH));
    state.font = FindGdi<FontObject>(GetStockObject(SYSTEM_FONT));
    if (memory)
        state.bitmap = DefaultMemoryBitmap();
}

// `origin` is where device (0, 0) lies in the surface; `visible` is in device coordinates. The
// cached rectangles need no reset here, because DrawableRects compares its key with the current
// target, origin and visible area.
void DeviceContext::SetTarget(std::shared_ptr<BitmapObject> target, POINT origin,
                              std::optional<Region> visible) {
    window_ = std::move(target);
    origin_ = origin;
    visible_ = std::move(visible);
}

// The pointer is borrowed: the DC's own reference keeps the bitmap alive while it stays selected
// or set as the target.
BitmapObject* DeviceContext::Target() const {
    return memory_ ? state.bitmap.get() : window_.get();
}

POINT DeviceContext::ToDevice(POINT p) const {
    return Carry(p, state.mapMode, state.windowOrg, state.windowExt, state.viewportOrg, state.viewportExt);
}

POINT DeviceContext::ToLogical(POINT p) const {
    return Carry(p, state.mapMode, state.viewportOrg, state.viewportExt, state.windowOrg, state.windowExt);
}

// Carries the two corners separately, so a mapping with extents of opposite sign yields left >
// right or top > bottom. Code that loops from left to right needs ToDeviceOrdered.
RECT DeviceContext::ToDevice(const RECT& r) const {
    const POINT a = ToDevice(POINT{r.left, r.top});
    const POINT b = ToDevice(POINT{r.right, r.bottom});
    return RECT{a.x, a.y, b.x, b.y};
}

RECT DeviceContext::ToDeviceOrdered(const RECT& r) const {
    RECT d = ToDevice(r);
    if (d.left > d.right)
        std::swap(d.left, d.right);
    if (d.top > d.bottom)
        std::swap(d.top, d.bottom);
    return d;
}

// Uses the horizontal extents alone, and drops the sign since a width has no direction. The result
// can be 0: width 1 with window extent 1000 and viewport extent 100 gives (100 + 500) / 1000 = 0.
int DeviceContext::WidthToDevice(int w) const {
    if (state.mapMode == MM_TEXT)
        return w;
    return std::abs(Scale(w, state.viewportExt.cx, state.windowExt.cx));
}

Region DeviceContext::Drawable() const {
    const BitmapObject* target = Target();
    if (!target)
        return Region();
    // The surface's bounds in device coordinates: with origin (10, 20), a 100 x 50 surface covers
    // (-10, -20) to (90, 30). Starting from these bounds keeps later row accesses inside the
    // bitmap.
    Region area(RECT{-origin_.x, -origin_.y, target->Width() - origin_.x, target->Height() - origin_.y});
    if (visible_)
        area = Region::Combine(area, *visible_, RGN_AND);
    if (state.clip)
        area = Region::Combine(area, *state.clip, RGN_AND);
    return area;
}

// False means either no target or a limit that is not a single rectangle. On true the rectangle
// may still be empty or even inverted, when the limits do not meet, so callers must test it before
// use.
bool DeviceContext::DrawableRect(RECT& rect) const {
    const BitmapObject* target = Target();
    if (!target)
        return false;
    rect = RECT{-origin_.x, -origin_.y, target->Width() - origin_.x, target->Height() - origin_.y};
    for (const std::optional<Region>* limit : {&visible_, &state.clip}) {
        if (!*limit)
            continue;
        RECT inside{};
        if ((*limit)->Empty()) {
            // Once zeroed, the rectangle stays empty: intersecting it with the next limit leaves
            // left >= 0 and right <= 0.
            rect = RECT{0, 0, 0, 0};
            continue;
        }
        if (!(*limit)->IsRect(inside))
            return false;
        rect = RECT{std::max(rect.left, inside.left), std::max(rect.top, inside.top),
                    std::min(rect.right, inside.right), std::min(rect.bottom, inside.bottom)};
    }
    return true;
}

// An empty drawable area returns true with no rectangles, so the callers write nothing and report
// the work as done rather than falling back to regions.
bool DeviceContext::DrawableRects(std::vector<RECT>& rects) const {
    rects.clear();
    RECT one{};
    if (DrawableRect(one)) {
        if (one.left < one.right && one.top < one.bottom)
            rects.push_back(one);
        return true;
    }
    const BitmapObject* target = Target();
    if (!target)
        return false;
    const DrawableCache* cache = drawableCache_ ? &*drawableCache_ : nullptr;
    // The key covers everything Drawable() reads. The target pointer is compared and not followed,
    // and the rectangles depend on the bitmap's size rather than its contents, so another bitmap
    // of equal size at the same address gets the right answer too.
    if (cache == nullptr || cache->target != target || cache->width != target->Width() ||
        cache->height != target->Height() || cache->origin.x != origin_.x || cache->origin.y != origin_.y ||
        cache->visible != visible_ || cache->clip != state.clip) {
        // A paint of a few invalidated parts clips to a few rectangles; past these, the region way
        // is no slower than testing every pixel against each of them.
        constexpr size_t kMostFastRects = 32;
        DrawableCache made{target,   target->Width(), target->Height(),  origin_,
                           visible_, state.clip,      Drawable().Rects()};
        made.fast = made.rects.size() <= kMostFastRects;
        drawableCache_ = std::move(made);
    }
    rects = drawableCache_->rects;
    // A false answer is cached as well, so a complicated clip is not combined again for each line
    // drawn through it.
    return drawableCache_->fast;
}

bool DeviceContext::PaintPixelsSolid(const std::vector<POINT>& pixels, COLORREF color, int rop2) {
    BitmapObject* target = Target();
    std::vector<RECT> areas;
    // DrawableRects comes last because it may have to combine regions; the cheap tests rule out
    // the other cases first. Nothing has been written yet, so the caller can paint the same pixels
    // another way.
    if (rop2 != R2_COPYPEN || !target || target->Mono() || !DrawableRects(areas))
        return false;
    const uint32_t pixel = ColorToPixel(color);
    // Right and bottom edges are exclusive. Each point must pass this test before its row is
    // touched, as points may lie outside the surface.
    const auto drawable = [&areas](const POINT& p) {
        return std::any_of(areas.begin(), areas.end(), [&p](const RECT& a) {
            return p.x >= a.left && p.x < a.right && p.y >= a.top && p.y < a.bottom;
        });
    };
    target->BeginAccess();
    for (const POINT& p : pixels)
        if (drawable(p))
            target->Row(p.y + origin_.y)[p.x + origin_.x] = pixel;
    target->EndAccess();
    return true;
}

bool DeviceContext::PaintRectsSolid(const std::vector<RECT>& rects, COLORREF color, int rop2) {
    BitmapObject* target = Target();
    std::vector<RECT> areas;
    if (rop2 != R2_COPYPEN || !target || target->Mono() || !DrawableRects(areas))
        return false;
    const uint32_t pixel = ColorToPixel(color);
    target->BeginAccess();
    // The drawable rectangles do not overlap, so each pixel is written once however many there are.
    for (const RECT& area : areas)
        for (const RECT& r : rects) {
            const int left = std::max(r.left, area.left), right = std::min(r.right, area.right);
            // The test left < right matters: std::fill over a reversed range would run past the
            // row. A rectangle 5..20 against an area 10..15 fills 10..14.
            for (int y = std::max(r.top, area.top); y < std::min(r.bottom, area.bottom) && left < right;
                 ++y) {
                uint32_t* row = target->Row(y + origin_.y) + origin_.x;
                std::fill(row + left, row + right, pixel);
            }
        }
    target->EndAccess();
    return true;
}

// Every row is handed over between BeginAccess and EndAccess, so paintRow may write directly to
// the pixels from r.left up to, but not including, r.right. Being defined here, the template can
// be instantiated only in this source file.
template <typename PaintRow>
void DeviceContext::ForDrawableRows(BitmapObject& target, const Region& area, PaintRow paintRow) {
    if (area.Empty())
        return;
    const Region pixels = Region::Combine(area, Drawable(), RGN_AND);
    target.BeginAccess();
    for (const RECT& r : pixels.Rects())
        for (int y = r.top; y < r.bottom; ++y)
            paintRow(r, y, target.Row(y + origin_.y) + origin_.x);
    target.EndAccess();
}

// The source is asked once for each drawable pixel, in device coordinates, and answers in the
// surface's pixel format, not as a COLORREF.
void DeviceContext::Paint(const Region& area, const Source& source, int rop2) {
    BitmapObject* target = Target();
    if (!target)
        return;
    const bool mono = target->Mono();
    ForDrawableRows(*target, area, [&](const RECT& r, int y, uint32_t* row) {
        for (int x = r.left; x < r.right; ++x) {
            uint32_t p;
            if (!source(x, y, &p))
                continue;
            // Reduced to black or white before the raster operation, so that Rop2 combines two
            // monochrome values.
            if (mono)
                p = MonoPixel(p);
            // The mask drops the top byte, leaving the 24 colour bits for the operation.
            row[x] = Rop2(rop2, p, row[x] & 0xFFFFFFu);
        }
    });
}

void DeviceContext::BlendRows(const Region& area, const std::function<COLORREF(int y)>& rowColour,
                              BYTE alpha) {
    BitmapObject* target = Target();
    if (!target)
        return;
    const bool mono = target->Mono();
    ForDrawableRows(*target, area, [&](const RECT& r, int y, uint32_t* row) {
        // Asked once per row of each rectangle, so rowColour can be called again for the same y
        // when the area has rectangles side by side.
        const uint32_t over = ColorToPixel(rowColour(y));
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t mixed = MixPixel(row[x] & 0xFFFFFFu, over, alpha);
            row[x] = mono ? MonoPixel(mixed) : mixed;
        }
    });
}

void DeviceContext::PaintSolid(const Region& area, COLORREF color, int rop2) {
    const uint32_t pixel = ColorToPixel(color);
    // Plain fills of colour surfaces are most of every repaint: whole runs, no call per pixel.
    BitmapObject* target = Target();
    // R2_COPYPEN does not depend on what the surface holds, so runs can be filled without reading
    // it. Other modes, and monochrome surfaces, need the per-pixel work in Paint.
    if (rop2 == R2_COPYPEN && target != nullptr && !target->Mono()) {
        ForDrawableRows(*target, area, [pixel](const RECT& r, int, uint32_t* row) {
            std::fill(row + r.left, row + r.right, pixel);
        });
        return;
    }
    Paint(
        area,
        [pixel](int, int, uint32_t* p) {
            *p = pixel;
            return true;
        },
        rop2);
}

void DeviceContext::PaintBrush(const Region& area, const BrushObject& brush, int rop2) {
    if (brush.log.lbStyle == BS_SOLID) {
        PaintSolid(area, brush.log.lbColor, rop2);
        return;
    }
    // An empty source, from a hollow brush or a pattern brush without a bitmap, paints nothing.
    if (auto source = BrushSource(brush))
        Paint(area, source, rop2);
}

// The returned source captures its colours, origin and pattern by value, so later changes to the
// DC's state do not reach it, and the shared pointer keeps the pattern bitmap alive.
DeviceContext::Source DeviceContext::BrushSource(const BrushObject& brush) const {
    const POINT org = state.brushOrg;
    switch (brush.log.lbStyle) {
    case BS_SOLID: {
        const uint32_t pixel = ColorToPixel(brush.log.lbColor);
        return [pixel](int, int, uint32_t* p) {
            *p = pixel;
            return true;
        };
    }
    case BS_HATCHED: {
        const uint32_t ink = ColorToPixel(brush.log.lbColor), paper = ColorToPixel(state.bkColor);
        const bool opaque = state.bkMode == OPAQUE;
        const ULONG_PTR hatch = brush.log.lbHatch;
        return [=](int x, int y, uint32_t* p) {
            // Masking with 7 also wraps negative offsets: with org.x = 3, device x = 2 gives -1 &
            // 7 = 7, the same cell column as x = 10.
            if (HatchBit(hatch, (x - org.x) & 7, (y - org.y) & 7)) {
                *p = ink;
                return true;
            }
            *p = paper;
            // In transparent mode the gaps between the lines report false, and Paint leaves the
            // surface showing there.
            return opaque;
        };
    }
    case BS_PATTERN: {
        if (!brush.pattern)
            return nullptr;
        // A monochrome pattern is drawn in the text colour (black bits) and background colour.
        std::shared_ptr<BitmapObject> pattern = brush.pattern;
        const uint32_t ink = ColorToPixel(state.textColor), paper = ColorToPixel(state.bkColor);
        return [=](int x, int y, uint32_t* p) {
            const int w = pattern->Width(), h = pattern->Height();
            // A pattern can have any size, so a mask will not do. % keeps the sign of the
            // dividend, hence the second step: for width 5, offset -1 gives (-1 + 5) % 5 = 4.
            const uint32_t v = pattern->Row(((y - org.y) % h + h) % h)[((x - org.x) % w + w) % w] & 0xFFFFFFu;
            *p = pattern->Mono() ? (v ? paper : ink) : v;
            return true;
        };
    }
    default:
        return nullptr;
    }
}

bool DeviceContext::ReadPixel(int x, int y, uint32_t* pixel) const {
    BitmapObject* target = Target();
    // The containment test keeps the row access inside the surface. On false, *pixel is left as it
    // was.
    if (!target || !Drawable().Contains(x, y))
        return false;
    target->BeginAccess();
    *pixel = target->Row(y + origin_.y)[x + origin_.x] & 0xFFFFFFu;
    target->EndAccess();
    return true;
}

std::shared_ptr<DeviceContext> FindDC(HDC dc) {
    return FindGdi<DeviceContext>(dc);
}

HDC CreateSurfaceDC(std::shared_ptr<BitmapObject> surface, POINT origin, std::optional<Region> visible) {
    // Made as a non-memory DC so that it draws on the surface given to SetTarget, which is set
    // before the handle exists.
    auto dc = std::make_shared<DeviceContext>(false);
    dc->SetTarget(std::move(surface), origin, std::move(visible));
    return static_cast<HDC>(AddGdiObject(std::move(dc)));
}

std::vector<POINT> LinePixels(POINT a, POINT b) {
    std::vector<POINT> out;
    AppendLinePixels(a, b, out);
    return out;
}

// Steps one pixel along the longer axis each time, and err decides when the shorter one moves.
// From (0, 0) to (5, 2) this gives (0, 0), (1, 0), (2, 1), (3, 1), (4, 2). Equal end points give
// no pixels.
void AppendLinePixels(POINT a, POINT b, std::vector<POINT>& out) {
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
    const int steps = std::max(dx, dy);
    out.reserve(out.size() + static_cast<size_t>(steps));
    int x = a.x, y = a.y;
    // Starting at half the longer side centres the steps. Ties depend on direction: (0, 0) to (2,
    // 1) passes through (1, 0), but the way back passes through (1, 1).
    int err = (dx >= dy ? dx : dy) / 2;
    for (int i = 0; i < steps; ++i) {
        out.push_back(POINT{x, y});
        if (dx >= dy) {
            x += sx;
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        } else {
            y += sy;
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
}

} // namespace platform
