// Half circles, arcs, ellipses and circles drawn on the K-line figure: their radii and sides,
// where a press picks them, and what each pass paints.
#include "lmr/chart/drawing/lines/draw_line/draw_line_arc.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"

using line_testing::LevelToolTest;

namespace {

// The same five numbers open kLevelColors in draw_line_defaults.cpp, so a change to the default
// level colours has to be made in both places.
constexpr COLORREF kRingColours[5] = {8421504, 2631884, 2673813, 2673704, 9817128};
constexpr COLORREF kArcRed = RGB(255, 0, 0);

class ArcToolTest : public LevelToolTest {
protected:
    // A point the given pixels above (negative: below) the point, at the price of that row.
    POINT Above(POINT p, int pixels) const { return POINT{p.x, p.y - pixels}; }
    // Sends a plain mouse move, so the answer is what hovering reports and no button press is
    // involved. In these tests -1 means the shape itself is picked, 0 means a miss and a positive
    // number is a handle.
    int HitAt(CDrawLine* line, int x, int y) {
        lineView.SetMessage(WM_MOUSEMOVE);
        return line->HitTest(x, y, &lineView, WM_MOUSEMOVE, 0);
    }
};

// B is put 100 pixels from A, once above and once below, so an expected radius reads as a
// percentage of the distance: the ring at half of it lies 50 pixels from A.
TEST_F(ArcToolTest, HalfCirclesTakeTheirRadiiFromTheLevelsOnTheSideOfB) {
    const POINT a = At(Bar(60), PriceAt(0.5));
    struct Case {
        int towardsB;
    } cases[] = {{100}, {-100}};
    for (const Case& c : cases) {
        host->DeleteAllLines();
        auto* line = static_cast<CDrawLRadiusArc*>(Draw(CDrawLRadiusArc::kToolId, a, Above(a, c.towardsB)));
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->radius, 100, 1) << "|AB| kept at the commit";
        host->selLine = nullptr;
        Paint();
        const int radii[5] = {66, 61, 50, 38, 33};
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(ColourNear(Above(a, c.towardsB > 0 ? radii[i] : -radii[i]), kRingColours[i]))
                << "radius " << radii[i] << " on B's side, B " << c.towardsB;
            // Negating the offset mirrors the sample across A's row, which shows that the ring is
            // a half circle and not a full one.
            EXPECT_FALSE(ColourNear(Above(a, c.towardsB > 0 ? -radii[i] : radii[i]), kRingColours[i]))
                << "nothing on the other side, radius " << radii[i];
        }
    }
}

TEST_F(ArcToolTest, TheFirstFiveRingsArePickedWhateverTheirStateOnlyOnBsSide) {
    const POINT a = At(Bar(60), PriceAt(0.5));
    auto* line = static_cast<CDrawLRadiusArc*>(Draw(CDrawLRadiusArc::kToolId, a, Above(a, 100)));
    ASSERT_NE(line, nullptr);
    // Index 1 is the second ring, radius 61. Switching it off must not take it out of the hit
    // test.
    line->levels.states[1] = -1;
    Paint();
    EXPECT_EQ(HitAt(line, a.x - 61, a.y), -1) << "a ring switched off is still picked";
    // This point is about 64 pixels from A, 3 beyond the 61 ring and 2 inside the 66 ring, so a
    // near miss still picks. At 56 pixels the nearest ring is 5 away and the press finds nothing.
    EXPECT_EQ(HitAt(line, a.x - 64, a.y - 1), -1);
    EXPECT_EQ(HitAt(line, a.x - 56, a.y), 0) << "between the rings";
    EXPECT_EQ(HitAt(line, a.x - 80, a.y), 0) << "beyond the largest";
    // The distance matches the 50 ring exactly, so it is the side of A's row alone that makes this
    // a miss.
    EXPECT_EQ(HitAt(line, a.x, a.y + 50), 0) << "below A, away from B";
    EXPECT_EQ(HitAt(line, a.x, a.y - 100), 2) << "B's handle";
}

