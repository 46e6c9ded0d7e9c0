// Regression lines, strips and channels fitted to the closes between their anchors on the K-line
// figure, and what moves them.
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_regression.h"

#include "common/stock/bar_records.h"

using line_testing::LevelToolTest;

namespace {

class RegressionToolTest : public LevelToolTest {
protected:
    // The price step is a twentieth of the figure's value range and base lies four steps above its
    // minimum. The tests put closes up to base + 3 steps and lows down to base - 2 steps, so every
    // bar stays inside the range. Both are cut to whole numbers, which keeps whole multiples of
    // the step exact when stored as LONG.
    void SetUp() override {
        LevelToolTest::SetUp();
        step = static_cast<int>((figure.valueMax - figure.valueMin) / 20);
        base = static_cast<int>(figure.valueMin + 4 * step);
    }
    // Closes of four bars from Bar(40), in steps of the price step.
    void SetCloses(std::initializer_list<double> steps) {
        int i = 0;
        for (double s : steps) {
            StockDay& bar = figure.bars[Bar(40) + i++];
            // High and low collapse onto the close, so a band around the fit comes only from a
            // test that widens them afterwards.
            bar.close = static_cast<LONG>(base + s * step);
            bar.high = bar.close;
            bar.low = bar.close;
        }
    }
    // The rows of the two clicks have nothing to do with the closes. An anchor found on the fitted
    // price must therefore have been put there by the tool and not by the mouse.
    CDrawLine* Fit(int tool, int from, int to) {
        return Draw(tool, At(Bar(from), PriceAt(0.9)), At(Bar(to), PriceAt(0.1)));
    }
    int step = 0;
    int base = 0;
};

TEST_F(RegressionToolTest, TheLineFitsTheClosesBetweenItsAnchorsWhicheverWayItWasDrawn) {
    // Here first and last are the fitted prices at bars 40 and 43, in steps above base. For closes
    // 0, 2, 1, 3 both means are 1.5 and the least-squares slope is 4 / 5 = 0.8, so the line runs
    // from 1.5 - 1.5 * 0.8 = 0.3 to 2.7. The third case repeats this with the clicks in reverse
    // order.
    struct Case {
        std::initializer_list<double> closes;
        double first, last;
        int from, to;
    } cases[] = {
        {{0, 1, 2, 3}, 0, 3, 40, 43},
        {{0, 2, 1, 3}, 0.3, 2.7, 40, 43},
        {{0, 2, 1, 3}, 0.3, 2.7, 43, 40},
    };
    for (const Case& c : cases) {
        host->DeleteAllLines();
        SetCloses(c.closes);
        auto* line = static_cast<CDrawLRecursiveLine*>(Fit(CDrawLRecursiveLine::kToolId, c.from, c.to));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->anchors.first.x, BarTime(Bar(40))) << "A is the earlier anchor";
        EXPECT_EQ(line->anchors.second.x, BarTime(Bar(43)));
        EXPECT_NEAR(line->anchors.first.y, base + c.first * step, 1e-6) << c.from;
        EXPECT_NEAR(line->anchors.second.y, base + c.last * step, 1e-6) << c.from;
        // Compared exactly, without a tolerance: the anchor has to hold the fitted value itself.
        EXPECT_EQ(line->fitted.second.y, line->anchors.second.y);
    }
    // The line of the last case is still on the host, because the lines are deleted at the start
    // of a round and not at its end.
    auto* line = static_cast<CDrawLRecursiveLine*>(host->lines.back());
    const DrawLineAnchors before = line->anchors;
    EXPECT_EQ(host->OnKeyDown(VK_LEFT, 1, 0, &lineView), 1) << "keys are taken";
    EXPECT_EQ(line->anchors.first.x, before.first.x) << "and move nothing";
    host->selLine = nullptr;
    Paint();
    // The middle of the fitted line is sampled. ColourNear accepts a match one pixel to any side,
    // which absorbs the rounding of both ends and of the halving.
    const POINT p = host->DataToPixel(line->fitted.first), q = host->DataToPixel(line->fitted.second);
    EXPECT_TRUE(ColourNear(POINT{(p.x + q.x) / 2, (p.y + q.y) / 2}, RGB(255, 0, 0)));
}

