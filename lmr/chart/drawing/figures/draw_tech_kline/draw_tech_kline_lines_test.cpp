// A user drawing on a K-line figure: tools armed through the view's drawing state, lines placed,
// selected, dragged and deleted with the mouse as the pane hands it on, painted into a canvas
// whose pixels the tests read, and kept in the figure's lines file.
#include "lmr/chart/drawing/lines/draw_line/draw_line_dip_stick.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_shapes.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/framework/queued_messages_test_support.h"

#include "lmr/tables/command_ids.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/input_api.h"

#include <cmath>
#include <cstring>

using line_testing::LineFigureTest;

namespace {

// Outlines are searched for in this colour, while a fill of the same colour at alpha 40 over black
// reads as RGB(40, 0, 0), since 255 * 40 / 255 is 40; the two can therefore be told apart.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Points are built from bars and shares of the visible value range rather than fixed pixels, so
// the expectations hold whatever size the chart area has. What a line stores is then checked in
// data units: a bar's date for x and a price for y.
class DrawLineFigureTest : public LineFigureTest {
protected:
    // A price at that share of the figure's visible range.
    double PriceAt(double share) const {
        // Share 0 is valueMin and share 1 is valueMax: with a range of 100 to 200, a share of 0.3
        // gives 130.
        return figure.valueMin + (figure.valueMax - figure.valueMin) * share;
    }
    // An anchor's x holds the date of the bar it stands on, not the clicked pixel, which is why
    // the tests can compare it for exact equality.
    double BarTime(int bar) const { return figure.bars[bar].date; }
};

// The life of a two-point line runs through the drawing state. The tool id arms it, the first
// press creates the line and turns the state into kPlacingState, the second press returns the
// state to 0, and the release leaves the line in kNormal. The painted pixels are checked
// afterwards against the same two points.
TEST_F(DrawLineFigureTest, ASegmentIsPlacedByTwoPressesAndDrawnBetweenItsAnchors) {
    const POINT a = At(Bar(20), PriceAt(0.3)), b = At(Bar(60), PriceAt(0.7));
    lineView.SetDrawState(CDrawLTrendLine::kToolId);
    EXPECT_EQ(Press(a), DrawLineHost::kTaken);
    ASSERT_EQ(host->lines.size(), 1u);
    CDrawLine* line = host->lines[0];
    EXPECT_EQ(lineView.GetDrawState(), DrawLineHost::kPlacingState);
    EXPECT_TRUE(line_testing::FileExists(LinesFile())) << "saved at creation";
    EXPECT_EQ(Hover(b), 0);
    // While the line is being placed, the mouse position shows up in trackAnchors; the anchors
    // themselves are read after the release.
    EXPECT_EQ(line->trackAnchors.second.x, BarTime(Bar(60))) << "the second anchor follows the mouse";
    EXPECT_EQ(Press(b), DrawLineHost::kTaken);
    EXPECT_EQ(lineView.GetDrawState(), 0);
    EXPECT_EQ(frame.sent.size(), 0u);
    // Finishing the line asks for a save first and then for the palette reset, and both reach the
    // frame window as commands. Continuous drawing ends with a different list.
    EXPECT_EQ(frameWindow.commands,
              (std::vector<UINT>{kSaveLinesCommand, kResetLinePaletteCommand}));
    Release(b);
    EXPECT_EQ(line->drawState, CDrawLine::kNormal);
    EXPECT_EQ(line->anchors.first.x, BarTime(Bar(20)));
    EXPECT_EQ(line->anchors.second.x, BarTime(Bar(60)));

    Paint();
    // Ten samples from 0.05 to 0.95 keep clear of both ends, so a gap in the middle of the stroke
    // would show up.
    for (double t = 0.05; t < 1; t += 0.1) {
        const POINT p{static_cast<int>(std::lround(a.x + (b.x - a.x) * t)),
                      static_cast<int>(std::lround(a.y + (b.y - a.y) * t))};
        EXPECT_TRUE(ColourNear(p, kRed)) << "along the segment at " << t;
    }
    // Both points lie a fifth of the segment's length outside an anchor, which tells a segment
    // from the line tools that run on to the chart edges.
    for (double t : {-0.2, 1.2}) {
        const POINT p{static_cast<int>(std::lround(a.x + (b.x - a.x) * t)),
                      static_cast<int>(std::lround(a.y + (b.y - a.y) * t))};
        EXPECT_FALSE(ColourNear(p, kRed, 2)) << "beyond the anchors at " << t;
    }
}

// The line is level, so the vertical offset of a press is its distance from the line. The reach
// tested is 5 pixels for the body, and for a handle 3 pixels in both directions.
TEST_F(DrawLineFigureTest, PressesNearALineSelectAndDragItWholeOrByAHandle) {
    const double price = PriceAt(0.5);
    CDrawLine* line = Draw(CDrawLTrendLine::kToolId, At(Bar(20), price), At(Bar(60), price));
    ASSERT_NE(line, nullptr);
    host->selLine = nullptr;
    const POINT on = At(Bar(40), price);
    struct Case {
        int dy;
        bool selects;
    } cases[] = {{5, true}, {-5, true}, {6, false}, {-6, false}};
    for (const Case& c : cases) {
        // Clearing the selection before the press keeps a hit in an earlier case from passing as a
        // hit in this one.
        host->selLine = nullptr;
        const int result = Press(POINT{on.x, on.y + c.dy});
        EXPECT_EQ(host->selLine == line, c.selects) << c.dy;
        if (!c.selects) {
            EXPECT_EQ(result, figure.IndexAtPoint(POINT{on.x, on.y + c.dy}, TRUE) + 1)
                << "an empty press: the index + 1";
        }
    }

    // The grip is 5 pixels below the line, the largest distance that still takes it, so the drag
    // starts from a point that is not on the line itself.
    const POINT grip{on.x, on.y + 5};
    ASSERT_EQ(Press(grip), DrawLineHost::kTaken);
    EXPECT_LT(host->selHandle, 0) << "the body, not a handle";
    EXPECT_EQ(lineView.GetLineDragMode(), DrawLineHost::kDragWholeLine);
    // The drag is measured in whole bars: three bars' width to the right takes the anchors from 20
    // and 60 to 23 and 63.
    const int dx = static_cast<int>(figure.GetBarX(Bar(43)) - figure.GetBarX(Bar(40)));
    DragTo(POINT{grip.x + dx, grip.y});
    Release(POINT{grip.x + dx, grip.y});
    EXPECT_EQ(line->anchors.first.x, BarTime(Bar(23)));
    EXPECT_EQ(line->anchors.second.x, BarTime(Bar(63)));

    const POINT handle = At(Bar(63), price);
    ASSERT_EQ(Press(POINT{handle.x + 3, handle.y - 3}), DrawLineHost::kTaken);
    // Handle 2 belongs to the second anchor, and a negative selHandle means the body. Dragging
    // handle 2 therefore moves the end at bar 63 and leaves the one at bar 23.
    EXPECT_EQ(host->selHandle, 2) << "3 pixels from the handle";
    const POINT moved = At(Bar(70), PriceAt(0.8));
    DragTo(moved);
    Release(moved);
    EXPECT_EQ(line->anchors.first.x, BarTime(Bar(23))) << "A stays";
    EXPECT_EQ(line->anchors.second.x, BarTime(Bar(70)));
    host->selLine = nullptr;
    Press(At(Bar(23), price));
    Press(POINT{handle.x + 4, handle.y - 4});
    EXPECT_NE(host->selHandle, 2) << "4 pixels misses the handle";
}

// Both ways of removing a line must also reach the file. It is rewritten with a count of 0 rather
// than left as it was at the first press.
TEST_F(DrawLineFigureTest, EscapeWhilePlacingAndDeleteRemoveTheLineAndRewriteTheFile) {
    lineView.SetDrawState(CDrawLTrendLine::kToolId);
    Press(At(Bar(10), PriceAt(0.4)));
    Hover(At(Bar(30), PriceAt(0.6)));
    // Escape returns 1 when it drops a line that is still being placed. Once the line is finished,
    // the same key returns 0 and changes nothing.
    EXPECT_EQ(figure.OnKeyDown(VK_ESCAPE, 1, 0, &lineView), 1);
    EXPECT_TRUE(host->lines.empty());
    EXPECT_EQ(line_testing::ReadBytes(LinesFile()).size(), 20u) << "head and a count of 0";

    CDrawLine* line = Draw(CDrawLTrendLine::kToolId, At(Bar(10), PriceAt(0.4)), At(Bar(30), PriceAt(0.6)));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(figure.OnKeyDown(VK_ESCAPE, 1, 0, &lineView), 0) << "a placed line stays";
    EXPECT_EQ(host->lines.size(), 1u);
    // The empty file has 20 bytes, so one stored segment adds 249. A change to the stored layout
    // of a line changes this number.
    EXPECT_EQ(line_testing::ReadBytes(LinesFile()).size(), 269u);
    EXPECT_EQ(figure.OnKeyDown(VK_DELETE, 1, 0, &lineView), 1);
    EXPECT_TRUE(host->lines.empty());
    EXPECT_EQ(line_testing::ReadBytes(LinesFile()).size(), 20u);
}

TEST_F(DrawLineFigureTest, ContinuousDrawingReArmsTheToolThroughTheMainFrame) {
    GetDrawLineSwitches().continuous = 1;
    Draw(CDrawLTrendLine::kToolId, At(Bar(10), PriceAt(0.4)), At(Bar(30), PriceAt(0.6)));
    // The tool's own id takes the place of the palette reset and is sent as a command after the
    // save and the release of the capture; that is how the same tool gets armed again.
    EXPECT_EQ(frameWindow.commands,
              (std::vector<UINT>{kSaveLinesCommand, kReleaseLineCaptureCommand,
                                 static_cast<UINT>(CDrawLTrendLine::kToolId)}));
    EXPECT_EQ(host->lines.back()->drawState, CDrawLine::kNormal);
}

// currentPoint names the corner that the next press will set: 2 after the first press, 3 after the
// second. The state stays at kPlacingState until the third press.
TEST_F(DrawLineFigureTest, ATriangleTakesThreePressesAndShowsItsOutlineUntilTheLast) {
    lineView.SetDrawState(CDrawLTriangle::kToolId);
    const POINT a = At(Bar(20), PriceAt(0.2)), b = At(Bar(60), PriceAt(0.2)), c = At(Bar(40), PriceAt(0.8));
    Press(a);
    auto* triangle = dynamic_cast<CDrawLTriangle*>(host->lines.at(0));
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->currentPoint, 2);
    Hover(b);
    EXPECT_EQ(Press(b), DrawLineHost::kTaken);
    EXPECT_EQ(triangle->currentPoint, 3);
    EXPECT_EQ(lineView.GetDrawState(), DrawLineHost::kPlacingState) << "still placing";
    Hover(c);
    Paint(1);
    EXPECT_TRUE(ColourNear(POINT{(a.x + c.x) / 2, (a.y + c.y) / 2}, kRed, 2)) << "outline while placing";
    Press(c);
    Release(c);
    EXPECT_EQ(lineView.GetDrawState(), 0);
    EXPECT_EQ(triangle->thirdPoint.x, BarTime(Bar(40)));
    Paint(0);
    // The average of three corners lies inside any triangle, well away from the edges, so this
    // pixel tests the fill and not an outline.
    const POINT inside{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
    EXPECT_EQ(canvas.At(inside.x, inside.y), RGB(40, 0, 0)) << "washed at alpha 40 over black";
    EXPECT_FALSE(ColourNear(POINT{(a.x + c.x) / 2, (a.y + c.y) / 2}, kRed)) << "no outline once placed";

    // Saves keep the third point's stored data, not a value read back from its pixel.
    triangle->thirdPoint.y += 0.25;
    // A copy is kept because the comparison is made with a line loaded anew after the present one
    // has been deleted.
    const CDoublePoint third = triangle->thirdPoint;
    // An argument of 1 writes the file and 0 reads it. Saving twice would expose a loss that
    // builds up from one save to the next. DeleteAllLines leaves the file alone, otherwise the
    // load below would find no line.
    host->GetDrawLineFileName(nullptr, 1);
    host->GetDrawLineFileName(nullptr, 1);
    host->DeleteAllLines();
    host->GetDrawLineFileName(nullptr, 0);
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_EQ(host->lines[0]->thirdPoint.x, third.x);
    EXPECT_EQ(host->lines[0]->thirdPoint.y, third.y);
}

// Corners on one bar have the same x, so there is no width to fill, and the outline is what keeps
// such a rectangle visible.
TEST_F(DrawLineFigureTest, RectanglesFillUnlessBothCornersShareABar) {
    const POINT a = At(Bar(20), PriceAt(0.7)), b = At(Bar(50), PriceAt(0.3));
    Draw(CDrawLRect::kToolId, a, b);
    Paint(0);
    EXPECT_EQ(canvas.At((a.x + b.x) / 2, (a.y + b.y) / 2), RGB(40, 0, 0));
    EXPECT_NE(canvas.At(a.x + 1, a.y), kRed) << "no outline";
    host->DeleteAllLines();
    const POINT c = At(Bar(20), PriceAt(0.3));
    Draw(CDrawLRect::kToolId, a, c);
    Paint(0);
    EXPECT_TRUE(ColourNear(POINT{a.x, (a.y + c.y) / 2}, kRed)) << "an outline on one bar";
}

// The long line runs past both anchors. The half line starts at A and runs on through B, so
// nothing may be painted at the left edge.
TEST_F(DrawLineFigureTest, StraightLineToolsReachTheChartEdges) {
    const CRect chart = host->GetChartRect();
    const POINT a = At(Bar(30), PriceAt(0.4)), b = At(Bar(50), PriceAt(0.5));
    struct Case {
        int tool;
        bool beforeA;
        bool afterB;
    } cases[] = {{CDrawLLongLine::kToolId, true, true}, {CDrawLHalfLine::kToolId, false, true}};
    for (const Case& c : cases) {
        host->DeleteAllLines();
        Draw(c.tool, a, b);
        Paint(0);
        // Extends the line through both anchors to a given column: with a at (100, 200) and b at
        // (200, 150), column 300 gives 200 - 50 * 200 / 100 = 100.
        const auto yAt = [&](int x) {
            return static_cast<int>(std::lround(a.y + (b.y - a.y) * double(x - a.x) / (b.x - a.x)));
        };
        const int left = chart.left + 3, right = chart.right - 3;
        EXPECT_EQ(ColourNear(POINT{left, yAt(left)}, kRed), c.beforeA) << c.tool;
        EXPECT_EQ(ColourNear(POINT{right, yAt(right)}, kRed), c.afterB) << c.tool;
    }
}

TEST_F(DrawLineFigureTest, ALevelLineSpansTheChartWithItsPriceAndKeepsInsideItsLimit) {
    const CRect chart = host->GetChartRect();
    const POINT click = At(figure.dataCount - 4, PriceAt(0.5));
    // The rest of the test needs a click so far right that 100 pixels to its right would pass the
    // limit; on a wider chart the rectangle would have no reason to start on the left.
    ASSERT_GT(click.x + 100, chart.right - 10);
    lineView.SetDrawState(CDrawLLevelLine::kToolId);
    EXPECT_EQ(Press(click), DrawLineHost::kTaken);
    EXPECT_EQ(lineView.GetDrawState(), 0) << "one press places it";
    CDrawLine* line = host->lines.at(0);
    RECT r{};
    line->GetRect(&r);
    EXPECT_EQ(r.left, click.x - 100) << "near the right edge it starts 100 pixels left";
    Paint(0);
    for (int x : {chart.left + 2, (chart.left + chart.right) / 2, chart.right - 2})
        EXPECT_TRUE(ColourNear(POINT{x, click.y}, kRed)) << x;
    const int limit = chart.right - CDrawLLevelLine::kWidth / 10;
    // The rectangle begins 20 pixels past the limit and is 100 wide. It must be pushed back as a
    // whole, not cut: with a limit of 790, 810 to 910 becomes 690 to 790.
    RECT moved{limit + 20, click.y, limit + 120, click.y};
    line->AdjustMoveRect(&moved);
    EXPECT_EQ(moved.left, limit - 100);
    EXPECT_EQ(moved.right, limit);
}

// The stick is current from the press to the release and is then dropped. The file is deleted
// after the press, so that anything written later in the drag would be noticed.
TEST_F(DrawLineFigureTest, TheMeasuringStickLivesOnlyWhileDraggedAndTouchesNoFile) {
    const POINT a = At(Bar(20), PriceAt(0.3)), b = At(Bar(25), PriceAt(0.6));
    lineView.SetDrawState(CDrawLDipStick::kToolId);
    Press(a);
    auto* stick = dynamic_cast<CDrawLDipStick*>(host->selLine);
    ASSERT_NE(stick, nullptr);
    ::DeleteFile(LinesFile());
    DragTo(b);
    const CString label = stick->MeasureLabel();
    // Twelve is the length in bytes when a Chinese character takes two: 4 for the number, 2 for
    // the unit, then 1, 1, 2, 1 and 1 up to the comma. Bars 20 and 25 are five steps apart.
    EXPECT_EQ(label.Left(12), CString("5.00天(5根),")) << (const char*)label;
    EXPECT_NE(label.Find(" 涨跌:"), -1) << (const char*)label;
    EXPECT_NE(label.Find(", 价格差"), -1) << "the range of the bars between the two ends: " << (const char*)label;
    host->GetDrawLineFileName(nullptr, 1);
    EXPECT_FALSE(line_testing::FileExists(LinesFile())) << "nothing saved while it is current";
    Release(b);
    EXPECT_TRUE(host->lines.empty());
    EXPECT_EQ(host->selLine, nullptr);
}

// While lines are hidden, even a press right on the body returns 0. The eraser serves for one
// press, hit or miss, so it is armed again before the second try.
TEST_F(DrawLineFigureTest, HiddenLinesTakeNothingAndTheEraserRemovesWhatItHits) {
    const double price = PriceAt(0.5);
    Draw(CDrawLTrendLine::kToolId, At(Bar(20), price), At(Bar(60), price));
    GetDrawLineSwitches().hidden = 1;
    EXPECT_EQ(Press(At(Bar(40), price)), 0);
    GetDrawLineSwitches().hidden = 0;
    lineView.SetDrawState(DrawLineHost::kEraserState);
    Press(At(Bar(5), PriceAt(0.9)));
    EXPECT_EQ(host->lines.size(), 1u) << "a miss keeps the line";
    EXPECT_EQ(lineView.GetDrawState(), 0) << "and ends the eraser";
    lineView.SetDrawState(DrawLineHost::kEraserState);
    Press(At(Bar(40), price));
    EXPECT_TRUE(host->lines.empty());
}

TEST_F(DrawLineFigureTest, ArrowKeysStepByTheBarWidthAndPlusMinusSetTheStep) {
    const double price = PriceAt(0.5);
    // The anchors stand on neighbouring bars, so that a single step of B to the left would put it
    // on A's bar.
    CDrawLine* line = Draw(CDrawLTrendLine::kToolId, At(Bar(20), price), At(Bar(21), price));
    ASSERT_NE(line, nullptr);
    struct Case {
        float width;
        int step;
    } steps[] = {{0.5f, 1}, {7.5f, 8}};
    const float real = figure.barWidth;
    // Both widths end in a half and go up to the next whole pixel: 0.5 gives 1 and 7.5 gives 8.
    for (const Case& c : steps) {
        figure.barWidth = c.width;
        line->OnKeyDown(VK_RIGHT, 1, 0, &lineView);
        EXPECT_EQ(line->moveStep, c.step) << c.width;
    }
    figure.barWidth = real;
    line->moveStep = 25;
    // Taken after the arrow keys above, which may have moved the line, so the comparison covers
    // the plus and minus keys alone.
    const DrawLineAnchors before = line->anchors;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(line->OnKeyDown(VK_ADD, 1, 0, &lineView), 1);
    // The step stays within 4 and 30: ten presses of plus from 25 end at 30, and three of minus
    // from 5 end at 4.
    EXPECT_EQ(line->moveStep, 30);
    line->moveStep = 5;
    for (int i = 0; i < 3; ++i)
        line->OnKeyDown(VK_OEM_MINUS, 1, 0, &lineView);
    EXPECT_EQ(line->moveStep, 4);
    EXPECT_EQ(line->anchors.first.x, before.first.x) << "neither moves the line";

    EXPECT_EQ(WithCtrlHeld([&] { return line->OnKeyDown(VK_LEFT, 1, 0, &lineView); }), 0)
        << "B onto A's bar is refused";
    EXPECT_EQ(line->anchors.second.x, before.second.x);
    figure.barWidth = 0;
    EXPECT_EQ(line->OnKeyDown(VK_RIGHT, 1, 0, &lineView), 0) << "no bar width, no move";
}

TEST_F(DrawLineFigureTest, TheMagnetSnapsToTheNearestBarPriceOnlyWhenAsked) {
    const int bar = Bar(30);
    const StockDay& day = figure.bars[bar];
    // One hundredth of the visible range above the bar's high: close enough to snap, yet apart
    // from the high when the chart is more than 100 pixels tall.
    const double near = day.high + (figure.valueMax - figure.valueMin) / 100;
    struct Case {
        const char* what;
        bool option;
        bool ctrl;
        double price;
        double expected;
    } cases[] = {{"off", false, false, near, near},
                 {"the option", true, false, near, static_cast<double>(day.high)},
                 {"Ctrl held", false, true, near, static_cast<double>(day.high)},
                 {"beyond an eighth of the height", true, false, figure.valueMax, figure.valueMax}};
    // The simulated Ctrl key goes through the message queue, so the window is shown and focused
    // first, and the queue is emptied before the mouse is used.
    frameWindow.ShowWindow(SW_SHOW);
    frameWindow.SetFocus();
    for (const Case& c : cases) {
        host->DeleteAllLines();
        host->snapToPrice = c.option ? 1 : 0;
        if (c.ctrl) {
            platform::testing::KeyDown(VK_CONTROL);
            DispatchQueuedMessages();
        }
        CDrawLine* line = Draw(CDrawLTrendLine::kToolId, At(Bar(10), PriceAt(0.5)),
                               POINT{At(bar, 0).x, At(bar, c.price).y});
        if (c.ctrl) {
            platform::testing::KeyUp(VK_CONTROL);
            DispatchQueuedMessages();
        }
        ASSERT_NE(line, nullptr) << c.what;
        // One pixel's worth of price, the best a mouse position can give: a range of 50 over 500
        // pixels makes 0.1.
        const double tolerance = (figure.valueMax - figure.valueMin) / host->GetChartRect().Height();
        EXPECT_NEAR(line->anchors.second.y, c.expected, tolerance) << c.what;
    }
}

// Pass 0 paints the buffered picture and pass 1 goes on top on the screen. What changes with the
// mouse, the preview and the handles, belongs to pass 1, so the buffered picture holds finished
// lines.
TEST_F(DrawLineFigureTest, LinesArePaintedOnlyInThePassesTheyBelongTo) {
    const POINT a = At(Bar(20), PriceAt(0.3)), b = At(Bar(60), PriceAt(0.7));
    lineView.SetDrawState(CDrawLTrendLine::kToolId);
    Press(a);
    DragTo(b);
    const POINT middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    Paint(0);
    EXPECT_FALSE(ColourNear(middle, kRed)) << "a line being placed stays out of the buffered picture";
    Paint(1);
    EXPECT_TRUE(ColourNear(middle, kRed)) << "its preview is drawn on the screen";
    Press(b);
    Release(b);
    Paint(0);
    EXPECT_TRUE(ColourNear(middle, kRed));
    EXPECT_FALSE(ColourNear(a, RGB(255, 255, 255), 6)) << "handles wait for the screen pass";
    Paint(1);
    EXPECT_TRUE(ColourNear(POINT{b.x + 6, b.y}, RGB(255, 255, 255), 1)) << "the current line's handle ring";
}

} // namespace

