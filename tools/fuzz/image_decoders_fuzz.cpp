// Image files in every format the picture class reads; the first byte picks the decoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gdi/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::ImageFormat;
    static const ImageFormat formats[] = {ImageFormat::Bmp,  ImageFormat::Gif, ImageFormat::Jpeg,
                                          ImageFormat::Png,  ImageFormat::Ico, ImageFormat::Cur,
                                          ImageFormat::Tiff, ImageFormat::Jpeg2000};
    if (size < 1)
        return 0;
    const ImageFormat format = formats[data[0] % (sizeof(formats) / sizeof(formats[0]))];
    platform::DecodedImage image;
    platform::Decode(format, std::string(reinterpret_cast<const char*>(data + 1), size - 1), image);
    return 0;
}