TEST_F(RegressionToolTest, AStripBoundsTheHighsAndLowsWithItsHandlesOnTheFittedLine) {
    SetCloses({0, 1, 2, 3});
    // Distances from the fitted line, in steps. The line passes through i at bar 40 + i, so the
    // largest rise is 2 at the first bar and the largest drop 3 at the second. Since they sit on
    // different bars, each side has to be searched separately.
    const double above[] = {2, 0.5, 1, 0}, below[] = {1, 3, 0, 2};
    for (int i = 0; i < 4; ++i) {
        // This must follow SetCloses, which resets high and low. The closes stay untouched, so the
        // fit is still 0 to 3 while the band widens.
        figure.bars[Bar(40) + i].high = static_cast<LONG>(base + (i + above[i]) * step);
        figure.bars[Bar(40) + i].low = static_cast<LONG>(base + (i - below[i]) * step);
    }
    auto* strip = static_cast<CDrawLRecursiveStrip*>(Fit(CDrawLRecursiveStrip::kToolId, 40, 43));
    ASSERT_NE(strip, nullptr);
    EXPECT_NEAR(strip->upperDistance, 2.0 * step, 1e-6);
    EXPECT_NEAR(strip->lowerDistance, 3.0 * step, 1e-6);
    // The outer lines run parallel to the fit: the upper one starts at 0 + 2 steps and the lower
    // one ends at 3 - 3 = 0 steps.
    EXPECT_NEAR(strip->upper.first.y, base + 2.0 * step, 1e-6);
    EXPECT_NEAR(strip->lower.second.y, base + 0.0 * step, 1e-6);
    EXPECT_NEAR(strip->fitted.first.y, base, 1e-6);
    EXPECT_EQ(strip->anchors.first.y, strip->upper.first.y) << "the anchors span the band";
    EXPECT_EQ(strip->anchors.second.y, strip->lower.second.y);
    POINT handle{};
    strip->GetHandlePoint(&handle, 1);
    const POINT fittedStart = host->DataToPixel(strip->fitted.first);
    EXPECT_EQ(handle.x, fittedStart.x);
    EXPECT_EQ(handle.y, fittedStart.y) << "handles lie on the fitted line";
    // Taking the larger of the two x values keeps the check independent of the direction in which
    // the segment is stored.
    EXPECT_EQ(std::max(strip->GetSegment(2).ends.left, strip->GetSegment(2).ends.right), At(Bar(43), 0).x)
        << "the strip's outer lines end at B";

    host->DeleteAllLines();
    auto* channel = static_cast<CDrawLRecursiveChunnel*>(Fit(CDrawLRecursiveChunnel::kToolId, 40, 43));
    ASSERT_NE(channel, nullptr);
    const CRect chart = host->GetChartRect();
    for (int part : {2, 3}) {
        const RECT e = channel->GetSegment(part).ends;
        // The far end is the one with the larger x. A sloping line can leave the chart through its
        // top or bottom before it reaches the right side, so any of the three borders counts.
        const POINT far = e.right > e.left ? POINT{e.right, e.bottom} : POINT{e.left, e.top};
        EXPECT_TRUE(far.x == chart.right || far.y == chart.top || far.y == chart.bottom)
            << "part " << part << " reaches the edge";
    }
    EXPECT_EQ(std::max(channel->GetSegment(1).ends.left, channel->GetSegment(1).ends.right), At(Bar(43), 0).x)
        << "the fitted line stops at B";
}

TEST_F(RegressionToolTest, AMoveRefitsAndAFigureWithoutBarsKeepsTheDrawnSegment) {
    SetCloses({0, 1, 2, 3});
    auto* line = static_cast<CDrawLRecursiveLine*>(Fit(CDrawLRecursiveLine::kToolId, 40, 42));
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->anchors.second.y, base + 2.0 * step, 1e-6);
    Paint();
    POINT handle{};
    line->GetHandlePoint(&handle, 2);
    ASSERT_EQ(Press(handle), DrawLineHost::kTaken);
    // DragTo passes only kTaken and no handle number, so the press must have selected handle 2 for
    // the drag to move B.
    ASSERT_EQ(host->selHandle, 2);
    DragTo(POINT{At(Bar(43), 0).x, handle.y});
    // The closes rise by one step a bar, so taking in bar 43 lifts the end of the fit from 2 to 3
    // steps. The row of the mouse is left unchanged and plays no part in this.
    EXPECT_NEAR(line->anchors.second.y, base + 3.0 * step, 1e-6) << "refitted on the drag step";
    Release(POINT{At(Bar(43), 0).x, handle.y});
    EXPECT_EQ(line->anchors.second.x, BarTime(Bar(43)));

    host->DeleteAllLines();
    figure.figureType |= CUOMinuteFigure::kTimeTrend;
    const POINT a = At(Bar(40), PriceAt(0.9)), b = At(Bar(43), PriceAt(0.1));
    CDrawLine* drawn = Draw(CDrawLRecursiveLine::kToolId, a, b);
    // The flag is taken back before the assertion, which would otherwise leave the test with the
    // figure still marked.
    figure.figureType &= ~CUOMinuteFigure::kTimeTrend;
    ASSERT_NE(drawn, nullptr);
    // Expected values come from the pixel rows that were clicked, not from PriceAt, because a
    // price loses precision when it is turned into a whole row.
    EXPECT_NEAR(drawn->anchors.first.y, PriceOfRow(a.y), 1e-6) << "no fit without a bar series";
    EXPECT_NEAR(drawn->anchors.second.y, PriceOfRow(b.y), 1e-6);
}

} // namespace
