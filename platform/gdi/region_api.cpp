// Region objects: rectangles, ellipses, rounded rectangles and polygons, combined and tested.
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"

using namespace platform;

namespace {

// An empty region gets an object and a handle as well, so emptiness is not a creation failure.
HRGN Make(Region region) {
    auto r = std::make_shared<RegionObject>();
    r->region = std::move(region);
    return static_cast<HRGN>(AddGdiObject(std::move(r)));
}

// Accepts corners in any order: (10, 8, 2, 3) becomes (2, 3, 10, 8).
RECT Normal(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return Make(Region(Normal(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

// Elliptic regions take the pixels whose centres lie inside the ellipse through the box's edges.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    const RECT r = Normal(left, top, right, bottom);
    // Pixel centres are at whole numbers, so the box edges fall half a pixel before them: 0 to 10
    // becomes -0.5 to 9.5 and covers the centres 0 to 9.
    return Make(EllipseArea(r.left - 0.5, r.top - 0.5, r.right - 0.5, r.bottom - 0.5));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
    const RECT r = Normal(left, top, right, bottom);
    return Make(RoundRectArea(r.left - 0.5, r.top - 0.5, r.right - 0.5, r.bottom - 0.5, width, height));
}

// Fewer than three points enclose no area and give a null handle, not an empty region.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (!points || count < 3)
        return nullptr;
    return Make(PolygonRegion(std::vector<POINT>(points, points + count), fillMode));
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    auto r = FindGdi<RegionObject>(region);
    if (!r)
        return FALSE;
    r->region = Region(Normal(left, top, right, bottom));
    return TRUE;
}

// The destination must be an existing region whose content is replaced. RGN_COPY ignores b, which
// may then be an invalid handle.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
    auto d = FindGdi<RegionObject>(dst);
    auto ra = FindGdi<RegionObject>(a);
    auto rb = FindGdi<RegionObject>(b);
    if (!d || !ra || (mode != RGN_COPY && !rb) || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    // The result is complete before it is assigned, so dst may be the same region as a or b.
    d->region = mode == RGN_COPY ? ra->region : Region::Combine(ra->region, rb->region, mode);
    return d->region.Complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
    auto ra = FindGdi<RegionObject>(a);
    auto rb = FindGdi<RegionObject>(b);
    // Comparing the band lists is enough, because regions are kept in merged form however they
    // were built.
    return ra && rb && ra->region == rb->region;
}

int OffsetRgn(HRGN region, int dx, int dy) {
    auto r = FindGdi<RegionObject>(region);
    if (!r)
        return ERROR;
    r->region.Offset(dx, dy);
    return r->region.Complexity();
}

int GetRgnBox(HRGN region, LPRECT out) {
    auto r = FindGdi<RegionObject>(region);
    if (!r || !out)
        return ERROR;
    *out = r->region.Box();
    return r->region.Complexity();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    auto r = FindGdi<RegionObject>(region);
    return r && r->region.Contains(x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    auto r = FindGdi<RegionObject>(region);
    // Right and bottom are exclusive, so a rectangle that merely touches the region's edge does
    // not count.
    return r && rect && !Region::Combine(r->region, Region(*rect), RGN_AND).Empty();
}

namespace {

// A region given in logical coordinates of an MM_TEXT DC is moved to device coordinates.
Region InDevice(const DeviceContext& d, Region region) {
    // In MM_TEXT a logical unit is one pixel, so the device position of the origin is the whole
    // shift. The region is a copy, and the stored object stays where it is.
    const POINT o = d.ToDevice(POINT{0, 0});
    region.Offset(o.x, o.y);
    return region;
}

} // namespace

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    auto d = FindDC(dc);
    auto r = FindGdi<RegionObject>(region);
    auto b = FindGdi<BrushObject>(brush);
    if (!d || !r || !b)
        return FALSE;
    // A brush that yields no source paints nothing, yet the call still succeeds.
    if (auto source = d->BrushSource(*b))
        d->Paint(InDevice(*d, r->region), source, R2_COPYPEN);
    return TRUE;
}

BOOL PaintRgn(HDC dc, HRGN region) {
    auto d = FindDC(dc);
    return d && FillRgn(dc, region, static_cast<HBRUSH>(GdiHandleOf(d->state.brush.get())));
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
    auto d = FindDC(dc);
    auto r = FindGdi<RegionObject>(region);
    auto b = FindGdi<BrushObject>(brush);
    if (!d || !r || !b || width < 1 || height < 1)
        return FALSE;
    // The frame is what is left of the region when it is eroded from all four sides.
    Region inner = r->region;
    // A pixel stays in the inner part only if the pixels `width` away on both sides belong to the
    // region too. For 0 to 10 and width 2 the shifted copies are -2 to 8 and 2 to 12, which leaves
    // 2 to 8 inside and a frame of 0 to 2 and 8 to 10.
    for (int dx : {-width, width}) {
        Region moved = r->region;
        moved.Offset(dx, 0);
        inner = Region::Combine(inner, moved, RGN_AND);
    }
    // Each copy is shifted from the original region, not from the shrinking inner part. If nothing
    // survives the erosion, the frame is the whole region.
    for (int dy : {-height, height}) {
        Region moved = r->region;
        moved.Offset(0, dy);
        inner = Region::Combine(inner, moved, RGN_AND);
    }
    if (auto source = d->BrushSource(*b))
        d->Paint(InDevice(*d, Region::Combine(r->region, inner, RGN_DIFF)), source, R2_COPYPEN);
    return TRUE;
}

BOOL InvertRgn(HDC dc, HRGN region) {
    auto d = FindDC(dc);
    auto r = FindGdi<RegionObject>(region);
    if (!d || !r)
        return FALSE;
    // R2_NOT inverts the destination whatever the pen holds, so the colour 0 has no influence, and
    // a second call restores the picture.
    d->PaintSolid(InDevice(*d, r->region), 0, R2_NOT);
    return TRUE;
}
