// The angle and arrow lines, the one-point lines and the arrow marks drawn from their commands with
// the mouse on the K-line figure, read back from the canvas, dragged, moved by keys and stored.
#include "lmr/chart/drawing/lines/draw_line/draw_line_angle.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_arrow_mark.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_point.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/input_api.h"

#include <cmath>
#include <functional>

using line_testing::LevelToolTest;

namespace {

// The colour that the pixel probes below look for; they compare whole colours, so a blended pixel
// does not count.
constexpr COLORREF kMarkRed = RGB(255, 0, 0);

// Places two fixed points on the figure and adds a one-click way to draw and counters of red
// pixels, so a test can tell where a mark left ink and where it did not.
class LineMarksTest : public LevelToolTest {
protected:
    // The base goes first because the points are worked out from the figure's bars and price
    // range. b lies to the right of a and higher, so a line from a to b rises.
    void SetUp() override {
        LevelToolTest::SetUp();
        a = At(Bar(30), PriceAt(0.3));
        b = At(Bar(50), PriceAt(0.6));
    }
    // Arms the tool, then presses and releases at one spot, which is enough for a line with a
    // single point. The result is the last line of the host, or null when it has none.
    CDrawLine* Click(int tool, POINT p) {
        lineView.SetDrawState(tool);
        Press(p);
        Release(p);
        return host->lines.empty() ? nullptr : host->lines.back();
    }
    // The right and bottom edges are left out, so a box from 0 to kWidth and kHeight covers the
    // canvas without reading past it.
    int CountRed(const CRect& box) const {
        int n = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                n += canvas.At(x, y) == kMarkRed;
        return n;
    }
    int CountRedEverywhere() const { return CountRed(CRect(0, 0, kWidth, kHeight)); }
    // The first row from above with the colour within the columns.
    int FirstRedRow(int left, int right) const {
        // Goes from the top down and stops at the first hit, so the result is the upper edge of
        // the ink. It is -1 when the columns hold no red.
        for (int y = 0; y < kHeight; ++y)
            if (RowHas(y, left, right, kMarkRed))
                return y;
        return -1;
    }

