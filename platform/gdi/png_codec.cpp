// PNG through libpng's simplified interface: every colour type comes in as 8-bit BGRA.
#include <png.h>

#include "platform/gdi/image_codecs.h"

namespace platform {

namespace {

// ArgbImage pixels are BGRA bytes in memory on our little-endian machines.
constexpr png_uint_32 kFormat = PNG_FORMAT_BGRA;

} // namespace

bool DecodePng(const std::string& data, DecodedImage& out) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size()))
        return false;
    png.format = kFormat;
    if (!ImageSizeAcceptable(png.width, png.height)) {
        png_image_free(&png);
        return false;
    }
    ArgbImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
        return false;
    out.AddFrame(std::move(image));
    return true;
}

bool EncodePng(const ArgbImage& image, std::string& out) {
    if (image.Empty())
        return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = kFormat;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr))
        return false;
    out.assign(size, '\0');
    return png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr) != 0;
}

} // namespace platform
