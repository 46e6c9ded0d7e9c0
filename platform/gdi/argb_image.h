#pragma once
// A picture with an alpha channel, kept apart from the RGB24 bitmaps the DCs draw on: icons, image
// list entries and decoded image files are ArgbImages, drawn through the DC's own pixel code so
// clipping and mapping apply as for any other output.
#include <cstdint>
#include <vector>

#include "platform/gdi/device_context.h"

namespace platform {

struct ArgbImage {
    ArgbImage() = default;
    ArgbImage(int w, int h, uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, straight alpha, top row first

    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // The part inside (x, y, w, h); pixels outside the picture are transparent.
    ArgbImage Crop(int x, int y, int w, int h) const;
    // Resized to w by h, nearest pixel.
    ArgbImage Scaled(int w, int h) const;
};

// Which of `from` source pixels destination pixel i of `to` shows, nearest pixel.
inline int NearestSource(int i, int to, int from) {
    return static_cast<int>(static_cast<long long>(i) * from / to);
}

inline uint32_t Alpha(uint32_t argb) {
    return argb >> 24;
}
inline uint32_t Opaque(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFFFFFu);
}
// `over` mixed onto `under` with weight alpha / 255, per channel; the result's alpha is under's.
uint32_t MixPixel(uint32_t under, uint32_t over, uint32_t alpha);

// The pixels of the rectangle of a bitmap, opaque.
ArgbImage ReadBitmapImage(BitmapObject& bitmap, int x, int y, int w, int h);
// A monochrome or colour bitmap as transparency: white (non-zero) pixels become transparent.
void ApplyMask(ArgbImage& image, BitmapObject& mask, int x, int y);
// A new 32-bit bitmap with the colours of the image; transparent pixels become black, as a
// masked picture's colour part is on this platform.
HBITMAP CreateBitmapFromImage(const ArgbImage& image);
// A monochrome bitmap, white where the image is transparent.
HBITMAP CreateMaskFromImage(const ArgbImage& image);

// Draws the image stretched over the logical rectangle: transparent pixels are left alone and
// partly transparent ones blended with what is there.
void DrawImage(DeviceContext& dc, const ArgbImage& image, const RECT& logical);

} // namespace platform