// From 100 to 10000 is two powers of ten, so a point at share s of the height stands for 10 to the
// power 2 + 2s: half way up is 1000 on the logarithmic scale and 5050 on the linear one.
TEST_F(DrawLineFigureTest, AnchorPricesFollowALogarithmicScaleBothWays) {
    figure.valueMin = 100;
    figure.valueMax = 10000;
    const CRect chart = figure.GetGraphics()->GetChartRect();
    ASSERT_GT(chart.Height(), 0);
    const int middle = chart.bottom - chart.Height() / 2;
    // The share is computed from the row actually used. With an odd height the halves are not
    // equal: 301 pixels give 150 / 301, slightly less than 0.5.
    const double middleShare = static_cast<double>(chart.Height() / 2) / chart.Height();
    struct Case {
        const char* name;
        int scaleType;
        int y;
        double price;
    };
    const Case cases[] = {
        {"log top", 4, chart.top, 10000},
        {"log bottom", 4, chart.bottom, 100},
        {"log middle: the geometric mean", 4, middle, std::pow(10.0, 2 + 2 * middleShare)},
        {"linear middle: the arithmetic mean", 0, middle, 100 + 9900 * middleShare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figure.GetGraphics()->SetScaleType(c.scaleType);
        const CDoublePoint data = host->PixelToData(chart.left + 5, c.y);
        EXPECT_NEAR(data.y, c.price, c.price * 1e-9);
        EXPECT_EQ(host->DataToPixel(CDoublePoint{BarTime(Bar(3)), c.price}).y, c.y) << "and back";
    }
    figure.GetGraphics()->SetScaleType(4);
    EXPECT_EQ(host->DataToPixel(CDoublePoint{BarTime(Bar(3)), 0}).y, CDrawLine::kNoPixel)
        << "a price without a logarithm has no row";
    // The scale type is still 4 here, so the linear result shows that the trend flag outranks it.
    figure.figureType |= CUOMinuteFigure::kTimeTrend;
    EXPECT_NEAR(host->PixelToData(chart.left + 5, middle).y, 100 + 9900 * middleShare, 1e-6)
        << "trend figures keep the linear mapping";
    figure.figureType &= ~CUOMinuteFigure::kTimeTrend;
    figure.GetGraphics()->SetScaleType(0);
}
