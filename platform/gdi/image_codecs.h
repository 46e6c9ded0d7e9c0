#pragma once
// Decoders and encoders of the image file formats, from and to bytes in memory. Each decoder
// checks its input completely and answers false for anything short, damaged or unsupported.
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/argb_image.h"

namespace platform {

enum class ImageFormat { Unknown, Bmp, Gif, Jpeg, Png, Ico, Cur, Tiff, Jpeg2000 };

struct DecodedImage {
    std::vector<ArgbImage> frames;
    std::vector<int> delays;     // milliseconds per frame (animations)
    std::vector<POINT> hotspots; // per frame, cursors only

    // A frame and its delay go in together, so that the two lists stay in step.
    void AddFrame(ArgbImage frame, int delay = 0) {
        frames.push_back(std::move(frame));
        delays.push_back(delay);
    }
};

// What the first bytes say the data is.
ImageFormat SniffImageFormat(const std::string& data);

// Whether a decoder may make a picture of this size: positive, and at most 64 Mi pixels, so a
// file's header cannot make us allocate without bound.
inline bool ImageSizeAcceptable(long long width, long long height) {
    return width > 0 && height > 0 && width <= (1LL << 26) && height <= (1LL << 26) / width;
}

bool DecodeBmp(const std::string& data, DecodedImage& out);
bool DecodePng(const std::string& data, DecodedImage& out);
bool DecodeJpeg(const std::string& data, DecodedImage& out);
bool DecodeGif(const std::string& data, DecodedImage& out);
bool DecodeIco(const std::string& data, DecodedImage& out); // icons and cursors
bool DecodeTiff(const std::string& data, DecodedImage& out);
bool DecodeJpeg2000(const std::string& data, DecodedImage& out);

// BMP: 24-bit rows, or 32-bit when the picture has transparency.
bool EncodeBmp(const ArgbImage& image, std::string& out);
bool EncodePng(const ArgbImage& image, std::string& out);
bool EncodeJpeg(const ArgbImage& image, int quality, std::string& out);
// Every frame; up to 255 colours exactly, more through a fixed 3-3-2 palette.
bool EncodeGif(const DecodedImage& image, std::string& out);
// One entry per frame; `cursor` writes a cursor file with the frames' hot spots.
bool EncodeIco(const DecodedImage& image, bool cursor, std::string& out);
bool EncodeTiff(const ArgbImage& image, std::string& out);
bool EncodeJpeg2000(const ArgbImage& image, std::string& out);

bool Decode(ImageFormat format, const std::string& data, DecodedImage& out);

} // namespace platform