    // Anchor pixels set anew for each test; the expected ink is given as offsets from them.
    POINT a{}, b{};
};

// Each case names pixels that must be inked and pixels that must stay blank. The blank ones tell
// similar marks apart: the level ray has nothing 40 pixels to the left of its point, where the
// cross line does.
TEST_F(LineMarksTest, EveryMarkSurvivesItsFileByteForByteAndDrawsWhereTheFigurePutsIt) {
    struct Case {
        int tool;
        bool drag;
        std::function<std::vector<POINT>()> inked;
        std::function<std::vector<POINT>()> blank;
    } cases[] = {
        {CDrawLTrendAngleLine::kToolId, true,
         [&] {
             return std::vector<POINT>{{(a.x + b.x) / 2, (a.y + b.y) / 2}};
         },
         [&] { return std::vector<POINT>{}; }},
        {CDrawLArrowLine::kToolId, true,
         [&] {
             return std::vector<POINT>{{(a.x + b.x) / 2, (a.y + b.y) / 2}};
         },
         [&] { return std::vector<POINT>{}; }},
        {CDrawLLevelHalfLine::kToolId, false,
         [&] {
             // The ray runs to the right of its point, so the same distance on the left has to be
             // empty.
             return std::vector<POINT>{{a.x + 40, a.y}};
         },
         [&] {
             return std::vector<POINT>{{a.x - 40, a.y}};
         }},
        {CDrawLCrossLine::kToolId, false,
         [&] {
             // One probe on the horizontal arm and one on the upright, so both parts of the cross
             // have to be drawn.
             return std::vector<POINT>{{a.x - 40, a.y}, {a.x, a.y - 40}};
         },
         [&] { return std::vector<POINT>{}; }},
        {CDrawLVertical::kToolId, false,
         [&] {
             // Probes above and below the point show that the upright runs both ways from it.
             return std::vector<POINT>{{a.x, a.y - 40}, {a.x, a.y + 40}};
         },
         [&] {
             return std::vector<POINT>{{a.x - 40, a.y}};
         }},
        {CDrawLArrow::kUpTool, false,
         [&] {
             return std::vector<POINT>{{a.x, a.y + 9}};
         },
         [&] {
             return std::vector<POINT>{{a.x + 10, a.y + 16}};
         }},
        {CDrawLArrow::kDownTool, false,
         [&] {
             return std::vector<POINT>{{a.x, a.y + 7}};
         },
         [&] {
             return std::vector<POINT>{{a.x + 10, a.y + 16}};
         }},
        {CDrawLArrow::kLeftTool, false,
         [&] {
             return std::vector<POINT>{{a.x - 1, a.y + 8}};
         },
         [&] {
             return std::vector<POINT>{{a.x + 10, a.y + 16}};
         }},
        {CDrawLArrow::kRightTool, false,
         [&] {
             return std::vector<POINT>{{a.x + 1, a.y + 10}};
         },
         [&] {
             return std::vector<POINT>{{a.x + 10, a.y + 16}};
         }},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.tool);
        host->DeleteAllLines();
        CDrawLine* line = t.drag ? Draw(t.tool, a, b) : Click(t.tool, a);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->toolId, t.tool);
        // Round 0 looks at the line as drawn by the mouse and round 1 at the one loaded from the
        // file, with the same probes, so a value lost in storage shows up as missing or misplaced
        // ink.
        for (int round = 0; round < 2; ++round) {
            // Clears the selection so that the probes see the line in its unselected state.
            host->selLine = nullptr;
            Paint();
            for (POINT p : t.inked())
                EXPECT_TRUE(ColourNear(p, kMarkRed))
                    << "inked at " << p.x << "," << p.y << " round " << round;
            for (POINT p : t.blank())
                EXPECT_FALSE(ColourNear(p, kMarkRed, 0))
                    << "blank at " << p.x << "," << p.y << " round " << round;
            if (round == 0) {
                // RoundTrip deletes the drawn line and loads another in its place, so the pointer
                // from the drawing step must not be used after this; the checks go through the
                // host's list.
                const std::string file = RoundTrip();
                // The size is the same for all the tools in the table, so a mark that began to
                // store a field of its own would fail here.
                EXPECT_EQ(file.size(), 24u + 245u) << "one line: head, count, id and its record";
                ASSERT_EQ(host->lines.size(), 1u);
                EXPECT_EQ(host->lines[0]->toolId, t.tool);
            }
        }
    }
}

TEST_F(LineMarksTest, TheAngleReadsAgainstTheHorizontalFromTheStart) {
    struct Case {
        // The end is in pixels relative to a start at 0,0, and pixel rows grow downwards: {50,
        // -50} lies above the start and reads 45°, while {50, 50} lies below it and reads "- 45°".
        // A level line also takes the minus form, "- 0°".
        POINT end;
        const char* label;
    } cases[] = {{{100, 0}, "- 0°"}, {{50, -50}, "45°"}, {{50, 50}, "- 45°"}, {{-50, -50}, "135°"}};
    for (const Case& c : cases)
        EXPECT_EQ(CDrawLTrendAngleLine::AngleLabel(POINT{0, 0}, c.end), CString(c.label)) << c.label;

    // Drawn: the dotted reference runs 50 pixels right of the start, the label 55 pixels right.
    const POINT start = At(Bar(20), PriceAt(0.5));
    // Ends higher than it starts, so the line itself climbs away from the row where the reference
    // and the label are looked for.
    const POINT end = At(Bar(40), PriceAt(0.8));
    ASSERT_NE(Draw(CDrawLTrendAngleLine::kToolId, start, end), nullptr);
    host->selLine = nullptr;
    Paint();
    // The span stays inside the 50 pixels of the reference and begins 10 pixels in, clear of the
    // start point where the line itself has ink. One red pixel in it is enough, as the reference
    // is dotted.
    EXPECT_TRUE(RowHas(start.y, start.x + 10, start.x + 45, kMarkRed)) << "the reference";
    EXPECT_GT(CountRed(CRect(start.x + 55, start.y - 8, start.x + 90, start.y + 8)), 0) << "the label";
}