// With both anchors on one row the shape has no height and is painted as a straight red segment.
// Pressing the middle of it picks the ellipse but not the arc, while A's handle answers 1 for
// both.
TEST_F(ArcToolTest, AnchorsOnOneRowMakeASegmentThatOnlyTheEllipseTakesPressesOn) {
    const POINT a = At(Bar(40), PriceAt(0.5)), b = At(Bar(70), PriceAt(0.5));
    const POINT middle{(a.x + b.x) / 2, a.y};
    struct Case {
        int tool;
        int onSegment;
    } cases[] = {{CDrawLArc::kToolId, 0}, {CDrawLEllipseArc::kToolId, -1}};
    for (const Case& c : cases) {
        host->DeleteAllLines();
        CDrawLine* line = Draw(c.tool, a, b);
        ASSERT_NE(line, nullptr);
        host->selLine = nullptr;
        Paint();
        EXPECT_TRUE(ColourNear(middle, kArcRed)) << c.tool << " drawn as a segment";
        EXPECT_EQ(HitAt(line, middle.x, middle.y), c.onSegment) << c.tool;
        EXPECT_EQ(HitAt(line, a.x, a.y), 1) << c.tool;
    }
}

TEST_F(ArcToolTest, AnArcOnlyThreePixelsHighIsPickedInsideItsOuterRing) {
    const POINT a = At(Bar(40), PriceAt(0.5));
    // B sits three rows above A, which gives the curve a vertical axis of 3 pixels.
    const POINT b{At(Bar(48), 0).x, a.y - 3};
    CDrawLine* line = Draw(CDrawLArc::kToolId, a, b);
    ASSERT_NE(line, nullptr);
    Paint();
    EXPECT_EQ(HitAt(line, b.x - 10, a.y), -1) << "an axis of 3 pixels has no inner ring";
    // Eight rows above A is five rows beyond B, too far out to count as the curve.
    EXPECT_EQ(HitAt(line, b.x, a.y - 8), 0);
}

TEST_F(ArcToolTest, AFilledCircleWashesItsDiscInThePictureAndShowsOnlyItsRadiusOnTheScreen) {
    const POINT a = At(Bar(50), PriceAt(0.5));
    const POINT b = At(Bar(60), PriceAt(0.5));
    auto* line = static_cast<CDrawLRadiusRoundArc*>(Draw(CDrawLRadiusRoundArc::kToolId, a, b));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->fill, 1);
    // Both anchors lie on one row, so the horizontal distance is the whole radius.
    const int r = b.x - a.x;
    Paint(1);
    EXPECT_FALSE(ColourNear(POINT{a.x - r, a.y}, kArcRed, 2)) << "no outline on the screen";
    bool dotted = false;
    // The radius is dotted and a single sample could fall in a gap, so the row is searched from A
    // to B for one pure red pixel.
    for (int x = a.x; x <= b.x; ++x)
        dotted = dotted || canvas.At(x, a.y) == kArcRed;
    EXPECT_TRUE(dotted) << "the dotted radius";
    EXPECT_EQ(canvas.At(a.x, a.y + r / 2), RGB(0, 0, 0));
    Paint(0);
    // The same pixel was black after Paint(1), so any colour here comes from the wash of pass 0.
    // Its red part must stay below 255, which tells a wash from a solid red fill.
    const COLORREF wash = canvas.At(a.x, a.y + r / 2);
    EXPECT_NE(wash, RGB(0, 0, 0)) << "the disc is washed in the picture";
    EXPECT_LT(GetRValue(wash), 255);
    EXPECT_EQ(canvas.At(a.x, a.y + r + 4), RGB(0, 0, 0)) << "nothing outside the disc";
    EXPECT_EQ(HitAt(line, a.x - r, a.y), -1) << "the circle is picked on its ring";
}

} // namespace
