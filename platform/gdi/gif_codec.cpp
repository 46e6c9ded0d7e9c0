// GIF: every frame of an animation, decoded by stb_image as whole pictures (each frame already
// laid over the ones before it); written with one global palette and a transparent index.
#define STB_IMAGE_STATIC
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <map>

#include "platform/gdi/image_codecs.h"

namespace platform {

namespace {

// All frames of all pictures of one GIF together, in pixels: the decoder keeps every frame at the
// size of the whole canvas, so a short file with a large canvas and many frames could otherwise
// make it allocate without bound.
constexpr long long kMaxGifPixels = 1LL << 28;

// Skips a chain of data sub-blocks starting at `at`; npos when the file ends inside it.
size_t SkipSubBlocks(const std::string& data, size_t at) {
    while (at < data.size()) {
        const size_t length = static_cast<unsigned char>(data[at]);
        if (length == 0)
            return at + 1;
        at += 1 + length;
    }
    return std::string::npos;
}

// Whether the canvas the header declares, times the number of frames the file holds, stays
// within what we decode.
bool GifCanvasAcceptable(const std::string& data) {
    if (data.size() < 13)
        return false;
    auto byteAt = [&](size_t i) { return static_cast<unsigned char>(data[i]); };
    const long long width = byteAt(6) | (byteAt(7) << 8), height = byteAt(8) | (byteAt(9) << 8);
    if (!ImageSizeAcceptable(width, height))
        return false;
    size_t at = 13;
    if (byteAt(10) & 0x80)
        at += 3 * (size_t{2} << (byteAt(10) & 7));
    long long frames = 0;
    while (at < data.size() && byteAt(at) != 0x3B) {
        if (byteAt(at) == 0x21) { // extension: label, then sub-blocks
            at = SkipSubBlocks(data, at + 2);
        } else if (byteAt(at) == 0x2C && at + 10 <= data.size()) { // picture
            const unsigned char flags = byteAt(at + 9);
            at += 10;
            if (flags & 0x80)
                at += 3 * (size_t{2} << (flags & 7));
            at = SkipSubBlocks(data, at + 1); // after the code size byte
            if (++frames * width * height > kMaxGifPixels)
                return false;
        } else {
            break; // the decoder stops at anything else too
        }
    }
    return true;
}

} // namespace

bool DecodeGif(const std::string& data, DecodedImage& out) {
    if (data.size() > static_cast<size_t>(INT32_MAX) || !GifCanvasAcceptable(data))
        return false;
    int* delays = nullptr;
    int w = 0, h = 0, frames = 0, comp = 0;
    stbi_uc* pixels =
        stbi_load_gif_from_memory(reinterpret_cast<const stbi_uc*>(data.data()),
                                  static_cast<int>(data.size()), &delays, &w, &h, &frames, &comp, 4);
    if (!pixels)
        return false;
    const size_t frameSize = static_cast<size_t>(w) * h * 4;
    for (int f = 0; f < frames; ++f) {
        ArgbImage image(w, h);
        const stbi_uc* src = pixels + frameSize * f;
        for (size_t i = 0; i < image.pixels.size(); ++i, src += 4)
            image.pixels[i] = (static_cast<uint32_t>(src[3]) << 24) | (src[0] << 16) | (src[1] << 8) | src[2];
        out.AddFrame(std::move(image), delays ? delays[f] : 0);
    }
    stbi_image_free(pixels);
    stbi_image_free(delays);
    return !out.frames.empty();
}

namespace {

// Colours of the palette and the index of every pixel; transparent pixels take the last entry.
struct Palette {
    std::vector<uint32_t> colors;
    int transparent = -1;
    std::map<uint32_t, int> exact;
    bool cube = false;

