// Block transfers: every destination pixel is the raster code's bitwise function of pattern,
// source and destination. A monochrome source becomes the destination's text colour (black bits)
// and background colour (white bits); a colour source written to a monochrome bitmap becomes
// white where it equals the source's background colour and black elsewhere.
#include <algorithm>
#include <optional>

#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_recorder.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/raster_ops.h"

using namespace platform;

namespace {

struct DeviceBox {
    int x, y, w, h; // w and h may be negative: the picture is mirrored
};

// A negative extent runs leftwards (upwards) from the pixel at x (y) itself, so
// StretchBlt(dc, w - 1, 0, -w, ...) mirrors into the pixels 0 .. w - 1.
DeviceBox ToDeviceBox(const DeviceContext& d, int x, int y, int w, int h) {
    const RECT r = d.ToDevice(RECT{x, y, x + w, y + h});
    DeviceBox box{r.left, r.top, r.right - r.left, r.bottom - r.top};
    if (box.w < 0)
        box.x += 1;
    if (box.h < 0)
        box.y += 1;
    return box;
}

// Where destination offset i (0 .. |dst|-1) samples the source span, nearest pixel.
int SourceOffset(int i, int dst, int src) {
    const int n = std::abs(dst);
    const int at = static_cast<int>((static_cast<long long>(i) * std::abs(src)) / n);
    const bool mirrored = (dst < 0) != (src < 0);
    return mirrored ? std::abs(src) - 1 - at : at;
}

// Where one transfer writes and reads, in device pixels; left/top (fromLeft/fromTop) are the
// top-left pixels of a box that may run either way.
struct TransferArea {
    DeviceBox to, from;
    int left, top, fromLeft, fromTop;
};

TransferArea AreaOf(const DeviceBox& to, const DeviceBox& from) {
    return {to,
            from,
            std::min(to.x, to.x + to.w),
            std::min(to.y, to.y + to.h),
            std::min(from.x, from.x + from.w),
            std::min(from.y, from.y + from.h)};
}

// A copy between colour surfaces at the same size, neither mirrored nor keyed.
bool IsPlainCopy(DWORD rop, const std::optional<uint32_t>& key, const BitmapObject* source,
                 const BitmapObject* target, const TransferArea& a) {
    return rop == SRCCOPY && !key && source && !source->Mono() && target && !target->Mono() && a.to.w > 0 &&
           a.to.h > 0 && a.to.w == a.from.w && a.to.h == a.from.h;
}

// Runs row by row without a call per pixel, within what the destination may draw on and the
// source holds.
void CopyRows(DeviceContext& d, BitmapObject* source, BitmapObject* target, POINT sourceOrigin,
              const TransferArea& a) {
    const int shiftX = a.fromLeft + sourceOrigin.x - a.left, shiftY = a.fromTop + sourceOrigin.y - a.top;
    const Region pixels =
        Region::Combine(Region(RECT{a.left, a.top, a.left + a.to.w, a.top + a.to.h}), d.Drawable(), RGN_AND);
    source->BeginAccess();
    target->BeginAccess();
    for (const RECT& r : pixels.Rects())
        for (int py = r.top; py < r.bottom; ++py) {
            const int sy = py + shiftY;
            if (sy < 0 || sy >= source->Height())
                continue;
            const uint32_t* in = source->Row(sy);
            uint32_t* out = target->Row(py + d.Origin().y) + d.Origin().x;
            const int x0 = std::max<int>(r.left, -shiftX),
                      x1 = std::min<int>(r.right, source->Width() - shiftX);
            for (int px = x0; px < x1; ++px)
                out[px] = in[px + shiftX] & 0xFFFFFFu;
        }
    target->EndAccess();
    source->EndAccess();
}

// Every destination pixel becomes the raster code's function of pattern, source (sampled to the
// destination's size, in the destination's colours) and itself. `s` is null when the code reads no
// source; `key`: source pixels of this colour are left out.
void CombinePixels(DeviceContext& d, const DeviceContext* s, DWORD rop, const std::optional<uint32_t>& key,
                   const TransferArea& a) {
    DeviceContext::Source pattern;
    if (RopUsesPattern(rop))
        pattern = d.BrushSource(*d.state.brush);
    BitmapObject* target = d.Target();
    BitmapObject* source = s ? s->Target() : nullptr;
    const bool monoToColor = source && source->Mono() && target && !target->Mono();
    const bool colorToMono = source && !source->Mono() && target && target->Mono();
    const uint32_t ink = ColorToPixel(d.state.textColor), paper = ColorToPixel(d.state.bkColor);
    const uint32_t sourceBk = s ? ColorToPixel(s->state.bkColor) : 0;
    const POINT sourceOrigin = s ? s->Origin() : POINT{0, 0};
    const uint8_t table = RopTable(rop);
    if (source)
        source->BeginAccess();
    d.Paint(
        Region(RECT{a.left, a.top, a.left + std::abs(a.to.w), a.top + std::abs(a.to.h)}),
        [&](int px, int py, uint32_t* out) {
            uint32_t sp = 0;
            if (source) {
                const int sx = a.fromLeft + SourceOffset(px - a.left, a.to.w, a.from.w) + sourceOrigin.x;
                const int sy = a.fromTop + SourceOffset(py - a.top, a.to.h, a.from.h) + sourceOrigin.y;
                if (sx < 0 || sy < 0 || sx >= source->Width() || sy >= source->Height())
                    return false;
                sp = source->Row(sy)[sx] & 0xFFFFFFu;
                if (key && sp == *key)
                    return false;
                if (monoToColor)
                    sp = sp ? paper : ink;
                else if (colorToMono)
                    sp = sp == sourceBk ? 0xFFFFFFu : 0u;
            }
            uint32_t pp = 0;
            if (pattern && !pattern(px, py, &pp))
                pp = 0;
            // The destination pixel is combined below through R2_COPYPEN, so read it here.
            uint32_t dp = 0;
            const int tx = px + d.Origin().x, ty = py + d.Origin().y;
            dp = target->Row(ty)[tx] & 0xFFFFFFu;
            *out = Rop3(table, pp, sp, dp);
            return true;
        },
        R2_COPYPEN);
    if (source)
        source->EndAccess();
}

// `key`: source pixels of this colour are left out (TransparentBlt).
BOOL Transfer(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop,
              std::optional<uint32_t> key = std::nullopt) {
    auto d = FindDC(dst);
    if (!d)
        return FALSE;
    std::shared_ptr<DeviceContext> s;
    if (RopUsesSource(rop)) {
        s = FindDC(src);
        if (!s || !s->Target())
            return FALSE;
    }
    const DeviceBox to = ToDeviceBox(*d, x, y, w, h);
    if (to.w == 0 || to.h == 0)
        return TRUE;
    const DeviceBox from = s ? ToDeviceBox(*s, xs, ys, ws, hs) : DeviceBox{0, 0, 1, 1};
    if (from.w == 0 || from.h == 0)
        return TRUE;
    const TransferArea area = AreaOf(to, from);
    BitmapObject* source = s ? s->Target() : nullptr;
    if (IsPlainCopy(rop, key, source, d->Target(), area))
        CopyRows(*d, source, d->Target(), s->Origin(), area);
    else
        CombinePixels(*d, s.get(), rop, key, area);
    return TRUE;
}

} // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    if (RopUsesSource(rop))
        return FALSE;
    return Transfer(dc, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    RecordDrawCall(dst, "BitBlt", {POINT{x, y}, POINT{x + width, y + height}});
    return Transfer(dst, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                int heightSrc, DWORD rop) {
    return Transfer(dst, x, y, width, height, src, xSrc, ySrc, widthSrc, heightSrc, rop);
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                    int heightSrc, UINT transparent) {
    if (width < 0 || height < 0 || widthSrc < 0 || heightSrc < 0)
        return FALSE;
    return Transfer(dst, x, y, width, height, src, xSrc, ySrc, widthSrc, heightSrc, SRCCOPY,
                    ColorToPixel(transparent));
}

BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                int heightSrc, BLENDFUNCTION blend) {
    auto d = FindDC(dst);
    auto s = FindDC(src);
    if (!d || !s || !s->Target() || blend.BlendOp != AC_SRC_OVER || width < 0 || height < 0 || widthSrc < 0 ||
        heightSrc < 0)
        return FALSE;
    const DeviceBox to = ToDeviceBox(*d, x, y, width, height),
                    from = ToDeviceBox(*s, xSrc, ySrc, widthSrc, heightSrc);
    if (to.w == 0 || to.h == 0 || from.w == 0 || from.h == 0)
        return TRUE;
    BitmapObject* target = d->Target();
    BitmapObject* source = s->Target();
    // Only a 32-bit DIB section carries an alpha byte per pixel; other sources count as opaque.
    const bool perPixel =
        (blend.AlphaFormat & AC_SRC_ALPHA) && source->IsDib() && source->DibHeader().biBitCount == 32;
    const auto sourceAlpha = [&](int sx, int sy) -> unsigned {
        if (!perPixel)
            return 255;
        const BITMAPINFOHEADER& h = source->DibHeader();
        const int stored = h.biHeight > 0 ? source->Height() - 1 - sy : sy;
        return source
            ->DibBits()[static_cast<size_t>(stored) * source->DibStride() + static_cast<size_t>(sx) * 4 + 3];
    };
    const unsigned constant = blend.SourceConstantAlpha;
    const POINT sourceOrigin = s->Origin();
    source->BeginAccess();
    d->Paint(
        Region(RECT{to.x, to.y, to.x + to.w, to.y + to.h}),
        [&](int px, int py, uint32_t* out) {
            const int sx = from.x + SourceOffset(px - to.x, to.w, from.w) + sourceOrigin.x;
            const int sy = from.y + SourceOffset(py - to.y, to.h, from.h) + sourceOrigin.y;
            if (sx < 0 || sy < 0 || sx >= source->Width() || sy >= source->Height())
                return false;
            const uint32_t sp = source->Row(sy)[sx];
            const uint32_t dp = target->Row(py + d->Origin().y)[px + d->Origin().x];
            // The source is taken as premultiplied: scaled by the constant alpha, then laid over
            // what the destination keeps of itself.
            const unsigned keep = 255 - sourceAlpha(sx, sy) * constant / 255;
            uint32_t result = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const unsigned value =
                    (((sp >> shift) & 0xFF) * constant + ((dp >> shift) & 0xFF) * keep + 127) / 255;
                result |= std::min(255u, value) << shift;
            }
            *out = result;
            return true;
        },
        R2_COPYPEN);
    source->EndAccess();
    return TRUE;
}
