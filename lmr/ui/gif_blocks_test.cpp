/*
 * Runs GifBlocks over a three-frame file from the test data, over hand-written single blocks and
 * over damaged copies of the file. Kinds and lengths are tested first, then counting and cutting,
 * which build on them. The frames cut out are also decoded by CxImage, to show that each stands as
 * a picture of its own.
 */
#include "lmr/ui/gif_blocks.h"

#include "platform/gdi/cx_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ThreeFrames() {
    std::ifstream file(LMR_UI_TESTDATA "/three_frames.gif", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The result points into the string's bytes without copying them, so the string must outlive it.
GifBlocks Blocks(const std::string& data) {
    return GifBlocks(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

TEST(GifBlocks, BlocksAreKnownByTheirIntroducerAndLabelAndMeasuredWhole) {
    const std::string gif = ThreeFrames();
    ASSERT_FALSE(gif.empty());
    const GifBlocks blocks = Blocks(gif);
    ASSERT_TRUE(blocks.IsGif());
    // Four colours of three bytes each.
    EXPECT_EQ(12u, blocks.GlobalTableSize());
    // The netscape loop extension, then each frame's graphic control and image, then the trailer.
    const struct {
        GifBlockKind kind;
        long long length;
    } walk[] = {
        {GifBlockKind::Application, 14 + 5},
        {GifBlockKind::GraphicControl, 8},
        {GifBlockKind::Image, 11 + 2 + 3 * 64 / 8 + 1},
        {GifBlockKind::GraphicControl, 8},
    };
    size_t pos = blocks.FirstBlock();
    for (const auto& step : walk) {
        EXPECT_EQ(step.kind, blocks.KindAt(pos)) << pos;
        const long long length = blocks.BlockLength(pos);
        // An image's length is not compared with the table but proved by the next step: only a
        // right length lands on the second frame's graphic control.
        if (step.kind != GifBlockKind::Image) {
            EXPECT_EQ(step.length, length) << pos;
        }
        ASSERT_GT(length, 0);
        pos += static_cast<size_t>(length);
    }
    EXPECT_EQ(GifBlockKind::Trailer, blocks.KindAt(gif.size() - 1));
    EXPECT_EQ(1, blocks.BlockLength(gif.size() - 1));

    // Each block stands alone at position 0. The strings are built with explicit lengths because
    // they contain zero bytes, which would end a plain literal early. The comment measures 2 + 3 +
    // 1 = 6, the plain text 15 + 3 = 18. The broken chain announces nine bytes where two follow,
    // so the next size would lie at 12, past the end.
    const struct {
        std::string bytes;
        GifBlockKind kind;
        long long length;
    } cases[] = {
        {std::string("\x21\xFE\x02zz\x00", 6), GifBlockKind::Comment, 6},
        {std::string("\x21\x01", 2) + std::string(13, '\0') + std::string("\x01z\x00", 3),
         GifBlockKind::PlainText, 18},
        {std::string("\x21\x42\x00", 3), GifBlockKind::Other, -1},
        {std::string("\x17", 1), GifBlockKind::Other, -1},
        // A chain of sub-blocks that runs past the data.
        {std::string("\x21\xFE\x09zz", 5), GifBlockKind::Comment, -1},
        // An image descriptor cut short of its packed byte.
        {std::string("\x2C\x00\x00\x00", 4), GifBlockKind::Image, -1},
    };
    // The kind is known from the first bytes even where the length is -1, as for the cut chain and
    // the cut image.
    for (const auto& c : cases) {
        const GifBlocks alone = Blocks(c.bytes);
        EXPECT_EQ(c.kind, alone.KindAt(0)) << c.length;
        EXPECT_EQ(c.length, alone.BlockLength(0)) << static_cast<int>(c.kind);
    }
}

TEST(GifBlocks, FramesAreCountedAndCutIntoGifsOfTheirOwn) {
    const std::string gif = ThreeFrames();
    const GifBlocks blocks = Blocks(gif);
    EXPECT_EQ(3, blocks.CountFrames());
    const std::vector<GifFrameCut> frames = blocks.CutFrames();
    ASSERT_EQ(3u, frames.size());
    const struct {
        int left, top, width, height, delay, disposal;
    } expected[] = {{0, 0, 8, 8, 10, 0}, {2, 2, 4, 4, 50, 2}, {0, 0, 2, 2, 3, 1}};
    for (size_t i = 0; i < 3; ++i) {
        const GifFrameCut& frame = frames[i];
        EXPECT_EQ(expected[i].left, frame.left) << i;
        EXPECT_EQ(expected[i].top, frame.top) << i;
        EXPECT_EQ(expected[i].width, frame.width) << i;
        EXPECT_EQ(expected[i].height, frame.height) << i;
        EXPECT_EQ(expected[i].delay, frame.delay) << i;
        EXPECT_EQ(expected[i].disposal, frame.disposal) << i;
        // The file's head and colour table, the frame, the trailer: a picture of its own.
        EXPECT_EQ(gif.substr(0, blocks.FirstBlock()), frame.gif.substr(0, blocks.FirstBlock()));
        EXPECT_EQ('\x3B', frame.gif.back());
        EXPECT_EQ(1, Blocks(frame.gif).CountFrames());
        CxImage picture;
        ASSERT_TRUE(picture.Decode(reinterpret_cast<const BYTE*>(frame.gif.data()),
                                   static_cast<DWORD>(frame.gif.size()), CXIMAGE_FORMAT_GIF))
            << i;
        // The width is the logical screen's, kept from the file's head, even for the frames that
        // are 4 and 2 pixels wide.
        EXPECT_EQ(8u, picture.GetWidth());
    }
}

TEST(GifBlocks, AMalformedBlockEndsTheWalkWithTheFramesBeforeIt) {
    // Cutting six bytes takes the trailer and the last five bytes of the third image, whose chain
    // then has no end. In the second case 19 + 8 are the application block and the first graphic
    // control, so the data stops right behind the first image and an unknown byte follows. The
    // last two cases fail IsGif, by the version and by having 12 bytes instead of 13.
    const std::string gif = ThreeFrames();
    const struct {
        const char* name;
        std::string data;
        int frames;
    } cases[] = {
        {"cut inside the last image", gif.substr(0, gif.size() - 6), 2},
        {"unknown block after the first frame",
         gif.substr(0, Blocks(gif).FirstBlock() + 19 + 8 +
                           Blocks(gif).BlockLength(Blocks(gif).FirstBlock() + 27)) +
             "\x17" + gif.substr(gif.size() - 1),
         1},
        {"another version", "GIF88a" + gif.substr(6), 0},
        {"header only", gif.substr(0, 12), 0},
    };
    // Counting and cutting must agree here, since the pixel bound plays no part in these cases.
    for (const auto& c : cases) {
        const GifBlocks blocks = Blocks(c.data);
        EXPECT_EQ(c.frames, blocks.CountFrames()) << c.name;
        EXPECT_EQ(static_cast<size_t>(c.frames), blocks.CutFrames().size()) << c.name;
    }
}

TEST(GifBlocks, FramesBeyondThePixelBoundAreLeftOut) {
    std::string gif = ThreeFrames();
    // A logical screen of 65535 × 65535 holds fewer than one frame within the bound.
    gif[6] = gif[7] = gif[8] = gif[9] = '\xFF';
    // One frame would take 65535 * 65535 = 4294836225 pixels against a bound of 268435456.
    // Counting ignores the bound and still finds all three.
    EXPECT_EQ(3, Blocks(gif).CountFrames());
    EXPECT_TRUE(Blocks(gif).CutFrames().empty());
}

} // namespace
