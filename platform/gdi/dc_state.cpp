// Attributes, coordinates, saved states and clipping of a device context.
#include <algorithm>

#include "platform/base/last_error.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/printer_dc.h"

using namespace platform;

namespace {

// Runs `f` on the DC's state, or returns `fail` for a bad handle.
template <typename R, typename F> R WithDC(HDC dc, R fail, F f) {
    // The lookup happens on each call, so a handle deleted earlier fails here. `fail` must be a
    // value the caller can't mistake for a result, which is why the functions below pass 0, FALSE,
    // ERROR, CLR_INVALID or GDI_ERROR as fits their range.
    auto found = FindDC(dc);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return fail;
    }
    return f(*found);
}

// Returns the old value by value. For the shared pointers in SelectObject this matters: the
// returned temporary keeps the replaced object alive until its handle has been read.
template <typename T> T Exchange(T& slot, T value) {
    T old = slot;
    slot = value;
    return old;
}

// Swaps one POINT or SIZE field of the state, chosen by member pointer, and hands the previous
// value to `old` if the caller wants it. The value isn't checked here, so fields with rules of
// their own, such as the extents, go through SetExtent instead.
template <typename T> BOOL SetPair(HDC dc, T DeviceContext::State::*member, T value, T* old) {
    return WithDC(dc, FALSE, [&](DeviceContext& d) {
        T previous = Exchange(d.state.*member, value);
        if (old)
            *old = previous;
        return TRUE;
    });
}

template <typename T> BOOL GetPair(HDC dc, T DeviceContext::State::*member, T* out) {
    return WithDC(dc, FALSE, [&](DeviceContext& d) {
        if (out)
            *out = d.state.*member;
        return TRUE;
    });
}

// Describes what can be drawn on after the change, not the clip region alone. With no clip set the
// answer is therefore still a real region type.
int ClipResult(DeviceContext& d) {
    return d.Drawable().Complexity();
}

// Clip rectangles arrive in logical units but are stored in device units, so a later change of
// origin or mapping leaves an existing clip where it is.
Region DeviceRect(DeviceContext& d, int left, int top, int right, int bottom) {
    return Region(d.ToDeviceOrdered(RECT{left, top, right, bottom}));
}

// The whole device surface in device coordinates, for clip operations that start from "no clip".
Region WholeSurface(DeviceContext& d) {
    // Without a target the surface is empty, and subtracting from it stays empty. Otherwise the
    // rectangle is shifted by the origin: a 10 by 5 bitmap with origin (3, 2) gives left -3, top
    // -2, right 7, bottom 3.
    const BitmapObject* t = d.Target();
    if (!t)
        return Region();
    return Region(RECT{-d.Origin().x, -d.Origin().y, t->Width() - d.Origin().x, t->Height() - d.Origin().y});
}

} // namespace

// The argument is ignored: the new DC takes nothing from the one passed in, and null works as
// well. It is a memory DC, so SelectObject lets it take a bitmap.
HDC CreateCompatibleDC(HDC) {
    return static_cast<HDC>(AddGdiObject(std::make_shared<DeviceContext>(true)));
}

BOOL DeleteDC(HDC dc) {
    // The lookup limits removal to handles FindDC accepts, so this call doesn't remove whatever
    // other object a handle may name.
    if (!FindDC(dc))
        return FALSE;
    RemoveGdiObject(dc);
    return TRUE;
}

// Both handles are resolved before anything changes, so a failed call leaves the DC as it was. The
// state holds shared pointers, which keep a selected object in memory while the DC refers to it.
// The casts are static and rely on Type() naming the real class.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    auto d = FindDC(dc);
    auto o = FindGdiObject(object);
    if (!d || !o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto& s = d->state;
    switch (o->Type()) {
    case OBJ_PEN:
        return GdiHandleOf(Exchange(s.pen, std::static_pointer_cast<PenObject>(o)).get());
    case OBJ_BRUSH:
        return GdiHandleOf(Exchange(s.brush, std::static_pointer_cast<BrushObject>(o)).get());
    case OBJ_FONT:
        return GdiHandleOf(Exchange(s.font, std::static_pointer_cast<FontObject>(o)).get());
    case OBJ_BITMAP: {
        // Only a memory DC lets its bitmap be swapped; for other kinds the call returns null and
        // changes nothing.
        if (d->Type() != OBJ_MEMDC)
            return nullptr;
        auto old = Exchange(s.bitmap, std::static_pointer_cast<BitmapObject>(o));
        return GdiHandleOf(old.get());
    }
    case OBJ_REGION:
        // A region yields no previous object. The result is the region type from SelectClipRgn,
        // such as SIMPLEREGION, squeezed into a handle, so callers mustn't select or delete it.
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(dc, static_cast<HRGN>(object))));
    default:
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    return WithDC(dc, static_cast<HGDIOBJ>(nullptr), [&](DeviceContext& d) -> HGDIOBJ {
        switch (type) {
        case OBJ_PEN:
            return GdiHandleOf(d.state.pen.get());
        case OBJ_BRUSH:
            return GdiHandleOf(d.state.brush.get());
        case OBJ_FONT:
            return GdiHandleOf(d.state.font.get());
        case OBJ_BITMAP:
            // Read from Target() and not from the state's bitmap field, so the answer is the
            // surface that drawing goes to.
            return GdiHandleOf(d.Target());
        default:
            return nullptr;
        }
    });
}

