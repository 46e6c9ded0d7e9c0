/*
 * Converts pictures pixel by pixel between 32-bit values with alpha in the top byte and GDK's byte
 * order of red, green, blue, alpha. Alpha is carried over as it stands, with no premultiplying in
 * either direction.
 */
#include "platform/backend/gtk_pixbuf.h"

#include "platform/gdi/image_codecs.h"

namespace platform {

// The caller owns the returned reference; null also comes back when the pixbuf cannot be
// allocated.
GdkPixbuf* PixbufFromImage(const ArgbImage& image) {
    if (image.Empty())
        return nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height);
    if (!pixbuf)
        return nullptr;
    guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
    // Rows may be padded, so a row starts at y * stride, not at y * width * 4.
    const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t argb = image.At(x, y);
            guchar* at = rows + y * stride + static_cast<size_t>(x) * 4;
            // 0x80FF2010 is stored as the bytes FF, 20, 10, 80.
            at[0] = static_cast<guchar>(argb >> 16);
            at[1] = static_cast<guchar>(argb >> 8);
            at[2] = static_cast<guchar>(argb);
            at[3] = static_cast<guchar>(argb >> 24);
        }
    return pixbuf;
}

bool ImageFromPixbuf(const GdkPixbuf* pixbuf, ArgbImage& out) {
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    // Every check comes before out is touched, so a refused pixbuf leaves the caller's picture as
    // it was.
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels != (alpha ? 4 : 3) ||
        !ImageSizeAcceptable(width, height))
        return false;
    const guchar* rows = gdk_pixbuf_read_pixels(pixbuf);
    const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    ArgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const guchar* at = rows + y * stride + static_cast<size_t>(x) * channels;
            // Without alpha a pixel has three bytes and at[3] would belong to the next one, so it
            // is not read and the pixel becomes opaque: 10, 20, 30 gives 0xFF102030.
            const uint32_t a = alpha ? at[3] : 0xFF;
            image.At(x, y) = (a << 24) | (static_cast<uint32_t>(at[0]) << 16) |
                             (static_cast<uint32_t>(at[1]) << 8) | at[2];
        }
    out = std::move(image);
    return true;
}

} // namespace platform