TEST_F(LineMarksTest, TheAngleLineKeepsItsStartWhileItsEndFollowsADrag) {
    CDrawLine* line = Draw(CDrawLTrendAngleLine::kToolId, a, b);
    ASSERT_NE(line, nullptr);
    host->selLine = nullptr;
    Paint();
    // A copy of the anchors, since the drags below work on the line itself.
    const DrawLineAnchors before = line->anchors;
    const POINT elsewhere = At(Bar(40), PriceAt(0.2));
    // The first drag takes hold at the start point; the checks after it show that the start keeps
    // both its time and its price.
    ASSERT_NE(Press(a), 0);
    DragTo(elsewhere);
    Release(elsewhere);
    EXPECT_EQ(line->anchors.first.x, before.first.x);
    EXPECT_EQ(line->anchors.first.y, before.first.y);

    Paint();
    // The second drag takes hold at the end, and this time the end must land on the time of bar 40
    // while the start still has not moved.
    ASSERT_NE(Press(b), 0);
    DragTo(elsewhere);
    Release(elsewhere);
    EXPECT_EQ(line->anchors.second.x, BarTime(Bar(40)));
    EXPECT_EQ(line->anchors.first.x, before.first.x);
}

TEST_F(LineMarksTest, TheArrowHeadSitsAtTheSecondAnchorWhicheverWayTheLineRuns) {
    // Drawing the line both ways rules out a head that is tied to the left or right end instead of
    // to the second anchor.
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        host->DeleteAllLines();
        ASSERT_NE(Draw(CDrawLArrowLine::kToolId, from, to), nullptr);
        host->selLine = nullptr;
        Paint();
        // The vector points from the head back to the start, so the head's two strokes are found
        // by turning it 30 degrees to either side and scaling it to 14 pixels. For a line running
        // 100 pixels to the right, dx is -100 and dy is 0, and the strokes end about 12 pixels
        // left of the head and 7 above or below it.
        const double dx = from.x - to.x, dy = from.y - to.y, length = std::hypot(dx, dy);
        for (double phi : {0.5235987901687622, -0.5235987901687622}) {
            const double vx = (std::cos(phi) * dx - std::sin(phi) * dy) * 14 / length;
            const double vy = (std::sin(phi) * dx + std::cos(phi) * dy) * 14 / length;
            const POINT tip{static_cast<int>(to.x + vx), static_cast<int>(to.y + vy)};
            EXPECT_TRUE(ColourNear(tip, kMarkRed)) << tip.x << "," << tip.y;
        }
        // Ten pixels past the start on the line's own extension, where neither the line nor a head
        // at the second anchor can reach.
        const POINT beyondStart{from.x + static_cast<int>(dx * 10 / length),
                                from.y + static_cast<int>(dy * 10 / length)};
        EXPECT_FALSE(ColourNear(beyondStart, kMarkRed, 0))
            << "no head at the start " << beyondStart.x << "," << beyondStart.y;
    }
}

