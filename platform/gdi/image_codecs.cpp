/*
 * Recognises an image format by its leading bytes and hands the data to the matching decoder. The
 * two steps are separate: Decode trusts the format it is given and does not sniff again.
 */
#include "platform/gdi/image_codecs.h"

namespace platform {

ImageFormat SniffImageFormat(const std::string& data) {
    auto starts = [&](const char* magic, size_t n) {
        // The length is passed explicitly because several signatures contain zero bytes, which
        // would end a C string early. No signature is a prefix of another, so the order of the
        // tests does not matter.
        return data.size() >= n && data.compare(0, n, magic, n) == 0;
    };
    if (starts("BM", 2))
        return ImageFormat::Bmp;
    if (starts("\x89PNG\r\n\x1A\n", 8))
        return ImageFormat::Png;
    if (starts("\xFF\xD8\xFF", 3))
        return ImageFormat::Jpeg;
    if (starts("GIF87a", 6) || starts("GIF89a", 6))
        return ImageFormat::Gif;
    if (starts("II*\0", 4) || starts("MM\0*", 4))
        return ImageFormat::Tiff;
    if (starts("\0\0\0\x0CjP  \r\n\x87\n", 12) || starts("\xFF\x4F\xFF\x51", 4))
        return ImageFormat::Jpeg2000;
    if (starts("\0\0\1\0", 4))
        return ImageFormat::Ico;
    if (starts("\0\0\2\0", 4))
        return ImageFormat::Cur;
    return ImageFormat::Unknown;
}

bool Decode(ImageFormat format, const std::string& data, DecodedImage& out) {
    // Cleared first because DecodeIco appends to what it finds. After a false result `out` may
    // still hold frames decoded before the failure.
    out = DecodedImage();
    switch (format) {
    case ImageFormat::Bmp:
        return DecodeBmp(data, out);
    case ImageFormat::Png:
        return DecodePng(data, out);
    case ImageFormat::Jpeg:
        return DecodeJpeg(data, out);
    case ImageFormat::Gif:
        return DecodeGif(data, out);
    case ImageFormat::Ico:
    case ImageFormat::Cur:
        return DecodeIco(data, out);
    case ImageFormat::Tiff:
        return DecodeTiff(data, out);
    case ImageFormat::Jpeg2000:
        return DecodeJpeg2000(data, out);
    default:
        return false;
    }
}

} // namespace platform