    int IndexOf(uint32_t p) const {
        if (Alpha(p) < 128)
            return transparent;
        if (!cube)
            return exact.at(p & 0xFFFFFFu);
        auto level = [](uint32_t v, int steps) { return static_cast<int>((v * steps + 127) / 255); };
        const int r = level((p >> 16) & 0xFF, 5), g = level((p >> 8) & 0xFF, 6), b = level(p & 0xFF, 5);
        return (r * 7 + g) * 6 + b;
    }
};

Palette BuildPalette(const DecodedImage& image) {
    Palette palette;
    bool transparent = false;
    for (const ArgbImage& frame : image.frames)
        for (uint32_t p : frame.pixels) {
            if (Alpha(p) < 128) {
                transparent = true;
                continue;
            }
            if (palette.exact.size() <= 255)
                palette.exact.emplace(p & 0xFFFFFFu, 0);
        }
    if (palette.exact.size() <= 255) {
        for (auto& [color, index] : palette.exact) {
            index = static_cast<int>(palette.colors.size());
            palette.colors.push_back(color);
        }
    } else {
        // Too many colours: a 6 x 7 x 6 cube of 252 entries.
        palette.cube = true;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    palette.colors.push_back(((r * 255 / 5) << 16) | ((g * 255 / 6) << 8) | (b * 255 / 5));
    }
    if (transparent) {
        palette.transparent = static_cast<int>(palette.colors.size());
        palette.colors.push_back(0);
    }
    palette.colors.resize(256, 0);
    return palette;
}

void PutWord(std::string& out, int v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// LZW data of 8-bit indices written as 9-bit literal codes, with a clear code before the table
// would need wider codes: larger than a compressing encoder's output, but every decoder reads it.
std::string LzwLiterals(const std::vector<uint8_t>& indices) {
    constexpr int kClear = 256, kEnd = 257, kRun = 250;
    std::string bytes;
    uint32_t acc = 0;
    int bits = 0;
    auto put = [&](int code) {
        acc |= static_cast<uint32_t>(code) << bits;
        bits += 9;
        while (bits >= 8) {
            bytes += static_cast<char>(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % kRun == 0)
            put(kClear);
        put(indices[i]);
    }
    put(kEnd);
    if (bits > 0)
        bytes += static_cast<char>(acc & 0xFF);
    std::string blocks;
    blocks += static_cast<char>(8); // minimum code size
    for (size_t at = 0; at < bytes.size(); at += 255) {
        const size_t n = std::min<size_t>(255, bytes.size() - at);
        blocks += static_cast<char>(n);
        blocks.append(bytes, at, n);
    }
    blocks += '\0';
    return blocks;
}

} // namespace

bool EncodeGif(const DecodedImage& image, std::string& out) {
    if (image.frames.empty() || image.frames.front().Empty())
        return false;
    const int w = image.frames.front().width, h = image.frames.front().height;
    for (const ArgbImage& frame : image.frames)
        if (frame.width != w || frame.height != h || w > 0xFFFF || h > 0xFFFF)
            return false;
    const Palette palette = BuildPalette(image);
    out = "GIF89a";
    PutWord(out, w);
    PutWord(out, h);
    out += static_cast<char>(0xF7); // global table of 256 entries, 8 bits per channel
    out += '\0';                    // background index
    out += '\0';                    // aspect
    for (uint32_t c : palette.colors) {
        out += static_cast<char>((c >> 16) & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
        out += static_cast<char>(c & 0xFF);
    }
    if (image.frames.size() > 1)
        out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (size_t f = 0; f < image.frames.size(); ++f) {
        const ArgbImage& frame = image.frames[f];
        // Each frame is a whole picture: the area is cleared before the next one.
        const int delay = f < image.delays.size() ? image.delays[f] / 10 : 0;
        out += "\x21\xF9\x04";
        out += static_cast<char>((2 << 2) | (palette.transparent >= 0 ? 1 : 0));
        PutWord(out, delay);
        out += static_cast<char>(palette.transparent >= 0 ? palette.transparent : 0);
        out += '\0';
        out += '\x2C';
        PutWord(out, 0);
        PutWord(out, 0);
        PutWord(out, w);
        PutWord(out, h);
        out += '\0';
        std::vector<uint8_t> indices(frame.pixels.size());
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<uint8_t>(palette.IndexOf(frame.pixels[i]));
        out += LzwLiterals(indices);
    }
    out += '\x3B';
    return true;
}

} // namespace platform
