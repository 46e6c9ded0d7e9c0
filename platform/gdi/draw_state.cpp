/*
 * Draws text, an icon, a bitmap or a callback's picture, either in its own colours or as a
 * one-colour shape. DrawState packs its arguments into a Content, and MeasureContent must then
 * give it a positive size before anything else uses it. Normal drawing goes straight through
 * DrawContent; the other looks turn the content into a region with Silhouette and fill that with
 * PaintSilhouette. Silhouette calls DrawContent too, except for icons, so a change there affects
 * both ways.
 */
#include "platform/gdi/draw_state.h"

#include <cstring>

#include "platform/base/last_error.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/raster_ops.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

using namespace platform;

namespace {

struct Content {
    UINT kind;
    // A text pointer, a handle or the callback's own value, depending on kind. It is not copied
    // and must stay valid during the call.
    LPARAM data;
    WPARAM wData;
    DRAWSTATEPROC proc;
    SIZE size;
};

std::string TextOf(const Content& c) {
    const char* text = reinterpret_cast<const char*>(c.data);
    if (!text)
        return {};
    return std::string(text, c.wData ? c.wData : std::strlen(text));
}

// Fills in only the sides that are zero or negative: a 32 x 16 icon with cx 50 and cy 0 becomes 50
// x 16. False when a side is still not positive, as for a callback picture without a size.
bool MeasureContent(HDC dc, Content& c) {
    if (c.size.cx > 0 && c.size.cy > 0)
        return true;
    SIZE own{0, 0};
    switch (c.kind) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        const std::string text = TextOf(c);
        RECT r{0, 0, 0, 0};
        // Only measures. The rectangle starts at 0,0, so its right and bottom become the size; the
        // prefix flag must match the one in DrawContent, or the measured and drawn text differ.
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
                 DT_CALCRECT | DT_SINGLELINE | (c.kind == DST_TEXT ? DT_NOPREFIX : 0));
        own = SIZE{r.right, r.bottom};
        break;
    }
    case DST_ICON:
        if (auto icon = FindIcon(reinterpret_cast<HICON>(c.data)))
            own = SIZE{icon->image.width, icon->image.height};
        break;
    case DST_BITMAP:
        if (auto bitmap = FindGdi<BitmapObject>(reinterpret_cast<HGDIOBJ>(c.data)))
            own = SIZE{bitmap->Width(), bitmap->Height()};
        break;
    default:
        break;
    }
    if (c.size.cx <= 0)
        c.size.cx = own.cx;
    if (c.size.cy <= 0)
        c.size.cy = own.cy;
    return c.size.cx > 0 && c.size.cy > 0;
}

// Draws the content in its own colours with (x, y) as its top-left corner.
void DrawContent(HDC dc, const Content& c, int x, int y) {
    switch (c.kind) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        const std::string text = TextOf(c);
        RECT r{x, y, x + c.size.cx, y + c.size.cy};
        // Keeps a DC in opaque mode from filling the box behind the letters.
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
                 DT_SINGLELINE | DT_NOCLIP | (c.kind == DST_TEXT ? DT_NOPREFIX : 0));
        SetBkMode(dc, oldMode);
        break;
    }
    case DST_ICON:
        DrawIconEx(dc, x, y, reinterpret_cast<HICON>(c.data), c.size.cx, c.size.cy, 0, nullptr, DI_NORMAL);
        break;
    case DST_BITMAP: {
        // The bitmap is copied pixel for pixel from its top left corner, so a smaller size crops
        // it, while an icon is passed the size to be drawn at.
        HDC source = CreateCompatibleDC(dc);
        {
            // The inner block makes this object's destructor run while the source DC still exists.
            platform::ScopedSelect useBitmap(source, reinterpret_cast<HGDIOBJ>(c.data));
            BitBlt(dc, x, y, c.size.cx, c.size.cy, source, 0, 0, SRCCOPY);
        }
        DeleteDC(source);
        break;
    }
    default: {
        POINT old;
        // The callback is given a size but no position, so the origin is moved for it and put back
        // afterwards.
        OffsetViewportOrgEx(dc, x, y, &old);
        if (c.proc)
            c.proc(dc, c.data, c.wData, c.size.cx, c.size.cy);
        SetViewportOrgEx(dc, old.x, old.y, nullptr);
        break;
    }
    }
}

