// What each tool paints from its anchors, read back from the canvas.
#include "lmr/chart/drawing/figures/line_periods.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_dip_stick.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"

#include "common/config/user_path.h"

#include <cmath>

using line_testing::LineFigureTest;

namespace {

constexpr COLORREF kLineRed = RGB(255, 0, 0);

class LineToolsTest : public LineFigureTest {
protected:
    // Share 0 is the bottom of the visible price range and 1 its top: for a range of 1000 to 2000,
    // a share of 0.3 is 1300.
    double PriceAt(double share) const { return figure.valueMin + (figure.valueMax - figure.valueMin) * share; }
    // Counts exact colour matches; the right column and bottom row of the box are left out.
    int CountIn(const CRect& box, COLORREF colour) const {
        int n = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                n += canvas.At(x, y) == colour;
        return n;
    }
};

TEST_F(LineToolsTest, OpenEndsReachTheEdgesWhicheverWayTheLineWasDrawn) {
    const CRect chart = host->GetChartRect();
    const POINT right = At(Bar(60), PriceAt(0.6)), left = At(Bar(20), PriceAt(0.4));
    // The line is drawn from bar 60 back to bar 20, so its first anchor is the right-hand one and
    // the open ends cannot rely on the anchors' order.
    Draw(30135, right, left);
    Paint(0);
    const auto yAt = [&](int x) {
        // Carries the straight line on beyond its anchors in pixels. From (100, 300) to (300,
        // 200), column 0 gives row 350. The conversion to double keeps the division from dropping
        // the fraction.
        return static_cast<int>(std::lround(left.y + (right.y - left.y) * double(x - left.x) / (right.x - left.x)));
    };
    for (int x : {chart.left + 2, chart.right - 3})
        EXPECT_TRUE(ColourNear(POINT{x, yAt(x)}, kLineRed)) << x;
}

TEST_F(LineToolsTest, ARightOpenDefaultPutsTheSecondHandleAtTheEdge) {
    CreateDirectory(GetUserPath(4, 0) + "UserSeting", nullptr);
    // The file has to exist before the line is drawn, because the defaults are read while the line
    // is being constructed.
    line_testing::WriteBytes(CDrawLine::GetUserDefaultsFile(), "[trendline]\r\nRightOpen=1\r\n");
    CDrawLine* line = Draw(30134, At(Bar(20), PriceAt(0.4)), At(Bar(40), PriceAt(0.5)));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->HasStyle(CDrawLine::kRightOpen));
    // Painting is what moves the handle: DrawShape copies the clipped piece into the rectangle.
    // Before it, the second handle is still where the mouse was released.
    Paint(0);
    POINT handle{};
    line->GetHandlePoint(&handle, 2);
    EXPECT_EQ(handle.x, host->GetChartRect().right);
}

TEST_F(LineToolsTest, ALineOffTheDataIsNeitherDrawnNorHitUntilItComesBack) {
    const double price = PriceAt(0.5);
    CDrawLine* line = Draw(30134, At(Bar(20), price), At(Bar(60), price));
    ASSERT_NE(line, nullptr);
    const double kept = line->anchors.second.x;
    const POINT middle = At(Bar(40), price);
    // A date before the first bar has no place on the axis. Only the anchor is changed, so the
    // line must vanish because of its data and not its rectangle.
    line->anchors.second.x = figure.bars[0].date - 1.0;
    Paint(0);
    EXPECT_FALSE(ColourNear(middle, kLineRed));
    EXPECT_EQ(line->HitTest(middle.x, middle.y, &lineView, WM_MOUSEMOVE, 0), 0);
    EXPECT_EQ(line->inView, 0);
    line->anchors.second.x = kept;
    Paint(0);
    EXPECT_TRUE(ColourNear(middle, kLineRed));
    // Below 0 means the body was hit and not a handle; the point is 20 bars from either end.
    EXPECT_LT(line->HitTest(middle.x, middle.y, &lineView, WM_MOUSEMOVE, 0), 0);
}

