/*
 * Checks the coordinate system's arithmetic without drawing: axis margins and placement, the
 * mapping from values and data points to pixels, number texts and font heights. A plot is the
 * outer rectangle less the margins, so the expected pixels follow from the default 66 on the left
 * and 50 on the right. Settings such as the scale type, logical range and value range go in
 * through setters, and the getters or conversions then show their effect. The font checks read a
 * scale font reached through a static getter, so each one calculates a height before it looks at
 * the font.
 */
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "platform/gdi/gdi_defs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// A 100-pixel-high plot: outer (0,0)-(266,100) less the default left and right margins.
void LayOutHundredHigh(CUOLinear& graphics) {
    graphics.SetDrawRect(CRect(0, 0, 266, 100));
}

} // namespace

TEST(GraphicsTest, DefaultMarginsAndAreaBits) {
    CUOLinear graphics;
    EXPECT_EQ(CRect(66, 0, 50, 0), graphics.GetAxisMargins());
    graphics.SetAxisMargins(10, 20, 30, 40);
    // Without the top and bottom area styles the 20 and 40 are not reported; once both styles are
    // added below, the top 20 counts.
    EXPECT_EQ(CRect(10, 0, 30, 0), graphics.GetAxisMargins());
    graphics.AddStyle(CGraphics::kTopArea | CGraphics::kBottomArea);
    graphics.SetAxisMargins(10, 20, 30, 40);
    int io[2] = {0x1101, 0};
    const CRect margins = graphics.CalcAxisMargins(io, 0x1);
    // The top area keeps its margin; the right area is as wide as the left one.
    EXPECT_EQ(CRect(66, 20, 66, 24), margins);
    EXPECT_EQ(46, io[1]);
    graphics.CalcAxisMargins(io, 0);
    EXPECT_EQ(48, io[1]);
    EXPECT_EQ(nullptr, graphics.GetAxisInfo(4));
    EXPECT_EQ(66, graphics.GetAxisInfo(0x100)->size);
    EXPECT_TRUE(IsRectEmpty(&static_cast<const RECT&>(graphics.GetAxisRect(0))));
}

// The placement is in fractions of the draw rectangle: a top of 0.5 leaves the lower half, y 50 to
// 100. The margins then cut x to 66 to 150, a plot 84 wide and 50 high, so the smaller extent is
// 50.
TEST(GraphicsTest, PlacementAndPlot) {
    CUOLinear graphics;
    graphics.SetPlacement(0, 0.5, 1, 1);
    graphics.SetDrawRect(CRect(0, 0, 200, 100));
    EXPECT_EQ(CRect(0, 50, 200, 100), graphics.GetOuterRect());
    EXPECT_EQ(CRect(66, 50, 150, 100), graphics.GetChartRect());
    EXPECT_EQ(CRect(0, 50, 66, 100), graphics.GetAxisRect(CGraphics::kLeftArea));
    EXPECT_EQ(50, graphics.GetMinExtent());
}

// On a plot 100 high the pixel is the share of the range: 2.5 of 10 gives 25, and on scale type 4
// log 10 / log 1000 gives 33. Type 5 works with natural logarithms. A flat range puts its own
// value at the middle, 50, and 5.3 at 0.3 × 100 = 30. Logarithmic scales answer 0 for a value or
// minimum that is not positive, and quotients too large for an int saturate.
TEST(GraphicsTest, ValueToPixelByScaleType) {
    struct Case {
        int scaleType;
        double min, max, v;
        int pixel;
    } cases[] = {
        {0, 0, 10, 5, 50},
        {0, 0, 10, 2.5, 25},
        {0, 5, 5, 5, 50},
        {0, 5, 5, 5.3, 30},
        {4, 1, 100, 10, 50},
        {4, 1, 1000, 10, 33},
        {5, 1, std::exp(2.0), std::exp(1.0), 50},
        {4, 1, 100, 0, 0},
        {4, 1, 100, -3, 0},
        {4, 0, 100, 10, 0},
        {5, -1, 10, 5, 0},
        {0, 0, 1e-300, 1e300, INT_MAX},
        {0, 0, 1e-300, -1e300, INT_MIN},
    };
    for (const Case& c : cases) {
        CUOLinear graphics;
        LayOutHundredHigh(graphics);
        graphics.SetScaleType(c.scaleType);
        graphics.SetValueRange(c.min, c.max, 0, -1, -1, -1, -1);
        EXPECT_EQ(c.pixel, graphics.ValueToPixel(c.v)) << c.scaleType << " " << c.v;
    }
}

