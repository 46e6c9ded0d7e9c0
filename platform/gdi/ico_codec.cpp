// Icon and cursor files: a directory of pictures, each a PNG or a DIB of doubled height (colour
// rows, then a one-bit AND mask where 1 is transparent). Written as 32-bit DIBs with their mask.
#include <cstring>

#include "platform/gdi/image_codecs.h"

namespace platform {

namespace {

#pragma pack(push, 1)
// Copied to and from the file as raw bytes, so the field order and widths are the file's own.
// `count` IconDirEntry records follow it directly.
struct IconDir {
    WORD reserved;
    WORD type; // 1 icon, 2 cursor
    WORD count;
};
static_assert(sizeof(IconDir) == 6);

// DecodeIco takes only the hot spot, length and offset from an entry; the picture's real size
// comes from its own PNG or DIB header. `imageOffset` counts from the start of the file.
struct IconDirEntry {
    BYTE width; // 0 means 256
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;   // a cursor's hot spot x
    WORD bitCount; // a cursor's hot spot y
    DWORD bytesInRes;
    DWORD imageOffset;
};
static_assert(sizeof(IconDirEntry) == 16);
#pragma pack(pop)

// Reads one DIB picture in the order header, palette (up to 8 bits), colour rows, mask rows, with
// `at` as the running offset. `out` is assigned only after every length check has passed, so a
// refused picture leaves it untouched.
bool DecodeIconDib(const std::string& data, ArgbImage& out) {
    BITMAPINFOHEADER info;
    if (data.size() < sizeof info)
        return false;
    std::memcpy(&info, data.data(), sizeof info);
    const int bits = info.biBitCount;
    const int w = info.biWidth, h = info.biHeight / 2;
    // biHeight covers colour and mask rows together: 64 means a picture 32 high. A negative height
    // fails the h <= 0 test, so rows are bottom-up from here on. The 1024 limit also keeps the
    // size products below small.
    if (info.biSize < sizeof info || w <= 0 || w > 1024 || h <= 0 || h > 1024 ||
        info.biCompression != BI_RGB || !(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32))
        return false;
    // The palette starts after the length the header states for itself, so the extra fields of a
    // longer header are skipped.
    size_t at = info.biSize;
    std::vector<RGBQUAD> colors;
    if (bits <= 8) {
        // Zero, or a count not below the maximum, means a full palette: at 4 bits, biClrUsed 0
        // gives 16 colours and 10 gives 10.
        const size_t count = info.biClrUsed && info.biClrUsed < (1u << bits) ? info.biClrUsed : 1u << bits;
        // Testing `at` first keeps the unsigned subtraction from wrapping round to a huge
        // remainder.
        if (at > data.size() || (data.size() - at) / sizeof(RGBQUAD) < count)
            return false;
        colors.resize(count);
        std::memcpy(colors.data(), data.data() + at, count * sizeof(RGBQUAD));
        at += count * sizeof(RGBQUAD);
    }
    const size_t stride = static_cast<size_t>(DibRowBytes(w, bits)), maskStride = DibRowBytes(w, 1);
    // The mask rows must be present even at 32 bits, where they may go unused. With rows padded to
    // 4 bytes, a 32x32 picture at 4 bits needs 16 * 32 + 4 * 32 = 640 bytes.
    if (at > data.size() || data.size() - at < stride * h + maskStride * h)
        return false;
    const BYTE* pixels = reinterpret_cast<const BYTE*>(data.data()) + at;
    const BYTE* mask = pixels + stride * h;
    out = ArgbImage(w, h);
    bool anyAlpha = false;
    for (int y = 0; y < h; ++y) {
        const BYTE* row = pixels + stride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            uint32_t& p = out.At(x, y);
            p = ReadDibPixel(row, x, bits, colors);
            // Only 32-bit pixels carry alpha in their fourth byte. One nonzero value anywhere
            // marks the whole channel as meaningful.
            if (bits == 32) {
                p |= static_cast<uint32_t>(row[x * 4 + 3]) << 24;
                anyAlpha |= row[x * 4 + 3] != 0;
            }
        }
    }
    // With no alpha at all the mask decides: a set bit clears the pixel to 0, a clear bit makes it
    // opaque. Without this step, 32-bit pictures that leave the fourth byte 0 would come out
    // wholly invisible.
    if (!anyAlpha)
        for (int y = 0; y < h; ++y) {
            const BYTE* row = mask + maskStride * (h - 1 - y);
            for (int x = 0; x < w; ++x)
                out.At(x, y) = ((row[x / 8] >> (7 - x % 8)) & 1) ? 0 : Opaque(out.At(x, y));
        }
    return true;
}

// Writes header, colour rows and mask rows in the layout DecodeIconDib reads, both parts from the
// bottom row up. The height field is doubled to count the mask.
std::string EncodeIconDib(const ArgbImage& image) {
    BITMAPINFOHEADER info{
        sizeof(BITMAPINFOHEADER), image.width, image.height * 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const size_t maskStride = static_cast<size_t>(DibRowBytes(image.width, 1));
    std::string out(reinterpret_cast<const char*>(&info), sizeof info);
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, y);
            out += static_cast<char>(p & 0xFF);
            out += static_cast<char>((p >> 8) & 0xFF);
            out += static_cast<char>((p >> 16) & 0xFF);
            out += static_cast<char>(Alpha(p));
        }
    for (int y = image.height - 1; y >= 0; --y) {
        std::string row(maskStride, '\0');
        // Readers that know only the mask see alpha below 128 as transparent. The leftmost pixel
        // is the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < image.width; ++x)
            if (Alpha(image.At(x, y)) < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

} // namespace

// Appends one frame and one hot spot per entry without clearing `out`; Decode does that
// beforehand. A single bad entry fails the whole file, and the frames read before it stay in
// `out`.
bool DecodeIco(const std::string& data, DecodedImage& out) {
    IconDir dir;
    if (data.size() < sizeof dir)
        return false;
    std::memcpy(&dir, data.data(), sizeof dir);
    if (dir.reserved != 0 || (dir.type != 1 && dir.type != 2) || dir.count == 0 ||
        (data.size() - sizeof dir) / sizeof(IconDirEntry) < dir.count)
        return false;
    for (int i = 0; i < dir.count; ++i) {
        IconDirEntry entry;
        std::memcpy(&entry, data.data() + sizeof dir + i * sizeof entry, sizeof entry);
        if (entry.imageOffset > data.size() || data.size() - entry.imageOffset < entry.bytesInRes)
            return false;
        const std::string picture = data.substr(entry.imageOffset, entry.bytesInRes);
        DecodedImage png;
        ArgbImage image;
        if (SniffImageFormat(picture) == ImageFormat::Png && DecodePng(picture, png))
            image = std::move(png.frames.front());
        else if (!DecodeIconDib(picture, image))
            return false;
        out.AddFrame(std::move(image));
        // Icons get a 0,0 entry too, so hotspots[i] belongs to frames[i] in both kinds of file.
        out.hotspots.push_back(dir.type == 2 ? POINT{entry.planes, entry.bitCount} : POINT{0, 0});
    }
    return true;
}

bool EncodeIco(const DecodedImage& image, bool cursor, std::string& out) {
    if (image.frames.empty() || image.frames.size() > 0xFFFF)
        return false;
    IconDir dir{0, static_cast<WORD>(cursor ? 2 : 1), static_cast<WORD>(image.frames.size())};
    out.assign(reinterpret_cast<const char*>(&dir), sizeof dir);
    std::string pictures;
    // Pictures start after the whole directory. Two 16x16 frames take 40 + 1024 + 64 = 1128 bytes
    // each, so they sit at 6 + 32 = 38 and at 1166.
    size_t offset = sizeof dir + image.frames.size() * sizeof(IconDirEntry);
    for (size_t i = 0; i < image.frames.size(); ++i) {
        const ArgbImage& frame = image.frames[i];
        // The directory has one byte per side, so 256 is the largest size; masking with 0xFF below
        // stores it as 0.
        if (frame.Empty() || frame.width > 256 || frame.height > 256)
            return false;
        const std::string dib = EncodeIconDib(frame);
        // For an icon these two fields are the planes (1) and the bits per pixel (32) of the DIB
        // just encoded.
        const POINT hot = cursor && i < image.hotspots.size() ? image.hotspots[i] : POINT{1, 32};
        IconDirEntry entry{static_cast<BYTE>(frame.width & 0xFF),
                           static_cast<BYTE>(frame.height & 0xFF),
                           0,
                           0,
                           static_cast<WORD>(hot.x),
                           static_cast<WORD>(hot.y),
                           static_cast<DWORD>(dib.size()),
                           static_cast<DWORD>(offset)};
        out.append(reinterpret_cast<const char*>(&entry), sizeof entry);
        pictures += dib;
        offset += dib.size();
    }
    out += pictures;
    return true;
}

} // namespace platform
