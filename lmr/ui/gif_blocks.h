#pragma once
// The blocks of GIF data as an animation is played from them: the logical screen, the frames
// counted and each one cut out into a one-frame GIF of its own for the image loader. Every length
// is checked against the data; a malformed block ends the walk where it lies, and the frames found
// before it still count.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class GifBlockKind { Other, Application, Comment, GraphicControl, PlainText, Image, Trailer };

struct GifFrameCut {
    // Signature, screen descriptor and global colour table, the frame's blocks and the trailer.
    std::string gif;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Hundredths of a second; -1 for a frame without a graphic control extension.
    int delay = -1;
    int disposal = 0;
};

class GifBlocks {
public:
    // All frames of an animation together, each kept at the logical screen's size, stay within
    // this many pixels, as the image decoder bounds a GIF.
    static constexpr long long kMostAnimationPixels = 1LL << 28;

    GifBlocks(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // "GIF" and the version "87a" or "89a", with a whole logical screen descriptor.
    bool IsGif() const;
    int ScreenWidth() const { return Word(6); }
    int ScreenHeight() const { return Word(8); }
    size_t GlobalTableSize() const;
    size_t FirstBlock() const { return 13 + GlobalTableSize(); }

    GifBlockKind KindAt(size_t pos) const;
    // The whole block at pos, or -1 when it is of another kind or runs past the data.
    long long BlockLength(size_t pos) const;
    int CountFrames() const;
    // The frames from the first block on, as many as the pixel bound allows.
    std::vector<GifFrameCut> CutFrames() const;

private:
    int Byte(size_t pos) const { return pos < m_size ? m_data[pos] : -1; }
    int Word(size_t pos) const { return pos + 1 < m_size ? m_data[pos] | (m_data[pos + 1] << 8) : 0; }
    long long SubBlocksLength(size_t pos) const;
    bool Skip(size_t* pos) const;
    // Skips the frame a graphic control extension starts, up to and including its picture.
    bool SkipToPicture(size_t* pos) const;
    bool ExtractFrame(size_t* pos, GifFrameCut* out) const;

    const uint8_t* m_data;
    size_t m_size;
};
