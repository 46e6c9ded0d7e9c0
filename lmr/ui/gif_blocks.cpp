/*
 * Walks GIF data by position: KindAt names a block from its first bytes, BlockLength measures it,
 * and Skip moves past it only if it lies wholly inside the data. CountFrames and CutFrames both
 * start at FirstBlock and rest on these steps; a frame is a picture block alone, or a graphic
 * control with everything up to its picture. Only CutFrames applies the pixel bound, so it can
 * return fewer frames than CountFrames counts.
 */
#include "lmr/ui/gif_blocks.h"

#include <cstring>

namespace {

// Bit 7 tells whether a table is present, the low three bits its size: 0x81 gives 3 * (2 << 1) =
// 12 bytes, four colours of three bytes.
size_t ColourTableSize(int packed) {
    return (packed & 0x80) != 0 ? 3 * (size_t{2} << (packed & 7)) : 0;
}

bool IsPicture(GifBlockKind kind) {
    return kind == GifBlockKind::PlainText || kind == GifBlockKind::Image;
}

} // namespace

// 13 bytes are the six of signature and version plus the seven of the screen descriptor.
bool GifBlocks::IsGif() const {
    return m_size >= 13 && std::memcmp(m_data, "GIF", 3) == 0 &&
           (std::memcmp(m_data + 3, "87a", 3) == 0 || std::memcmp(m_data + 3, "89a", 3) == 0);
}

size_t GifBlocks::GlobalTableSize() const {
    return m_size > 10 ? ColourTableSize(m_data[10]) : 0;
}

// Byte gives -1 past the end, which matches no case, so a position outside the data is Other and
// ends a walk.
GifBlockKind GifBlocks::KindAt(size_t pos) const {
    switch (Byte(pos)) {
    case 0x2C:
        return GifBlockKind::Image;
    case 0x3B:
        return GifBlockKind::Trailer;
    case 0x21:
        switch (Byte(pos + 1)) {
        case 0x01:
            return GifBlockKind::PlainText;
        case 0xF9:
            return GifBlockKind::GraphicControl;
        case 0xFE:
            return GifBlockKind::Comment;
        case 0xFF:
            return GifBlockKind::Application;
        default:
            return GifBlockKind::Other;
        }
    default:
        return GifBlockKind::Other;
    }
}

// Each sub-block is a size byte and that many bytes; a size of 0 ends the chain and is counted
// too. The bytes 02 z z 00 give 3 + 1 = 4. A size pointing past the data makes the next read fail,
// hence -1.
long long GifBlocks::SubBlocksLength(size_t pos) const {
    long long length = 0;
    for (;;) {
        const int size = Byte(pos + static_cast<size_t>(length));
        if (size < 0)
            return -1;
        length += size + 1;
        if (size == 0)
            return length;
    }
}

// The heads are fixed counts up to the first sub-block. For an image that is the ten-byte
// descriptor and the code size byte, 11, plus a local colour table if there is one.
long long GifBlocks::BlockLength(size_t pos) const {
    const auto withChain = [&](long long head) {
        const long long chain = SubBlocksLength(pos + static_cast<size_t>(head));
        return chain < 0 ? -1 : head + chain;
    };
    switch (KindAt(pos)) {
    case GifBlockKind::Application:
        return withChain(14);
    case GifBlockKind::Comment:
        return withChain(2);
    case GifBlockKind::GraphicControl:
        return 8;
    case GifBlockKind::PlainText:
        return withChain(15);
    case GifBlockKind::Image: {
        const int packed = Byte(pos + 9);
        if (packed < 0)
            return -1;
        return withChain(11 + static_cast<long long>(ColourTableSize(packed)));
    }
    case GifBlockKind::Trailer:
        return 1;
    case GifBlockKind::Other:
        break;
    }
    return -1;
}