TEST_F(LineMarksTest, CrossAndVerticalLinesKeepOneAnchorAndTheirUprightsAreHitAnywhere) {
    const POINT c = At(Bar(45), PriceAt(0.7));
    // Both tools are placed by one click but still hold two anchors, which must stay equal after a
    // drag.
    for (int tool : {CDrawLCrossLine::kToolId, CDrawLVertical::kToolId}) {
        SCOPED_TRACE(tool);
        host->DeleteAllLines();
        CDrawLine* line = Click(tool, a);
        ASSERT_NE(line, nullptr);
        host->selLine = nullptr;
        Paint();
        // Pressing on the point and dragging must carry both anchors to the new bar; if one stayed
        // behind, the upright would lean.
        ASSERT_NE(Press(a), 0);
        DragTo(c);
        Release(c);
        EXPECT_EQ(line->anchors.first.x, BarTime(Bar(45)));
        EXPECT_EQ(line->anchors.first.x, line->anchors.second.x);
        EXPECT_EQ(line->anchors.first.y, line->anchors.second.y);

        // Two pixels off the upright, far above the point: outside its x range, still a hit.
        host->selLine = nullptr;
        Paint();
        EXPECT_NE(Hover(POINT{c.x + 2, c.y - 60}), 0);
        // Twenty pixels to the side is a miss. The probe is also 60 pixels above the point, so the
        // horizontal arm of the cross cannot answer for it.
        EXPECT_EQ(Hover(POINT{c.x + 20, c.y - 60}), 0);
    }
}

TEST_F(LineMarksTest, CtrlLeftLeansTheVerticalLineWhileUpAndDownLeaveIt) {
    CDrawLine* line = Click(CDrawLVertical::kToolId, a);
    ASSERT_NE(line, nullptr);
    host->selLine = nullptr;
    Paint();
    const CRect chart = host->GetChartRect();
    // Counts red to the left and right of a band of 10 pixels on either side of a. An upright line
    // stays inside the band, so a count above 0 means that it leans.
    const auto besideUpright = [&] {
        return CountRed(CRect(chart.left, chart.top, a.x - 10, chart.bottom)) +
               CountRed(CRect(a.x + 10, chart.top, chart.right, chart.bottom));
    };
    EXPECT_EQ(besideUpright(), 0) << "upright at first";
    const DrawLineAnchors before = line->anchors;
    // The key is reported as handled although the price stays the same: a vertical line has no use
    // for a move up or down.
    EXPECT_TRUE(line->OnKeyDown(VK_UP, 1, 0, &lineView));
    EXPECT_EQ(line->anchors.first.y, before.first.y);
    // With Ctrl held the key moves the second anchor alone. The two anchors then have different
    // times, and that is what makes the line lean.
    EXPECT_TRUE(WithCtrlHeld([&] { return line->OnKeyDown(VK_LEFT, 1, 0, &lineView); }));
    EXPECT_EQ(line->anchors.first.x, before.first.x);
    EXPECT_LT(line->anchors.second.x, before.second.x) << "only the second anchor moved";
    host->selLine = nullptr;
    Paint();
    EXPECT_GT(besideUpright(), 0) << "the line leans away from the upright";
    // The second anchor now lies to the left of the old upright, in keeping with the left arrow
    // key.
    EXPECT_LT(host->DataToPixel(line->anchors.second).x, a.x);

    // A plain arrow moves the whole line by a bar.
    EXPECT_TRUE(line->OnKeyDown(VK_RIGHT, 1, 0, &lineView));
    EXPECT_GT(line->anchors.first.x, before.first.x);
}

TEST_F(LineMarksTest, TheLevelRayDrawsNothingWhenItsPointLeavesTheDataArea) {
    CDrawLine* line = Click(CDrawLLevelHalfLine::kToolId, a);
    ASSERT_NE(line, nullptr);
    host->selLine = nullptr;
    Paint();
    EXPECT_GT(CountRedEverywhere(), 0);
    // One price lies above the visible range and one lies a full range below it. With a range of
    // 10 to 20 they are 60 and 0.
    for (double price : {figure.valueMax * 3.0, figure.valueMin - (figure.valueMax - figure.valueMin)}) {
        // Both anchors are set together, because a one-point line holds the same point twice.
        line->anchors.first.y = line->anchors.second.y = price;
        Paint();
        EXPECT_EQ(CountRedEverywhere(), 0) << price;
    }
}

