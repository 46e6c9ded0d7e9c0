#pragma once
// The state behind an HDC and the one place where pixels are written: every figure becomes a set
// of device pixels (a Region) that is clipped and combined with the surface by our own bitwise code.
#include <functional>
#include <optional>

#include "platform/gdi/gdi_objects.h"

namespace platform {

class DeviceContext : public GdiObject {
public:
    // What SaveDC keeps and RestoreDC brings back.
    struct State {
        std::shared_ptr<PenObject> pen;
        std::shared_ptr<BrushObject> brush;
        std::shared_ptr<FontObject> font;
        std::shared_ptr<BitmapObject> bitmap;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        int stretchMode = BLACKONWHITE;
        int polyFillMode = ALTERNATE;
        UINT textAlign = 0;
        POINT brushOrg{0, 0};
        int mapMode = MM_TEXT;
        POINT windowOrg{0, 0};
        SIZE windowExt{1, 1};
        POINT viewportOrg{0, 0};
        SIZE viewportExt{1, 1};
        POINT position{0, 0};
        std::optional<Region> clip; // device coordinates; none means the whole surface
    };

    explicit DeviceContext(bool memory);
    int Type() const override { return memory_ ? OBJ_MEMDC : OBJ_DC; }

    State state;
    std::vector<State> saved;
    // Position of the pen inside the current dash pattern; MoveTo starts it again.
    int stylePosition = 0;

    // The surface drawn on: the selected bitmap of a memory DC, or a window's backing bitmap with
    // the window's client origin and visible area.
    void SetTarget(std::shared_ptr<BitmapObject> target, POINT origin, std::optional<Region> visible);
    BitmapObject* Target() const;
    POINT Origin() const { return origin_; }

    // Logical to device coordinates and back.
    POINT ToDevice(POINT p) const;
    POINT ToLogical(POINT p) const;
    RECT ToDevice(const RECT& r) const;
    // The same with left <= right and top <= bottom, since a mapping mode may flip an axis and
    // callers may pass the corners in either order.
    RECT ToDeviceOrdered(const RECT& r) const;
    int WidthToDevice(int w) const;

    // Device pixels that may be written: surface, visible area and clip region together.
    Region Drawable() const;
    // The drawable area when it is one rectangle, as it is for every memory DC without a clip.
    bool DrawableRect(RECT& rect) const;
    // The drawable area as the rectangles it is made of; false when there are too many of them for
    // the fast paths below.
    bool DrawableRects(std::vector<RECT>& rects) const;
    // Pixels or rectangles of one colour (device coordinates, repeats allowed) copied onto the
    // surface where drawable, without a region of their own: lines and bar outlines are most of a
    // chart's drawing calls. False, with nothing written, where only the region way paints them (a
    // mode other than R2_COPYPEN, a monochrome surface, a drawable area of very many rectangles).
    bool PaintPixelsSolid(const std::vector<POINT>& pixels, COLORREF color, int rop2);
    bool PaintRectsSolid(const std::vector<RECT>& rects, COLORREF color, int rop2);

    // Writes every pixel of `area` (device coordinates) that is drawable: the source gives the
    // colour as a pixel, or false to leave that pixel alone; `rop2` combines it with the surface.
    using Source = std::function<bool(int x, int y, uint32_t* pixel)>;
    void Paint(const Region& area, const Source& source, int rop2);
    void PaintSolid(const Region& area, COLORREF color, int rop2);
    // Mixes a colour chosen per row (device y) over every drawable pixel of `area`, with the weight
    // alpha / 255: a shade laid over a chart in one pass over the surface.
    void BlendRows(const Region& area, const std::function<COLORREF(int y)>& rowColour, BYTE alpha);
    // The selected brush as a source (null for the hollow brush), with the DC's colours and origin.
    Source BrushSource(const BrushObject& brush) const;
    // Paint with the brush's source; a solid brush fills as PaintSolid does.
    void PaintBrush(const Region& area, const BrushObject& brush, int rop2);
    // Reads and writes one device pixel; false outside the drawable area.
    bool ReadPixel(int x, int y, uint32_t* pixel) const;

private:
    // Hands `paintRow(r, y, row)` every row of the drawable part of `area`, as the rectangle r of
    // that part and its row y, with `row` at the surface pixel of device x 0 (row[x] is pixel x).
    template <typename PaintRow>
    void ForDrawableRows(BitmapObject& target, const Region& area, PaintRow paintRow);

    bool memory_;
    std::shared_ptr<BitmapObject> window_; // a window DC's surface
    POINT origin_{0, 0};
    std::optional<Region> visible_;
    // The last answer of DrawableRects and what it was worked out from: a paint clipped to several
    // rectangles draws thousands of lines through one clip, which is combined once.
    struct DrawableCache {
        const BitmapObject* target = nullptr;
        int width = 0;
        int height = 0;
        POINT origin{0, 0};
        std::optional<Region> visible;
        std::optional<Region> clip;
        std::vector<RECT> rects;
        bool fast = false;
    };
    mutable std::optional<DrawableCache> drawableCache_;
};

// The DC behind a handle, or null.
std::shared_ptr<DeviceContext> FindDC(HDC dc);
// A DC over a window's surface (the window system's painting uses this).
HDC CreateSurfaceDC(std::shared_ptr<BitmapObject> surface, POINT origin, std::optional<Region> visible);

// Pixels of a one-pixel-wide line from a to b, end point left out (device coordinates).
std::vector<POINT> LinePixels(POINT a, POINT b);
// The same pixels appended to out.
void AppendLinePixels(POINT a, POINT b, std::vector<POINT>& out);

} // namespace platform
