/*
 * Moves pictures between ArgbImage and GDI bitmaps, and draws them on a DC. A bitmap is read as
 * opaque pixels and a mask then clears some of them; the reverse path splits an image into a
 * colour bitmap and a mask. Drawing samples the nearest source pixel and blends by its alpha.
 * Bitmap rows are touched directly only between BeginAccess and EndAccess.
 */
#include "platform/gdi/argb_image.h"

#include <algorithm>

#include "platform/gdi/raster_ops.h"

namespace platform {

ArgbImage ArgbImage::Crop(int x, int y, int w, int h) const {
    // Negative sizes become 0, since the constructor turns them into an unsigned count. The zero
    // fill is what makes pixels outside the picture transparent: Crop(-1, 0, 3, 1) on a picture
    // two wide gives one transparent pixel, then columns 0 and 1.
    ArgbImage out(std::max(w, 0), std::max(h, 0));
    for (int row = 0; row < out.height; ++row)
        for (int col = 0; col < out.width; ++col) {
            const int sx = x + col, sy = y + row;
            if (sx >= 0 && sy >= 0 && sx < width && sy < height)
                out.At(col, row) = At(sx, sy);
        }
    return out;
}

ArgbImage ArgbImage::Scaled(int w, int h) const {
    if (w == width && h == height)
        return *this;
    ArgbImage out(std::max(w, 0), std::max(h, 0));
    // There is no pixel to sample, so the result has the requested size and is wholly transparent.
    if (Empty())
        return out;
    // With w or h at 0 or below the loops do not run, so NearestSource never divides by zero.
    // Going from 2 to 4 columns reads 0, 0, 1, 1.
    for (int row = 0; row < out.height; ++row)
        for (int col = 0; col < out.width; ++col)
            out.At(col, row) = At(NearestSource(col, w, width), NearestSource(row, h, height));
    return out;
}

uint32_t MixPixel(uint32_t under, uint32_t over, uint32_t alpha) {
    uint32_t out = under & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value: 0 over 200 at alpha 128 gives (200 * 127 + 127)
        // / 255 = 100, where plain division would give 99. Alpha must lie in 0 to 255, or 255 -
        // alpha wraps around.
        out |= ((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

ArgbImage ReadBitmapImage(BitmapObject& bitmap, int x, int y, int w, int h) {
    ArgbImage out(w, h);
    bitmap.BeginAccess();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const int sx = x + col, sy = y + row;
            // Positions outside the bitmap keep the zero fill, so they come out transparent, not
            // opaque.
            if (sx >= 0 && sy >= 0 && sx < bitmap.Width() && sy < bitmap.Height())
                out.At(col, row) = Opaque(bitmap.Row(sy)[sx]);
        }
    bitmap.EndAccess();
    return out;
}

void ApplyMask(ArgbImage& image, BitmapObject& mask, int x, int y) {
    mask.BeginAccess();
    for (int row = 0; row < image.height; ++row)
        for (int col = 0; col < image.width; ++col) {
            const int sx = x + col, sy = y + row;
            // Image pixels beyond the mask's right or lower edge are left as they are.
            if (sx < mask.Width() && sy < mask.Height() && MonoPixel(mask.Row(sy)[sx] & 0xFFFFFFu))
                image.At(col, row) = 0;
        }
    mask.EndAccess();
}

namespace {

HBITMAP FillNewBitmap(const ArgbImage& image, int bitsPixel, uint32_t (*pixel)(uint32_t)) {
    // An empty image still gives a 1 by 1 bitmap, to which the loops below write nothing. The
    // caller owns the returned handle.
    HBITMAP handle = CreateBitmap(std::max(image.width, 1), std::max(image.height, 1), 1, bitsPixel, nullptr);
    auto bitmap = FindGdi<BitmapObject>(handle);
    if (!bitmap)
        return nullptr;
    bitmap->BeginAccess();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            bitmap->Row(y)[x] = pixel(image.At(x, y));
    bitmap->EndAccess();
    return handle;
}

} // namespace

HBITMAP CreateBitmapFromImage(const ArgbImage& image) {
    // A partly transparent pixel keeps its full colour here; its alpha is dropped, not blended in.
    return FillNewBitmap(image, 32, [](uint32_t p) { return Alpha(p) ? p & 0xFFFFFFu : 0u; });
}

HBITMAP CreateMaskFromImage(const ArgbImage& image) {
    // Alpha becomes a yes or no: even a pixel with alpha 1 counts as opaque and gets black.
    return FillNewBitmap(image, 1, [](uint32_t p) { return Alpha(p) ? 0u : 0xFFFFFFu; });
}

void DrawImage(DeviceContext& dc, const ArgbImage& image, const RECT& logical) {
    const RECT box = dc.ToDeviceOrdered(logical);
    const int w = box.right - box.left, h = box.bottom - box.top;
    BitmapObject* target = dc.Target();
    // Leaving on an empty box or image also keeps the divisions in NearestSource away from zero.
    if (image.Empty() || w <= 0 || h <= 0 || !target)
        return;
    // x and y in the callback are in the same coordinates as box, while the target's rows count
    // from the bitmap's corner, so the origin is added to read what lies beneath.
    const POINT origin = dc.Origin();
    dc.Paint(
        Region(box),
        [&](int x, int y, uint32_t* out) {
            // An image 16 wide drawn 32 wide shows source column 5 * 16 / 32 = 2 at the sixth
            // column of the box.
            const uint32_t p = image.At(NearestSource(x - box.left, w, image.width),
                                        NearestSource(y - box.top, h, image.height));
            const uint32_t alpha = Alpha(p);
            if (alpha == 0)
                return false;
            *out = alpha == 255 ? p & 0xFFFFFFu
                                : MixPixel(target->Row(y + origin.y)[x + origin.x], p, alpha) & 0xFFFFFFu;
            return true;
        },
        R2_COPYPEN);
}

} // namespace platform
