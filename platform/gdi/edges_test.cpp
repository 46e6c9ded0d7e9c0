/*
 * Draws edges on small canvases and compares them pixel by pixel with pictures made of letters.
 * One test covers the colours of the edge kinds through the free function, another the side, fill
 * and adjust flags through the CDC wrapper, and the last the refused arguments. Letters turns the
 * canvas back into text, so a failure shows the whole picture.
 */
#include <gtest/gtest.h>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/sys_colors.h"

using platform::testing::Canvas;
using platform::testing::Rows;

namespace {

const COLORREF kPaper = RGB(0, 0, 255);

// One letter per pixel: f face (the 3-D light is the same colour), h highlight, s shadow,
// d dark shadow, '.' untouched paper.
std::string Letters(const Canvas& c, int width, int height) {
    const std::pair<int, char> keys[] = {
        {COLOR_3DFACE, 'f'}, {COLOR_3DHILIGHT, 'h'}, {COLOR_3DSHADOW, 's'}, {COLOR_3DDKSHADOW, 'd'}};
    std::string out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF pixel = GetPixel(c.dc, x, y);
            // A colour outside the table stays '?', which no expected picture contains, so a stray
            // colour fails the comparison.
            char letter = pixel == kPaper ? '.' : '?';
            for (const auto& [index, key] : keys)
                if (pixel == GetSysColor(index))
                    letter = key;
            out += letter;
        }
        out += '\n';
    }
    return out;
}

TEST(Edges, EachEdgeKindDrawsItsTwoRingsInTheButtonColours) {
    // The table has no letter for COLOR_3DLIGHT, so the outer light ring reads as 'f' only while
    // both colours are equal.
    ASSERT_EQ(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DFACE));
    struct Case {
        UINT edge;
        std::string picture;
    };
    const Case cases[] = {
        {EDGE_RAISED, Rows({"ffffd", "fhhsd", "fh.sd", "fsssd", "ddddd"})},
        {EDGE_SUNKEN, Rows({"ssssh", "sddfh", "sd.fh", "sfffh", "hhhhh"})},
        {EDGE_ETCHED, Rows({"ssssh", "shhsh", "sh.sh", "ssssh", "hhhhh"})},
        {EDGE_BUMP, Rows({"ffffd", "fddfd", "fd.fd", "ffffd", "ddddd"})},
        {BDR_RAISEDINNER, Rows({"hhhhs", "h...s", "h...s", "h...s", "sssss"})},
    };
    for (const auto& c : cases) {
        Canvas canvas(5, 5, kPaper);
        RECT r{0, 0, 5, 5};
        EXPECT_TRUE(DrawEdge(canvas.dc, &r, c.edge, BF_RECT));
        EXPECT_EQ(Letters(canvas, 5, 5), c.picture) << c.edge;
        // Without BF_ADJUST the caller's rectangle keeps its size, whatever was drawn.
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.right, 5);
    }
}

TEST(Edges, SidesMiddleAndAdjust) {
    struct Case {
        UINT flags;
        std::string picture;
        RECT after;
    };
    // With all four sides, two rings take 2 pixels from each: 6 by 5 leaves {2, 2, 4, 3}, the two
    // 'f' pixels that BF_MIDDLE fills. The last case draws the same picture but leaves the
    // rectangle alone.
    const Case cases[] = {
        {BF_BOTTOM | BF_ADJUST, Rows({"......", "......", "......", "ssssss", "dddddd"}), {0, 0, 6, 3}},
        {BF_TOPLEFT | BF_ADJUST, Rows({"ffffff", "fhhhhh", "fh....", "fh....", "fh...."}), {2, 2, 6, 5}},
        {BF_RECT | BF_ADJUST | BF_MIDDLE,
         Rows({"fffffd", "fhhhsd", "fhffsd", "fssssd", "dddddd"}),
         {2, 2, 4, 3}},
        {BF_RECT | BF_MIDDLE, Rows({"fffffd", "fhhhsd", "fhffsd", "fssssd", "dddddd"}), {0, 0, 6, 5}},
    };
    for (const auto& c : cases) {
        Canvas canvas(6, 5, kPaper);
        RECT r{0, 0, 6, 5};
        CDC cdc;
        // The wrapper holds the canvas's DC just for the call; Letters reads through the same
        // handle after Detach.
        cdc.Attach(canvas.dc);
        EXPECT_TRUE(cdc.DrawEdge(&r, EDGE_RAISED, c.flags));
        cdc.Detach();
        EXPECT_EQ(Letters(canvas, 6, 5), c.picture) << c.flags;
        EXPECT_EQ(r.left, c.after.left) << c.flags;
        EXPECT_EQ(r.top, c.after.top) << c.flags;
        EXPECT_EQ(r.right, c.after.right) << c.flags;
        EXPECT_EQ(r.bottom, c.after.bottom) << c.flags;
    }
}

TEST(Edges, RefusesMissingRectOrDc) {
    Canvas canvas(2, 2);
    EXPECT_FALSE(DrawEdge(canvas.dc, nullptr, EDGE_RAISED, BF_RECT));
    RECT r{0, 0, 2, 2};
    EXPECT_FALSE(DrawEdge(nullptr, &r, EDGE_RAISED, BF_RECT));
}

} // namespace