int GetDeviceCaps(HDC dc, int index) {
    // The printer code gets the first say. When it returns true its value is final; otherwise the
    // answer comes from the DC's target bitmap.
    if (int printer; PrinterDeviceCaps(dc, index, &printer))
        return printer;
    return WithDC(dc, 0, [&](DeviceContext& d) {
        const BitmapObject* t = d.Target();
        switch (index) {
        case HORZRES:
            return t ? t->Width() : 0;
        case VERTRES:
            return t ? t->Height() : 0;
        // Millimetres at 96 pixels per inch: pixels * 25.4 / 96, kept in integers as 254 / 960.
        // 960 pixels give 254, while 3 pixels give 762 / 960 = 0, a case SetMapMode has to handle.
        case HORZSIZE:
            return t ? t->Width() * 254 / 960 : 0;
        case VERTSIZE:
            return t ? t->Height() * 254 / 960 : 0;
        case BITSPIXEL:
            return t && t->Mono() ? 1 : 32;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case RASTERCAPS:
            return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP;
        default:
            return 0;
        }
    });
}

// The previous colour is returned so that the caller can put it back. Failure is CLR_INVALID
// because 0 is a real colour, black.
COLORREF SetTextColor(HDC dc, COLORREF c) {
    return WithDC(dc, CLR_INVALID, [&](DeviceContext& d) { return Exchange(d.state.textColor, c); });
}
COLORREF GetTextColor(HDC dc) {
    return WithDC(dc, CLR_INVALID, [](DeviceContext& d) { return d.state.textColor; });
}
COLORREF SetBkColor(HDC dc, COLORREF c) {
    return WithDC(dc, CLR_INVALID, [&](DeviceContext& d) { return Exchange(d.state.bkColor, c); });
}
COLORREF GetBkColor(HDC dc) {
    return WithDC(dc, CLR_INVALID, [](DeviceContext& d) { return d.state.bkColor; });
}
// A mode outside the two known ones is refused before the DC is looked up, and the old mode stays.
// 0 can mean failure because neither mode has that value.
int SetBkMode(HDC dc, int mode) {
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    return WithDC(dc, 0, [&](DeviceContext& d) { return Exchange(d.state.bkMode, mode); });
}
int GetBkMode(HDC dc) {
    return WithDC(dc, 0, [](DeviceContext& d) { return d.state.bkMode; });
}
// The raster operations are consecutive numbers from R2_BLACK to R2_WHITE, so a range check covers
// them all.
int SetROP2(HDC dc, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return WithDC(dc, 0, [&](DeviceContext& d) { return Exchange(d.state.rop2, mode); });
}
int GetROP2(HDC dc) {
    return WithDC(dc, 0, [](DeviceContext& d) { return d.state.rop2; });
}
int SetStretchBltMode(HDC dc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return WithDC(dc, 0, [&](DeviceContext& d) { return Exchange(d.state.stretchMode, mode); });
}
int GetStretchBltMode(HDC dc) {
    return WithDC(dc, 0, [](DeviceContext& d) { return d.state.stretchMode; });
}
int SetPolyFillMode(HDC dc, int mode) {
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return WithDC(dc, 0, [&](DeviceContext& d) { return Exchange(d.state.polyFillMode, mode); });
}
int GetPolyFillMode(HDC dc) {
    return WithDC(dc, 0, [](DeviceContext& d) { return d.state.polyFillMode; });
}
// 0 is a valid alignment (left and top), so failure has to be GDI_ERROR.
UINT SetTextAlign(HDC dc, UINT align) {
    return WithDC(dc, static_cast<UINT>(GDI_ERROR),
                  [&](DeviceContext& d) { return Exchange(d.state.textAlign, align); });
}
UINT GetTextAlign(HDC dc) {
    return WithDC(dc, static_cast<UINT>(GDI_ERROR), [](DeviceContext& d) { return d.state.textAlign; });
}
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old) {
    return SetPair(dc, &DeviceContext::State::brushOrg, POINT{x, y}, old);
}
BOOL GetBrushOrgEx(HDC dc, LPPOINT out) {
    return GetPair(dc, &DeviceContext::State::brushOrg, out);
}