TEST_F(LineMarksTest, TheVerticalLineShowsItsTimeOnTheAxisInTheBufferedPass) {
    const CRect chart = host->GetChartRect();
    // A strip below the chart, 40 pixels to either side of the click, where the time label is
    // expected.
    const CRect axis(a.x - 40, chart.bottom + 1, a.x + 40, kHeight);
    Paint(0);
    // Taken before the line exists: the axis has ink of its own, so the label can be seen only as
    // an increase over this count.
    const int without = CountRed(axis) + [&] {
        int n = 0;
        for (int y = axis.top; y < axis.bottom; ++y)
            for (int x = axis.left; x < axis.right; ++x)
                n += canvas.At(x, y) != RGB(0, 0, 0);
        return n;
    }();
    ASSERT_NE(Click(CDrawLVertical::kToolId, a), nullptr);
    host->selLine = nullptr;
    Paint(0);
    // Counts pixels that are not black rather than red ones, so the test does not depend on the
    // colours of the label.
    int with = 0;
    for (int y = axis.top; y < axis.bottom; ++y)
        for (int x = axis.left; x < axis.right; ++x)
            with += canvas.At(x, y) != RGB(0, 0, 0);
    EXPECT_GT(with, without);
}

// The offset is the distance from the clicked row to the first inked row of the mark: with a click
// at row 200 the up and right marks begin at row 204, the down and left marks at row 202.
TEST_F(LineMarksTest, ArrowMarksSitBelowTheirAnchorAndOnlyTheBufferedPassDrawsThem) {
    struct Case {
        int tool;
        int dy;
    } cases[] = {{CDrawLArrow::kUpTool, 4},
                 {CDrawLArrow::kDownTool, 2},
                 {CDrawLArrow::kLeftTool, 2},
                 {CDrawLArrow::kRightTool, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        host->DeleteAllLines();
        ASSERT_NE(Click(c.tool, a), nullptr);
        host->selLine = nullptr;
        // Paint(1) must leave the canvas free of red and Paint(0) must draw the mark. This order
        // matters, as ink from the buffered pass could otherwise be mistaken for ink of the other
        // one.
        Paint(1);
        EXPECT_EQ(CountRedEverywhere(), 0);
        Paint(0);
        EXPECT_EQ(FirstRedRow(a.x - 8, a.x + 8), a.y + c.dy);
    }
}

TEST_F(LineMarksTest, AnyHandleOfAnArrowMarkMovesTheWholeMark) {
    CDrawLine* line = Click(CDrawLArrow::kUpTool, a);
    ASSERT_NE(line, nullptr);
    host->selLine = nullptr;
    Paint(0);
    // Reads the box afresh from the line at each call, so the same helper gives the place before
    // and after the drag.
    const auto box = [&] {
        RECT r{};
        line->GetRect(&r);
        return r;
    };
    const RECT placed = box();
    // A press on the body takes the mark; its release leaves it in place.
    const POINT body{a.x + 3, a.y + 5};
    EXPECT_NE(Press(body), 0);
    Release(body);
    EXPECT_EQ(line->anchors.first.x, BarTime(Bar(30)));

    const POINT corner{placed.right, placed.bottom};
    ASSERT_NE(Press(corner), 0);
    // A positive handle number shows that the press took the corner and not the body, so the drag
    // below really tests a handle.
    ASSERT_GT(host->selHandle, 0);
    // The move is 60 pixels right and 40 up, enough to change the bar and to set the new place
    // apart from the old one.
    const POINT to{corner.x + 60, corner.y - 40};
    DragTo(to);
    Release(to);
    Paint(0);
    const RECT moved = box();
    EXPECT_GT(line->anchors.first.x, BarTime(Bar(30)));
    // Width and height must come out unchanged, since the corner carries the whole mark along
    // instead of stretching it.
    EXPECT_EQ(moved.right - moved.left, placed.right - placed.left);
    EXPECT_EQ(moved.bottom - moved.top, placed.bottom - placed.top);
    EXPECT_TRUE(ColourNear(POINT{moved.left, moved.top + 9}, kMarkRed)) << "drawn at its new place";
}

} // namespace
