/*
 * Checks the tool geometry against fixed pixel values for four stroke widths and for drags in
 * several directions.
 */
#include "inkpane/tool_geometry.h"

#include <gtest/gtest.h>

namespace inkpane {
namespace {

TEST(InkpaneToolGeometry, SizesFollowTheStrokeWidth) {
    // Each row holds the stroke width, eraser half-width and half-height, tick unit, cross unit,
    // stamp size and arrow length. The row for 7 pins the float rounding in PfeilLaenge, which
    // must give 25 and not 24.
    const struct {
        int w, v, u, t, k, stamp, arrow;
    } cases[] = {{3, 14, 10, 1, 2, 17, 10}, {7, 32, 24, 2, 5, 39, 25}, {13, 60, 45, 4, 10, 72, 46},
                 {21, 97, 73, 6, 16, 116, 73}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        EXPECT_EQ(RadiererHalbBreite(c.w), c.v);
        EXPECT_EQ(RadiererHalbHoehe(c.w), c.u);
        EXPECT_EQ(HaekchenEinheit(c.w), c.t);
        EXPECT_EQ(KreuzEinheit(c.w), c.k);
        EXPECT_EQ(StempelGroesse(c.w), c.stamp);
        EXPECT_EQ(PfeilLaenge(c.w), c.arrow);
    }
}

TEST(InkpaneToolGeometry, ShiftSnapsLinesAndSquaresBoxes) {
    const POINT anker = {100, 100};
    // 30 degrees is within 18 of the diagonal; 20 degrees is not and goes horizontal.
    const struct {
        const char* name;
        Beschraenkung art;
        // In "dreissig", dx 100 and dy 58 average to 79, so both coordinates end at 179;
        // "senkrecht" has a dx of zero and so takes the path without a division.
        POINT frei, expected;
    } cases[] = {
        {"dreissig", Beschraenkung::Richtung45, {200, 158}, {179, 179}},
        {"zwanzig", Beschraenkung::Richtung45, {200, 136}, {200, 100}},
        {"steil", Beschraenkung::Richtung45, {110, 20}, {100, 20}},
        {"senkrecht", Beschraenkung::Richtung45, {100, 50}, {100, 50}},
        {"quadrat", Beschraenkung::Quadrat, {40, 130}, {70, 130}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT p = ShiftBeschraenkt(c.art, anker, c.frei);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

TEST(InkpaneToolGeometry, ArrowHeadsPointBackFromTheTip) {
    const auto heads = PfeilSpitzen(100, 100, 200, 100, PfeilLaenge(13));
    EXPECT_EQ(heads[0].x, 157);
    EXPECT_EQ(heads[0].y, 116);
    EXPECT_EQ(heads[1].x, 157);
    EXPECT_EQ(heads[1].y, 84);
    // The head lines reach back 43 pixels, 46 times the cosine of 20 degrees; for an arrow
    // pointing left they lie to the right of the tip.
    const auto links = PfeilSpitzen(200, 100, 100, 100, 46);
    EXPECT_EQ(links[0].x, 143);
    EXPECT_EQ(links[1].x, 143);
    const auto hoch = PfeilSpitzen(100, 200, 100, 100, 46);
    EXPECT_EQ(hoch[0].y, 143);
    EXPECT_EQ(hoch[1].y, 143);
    // The corners come in mixed order, and the exclusive edges are 50 + 1 and 40 + 1.
    const RECT r = RechteckAusPunkten(50, 20, 10, 40);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 51);
    EXPECT_EQ(r.bottom, 41);
}

} // namespace
} // namespace inkpane