int SetMapMode(HDC dc, int mode) {
    if (mode == MM_LOMETRIC) {
        // Tenths of a millimetre, y growing upwards, from the device's size in millimetres and pixels.
        const SIZE window{GetDeviceCaps(dc, HORZSIZE) * 10, GetDeviceCaps(dc, VERTSIZE) * 10};
        const SIZE viewport{GetDeviceCaps(dc, HORZRES), -GetDeviceCaps(dc, VERTRES)};
        // Also catches a bad handle, for which GetDeviceCaps returns 0, and a target under 4
        // pixels wide or high. Such an extent would later be a divisor in the mapping.
        if (window.cx == 0 || window.cy == 0)
            return 0;
        return WithDC(dc, 0, [&](DeviceContext& d) {
            d.state.windowExt = window;
            d.state.viewportExt = viewport;
            return Exchange(d.state.mapMode, mode);
        });
    }
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        return 0;
    return WithDC(dc, 0, [&](DeviceContext& d) {
        // MM_TEXT puts the scale back to one to one. The two scaling modes start from whatever
        // extents are set, and no mode touches the origins.
        if (mode == MM_TEXT) {
            d.state.windowExt = SIZE{1, 1};
            d.state.viewportExt = SIZE{1, 1};
        }
        return Exchange(d.state.mapMode, mode);
    });
}
int GetMapMode(HDC dc) {
    return WithDC(dc, 0, [](DeviceContext& d) { return d.state.mapMode; });
}
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old) {
    return SetPair(dc, &DeviceContext::State::windowOrg, POINT{x, y}, old);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT out) {
    return GetPair(dc, &DeviceContext::State::windowOrg, out);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT old) {
    POINT p;
    // `p` is filled only if the read succeeds, and && keeps the write from using it otherwise.
    // `old` receives the origin from before the shift.
    return GetWindowOrgEx(dc, &p) && SetWindowOrgEx(dc, p.x + dx, p.y + dy, old);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) {
    return SetPair(dc, &DeviceContext::State::viewportOrg, POINT{x, y}, old);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT out) {
    return GetPair(dc, &DeviceContext::State::viewportOrg, out);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old) {
    POINT p;
    return GetViewportOrgEx(dc, &p) && SetViewportOrgEx(dc, p.x + dx, p.y + dy, old);
}

// Extents count only in the scaling modes, and are never zero.
static BOOL SetExtent(HDC dc, SIZE DeviceContext::State::*member, int cx, int cy, LPSIZE old) {
    return WithDC(dc, FALSE, [&](DeviceContext& d) {
        // Filled before the checks, so the caller gets the current extent even when the new one is
        // ignored or refused.
        if (old)
            *old = d.state.*member;
        // The fixed modes keep their extents, as MM_TEXT does.
        if (d.state.mapMode != MM_ISOTROPIC && d.state.mapMode != MM_ANISOTROPIC)
            return TRUE;
        // Each extent is a divisor in one direction: the window's going to device points, the
        // viewport's coming back. Negative values are accepted and flip the axis.
        if (cx == 0 || cy == 0)
            return FALSE;
        d.state.*member = SIZE{cx, cy};
        return TRUE;
    });
}
BOOL SetWindowExtEx(HDC dc, int cx, int cy, LPSIZE old) {
    return SetExtent(dc, &DeviceContext::State::windowExt, cx, cy, old);
}
BOOL GetWindowExtEx(HDC dc, LPSIZE out) {
    return GetPair(dc, &DeviceContext::State::windowExt, out);
}
BOOL SetViewportExtEx(HDC dc, int cx, int cy, LPSIZE old) {
    return SetExtent(dc, &DeviceContext::State::viewportExt, cx, cy, old);
}
BOOL GetViewportExtEx(HDC dc, LPSIZE out) {
    return GetPair(dc, &DeviceContext::State::viewportExt, out);
}

// Converts the array in place. A count of zero or less changes nothing and still succeeds on a
// valid DC.
BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
    return WithDC(dc, FALSE, [&](DeviceContext& d) {
        for (int i = 0; i < count; ++i)
            points[i] = d.ToDevice(points[i]);
        return TRUE;
    });
}
BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
    return WithDC(dc, FALSE, [&](DeviceContext& d) {
        for (int i = 0; i < count; ++i)
            points[i] = d.ToLogical(points[i]);
        return TRUE;
    });
}

int SaveDC(HDC dc) {
    return WithDC(dc, 0, [](DeviceContext& d) {
        // Saves a copy of the whole state, selected objects and clip included, and leaves the
        // current one in force. The level returned is the stack depth, so the first save is 1.
        d.saved.push_back(d.state);
        return static_cast<int>(d.saved.size());
    });
}

