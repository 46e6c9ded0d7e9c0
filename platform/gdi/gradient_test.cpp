/*
 * Checks the ramps by drawing on a small in-memory canvas and reading the pixels back with
 * GetPixel. The expected colours are worked out by hand, so they also pin the rounding down and
 * the excluded right and bottom edges.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"

using platform::testing::Canvas;

namespace {

// The horizontal ramp has no blue in it, so a pixel it left alone can't be mistaken for a painted
// one.
const COLORREF kGradientPaper = RGB(0, 0, 255);

std::vector<COLORREF> GradientRow(const Canvas& c, int y, int width) {
    std::vector<COLORREF> out;
    for (int x = 0; x < width; ++x)
        out.push_back(GetPixel(c.dc, x, y));
    return out;
}

std::vector<COLORREF> Column(const Canvas& c, int x, int height) {
    std::vector<COLORREF> out;
    for (int y = 0; y < height; ++y)
        out.push_back(GetPixel(c.dc, x, y));
    return out;
}

TEST(Gradient, HorizontalRampStartsAtTheFirstColourAndLeavesOutTheRightEdge) {
    struct Case {
        TRIVERTEX first, second;
    };
    // The same ramp whichever corner is named first.
    const Case cases[] = {{{0, 0, 0, 0x4000, 0, 0}, {4, 2, 0xFF00, 0x4000, 0, 0}},
                          {{4, 0, 0xFF00, 0x4000, 0, 0}, {0, 2, 0, 0x4000, 0, 0}}};
    for (const auto& k : cases) {
        Canvas canvas(5, 3, kGradientPaper);
        const TRIVERTEX vertices[] = {k.first, k.second};
        const GRADIENT_RECT rect{0, 1};
        EXPECT_TRUE(GradientFill(canvas.dc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_H));
        // Red climbs by 65280 / 4 = 16320 a column, and the high bytes of 0, 16320, 32640 and
        // 48960 are 0, 63, 127 and 191. Green is equal at both ends and stays 64.
        const std::vector<COLORREF> ramp{RGB(0, 64, 0), RGB(63, 64, 0), RGB(127, 64, 0), RGB(191, 64, 0),
                                         kGradientPaper};
        EXPECT_EQ(GradientRow(canvas, 0, 5), ramp);
        EXPECT_EQ(GradientRow(canvas, 1, 5), ramp);
        // The rectangle ends at y = 2, which is left out, so the third row keeps the paper.
        EXPECT_EQ(GradientRow(canvas, 2, 5), std::vector<COLORREF>(5, kGradientPaper));
    }
}

TEST(Gradient, VerticalRampsForEveryRectangleOfTheMesh) {
    Canvas canvas(3, 3, kGradientPaper);
    // The first pair covers column 0 for two rows, the second column 2 for three; column 1 lies
    // between them and must stay untouched.
    const TRIVERTEX vertices[] = {
        {0, 0, 0, 0x8000, 0, 0}, {1, 2, 0, 0, 0, 0}, {2, 0, 0, 0, 0xFF00, 0}, {3, 3, 0, 0, 0x0000, 0}};
    const GRADIENT_RECT rects[] = {{0, 1}, {2, 3}};
    CDC cdc;
    // The wrapper borrows the canvas's context and lets go of it again, since the canvas deletes
    // it itself.
    cdc.Attach(canvas.dc);
    EXPECT_TRUE(cdc.GradientFill(vertices, 4, rects, 2, GRADIENT_FILL_RECT_V));
    cdc.Detach();
    EXPECT_EQ(Column(canvas, 0, 3), (std::vector<COLORREF>{RGB(0, 128, 0), RGB(0, 64, 0), kGradientPaper}));
    EXPECT_EQ(Column(canvas, 1, 3), std::vector<COLORREF>(3, kGradientPaper));
    // The top value equals the paper, so only the two rows below it show that the second rectangle
    // was drawn.
    EXPECT_EQ(Column(canvas, 2, 3), (std::vector<COLORREF>{RGB(0, 0, 255), RGB(0, 0, 170), RGB(0, 0, 85)}));
}

TEST(Gradient, RefusesBadIndicesAndUnknownModes) {
    Canvas canvas(2, 2, kGradientPaper);
    // Both vertices are black, so a refused call that painted anyway would show against the blue
    // paper.
    const TRIVERTEX vertices[] = {{0, 0, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0}};
    // Index 2 is the first one past a list of two vertices.
    const GRADIENT_RECT bad{0, 2}, good{0, 1};
    EXPECT_FALSE(GradientFill(canvas.dc, vertices, 2, &bad, 1, GRADIENT_FILL_RECT_H));
    EXPECT_FALSE(GradientFill(canvas.dc, vertices, 2, &good, 1, 2));
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), kGradientPaper);
}

} // namespace

namespace {

TEST(Gradient, PolygonShadeRunsDownAndMixesOverThePaper) {
    Canvas c(20, 20, RGB(0, 0, 0));
    const POINT triangle[] = {{0, 0}, {19, 0}, {0, 19}};
    platform::FillPolygonGradient(c.dc, triangle, 3, 0, 20, RGB(255, 0, 0), RGB(0, 0, 255), 255);
    EXPECT_EQ(GetPixel(c.dc, 2, 0), RGB(255, 0, 0)) << "full weight: the ramp's first colour at the top";
    // Halfway down, at step 10 of 20, each channel is 255 * 10 / 20, cut to 127.
    EXPECT_EQ(GetPixel(c.dc, 1, 10), RGB(127, 0, 127));
    EXPECT_EQ(GetPixel(c.dc, 18, 18), RGB(0, 0, 0)) << "outside the polygon nothing changes";
    Canvas half(4, 4, RGB(0, 0, 0));
    // Both ramp ends have the same colour here, which leaves the weight as the only influence: 200
    // * 50 / 255 is 39.2, read back as 39.
    const POINT square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    platform::FillPolygonGradient(half.dc, square, 4, 0, 4, RGB(200, 200, 200), RGB(200, 200, 200), 50);
    EXPECT_EQ(GetPixel(half.dc, 1, 1), RGB(39, 39, 39)) << "alpha 50 of 255 over black";
}

} // namespace
