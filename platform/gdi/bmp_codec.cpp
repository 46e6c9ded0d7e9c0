// BMP files: uncompressed 1, 4, 8, 16, 24 and 32-bit pictures, bottom-up or top-down, with
// colour tables and bit-field masks; written as 24-bit rows (32-bit when there is transparency).
#include <cstring>

#include "platform/gdi/bitmap_file.h"
#include "platform/gdi/image_codecs.h"

namespace platform {

namespace {

// Channel value of `v` under `mask`, scaled to 0..255.
uint32_t MaskedChannel(uint32_t v, uint32_t mask) {
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const uint32_t max = mask >> shift;
    return ((v & mask) >> shift) * 255 / max;
}

// The two headers, read only when the data holds them, and the first checks on what they say.
bool ReadBmpHeaders(const std::string& data, BITMAPFILEHEADER& file, BITMAPINFOHEADER& info) {
    if (data.size() < sizeof file + sizeof info)
        return false;
    std::memcpy(&file, data.data(), sizeof file);
    std::memcpy(&info, data.data() + sizeof file, sizeof info);
    return file.bfType == BITMAP_FILE_TYPE && info.biSize >= sizeof info && info.biPlanes == 1;
}

// How the rows' pixels turn into colours: through the bit-field masks (or the depth's own), or
// through the colour table of a picture of 8 bits or fewer.
struct BmpColours {
    int bits;
    bool fields;
    uint32_t masks[3];
    std::vector<RGBQUAD> table;
};

// Reads the masks or the colour table behind the headers, each only when the data holds it whole.
bool ReadBmpColours(const std::string& data, const BITMAPINFOHEADER& info, BmpColours& colours) {
    const int bits = colours.bits;
    const size_t tableAt = sizeof(BITMAPFILEHEADER) + info.biSize;
    if (bits == 32)
        colours.masks[0] = 0xFF0000, colours.masks[1] = 0xFF00, colours.masks[2] = 0xFF;
    if (colours.fields) {
        // The masks follow a 40-byte header, or sit inside a longer one at the same place.
        if (data.size() < sizeof(BITMAPFILEHEADER) + sizeof info + 12)
            return false;
        std::memcpy(colours.masks, data.data() + sizeof(BITMAPFILEHEADER) + sizeof info, 12);
    } else if (bits <= 8) {
        const size_t count = info.biClrUsed && info.biClrUsed < (1u << bits) ? info.biClrUsed : 1u << bits;
        if (tableAt > data.size() || (data.size() - tableAt) / sizeof(RGBQUAD) < count)
            return false;
        colours.table.resize(count);
        std::memcpy(colours.table.data(), data.data() + tableAt, count * sizeof(RGBQUAD));
    }
    return true;
}

uint32_t MaskedColour(uint32_t v, const uint32_t (&masks)[3]) {
    return (MaskedChannel(v, masks[0]) << 16) | (MaskedChannel(v, masks[1]) << 8) |
           MaskedChannel(v, masks[2]);
}

// Pixel x of a stored row; `anyAlpha` learns whether a 32-bit pixel uses its fourth byte.
uint32_t BmpPixel(const BYTE* row, int x, const BmpColours& colours, bool& anyAlpha) {
    if (colours.bits == 32) {
        uint32_t v;
        std::memcpy(&v, row + x * 4, 4);
        anyAlpha |= (v >> 24) != 0;
        return MaskedColour(v, colours.masks) | (v & 0xFF000000u);
    }
    if (colours.fields)
        return Opaque(MaskedColour(row[x * 2] | (row[x * 2 + 1] << 8), colours.masks));
    return Opaque(ReadDibPixel(row, x, colours.bits, colours.table));
}

} // namespace

bool DecodeBmp(const std::string& data, DecodedImage& out) {
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    if (!ReadBmpHeaders(data, file, info))
        return false;
    const int bits = info.biBitCount;
    const bool known = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool fields = info.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32);
    const long long width = info.biWidth, height = info.biHeight < 0 ? -1LL * info.biHeight : info.biHeight;
    if (!known || (info.biCompression != BI_RGB && !fields) || !ImageSizeAcceptable(width, height))
        return false;
    BmpColours colours{bits, fields, {0x7C00, 0x03E0, 0x001F}, {}};
    if (!ReadBmpColours(data, info, colours))
        return false;
    const size_t stride = static_cast<size_t>(DibRowBytes(static_cast<int>(width), bits));
    if (file.bfOffBits > data.size() || (data.size() - file.bfOffBits) / stride < static_cast<size_t>(height))
        return false;
    ArgbImage image(static_cast<int>(width), static_cast<int>(height));
    bool anyAlpha = false;
    for (int y = 0; y < image.height; ++y) {
        const int stored = info.biHeight > 0 ? image.height - 1 - y : y;
        const BYTE* row = reinterpret_cast<const BYTE*>(data.data()) + file.bfOffBits + stored * stride;
        for (int x = 0; x < image.width; ++x)
            image.At(x, y) = BmpPixel(row, x, colours, anyAlpha);
    }
    // The fourth byte of 32-bit rows is usually left zero; only a picture that uses it has alpha.
    if (bits == 32 && !anyAlpha)
        for (uint32_t& p : image.pixels)
            p = Opaque(p);
    out.AddFrame(std::move(image));
    return true;
}

bool EncodeBmp(const ArgbImage& image, std::string& out) {
    if (image.Empty())
        return false;
    bool alpha = false;
    for (uint32_t p : image.pixels)
        alpha |= Alpha(p) != 255;
    const int bits = alpha ? 32 : 24;
    const size_t stride = static_cast<size_t>(DibRowBytes(image.width, bits));
    BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER),
                          image.width,
                          image.height,
                          1,
                          static_cast<WORD>(bits),
                          BI_RGB,
                          static_cast<DWORD>(stride * image.height),
                          2835,
                          2835,
                          0,
                          0};
    BITMAPFILEHEADER file{BITMAP_FILE_TYPE, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    file.bfSize = static_cast<DWORD>(file.bfOffBits + info.biSizeImage);
    out.assign(reinterpret_cast<const char*>(&file), sizeof file);
    out.append(reinterpret_cast<const char*>(&info), sizeof info);
    std::string row(stride, '\0');
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, y);
            char* at = &row[static_cast<size_t>(x) * (bits / 8)];
            at[0] = static_cast<char>(p & 0xFF);
            at[1] = static_cast<char>((p >> 8) & 0xFF);
            at[2] = static_cast<char>((p >> 16) & 0xFF);
            if (alpha)
                at[3] = static_cast<char>(Alpha(p));
        }
        out += row;
    }
    return true;
}

} // namespace platform