TEST(GraphicsTest, ValueRangeKeepsWhatIsLeftOut) {
    CUOLinear graphics;
    graphics.SetValueRange(1, 2, 0, 9.5, 100, 2, 0);
    graphics.SetValueRange(1, 2, 0, -1, -1, -1, -1);
    // Both -1 and kMissingValue leave the base value alone, while the 3 replaces the earlier 2
    // decimals.
    graphics.SetValueRange(1, 2, 0, CGraphics::kMissingValue, -1, 3, -1);
    EXPECT_EQ(9.5, graphics.GetBaseValue());
    EXPECT_EQ(100, graphics.GetValueUnit());
    EXPECT_EQ(3, graphics.GetValueDecimals());
}

TEST(GraphicsTest, DataToPointClampsInsideThePlot) {
    CUOLinear empty;
    // The width of 116 is used up by the margins 66 + 50 and the height is 0, so the conversions
    // run on a plot without any extent.
    empty.SetDrawRect(CRect(0, 0, 116, 0));
    POINT point{};
    empty.DataToPoint(&point, 5, 5);
    EXPECT_EQ(0, point.x);
    EXPECT_EQ(1, point.y);
    EXPECT_EQ(-1, empty.ValueToY(5));

    CUOLinear graphics;
    graphics.SetLogicalRange(0, 0, 150, 100);
    LayOutHundredHigh(graphics);
    graphics.DataToPoint(&point, 75, 50);
    EXPECT_EQ(66 + 75, point.x);
    EXPECT_EQ(50, point.y);
    // Pixels grow downwards, so y is 100 less the value; DataToPoint holds the result within 1 to
    // 99, whereas the raw variant gives 100 + 5 = 105 for -5.
    graphics.DataToPoint(&point, 0, 500);
    EXPECT_EQ(1, point.y);
    graphics.DataToPoint(&point, 0, -5);
    EXPECT_EQ(99, point.y);
    graphics.DataToPointRaw(&point, 0, -5);
    EXPECT_EQ(105, point.y);
    EXPECT_EQ(75, graphics.ValueToY(25));
}

// With unit 1 the words start at 100000, which is divided by 10000; 123456789 is divided by
// 100000000. Negative values and unit 100 stay plain, and negative decimals count as 0.
TEST(GraphicsTest, FormatValueWithUnitWords) {
    CUOLinear graphics;
    struct Case {
        int unit;
        int decimals;
        double v;
        const char* text;
    } cases[] = {{1, 2, 99999, "99999.00"},
                 {1, 2, 100000, "10.00万"},
                 {1, 2, 123456789, "1.23亿"},
                 {1, 2, -200000, "-200000.00"},
                 {100, 2, 123456789, "123456789.00"},
                 {1, 0, 12, "12"},
                 {1, -5, 12.4, "12"}};
    for (const Case& c : cases) {
        graphics.SetValueRange(0, 1, 0, -1, c.unit, -1, -1);
        CString text;
        graphics.FormatValue(c.decimals, text, c.v);
        EXPECT_EQ(CString(c.text), text) << c.v;
    }
}

TEST(GraphicsTest, FontHeightFollowsThePlotExtent) {
    CUOLinear graphics;
    graphics.AddStyle(CGraphics::kTopArea | CGraphics::kBottomArea);
    graphics.SetAxisMargins(66, 30, 50, 20);
    // A plot of 400 x 500 pixels: the smaller extent is 400.
    graphics.SetDrawRect(CRect(0, 0, 516, 450));
    // 516 less 66 and 50 leaves 400 across, and 450 less 30 and 20 leaves 400 down.
    ASSERT_EQ(400, graphics.GetMinExtent());
    const struct {
        int kind;
        int height;
        int weight;
    } cases[] = {{0, -26, 700},  {1, -20, 700}, {3, -16, 500},  {4, -15, 500}, {5, -15, 500},
                 {10, -12, 500}, {11, -25, 0},  {12, -25, 700}, {7, -25, 700}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.height, graphics.CalcFontHeight(c.kind)) << c.kind;
        // The weight belongs to the height calculated just before, so the two checks must stay in
        // this order.
        EXPECT_EQ(c.weight, CGraphics::GetScaleFont().lfWeight) << c.kind;
    }
    CUOLinear small;
    small.SetDrawRect(CRect(0, 0, 216, 100));
    EXPECT_EQ(-15, small.CalcFontHeight(0));
    EXPECT_STREQ("宋体", CGraphics::GetScaleFont().lfFaceName);
}