BOOL RestoreDC(HDC dc, int level) {
    return WithDC(dc, FALSE, [&](DeviceContext& d) {
        // A negative level counts back from the latest save.
        const int depth = static_cast<int>(d.saved.size());
        // With three saves, -1 gives 3 and -3 gives 1, while -4 gives 0 and is refused below. A
        // level of 0 is refused too.
        const int target = level < 0 ? depth + level + 1 : level;
        if (target < 1 || target > depth)
            return FALSE;
        // Copied out before the resize, which destroys this entry and those saved after it.
        // Restoring level 1 of 3 leaves the stack empty.
        d.state = d.saved[static_cast<size_t>(target - 1)];
        d.saved.resize(static_cast<size_t>(target - 1));
        return TRUE;
    });
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return WithDC(dc, ERROR, [&](DeviceContext& d) {
        const Region r = DeviceRect(d, left, top, right, bottom);
        // An unset clip means no limit, so the first rectangle simply becomes the clip. Later ones
        // can only shrink it.
        d.state.clip = d.state.clip ? Region::Combine(*d.state.clip, r, RGN_AND) : r;
        return ClipResult(d);
    });
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return WithDC(dc, ERROR, [&](DeviceContext& d) {
        // Subtraction needs something to subtract from, so without a clip it starts from the whole
        // surface as it is at this call.
        const Region base = d.state.clip ? *d.state.clip : WholeSurface(d);
        d.state.clip = Region::Combine(base, DeviceRect(d, left, top, right, bottom), RGN_DIFF);
        return ClipResult(d);
    });
}

// The region is taken in device units, with no mapping, and its area is copied, so the caller may
// change or delete it afterwards.
int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
    auto rgn = FindGdi<RegionObject>(region);
    return WithDC(dc, ERROR, [&](DeviceContext& d) {
        if (!rgn) {
            // With no region, RGN_COPY removes the clip. The other modes have nothing to combine,
            // so they fail and keep the current clip.
            if (mode != RGN_COPY)
                return ERROR;
            d.state.clip.reset();
            return ClipResult(d);
        }
        if (mode == RGN_COPY)
            d.state.clip = rgn->region;
        else
            d.state.clip = Region::Combine(d.state.clip ? *d.state.clip : WholeSurface(d), rgn->region, mode);
        return ClipResult(d);
    });
}

int SelectClipRgn(HDC dc, HRGN region) {
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int GetClipBox(HDC dc, LPRECT out) {
    return WithDC(dc, ERROR, [&](DeviceContext& d) {
        const Region area = d.Drawable();
        const RECT box = area.Box();
        // Mapping back can swap the corners when an axis is flipped. With a y scale of -1 and zero
        // origins, device rows 0 to 10 become 0 to -10, and the min and max below report top -10,
        // bottom 0.
        const POINT a = d.ToLogical(POINT{box.left, box.top});
        const POINT b = d.ToLogical(POINT{box.right, box.bottom});
        if (out)
            *out = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        return area.Complexity();
    });
}

BOOL PtVisible(HDC dc, int x, int y) {
    return WithDC(dc, FALSE, [&](DeviceContext& d) {
        const POINT p = d.ToDevice(POINT{x, y});
        return d.Drawable().Contains(p.x, p.y) ? TRUE : FALSE;
    });
}

BOOL RectVisible(HDC dc, const RECT* rect) {
    return WithDC(dc, FALSE, [&](DeviceContext& d) {
        if (rect == nullptr)
            return FALSE;
        const RECT asked = d.ToDeviceOrdered(*rect);
        // Asked for every cell of a paint: the drawable rectangles are kept between calls.
        std::vector<RECT> drawable;
        // The test runs against the separate rectangles, not their bounding box. With columns
        // 0..10 and 20..30 drawable, a rectangle at 12..18 lies inside the box but meets neither
        // column, so it isn't visible.
        d.DrawableRects(drawable);
        RECT meets{};
        for (const RECT& area : drawable)
            if (IntersectRect(&meets, &area, &asked))
                return TRUE;
        return FALSE;
    });
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    auto d = FindDC(dc);
    // Compatible with a memory DC means the depth of the bitmap it holds; otherwise colour.
    const bool mono = d && d->Type() == OBJ_MEMDC && d->Target() && d->Target()->Mono();
    // Sizes below 1 become 1, so a request for 0 by 0 yields a one-pixel bitmap. A DC that isn't
    // found yields a 32-bit bitmap rather than a failure.
    return CreateBitmap(std::max(width, 1), std::max(height, 1), 1, mono ? 1 : 32, nullptr);
}
