// Periodic and Fibonacci time lines drawn on the K-line figure: where their lines fall in bars,
// their colours, labels and bands, and how their handles move them.
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_time_cycle.h"

using line_testing::LevelToolTest;

namespace {

// Expected line colours by level index. The periodic tool uses entry part - 1; the Fibonacci tool
// uses part - 2 from part 3 on, so its line at 233 bars has entry 11.
constexpr COLORREF kCycleColours[12] = {8421504, 2631884,  2673813, 2673704,  9817128, 13407528,
                                        8421504, 13379624, 2631884, 13379733, 3263637, 2673704};
constexpr COLORREF kCycleBackground = RGB(0, 0, 0);

class TimeCycleTest : public LevelToolTest {
protected:
    // Labels fill the lowest 20 rows, so samples on this row meet lines and bands but no text.
    int MiddleRow() const {
        const CRect chart = host->GetChartRect();
        return (chart.top + chart.bottom) / 2;
    }
    // Narrow bars, so that every bar of the series is on the chart.
    void ShowAllBars() {
        figure.SetZoom(5, &lineView, nullptr, 0);
        // The figure is drawn once at the new zoom before the test asks for any pixel positions.
        figure.Draw(&canvas.dc, &lineView);
    }
    // The colour of a wash of the colour over the black background.
    static COLORREF Washed(COLORREF colour) {
        // Black adds nothing to the blend, so each channel is just 40/255 of the colour: 200
        // becomes 31.
        const auto part = [](int value) { return value * 40 / 255; };
        return RGB(part(GetRValue(colour)), part(GetGValue(colour)), part(GetBValue(colour)));
    }
    // Blending may round differently from Washed, so each channel may be off by 2.
    static bool Near(COLORREF x, COLORREF y) {
        return std::abs(GetRValue(x) - GetRValue(y)) <= 2 && std::abs(GetGValue(x) - GetGValue(y)) <= 2 &&
               std::abs(GetBValue(x) - GetBValue(y)) <= 2;
    }
};

TEST_F(TimeCycleTest, APeriodicToolRepeatsItsIntervalInItsLevelColoursAndWritesTheInterval) {
    // Turns the bands off so that only lines and labels carry the level colours. It is written
    // before the tool exists because the constructor loads the defaults.
    UserFile("[线属性_FILL]\r\n周期线=0\r\n");
    CDrawLine* line = Draw(CDrawLPeriodicLine::kToolId, At(Bar(10), PriceAt(0.4)), At(Bar(15), PriceAt(0.5)));
    ASSERT_NE(line, nullptr);
    host->selLine = nullptr;
    Paint();
    const int y = MiddleRow();
    // The interval is 5 bars, so the twelve lines stand on bars 10, 15 and so on up to 65. Bar 70
    // would be a thirteenth.
    for (int j = 0; j < 12; ++j)
        EXPECT_TRUE(ColumnHas(At(Bar(10 + 5 * j), 0).x, y - 1, y + 1, kCycleColours[j]))
            << "the line " << 5 * j << " bars on";
    EXPECT_FALSE(ColumnHas(At(Bar(70), 0).x, y - 1, y + 1, kCycleColours[11])) << "twelve lines only";
    const CRect chart = host->GetChartRect();
    const int second = At(Bar(15), 0).x;
    bool label = false;
    // The search starts 2 pixels right of the line so that the line's own colour is not taken for
    // the label.
    for (int x = second + 2; x < second + 20; ++x)
        label = label || ColumnHas(x, chart.bottom - 20, chart.bottom, kCycleColours[1]);
    EXPECT_TRUE(label) << "the interval is written beside the second line, in its colour";
}

TEST_F(TimeCycleTest, AnAbsentLevelDrawsNoLineAndTheBandsBridgeIt) {
    auto* line = static_cast<CDrawLPeriodicLine*>(
        Draw(CDrawLPeriodicLine::kToolId, At(Bar(10), PriceAt(0.4)), At(Bar(15), PriceAt(0.5))));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->fill, 1);
    // Level index 2 has the ratio 3 and is part 4, so the line missing is the one 15 bars on, at
    // bar 25.
    line->levels.states[2] = -1;
    host->selLine = nullptr;
    Paint();
    const int y = MiddleRow();
    EXPECT_FALSE(ColumnHas(At(Bar(25), 0).x, y - 1, y + 1, kCycleColours[3])) << "no line 15 bars on";
    // Bars 22 and 28 lie on either side of the missing line. Both must show the colour of part 5,
    // the line at bar 30 that closes the band begun at bar 20.
    for (int bar : {22, 28})
        EXPECT_TRUE(Near(canvas.At(At(Bar(bar), 0).x, y), Washed(kCycleColours[4])))
            << "one band from 10 to 20 bars on, in the colour of the line closing it, at " << bar;
    EXPECT_TRUE(Near(canvas.At(At(Bar(12), 0).x, y), Washed(kCycleColours[1])));
    Paint(1);
    EXPECT_EQ(canvas.At(At(Bar(22), 0).x, y), kCycleBackground) << "bands are for the buffered picture only";
}