// Dragged past the newest bar a line keeps its place on the blank slots after it: its end takes
// the date that slot would have, and it is drawn there.
TEST_F(LineToolsTest, ALineDraggedPastTheNewestBarReachesIntoTheBlankSlotsAfterIt) {
    const int newest = figure.dataCount - 1;
    figure.SetFirstVisible(&lineView, figure.dataCount - figure.GetVisibleCount(), TRUE);
    const int width = static_cast<int>(figure.GetBarWidth());
    const int y = host->GetChartRect().CenterPoint().y;
    // Dragging the figure five bar widths to the left opens five blank slots after the newest bar,
    // enough for the three the line will reach into.
    ASSERT_EQ(1, figure.DragScroll(POINT{400, y}, POINT{400 - 5 * width, y}, 0));
    ASSERT_EQ(5, figure.rightBlankBars);
    figure.Draw(&canvas.dc, &lineView);
    const double price = PriceAt(0.5);
    CDrawLine* line = Draw(30134, At(newest - 20, price), At(newest - 10, price));
    ASSERT_NE(line, nullptr);

    const POINT body = At(newest - 15, price);
    ASSERT_NE(Press(body), 0);
    // Thirteen slots take the second anchor from newest - 10 to newest + 3 and the first from
    // newest - 20 to newest - 7, so the line then spans the newest bar.
    const POINT to{body.x + 13 * width, body.y};
    DragTo(to);
    Release(to);
    const DWORD last = figure.bars[newest].date;
    EXPECT_EQ(figure.GetFutureDate(last, newest + 3), line->anchors.second.x) << "three slots on";
    EXPECT_GT(line->anchors.second.x, last);

    host->selLine = nullptr;
    Paint(0);
    // Two slots past the newest bar is still short of the line's end at three, so this pixel is
    // red only if the line runs on into the blank part.
    const POINT blank{static_cast<int>(figure.GetBarX(newest)) + 2 * width, At(newest, price).y};
    EXPECT_TRUE(ColourNear(blank, kLineRed)) << "drawn over the blank slots";
    EXPECT_TRUE(ColourNear(At(newest - 5, price), kLineRed));
}

TEST_F(LineToolsTest, TheLevelLineWritesItsPriceRightAlignedAboveItself) {
    const POINT click = At(Bar(30), PriceAt(0.5));
    lineView.SetDrawState(30151);
    Press(click);
    Paint(0);
    const CRect chart = host->GetChartRect();
    // The box starts at the label's top, 15 rows up, and stops short of the clicked row, because
    // the line itself is red too and would be counted.
    const CRect label(chart.right - 60, click.y - 15, chart.right, click.y - 1);
    EXPECT_GT(CountIn(label, kLineRed), 0) << "the price at the right end";
    const CRect leftSide(chart.left, click.y - 15, chart.left + 200, click.y - 1);
    EXPECT_EQ(CountIn(leftSide, kLineRed), 0);
}

TEST_F(LineToolsTest, TheMeasuringLabelIsRedOnTheWhiteSchemeAndYellowElsewhere) {
    struct Case {
        const char* scheme;
        COLORREF text;
        COLORREF other;
    } cases[] = {{"白色经典", RGB(255, 0, 0), RGB(255, 255, 0)}, {"黑色经典", RGB(255, 255, 0), RGB(255, 0, 0)}};
    for (const Case& c : cases) {
        // The scheme comes from the style file, so it is rewritten and loaded again before each
        // line is drawn.
        line_testing::WriteBytes(GetUserPath(4, 0) + "windowstyle.ini",
                                 std::string("[页面风格]\r\n当前风格=经典\r\n字体模板=默认\r\n配色模板=") + c.scheme +
                                     "\r\n[经典]\r\n风格ID=1\r\n");
        GetPublicData()->LoadWindowStyle();
        host->DeleteAllLines();
        // The second point lies six bars to the left, and 14 - 20 gives the -6 in the label.
        const POINT a = At(Bar(20), PriceAt(0.2)), b = At(Bar(14), PriceAt(0.3));
        lineView.SetDrawState(30166);
        Press(a);
        auto* stick = dynamic_cast<CDrawLDipStick*>(host->selLine);
        ASSERT_NE(stick, nullptr);
        DragTo(b);
        // Thirteen characters reach just past the comma, as each Chinese character counts for two:
        // 4 + 2 + 1 + 2 + 2 + 1 + 1.
        EXPECT_EQ(stick->MeasureLabel().Left(13), CString("6.00天(-6根),")) << "leftwards the bars count below 0";
        // The canvas is blanked and only the line painted, so the colours counted cannot come from
        // the candles. The button is still down here; the release follows the checks.
        canvas.dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(0, 0, 0));
        stick->DrawLine(&canvas.dc, lineView.drawRect, 1);
        const CRect label(a.x + 10, a.y, a.x + 200, a.y + 14);
        EXPECT_GT(CountIn(label, c.text), 0) << c.scheme;
        EXPECT_EQ(CountIn(label, c.other), 0) << c.scheme;
        Release(b);
    }
}

TEST_F(LineToolsTest, AnchorTimesReadAsTheirAxisTexts) {
    EXPECT_EQ(host->FormatAnchorTime(20240305), CString("bar 20240305")) << "a K-line's pane words its bar times";
    // The time-trend bit switches the wording from bar dates to minute keys; 9 * 60 + 35 = 575
    // minutes into the day reads as 09:35. The bit is cleared again before the price check.
    figure.figureType |= CUOMinuteFigure::kTimeTrend;
    EXPECT_EQ(host->FormatAnchorTime(line_periods::MakeMinuteKey(2024, 3, 5, 9 * 60 + 35)), CString("03/05-09:35"));
    figure.figureType &= ~CUOMinuteFigure::kTimeTrend;
    figure.priceDecimals = 2;
    EXPECT_EQ(host->FormatPrice(12345), CString("12.35")) << "in the figure's unit of 1000";
}

} // namespace
