// Gann and speed fans drawn on the K-line figure: their numbered parts, the colours of their fans,
// the level handles on the diagonal and what a level set to 0 takes away.
#include "lmr/chart/drawing/lines/draw_line/draw_line_fan.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"

using line_testing::LevelToolTest;

namespace {

// Entry k belongs to entry k of kGannRatios. Both are written out here, so a change of the tool's
// default levels fails these tests.
constexpr COLORREF kFanColours[4] = {8421504, 2631884, 2673813, 2673704};
constexpr double kGannRatios[4] = {0.125, 0.25, 0.333, 0.5};

class FanToolTest : public LevelToolTest {
protected:
    void SetUp() override {
        LevelToolTest::SetUp();
        a = At(Bar(20), PriceAt(0.8));
        b = At(Bar(80), PriceAt(0.2));
    }
    // The pixel halfway along a price-fan line, which drops by the ratio at B's column and so by
    // half of that midway: 200 pixels of height at 0.25 give 25.
    POINT PriceFanMiddle(double ratio) const {
        return POINT{(a.x + b.x) / 2, a.y + static_cast<int>((b.y - a.y) * ratio / 2)};
    }
    // The time-fan line reaches the ratio's share of the width at B's row; halfway down it has
    // covered half of that.
    POINT TimeFanMiddle(double ratio) const {
        return POINT{a.x + static_cast<int>((b.x - a.x) * ratio / 2), (a.y + b.y) / 2};
    }
    POINT a{}, b{};
};

TEST_F(FanToolTest, AGannFanHasItsBoxItsTwoFansInLevelColoursAndItsDiagonal) {
    auto* line = static_cast<CDrawLGannLine*>(Draw(CDrawLGannLine::kToolId, a, b));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetHandleCount(), 21);
    for (int part = 1; part <= 21; ++part) {
        // With four levels the price fan starts at 2 * 4 + 5 = 13, which leaves 5 to 12 without a
        // line.
        const bool empty = part >= 5 && part <= 12;
        EXPECT_EQ(line->GetSegment(part).IsEmpty(), empty) << "part " << part;
    }
    host->selLine = nullptr;
    Paint();
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(ColourNear(PriceFanMiddle(kGannRatios[k]), kFanColours[k])) << "price fan " << k;
        EXPECT_TRUE(ColourNear(TimeFanMiddle(kGannRatios[k]), kFanColours[k])) << "time fan " << k;
    }
    EXPECT_TRUE(ColourNear(POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}, RGB(255, 0, 0))) << "the diagonal";
    EXPECT_TRUE(ColourNear(POINT{(a.x + b.x) / 2, a.y}, RGB(255, 0, 0))) << "the box";

    for (int k = 0; k < 4; ++k) {
        POINT handle{};
        line->GetHandlePoint(&handle, 4 + k);
        // Twice the area of the triangle A, B, handle; divided by the length of AB it is the
        // handle's distance from the diagonal in pixels. The 1.5 leaves room for rounding to whole
        // pixels.
        const double cross = static_cast<double>(handle.x - a.x) * (b.y - a.y) -
                             static_cast<double>(handle.y - a.y) * (b.x - a.x);
        EXPECT_LE(std::fabs(cross) / std::hypot(b.x - a.x, b.y - a.y), 1.5)
            << "handle of level " << k << " on the diagonal";
        EXPECT_NEAR(handle.y, a.y + (b.y - a.y) * kGannRatios[k], 1.5);
    }
    POINT none{};
    EXPECT_EQ(line->GetHandlePoint(&none, 3)->x, -1);
    EXPECT_EQ(line->MoveHandle(1, host->GetChartRect().right + 20, a.y, &lineView, 0), 0)
        << "no drag off the data";
}

TEST_F(FanToolTest, ALevelSetToZeroShortensTheFansFromTheStartOfTheTable) {
    auto* line = static_cast<CDrawLGannLine*>(Draw(CDrawLGannLine::kToolId, a, b));
    ASSERT_NE(line, nullptr);
    // Three positive ratios remain, so the fans take entries 0 to 2 of the table: 0.333 at index 2
    // stays and 0.5 at index 3 goes.
    line->levels.ratios[1] = 0;
    EXPECT_EQ(line->GetHandleCount(), 17);
    host->selLine = nullptr;
    Paint();
    EXPECT_TRUE(ColourNear(PriceFanMiddle(kGannRatios[2]), kFanColours[2]));
    EXPECT_FALSE(ColourNear(PriceFanMiddle(kGannRatios[3]), kFanColours[3]))
        << "the last level falls out of the fans";
    EXPECT_FALSE(ColourNear(TimeFanMiddle(kGannRatios[3]), kFanColours[3]));
}

TEST_F(FanToolTest, ASpeedFanDrawsOnlyItsPriceFanAndADiagonalOpenPastB) {
    const POINT end = At(Bar(40), PriceAt(0.6));
    b = end;
    auto* line = static_cast<CDrawLSpeedLine*>(Draw(CDrawLSpeedLine::kToolId, a, end));
    ASSERT_NE(line, nullptr);
    // Two levels give 4 * 2 + 5 = 13, with the price fan at 9 and 10 and the diagonal at 13.
    ASSERT_EQ(line->GetHandleCount(), 13);
    for (int part = 0; part <= 8; ++part)
        EXPECT_TRUE(line->GetSegment(part).IsEmpty()) << "part " << part;
    EXPECT_FALSE(line->GetSegment(9).IsEmpty());
    EXPECT_FALSE(line->GetSegment(10).IsEmpty());
    const CMathBreakLine diagonal = line->GetSegment(13);
    EXPECT_EQ(diagonal.ends.left, a.x);
    EXPECT_GT(std::max(diagonal.ends.right, diagonal.ends.left), end.x + 100) << "opened past B";
    POINT handle{};
    EXPECT_EQ(line->GetHandlePoint(&handle, 4)->x, -1) << "no level handles";
    host->selLine = nullptr;
    Paint();
    // Halfway to B the 0.5 line has dropped by half of half the height, hence the quarter.
    EXPECT_TRUE(ColourNear(POINT{(a.x + end.x) / 2, a.y + (end.y - a.y) / 4}, kFanColours[0]))
        << "the 0.5 line";
}

} // namespace