bool GifBlocks::Skip(size_t* pos) const {
    const long long length = BlockLength(*pos);
    // The end is checked here because fixed lengths, such as the 8 of a graphic control, come back
    // unchecked. On failure the position stays put.
    if (length <= 0 || *pos + static_cast<size_t>(length) > m_size)
        return false;
    *pos += static_cast<size_t>(length);
    return true;
}

bool GifBlocks::SkipToPicture(size_t* pos) const {
    if (!Skip(pos))
        return false;
    // Comments, applications and further graphic controls before the picture are stepped over and
    // so belong to the frame.
    for (;;) {
        const GifBlockKind kind = KindAt(*pos);
        if (kind == GifBlockKind::Other || kind == GifBlockKind::Trailer)
            return false;
        if (IsPicture(kind))
            return Skip(pos);
        if (!Skip(pos))
            return false;
    }
}

int GifBlocks::CountFrames() const {
    if (!IsGif())
        return 0;
    int count = 0;
    for (size_t pos = FirstBlock();;) {
        const GifBlockKind kind = KindAt(pos);
        if (kind == GifBlockKind::Application || kind == GifBlockKind::Comment) {
            if (!Skip(&pos))
                return count;
        } else if (IsPicture(kind)) {
            if (!Skip(&pos))
                return count;
            ++count;
        } else if (kind == GifBlockKind::GraphicControl) {
            if (!SkipToPicture(&pos))
                return count;
            ++count;
        } else {
            return count;
        }
    }
}

bool GifBlocks::ExtractFrame(size_t* pos, GifFrameCut* out) const {
    // Blocks between frames are dropped; a trailer or an unknown block means there is no further
    // frame.
    for (GifBlockKind kind = KindAt(*pos); !IsPicture(kind) && kind != GifBlockKind::GraphicControl;
         kind = KindAt(*pos))
        if (kind == GifBlockKind::Other || kind == GifBlockKind::Trailer || !Skip(pos))
            return false;
    const size_t start = *pos;
    *out = GifFrameCut{};
    if (KindAt(start) == GifBlockKind::GraphicControl) {
        out->disposal = (Byte(start + 3) >> 2) & 7;
        out->delay = Word(start + 4);
        if (!SkipToPicture(pos))
            return false;
    } else if (!Skip(pos)) {
        return false;
    }
    // The picture is the frame's last block; an image says where it lies on the screen.
    size_t picture = start;
    // Every block up to *pos was already measured by Skip, so the lengths added here are positive
    // and the loop ends.
    while (picture < *pos && !IsPicture(KindAt(picture)))
        picture += static_cast<size_t>(BlockLength(picture));
    if (KindAt(picture) == GifBlockKind::Image) {
        out->left = Word(picture + 1);
        out->top = Word(picture + 3);
        out->width = Word(picture + 5);
        out->height = Word(picture + 7);
    }
    const size_t head = FirstBlock();
    out->gif.reserve(head + (*pos - start) + 1);
    out->gif.assign(reinterpret_cast<const char*>(m_data), head);
    out->gif.append(reinterpret_cast<const char*>(m_data) + start, *pos - start);
    out->gif.push_back('\x3B');
    return true;
}

std::vector<GifFrameCut> GifBlocks::CutFrames() const {
    std::vector<GifFrameCut> frames;
    // ExtractFrame copies FirstBlock() bytes of head, so data cut inside the global colour table
    // must be turned away here.
    if (!IsGif() || FirstBlock() > m_size)
        return frames;
    const long long screen = static_cast<long long>(ScreenWidth()) * ScreenHeight();
    GifFrameCut frame;
    for (size_t pos = FirstBlock(); ExtractFrame(&pos, &frame);) {
        // A screen of 1024 × 1024 has 2^20 pixels, so 256 frames just fit and the 257th stops the
        // cutting.
        if (static_cast<long long>(frames.size() + 1) * screen > kMostAnimationPixels)
            break;
        frames.push_back(std::move(frame));
    }
    return frames;
}