// The pixels the content covers, found by drawing it in black on white in a scratch bitmap with
// the DC's font; an icon's silhouette is its opaque part.
Region Silhouette(HDC dc, const Content& c) {
    std::vector<Region::Row> rows(static_cast<size_t>(c.size.cy));
    // Needs the pixels of a row from left to right, since it looks only at the last span. Pixels
    // 2, 3 and 5 give the spans 2 to 4 and 5 to 6, right ends left out.
    auto addPixel = [&](int x, int y) {
        Region::Row& row = rows[static_cast<size_t>(y)];
        if (!row.empty() && row.back().right == x)
            row.back().right = x + 1;
        else
            row.push_back(Region::Span{x, x + 1});
    };
    if (c.kind == DST_ICON) {
        auto icon = FindIcon(reinterpret_cast<HICON>(c.data));
        if (!icon)
            return Region();
        // Scaled first, so the silhouette has the size asked for; a pixel then counts from alpha
        // 128, about half opaque.
        const ArgbImage image = icon->image.Scaled(c.size.cx, c.size.cy);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Alpha(image.At(x, y)) >= 128)
                    addPixel(x, y);
        return Region::FromRows(0, rows);
    }
    HDC scratch = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateBitmap(c.size.cx, c.size.cy, 1, 32, nullptr);
    HGDIOBJ oldBitmap = SelectObject(scratch, bitmap);
    HGDIOBJ oldFont = SelectObject(scratch, GetCurrentObject(dc, OBJ_FONT));
    // Untouched pixels must read as white, or they would join the silhouette.
    PatBlt(scratch, 0, 0, c.size.cx, c.size.cy, WHITENESS);
    SetTextColor(scratch, RGB(0, 0, 0));
    DrawContent(scratch, c, 0, 0);
    auto pixels = FindGdi<BitmapObject>(bitmap);
    pixels->BeginAccess();
    for (int y = 0; y < c.size.cy; ++y)
        for (int x = 0; x < c.size.cx; ++x)
            if (!MonoPixel(pixels->Row(y)[x] & 0xFFFFFFu))
                addPixel(x, y);
    pixels->EndAccess();
    // The old objects go back first, because the bitmap is deleted before the DC.
    SelectObject(scratch, oldFont);
    SelectObject(scratch, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(scratch);
    return Region::FromRows(0, rows);
}

// Takes the shape by value because Offset moves it, and DrawState paints the same silhouette
// twice. The shape is in device pixels from 0,0; only the position is converted.
void PaintSilhouette(DeviceContext& d, Region shape, POINT at, const DeviceContext::Source& source) {
    if (!source)
        return;
    const POINT device = d.ToDevice(at);
    shape.Offset(device.x, device.y);
    d.Paint(shape, source, R2_COPYPEN);
}

// The pixel value is captured by copy, since the returned function outlives this call.
DeviceContext::Source SolidSource(COLORREF color) {
    const uint32_t pixel = ColorToPixel(color);
    return [pixel](int, int, uint32_t* p) {
        *p = pixel;
        return true;
    };
}

} // namespace

BOOL DrawState(HDC dc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM data, WPARAM wData, int x, int y, int cx,
               int cy, UINT flags) {
    auto d = FindDC(dc);
    if (!d) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Content content{flags & 0xF, data, wData, proc, SIZE{cx, cy}};
    if (!MeasureContent(dc, content))
        return FALSE;
    if (!(flags & (DSS_MONO | DSS_DISABLED))) {
        DrawContent(dc, content, x, y);
        return TRUE;
    }
    const Region shape = Silhouette(dc, content);
    // Tested before the mono case, so it wins when both flags are set, and the brush is then
    // ignored.
    if (flags & DSS_DISABLED) {
        // The highlight must come first, since the shadow copy overlaps it and has to end up on
        // top.
        PaintSilhouette(*d, shape, POINT{x + 1, y + 1}, SolidSource(GetSysColor(COLOR_3DHILIGHT)));
        PaintSilhouette(*d, shape, POINT{x, y}, SolidSource(GetSysColor(COLOR_3DSHADOW)));
        return TRUE;
    }
    auto fill = brush ? FindGdi<BrushObject>(brush) : d->state.brush;
    if (fill)
        PaintSilhouette(*d, shape, POINT{x, y}, d->BrushSource(*fill));
    return TRUE;
}