TEST_F(TimeCycleTest, FibonacciLinesFallAtTheirNumbersOfBarsAndEndWithTheData) {
    // The last line stands on bar 40 + 233 = 273, which has to be on the chart for its pixels to
    // be checked.
    ShowAllBars();
    UserFile("[线属性_FILL]\r\n斐波拉契线=0\r\n");
    const int start = 40;
    lineView.SetDrawState(CDrawLFibonacciLine::kToolId);
    Press(At(start, PriceAt(0.5)));
    Release(At(start, PriceAt(0.5)));
    ASSERT_EQ(host->lines.size(), 1u);
    auto* line = static_cast<CDrawLFibonacciLine*>(host->lines[0]);
    EXPECT_EQ(lineView.GetDrawState(), 0) << "one click places it";
    EXPECT_EQ(line->anchors.second.x, BarTime(start + 1)) << "B is the bar after A";
    host->selLine = nullptr;
    Paint();
    // Distance from A by part: 0 is A itself, the first 1 is B, and the rest are the default
    // ratios from 2 up.
    const int offsets[] = {0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};
    for (int part = 1; part <= 13; ++part) {
        const CMathBreakLine piece = line->GetSegment(part);
        EXPECT_EQ(piece.ends.left, At(start + offsets[part - 1], 0).x) << "part " << part;
    }
    EXPECT_TRUE(ColumnHas(At(start + 233, 0).x, MiddleRow() - 1, MiddleRow() + 1, kCycleColours[11]));
    bool label = false;
    const int last = At(start + 233, 0).x;
    for (int x = last + 2; x < last + 30; ++x)
        label = label || ColumnHas(x, host->GetChartRect().bottom - 20, host->GetChartRect().bottom,
                                   kCycleColours[11]);
    EXPECT_TRUE(label) << "233 written beside its line";

    // Nearer the end the later lines have no bar to stand on.
    host->DeleteAllLines();
    // The interval is 10 bars, so part 2 is B on bar 290 and part 3 would need bar 300, which the
    // series does not have.
    CDrawLine* late = Draw(CDrawLPeriodicLine::kToolId, At(280, PriceAt(0.4)), At(290, PriceAt(0.5)));
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->GetSegment(2).IsEmpty());
    EXPECT_TRUE(late->GetSegment(3).IsEmpty()) << "twenty bars on lies past the last bar";
}

TEST_F(TimeCycleTest, AFibonacciToolIsPickedOnItsLinesAndItsFirstHandleKeepsItsBar) {
    const POINT a = At(Bar(20), PriceAt(0.5));
    lineView.SetDrawState(CDrawLFibonacciLine::kToolId);
    Press(a);
    Release(a);
    ASSERT_EQ(host->lines.size(), 1u);
    CDrawLine* line = host->lines[0];
    host->selLine = nullptr;
    Paint();
    // The row is 60 pixels below the middle, away from the anchor handles, so the press picks the
    // tool as a whole and selHandle is negative.
    EXPECT_EQ(Press(POINT{a.x, MiddleRow() + 60}), DrawLineHost::kTaken);
    EXPECT_EQ(host->selLine, line) << "a press on the first line picks the tool";
    EXPECT_LT(host->selHandle, 0);
    Release(POINT{a.x, MiddleRow() + 60});

    Paint();
    // This press is on A itself and takes handle 1 instead of the whole tool.
    ASSERT_EQ(Press(a), DrawLineHost::kTaken);
    ASSERT_EQ(host->selHandle, 1);
    // The drag goes 30 pixels sideways and 40 up; only the upward part may have an effect.
    const POINT to{a.x + 30, a.y - 40};
    DragTo(to);
    Release(to);
    EXPECT_EQ(line->anchors.first.x, BarTime(Bar(20))) << "sideways moves keep the start bar";
    // A row stands for a range of prices, so the new price is compared within a hundredth of the
    // visible range.
    EXPECT_NEAR(line->anchors.first.y, PriceOfRow(to.y), (figure.valueMax - figure.valueMin) / 100);
    // B still stands on the bar after A, so the drag moved neither anchor in time.
    EXPECT_EQ(line->anchors.second.x, BarTime(Bar(21)));
}

} // namespace
