// The multi-point patterns, wave counts, polyline and wave ruler placed click by click with the
// mouse on the K-line figure, painted, dragged, moved by keys and stored.
#include "lmr/chart/drawing/lines/draw_line/draw_line_abcd.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_wave_ruler.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_waves.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_xabcd.h"
#include "lmr/chart/drawing/lines/math_line.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/input_api.h"

#include <cmath>
#include <cstring>
#include <vector>

using line_testing::LevelToolTest;
using line_testing::ReadBytes;
using line_testing::WriteBytes;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// Bytes in front of a single line's record. File sizes are checked as this head plus the size of
// the record.
constexpr int kFileHead = 24;

// Place clicks a figure to its end, while Begin stops with one point still following the mouse.
// The other helpers read the canvas back, so the tests judge what was painted as well as what was
// stored.
class LinePatternsTest : public LevelToolTest {
protected:
    // Point i of a zigzag: bars eight apart, prices alternating low and high.
    POINT Zig(int i) const { return At(Bar(20 + 8 * i), PriceAt(i % 2 == 0 ? 0.3 : 0.6)); }
    // Zigzag(4) gives bars 20, 28, 36 and 44 at price shares 0.3, 0.6, 0.3 and 0.6, so each leg
    // differs from the next in direction and legs meet just at their ends.
    std::vector<POINT> Zigzag(int count) const {
        std::vector<POINT> out;
        for (int i = 0; i < count; ++i)
            out.push_back(Zig(i));
        return out;
    }
    // Arms the tool and clicks the points in turn, the mouse moving to each before its press.
    CDrawLine* Place(int tool, const std::vector<POINT>& pts, bool release = true) {
        lineView.SetDrawState(tool);
        Press(pts[0]);
        for (size_t i = 1; i < pts.size(); ++i) {
            Hover(pts[i]);
            Press(pts[i]);
        }
        // A polyline does not end at a fixed number of clicks, so its test passes false here,
        // finishes the line through the host and releases the button itself.
        if (release)
            Release(pts.back());
        return host->lines.empty() ? nullptr : host->lines.back();
    }
    // Starts placing: the first press and the points after it, leaving the last one following.
    CDrawLine* Begin(int tool, const std::vector<POINT>& pts) {
        lineView.SetDrawState(tool);
        Press(pts[0]);
        for (size_t i = 1; i < pts.size(); ++i) {
            Hover(pts[i]);
            // The last point is hovered but not pressed: with two points there is one press, and
            // the second point stays unplaced under the mouse.
            if (i + 1 < pts.size())
                Press(pts[i]);
        }
        return host->lines.empty() ? nullptr : host->lines.back();
    }
    static POINT Middle(POINT p, POINT q) { return POINT{(p.x + q.x) / 2, (p.y + q.y) / 2}; }
    // The point the share f of the way from p to q.
    static POINT Along(POINT p, POINT q, double f) {
        // The casts cut towards zero: a quarter of the way from (100, 200) to (140, 180) is (110,
        // 195).
        return POINT{p.x + static_cast<int>((q.x - p.x) * f), p.y + static_cast<int>((q.y - p.y) * f)};
    }
    // Handle numbers start at 1, while the vectors of clicked points start at 0, so handle i
    // belongs to pts[i - 1].
    POINT Handle(CDrawLine* line, int i) const {
        POINT p{0, 0};
        line->GetHandlePoint(&p, i);
        return p;
    }
    // The count of pen pixels along the straight line from p to q.
    int InkAlong(POINT p, POINT q, COLORREF colour) const {
        int n = 0;
        // Taking the longer side as the step count moves at most one pixel per step on either
        // axis: (0, 0) to (40, 10) makes 40 steps, and step 20 reads (20, 5). Both ends are left
        // out, and two equal points give no steps, so nothing is divided by zero.
        const int steps = std::max(std::abs(q.x - p.x), std::abs(q.y - p.y));
        for (int s = 1; s < steps; ++s) {
            const int x = p.x + (q.x - p.x) * s / steps, y = p.y + (q.y - p.y) * s / steps;
            n += ColourNear(POINT{x, y}, colour, 0) ? 1 : 0;
        }
        return n;
    }
    // Pixels that are neither the background, the pen nor white: the washes.
    int CountWashed(COLORREF pen) const {
        int n = 0;
        // Scans the whole canvas. White is excluded because selection handles use it, which leaves
        // the blended fill colours.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const COLORREF c = canvas.At(x, y);
                n += c != kBlack && c != pen && c != RGB(255, 255, 255) ? 1 : 0;
            }
        return n;
    }
    void PaintUnselected(int pass) {
        // Without a selection no handles are drawn, so they cannot cover the pixels under test.
        host->selLine = nullptr;
        Paint(pass);
    }
};

TEST_F(LinePatternsTest, EveryPatternIsPlacedByItsClicksDrawsWhereTheFigurePutsItAndSurvivesItsFile) {
    // clicks is the number of presses that completes the figure, record its size in the file after
    // the head, and a colour of 0 leaves the pen colour unchecked.
    struct Case {
        int tool;
        int clicks;
        size_t record;
        COLORREF colour;
    } cases[] = {
        {CDrawLXABCDLine::kToolId, 5, 305, 0x9528CC},       {CDrawLABCDLine::kToolId, 4, 285, 0x009B00},
        {CDrawSJXTLine::kToolId, 4, 285, 0x9528CC},         {CDrawLTriangleWaveLine::kToolId, 6, 325, 0x0098FF},
        {CDrawLTetragonLine::kToolId, 3, 265, 0x9528CC},    {CDrawLThirdLangLine::kToolId, 4, 305, 0x0098FF},
        {CDrawLFiveLangLine::kToolId, 6, 345, 0x0098FF},    {CDrawLEighthLangLine::kToolId, 9, 405, 0x0098FF},
        {CDrawLMTopWLowLine::kToolId, 5, 325, 0x0098FF},    {CDrawLHeadTopLine::kToolId, 7, 365, 0x0098FF},
        {CDrawSQXTLine::kToolId, 7, 365, 0x9528CC},         {CDrawLWaveRulerLine::kToolId, 3, 389, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.tool);
        host->DeleteAllLines();
        const std::vector<POINT> pts = Zigzag(t.clicks);
        CDrawLine* line = Place(t.tool, pts);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->toolId, t.tool);
        EXPECT_EQ(line->clickPlacement, 0);
        EXPECT_EQ(lineView.GetDrawState(), 0) << "the last click ends the placement";
        if (t.colour != 0) {
            EXPECT_EQ(line->pen.lopnColor, t.colour);
        }
        // Kept by value, because the line object is replaced by the reloaded one before the second
        // round uses it.
        const COLORREF pen = line->pen.lopnColor;
        for (int i = 1; i <= t.clicks; ++i) {
            const POINT h = Handle(line, i);
            // A point goes from pixels to bar and price and back, and the rounding may cost one
            // pixel.
            EXPECT_NEAR(h.x, pts[i - 1].x, 1) << "point " << i;
            EXPECT_NEAR(h.y, pts[i - 1].y, 1) << "point " << i;
        }
        // Round 0 paints the figure as clicked, then saves and reloads it; round 1 paints the
        // reloaded one at the same place, so lost geometry would show as a leg that is not there.
        for (int round = 0; round < 2; ++round) {
            PaintUnselected(1);
            EXPECT_TRUE(ColourNear(Middle(pts[0], pts[1]), pen)) << "first leg, round " << round;
            if (round == 0) {
                const std::string file = RoundTrip();
                // For the first case this is 24 + 305 = 329 bytes.
                EXPECT_EQ(file.size(), kFileHead + t.record);
                ASSERT_EQ(host->lines.size(), 1u);
                line = host->lines[0];
                EXPECT_EQ(line->toolId, t.tool);
            }
        }
    }
}

TEST_F(LinePatternsTest, APolylineFinishedThroughTheHostKeepsItsCountAndDrawsUpToThePointBeforeIt) {
    const std::vector<POINT> pts = Zigzag(5);
    CDrawLine* line = Place(CDrawLBrokenLine::kToolId, pts, false);
    ASSERT_NE(line, nullptr);
    // The polyline still takes points until FinishPolyline is called; the same question answers 0
    // afterwards.
    EXPECT_EQ(host->PolylineAcceptsPoint(&lineView), 1);
    host->FinishPolyline(&lineView);
    auto* polyline = static_cast<CDrawLBrokenLine*>(line);
    EXPECT_EQ(polyline->pointCounter, 6) << "five presses leave point 6 following the mouse";
    EXPECT_EQ(polyline->clickPlacement, 0);
    EXPECT_EQ(lineView.GetDrawState(), 0);
    EXPECT_EQ(host->PolylineAcceptsPoint(&lineView), 0);
    Release(pts.back());
    const COLORREF pen = polyline->pen.lopnColor;
    PaintUnselected(1);
    EXPECT_TRUE(ColourNear(Middle(pts[3], pts[4]), pen)) << "the last leg placed";
    // The unplaced point would have closed the chain back to the first click. A quarter of the way
    // from bar 52 to bar 20 is bar 44 at share 0.3, while the placed legs are at their 0.6 peak
    // there, so ink at this spot could come just from that extra leg.
    EXPECT_FALSE(ColourNear(Along(pts[4], pts[0], 0.25), pen, 0)) << "nothing to the unplaced point";
    std::string file = RoundTrip();
    EXPECT_EQ(file.size(), kFileHead + 2229u);
    // A counter outside the chain's bounds is brought back into them.
    for (const auto& [stored, kept] : {std::pair{500, 100}, std::pair{-7, 2}, std::pair{1, 2}}) {
        // The counter is the last four bytes of the file. Each pass overwrites it in the same
        // saved copy and loads the result: 500 comes back as 100, and both -7 and 1 come back as
        // 2.
        std::memcpy(&file[file.size() - 4], &stored, 4);
        WriteBytes(LinesFile(), file);
        host->DeleteAllLines();
        host->GetDrawLineFileName(nullptr, 0);
        ASSERT_EQ(host->lines.size(), 1u);
        EXPECT_EQ(static_cast<CDrawLBrokenLine*>(host->lines[0])->pointCounter, kept);
    }
}

TEST_F(LinePatternsTest, XabcdStartsWithItsLaterPointsAtTheClickAndLeavesCAndDRatiosEmptyWhileCIsPlaced) {
    const std::vector<POINT> pts = Zigzag(5);
    // One press places X and the hover leaves A following the mouse, so B, C and D have had no
    // click yet.
    auto* line = static_cast<CDrawLXABCDLine*>(Begin(CDrawLXABCDLine::kToolId, {pts[0], pts[1]}));
    ASSERT_NE(line, nullptr);
    for (int i = 3; i <= 5; ++i) {
        EXPECT_NEAR(Handle(line, i).x, pts[0].x, 1) << "point " << i << " waits at the click";
        EXPECT_NEAR(Handle(line, i).y, pts[0].y, 1);
    }
    EXPECT_EQ(line->snapAnchor, 2) << "A follows the mouse";
    // Two more presses place A and B, and the hover between and after them carries the following
    // point on to C.
    Press(pts[1]);
    Hover(pts[2]);
    Press(pts[2]);
    Hover(pts[3]);
    EXPECT_EQ(line->snapAnchor, 4) << "C follows the mouse";
    // D's ratio box sits on the middle of X and D (still at X's click): six pixels wide with its
    // empty text while C is placed, holding its ratio once D follows the mouse (here onto X).
    const POINT probe{pts[0].x + 12, pts[0].y - 3};
    const COLORREF pen = line->pen.lopnColor;
    Paint(1);
    EXPECT_FALSE(ColourNear(probe, pen, 0)) << "empty ratio while C is placed";
    Press(pts[3]);
    // D is taken back onto X so that the middle of the two, and the ratio box with it, stays where
    // it was for the first probe. The text in the box is then the one thing that changed there.
    Hover(pts[0]);
    EXPECT_EQ(line->snapAnchor, 5);
    Paint(1);
    EXPECT_TRUE(ColourNear(probe, pen, 0)) << "D's ratio shown";
}

TEST_F(LinePatternsTest, XabcdLabelsSitAboveAPointHigherThanItsReferenceAndBelowOtherwise) {
    const std::vector<POINT> pts = Zigzag(5);
    CDrawLine* line = Place(CDrawLXABCDLine::kToolId, pts);
    ASSERT_NE(line, nullptr);
    PaintUnselected(1);
    const COLORREF pen = line->pen.lopnColor;
    // X is compared with A, every other point with the one before it.
    const bool above[] = {false, true, false, true, false};
    for (int w = 0; w < 5; ++w) {
        const POINT p = pts[w];
        // Pixel y grows downwards, so -12 is above the point. X at share 0.3 is lower than A at
        // 0.6, which puts its label below; A is higher than X, so its label is above.
        const int side = above[w] ? -12 : 12;
        EXPECT_TRUE(ColourNear(POINT{p.x, p.y + side}, pen, 0)) << "label of point " << w + 1;
        EXPECT_FALSE(ColourNear(POINT{p.x, p.y - side}, pen, 0)) << "nothing on the other side of " << w + 1;
    }
}

TEST_F(LinePatternsTest, TriangleWaveLabelsAlternateFromTheSideOfPointTwo) {
    // Point 2 dips below its neighbours, so (0) goes above and the sides alternate from there.
    // Far apart and flat, so no leg passes through a label.
    std::vector<POINT> pts;
    for (int i = 0; i < 6; ++i)
        pts.push_back(At(Bar(10 + 16 * i), PriceAt(i % 2 == 0 ? 0.45 : 0.35)));
    CDrawLine* line = Place(CDrawLTriangleWaveLine::kToolId, pts);
    ASSERT_NE(line, nullptr);
    PaintUnselected(1);
    const COLORREF pen = line->pen.lopnColor;
    // Counts pen pixels in a box 17 wide and 13 high instead of probing one, as a thin label may
    // miss any single pixel. Centred 16 pixels from the point, the box covers 10 to 22 pixels away
    // and stays off the point itself.
    const auto inkAround = [&](POINT centre) {
        int n = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                n += canvas.At(centre.x + dx, centre.y + dy) == pen ? 1 : 0;
        return n;
    };
    for (int w = 0; w < 6; ++w) {
        // Even indexes are the high points of this figure and are labelled above, odd ones below;
        // the opposite side must hold no pen pixel at all.
        const int side = w % 2 == 0 ? -16 : 16;
        EXPECT_GT(inkAround(POINT{pts[w].x, pts[w].y + side}), 0) << "label of point " << w + 1;
        EXPECT_EQ(inkAround(POINT{pts[w].x, pts[w].y - side}), 0) << "other side of point " << w + 1;
    }
}

TEST_F(LinePatternsTest, RatioTextsFollowTheLegsInPriceUnits) {
    auto* line = static_cast<CDrawLXABCDLine*>(Place(CDrawLXABCDLine::kToolId, Zigzag(5)));
    ASSERT_NE(line, nullptr);
    // The ratio is the distance from p to r divided by the distance from q to r, without sign:
    // 12345, 11000, 10000 gives 2345 / 1000 = 2.345, and 5000 against 10000 still gives 0.500.
    // When q equals r the text is Infinity, even with p there too.
    struct Case {
        double p, q, r;
        const char* text;
    } cases[] = {
        {15000, 20000, 10000, "0.500"},
        {5000, 20000, 10000, "0.500"},
        {12345, 11000, 10000, "2.345"},
        {15000, 10000, 10000, "Infinity"},
        {10000, 10000, 10000, "Infinity"},
    };
    for (const Case& t : cases)
        EXPECT_STREQ(line->FormatRatio({0, t.p}, {0, t.q}, {0, t.r}), t.text) << t.p << " " << t.q << " " << t.r;
}

TEST_F(LinePatternsTest, XabcdShadesItsTrianglesOnlyInTheBufferedPass) {
    const std::vector<POINT> pts = Zigzag(5);
    auto* line = static_cast<CDrawLXABCDLine*>(Place(CDrawLXABCDLine::kToolId, pts));
    ASSERT_NE(line, nullptr);
    // The centroid of the triangle X, A, B, which lies inside it and off its sides, so the pixel
    // shows the fill and not the pen.
    const POINT inside{(pts[0].x + pts[1].x + pts[2].x) / 3, (pts[0].y + pts[1].y + pts[2].y) / 3};
    PaintUnselected(0);
    const COLORREF washed = canvas.At(inside.x, inside.y);
    EXPECT_NE(washed, kBlack);
    EXPECT_NE(washed, line->pen.lopnColor);
    // The pen's red is 0xCC, 204, so over black the wash should be 204 * 60 / 255 = 48.
    EXPECT_NEAR(GetRValue(washed), 0xCC * 60 / 255, 2) << "the pen colour at alpha 60";
    PaintUnselected(1);
    EXPECT_EQ(canvas.At(inside.x, inside.y), kBlack);
    UserFile("[线属性_FILL]\r\nXABCD形态=0\r\n");
    // The figure is placed anew after the setting is written, so the check holds for one made
    // while the flag is 0.
    host->DeleteAllLines();
    Place(CDrawLXABCDLine::kToolId, pts);
    PaintUnselected(0);
    EXPECT_EQ(canvas.At(inside.x, inside.y), kBlack) << "fill flag 0";
}

TEST_F(LinePatternsTest, CtrlRightMovesEveryPointButXAndAHandleReleasedOffTheDataChangesNothing) {
    const std::vector<POINT> pts = Zigzag(5);
    auto* line = static_cast<CDrawLXABCDLine*>(Place(CDrawLXABCDLine::kToolId, pts));
    ASSERT_NE(line, nullptr);
    const double xTime = line->anchors.first.x;
    const double aTime = line->anchors.second.x;
    std::vector<double> entryTimes;
    // X and A are held in the two anchors; points holds B, C and D in that order.
    for (const PointDate& entry : line->points)
        entryTimes.push_back(entry.value.x);
    host->selLine = line;
    EXPECT_TRUE(WithCtrlHeld([&] { return host->OnKeyDown(VK_RIGHT, 1, 0, &lineView); }));
    // Stored times are compared rather than pixels, so X must be unchanged to the last bit.
    EXPECT_EQ(line->anchors.first.x, xTime) << "X stays";
    EXPECT_GT(line->anchors.second.x, aTime);
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(line->points[k].value.x, entryTimes[k]) << "entry " << k;

    // Handle 4 dragged and released where no bar is.
    host->GetDrawLineFileName(nullptr, 1);
    // The file is kept as bytes and compared with a fresh save after the drag, which catches a
    // change in any stored field and not just in handle 4.
    const std::string before = ReadBytes(LinesFile());
    const POINT c = Handle(line, 4);
    // The selection is dropped first so that the press has to find the line and its handle by
    // itself.
    host->selLine = nullptr;
    lineView.SetDrawState(0);
    Press(c);
    ASSERT_EQ(host->selLine, line);
    ASSERT_EQ(host->selHandle, 4);
    // An x of -50 lies left of the canvas, where no bar can be found for the point.
    const POINT outside{-50, c.y - 30};
    DragTo(outside);
    Release(outside);
    EXPECT_EQ(Handle(line, 4).x, c.x);
    EXPECT_EQ(Handle(line, 4).y, c.y);
    host->GetDrawLineFileName(nullptr, 1);
    EXPECT_EQ(ReadBytes(LinesFile()), before);
}

TEST_F(LinePatternsTest, AHandleDragMovesOnlyItsPointAndTheDropIsSaved) {
    const std::vector<POINT> pts = Zigzag(5);
    auto* line = static_cast<CDrawLXABCDLine*>(Place(CDrawLXABCDLine::kToolId, pts));
    ASSERT_NE(line, nullptr);
    host->selLine = nullptr;
    Press(Handle(line, 3));
    ASSERT_EQ(host->selHandle, 3);
    const POINT to = At(Bar(40), PriceAt(0.8));
    DragTo(to);
    Release(to);
    // Handles 1 and 2 are the anchors, so handle 3 is the first entry of points.
    EXPECT_EQ(line->points[0].value.x, BarTime(Bar(40)));
    EXPECT_NEAR(host->DataToPixel(line->points[0].value).y, to.y, 1);
    EXPECT_EQ(line->points[1].value.x, BarTime(Bar(44))) << "C stays";
    EXPECT_EQ(line->anchors.first.x, BarTime(Bar(20))) << "X stays";
    host->DeleteAllLines();
    // The test makes no save of its own between the drop and this load, so finding bar 40 below
    // shows that the drop wrote the file.
    host->GetDrawLineFileName(nullptr, 0);
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_EQ(static_cast<CDrawLXABCDLine*>(host->lines[0])->points[0].value.x, BarTime(Bar(40)));
}

TEST_F(LinePatternsTest, AThreeWaveShowsTwoLegsWhileItsThirdPointFollowsAndHidesItsChainWithoutFill) {
    const std::vector<POINT> pts = Zigzag(4);
    // Two presses and a hover: the first leg is placed and the second one ends at the mouse.
    CDrawLine* line = Begin(CDrawLThirdLangLine::kToolId, {pts[0], pts[1], pts[2]});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->snapAnchor, 3);
    const COLORREF pen = line->pen.lopnColor;
    Paint(1);
    EXPECT_TRUE(ColourNear(Middle(pts[0], pts[1]), pen));
    EXPECT_TRUE(ColourNear(Middle(pts[1], pts[2]), pen));
    // The fourth point has no click yet and waits at the first one. The middle of that would-be
    // leg is bar 28 at share 0.3, well below the chain, which is at 0.6 there.
    EXPECT_FALSE(ColourNear(Middle(pts[2], pts[0]), pen, 0)) << "no third leg yet";
    // Goes on with the placement that Begin left open, so these are the third and fourth clicks.
    Press(pts[2]);
    Hover(pts[3]);
    Press(pts[3]);
    Release(pts[3]);
    EXPECT_EQ(line->clickPlacement, 0) << "four clicks place it";

    UserFile("[线属性_FILL]\r\nXABCD形态=0\r\n");
    host->DeleteAllLines();
    line = Place(CDrawLThirdLangLine::kToolId, pts);
    ASSERT_NE(line, nullptr);
    // Selected on purpose: the handles must appear although the chain between them is not drawn.
    host->selLine = line;
    Paint(1);
    EXPECT_FALSE(ColourNear(Middle(pts[0], pts[1]), pen, 0)) << "no chain without fill";
    bool handle = false;
    // Looks for the handle's outline along a row 6 pixels above the point and a column 6 pixels
    // left of it, each 15 pixels long.
    for (int d = -7; d <= 7; ++d)
        handle = handle || canvas.At(pts[1].x + d, pts[1].y - 6) == RGB(255, 255, 255) ||
                 canvas.At(pts[1].x - 6, pts[1].y + d) == RGB(255, 255, 255);
    EXPECT_TRUE(handle) << "handles still drawn";
}

TEST_F(LinePatternsTest, AClickBetweenTheLastPointAndTheUnplacedEntrySelectsNothing) {
    // The last share is 0.8 instead of the zigzag's 0.6 for a reason. The first press lands midway
    // between bars 44 and 20, at bar 32 and share 0.55, while the leg from bar 28 to bar 36 passes
    // bar 32 at 0.45. With 0.6 the press would fall on that leg at 0.45 and select the line.
    const std::vector<POINT> pts{At(Bar(20), PriceAt(0.3)), At(Bar(28), PriceAt(0.6)), At(Bar(36), PriceAt(0.3)),
                                 At(Bar(44), PriceAt(0.8))};
    CDrawLine* line = Place(CDrawLThirdLangLine::kToolId, pts);
    ASSERT_NE(line, nullptr);
    host->selLine = nullptr;
    Press(Middle(pts[3], pts[0]));
    EXPECT_EQ(host->selLine, nullptr);
    Press(Middle(pts[2], pts[3]));
    EXPECT_EQ(host->selLine, line) << "the last placed leg is hit";
}

TEST_F(LinePatternsTest, HeadAndShouldersShadesTheHeadAndDrawsTheNecklineDotted) {
    // Start, left shoulder, left neck, head, right neck, right shoulder, end.
    const double shares[] = {0.2, 0.55, 0.4, 0.8, 0.4, 0.55, 0.2};
    std::vector<POINT> pts;
    for (int i = 0; i < 7; ++i)
        pts.push_back(At(Bar(20 + 8 * i), PriceAt(shares[i])));
    CDrawLine* line = Place(CDrawLHeadTopLine::kToolId, pts);
    ASSERT_NE(line, nullptr);
    const COLORREF pen = line->pen.lopnColor;
    PaintUnselected(0);
    // The centroid of left neck, head and right neck, a point inside the shaded head.
    const POINT head{(pts[2].x + pts[3].x + pts[4].x) / 3, (pts[2].y + pts[3].y + pts[4].y) / 3};
    // The pen's red is 0xFF, so alpha 40 over black gives 255 * 40 / 255 = 40.
    EXPECT_NEAR(GetRValue(canvas.At(head.x, head.y)), 0xFF * 40 / 255, 2) << "head at alpha 40";
    // The left shoulder reaches where the first leg meets the neckline.
    const POINT meet = IntersectLines(pts[0], pts[1], pts[2], pts[4]);
    // The left shoulder's triangle does not end at the start point but at the place where the
    // first leg crosses the neckline, so its centroid is taken with that crossing as the third
    // corner.
    const POINT shoulder{(pts[1].x + pts[2].x + meet.x) / 3, (pts[1].y + pts[2].y + meet.y) / 3};
    EXPECT_NE(canvas.At(shoulder.x, shoulder.y), kBlack) << "left shoulder shaded";
    // The neckline runs from the left neck to the right neck with gaps.
    const int ink = InkAlong(pts[2], pts[4], pen);
    // Both necks are at share 0.4, so the neckline is level and its x distance equals the number
    // of steps InkAlong takes.
    const int steps = pts[4].x - pts[2].x;
    // More than a quarter of the steps must be inked, so the line exists, yet some must be blank,
    // which a solid line would fail.
    EXPECT_GT(ink, steps / 4);
    EXPECT_LT(ink, steps - 2) << "dotted";
    // The open-end flags carry the neckline to the chart's edges.
    const CRect chart = host->GetChartRect();
    // Checked before the ends are opened, so that ink found there afterwards must come from the
    // flags.
    EXPECT_FALSE(RowHas(pts[2].y, chart.left + 1, chart.left + 40, pen));
    line->SetOpenEnds(TRUE, TRUE);
    PaintUnselected(0);
    EXPECT_TRUE(RowHas(pts[2].y, chart.left + 1, chart.left + 40, pen)) << "opened to the left";
    EXPECT_TRUE(RowHas(pts[2].y, chart.right - 40, chart.right - 1, pen)) << "opened to the right";
}

TEST_F(LinePatternsTest, ThreeDrivesDrawNoDottedLineFromPointTwoWhenPointFourSitsAtPointOnesPrice) {
    // The first value equals the share of point 1 and must suppress the dotted line from point 2;
    // the second lies below it and must leave the line drawn. The comparison with 0.3 further down
    // is exact because both sides are the same literal.
    for (const double fourth : {0.3, 0.25}) {
        SCOPED_TRACE(fourth);
        const double shares[] = {0.3, 0.6, 0.35, fourth, 0.45, 0.7, 0.35};
        std::vector<POINT> pts;
        for (int i = 0; i < 7; ++i)
            pts.push_back(At(Bar(20 + 8 * i), PriceAt(shares[i])));
        host->DeleteAllLines();
        CDrawLine* line = Place(CDrawSQXTLine::kToolId, pts);
        ASSERT_NE(line, nullptr);
        const COLORREF pen = line->pen.lopnColor;
        PaintUnselected(1);
        // Away from the ends and from the ratio box on the middle.
        EXPECT_EQ(InkAlong(Along(pts[1], pts[3], 0.1), Along(pts[1], pts[3], 0.25), pen) > 0, fourth != 0.3);
        // The line from point 6 to point 4 is expected in both passes, so the equal price affects
        // the other line alone.
        EXPECT_GT(InkAlong(Along(pts[5], pts[3], 0.1), Along(pts[5], pts[3], 0.25), pen), 0) << "from point 6";
    }
}

TEST_F(LinePatternsTest, TrianglePatternDrawsItsApexOnlyForConvergingSidesAndADPlacedAwayFromA) {
    const POINT a = At(Bar(30), PriceAt(0.7)), b = At(Bar(40), PriceAt(0.3));
    // Measured in bars and price shares, the lines A-C and B-D of the first case meet at bar 75,
    // beyond D at bar 60. In the second case both are vertical and never meet, and in the third
    // they cross at bar 54, before D.
    struct Case {
        const char* name;
        POINT c, d;
        bool apex;
        bool cd;
    } cases[] = {
        {"converging", At(Bar(50), PriceAt(0.6)), At(Bar(60), PriceAt(0.4)), true, true},
        {"parallel", At(Bar(30), PriceAt(0.5)), At(Bar(40), PriceAt(0.5)), false, true},
        {"D at A's price", At(Bar(50), PriceAt(0.6)), At(Bar(60), PriceAt(0.7)), false, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        host->DeleteAllLines();
        CDrawLine* line = Place(CDrawSJXTLine::kToolId, {a, b, t.c, t.d});
        ASSERT_NE(line, nullptr);
        const COLORREF pen = line->pen.lopnColor;
        PaintUnselected(0);
        // The wash stands for the apex: any blended pixel on the canvas means that the triangle
        // was filled.
        EXPECT_EQ(CountWashed(pen) > 0, t.apex);
        // Just the half of C-D next to D is examined, away from whatever is drawn around C and the
        // middle.
        EXPECT_EQ(InkAlong(Middle(t.c, t.d), t.d, pen) > 0, t.cd);
    }
}

TEST_F(LinePatternsTest, AbcdDrawsBToDOnceDIsPlaced) {
    const std::vector<POINT> pts = Zigzag(4);
    CDrawLine* line = Place(CDrawLABCDLine::kToolId, pts);
    ASSERT_NE(line, nullptr);
    PaintUnselected(1);
    // B and D share a price, so the line between them is level while the legs dip to C below it.
    // Any ink on the way is enough, whether the line is solid or dotted.
    EXPECT_GT(InkAlong(pts[1], pts[3], line->pen.lopnColor), 0);
}

TEST_F(LinePatternsTest, TheParallelogramClosesThroughItsDerivedCornerWhichMovesAgainstP2) {
    const POINT p1 = At(Bar(30), PriceAt(0.3)), p2 = At(Bar(40), PriceAt(0.6)), p3 = At(Bar(60), PriceAt(0.6));
    // P1 is pressed and P2 follows the mouse, so one side is all there is to draw yet.
    CDrawLine* line = Begin(CDrawLTetragonLine::kToolId, {p1, p2});
    ASSERT_NE(line, nullptr);
    const COLORREF pen = line->pen.lopnColor;
    Paint(1);
    EXPECT_TRUE(ColourNear(Middle(p1, p2), pen));
    Press(p2);
    Hover(p3);
    // The fourth corner is P1 + P3 - P2: bar 30 + 60 - 40 = 50 at share 0.3 + 0.6 - 0.6 = 0.3.
    const POINT p4{p1.x + p3.x - p2.x, p1.y + p3.y - p2.y};
    Paint(1);
    EXPECT_TRUE(ColourNear(Middle(p3, p4), pen, 1)) << "closed while P3 follows";
    EXPECT_TRUE(ColourNear(Middle(p1, p4), pen, 1));
    Press(p3);
    Release(p3);
    // Segment 3 ends at the derived corner, so its right and bottom give that corner without a
    // handle for it.
    const CMathBreakLine before = line->GetSegment(3);
    host->selLine = nullptr;
    Press(p2);
    ASSERT_EQ(host->selHandle, 2);
    const POINT moved = At(Bar(44), PriceAt(0.7));
    DragTo(moved);
    Release(moved);
    const CMathBreakLine after = line->GetSegment(3);
    // P2 enters the corner's formula with a minus sign, so dragging P2 right and up by some
    // distance moves the corner left and down by the same distance.
    EXPECT_NEAR(after.ends.right - before.ends.right, -(moved.x - p2.x), 1);
    EXPECT_NEAR(after.ends.bottom - before.ends.bottom, -(moved.y - p2.y), 1);
}

TEST_F(LinePatternsTest, WaveRulerLevelsComeFromTheSettingAndStackOnTheThirdPoint) {
    const POINT a1 = At(Bar(30), PriceAt(0.3)), a2 = At(Bar(40), PriceAt(0.5)), t = At(Bar(50), PriceAt(0.35));
    auto* ruler = static_cast<CDrawLWaveRulerLine*>(Place(CDrawLWaveRulerLine::kToolId, {a1, a2, t}));
    ASSERT_NE(ruler, nullptr);
    const double defaults[] = {0.382, 0.5, 0.618, 1.0, 1.382, 1.5, 1.618, 2.0};
    // There are twelve level slots. The eight defaults fill the first ones, and an unused slot
    // holds ratio 0 and state -1.
    for (int k = 0; k < 12; ++k) {
        EXPECT_DOUBLE_EQ(ruler->levels.ratios[k], k < 8 ? defaults[k] : 0.0);
        EXPECT_EQ(ruler->levels.states[k], k < 8 ? 1 : -1);
    }
    // A state of 0 hides its level. An entry without a state, as in the second setting, discards
    // the whole text and brings back the defaults. A ratio of 0 is stored but shows no level.
    struct Case {
        const char* setting;
        bool shown[3];
        double ratios[3];
    } cases[] = {
        {"0.5:1;1:0;1.5:1", {true, false, true}, {0.5, 1.0, 1.5}},
        {"0.5:1;0.7", {true, true, true}, {0.382, 0.5, 0.618}},
        {"0.5:1;0:1;2:1", {true, false, true}, {0.5, 0.0, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        UserFile(std::string("[画线档位]\r\n波浪尺=") + c.setting + "\r\n");
        host->DeleteAllLines();
        ruler = static_cast<CDrawLWaveRulerLine*>(Place(CDrawLWaveRulerLine::kToolId, {a1, a2, t}));
        const CDoublePoint third = ruler->thirdPoint;
        const double wave = ruler->anchors.second.y - ruler->anchors.first.y;
        for (int k = 0; k < 3; ++k) {
            // Levels begin at segment 3, so level k is segment 3 + k, and an empty piece means
            // that the level is not shown.
            const CMathBreakLine piece = ruler->GetSegment(3 + k);
            EXPECT_EQ(!piece.IsEmpty(), c.shown[k]) << "level " << k;
            if (piece.IsEmpty())
                continue;
            // Each level starts at the ratio before it even when that level is hidden. In the
            // first setting the wave is 0.2 and the third point is at 0.35, so level 0 runs from
            // 0.35 to 0.45, and level 2 from 0.55, the end of the hidden level, to 0.65.
            const double from = k == 0 ? third.y : third.y + wave * c.ratios[k - 1];
            EXPECT_NEAR(piece.ends.top, host->DataToPixel({third.x, from}).y, 1) << "starts at the level below";
            EXPECT_NEAR(piece.ends.bottom, host->DataToPixel({third.x, third.y + wave * c.ratios[k]}).y, 1);
        }
    }
    // A falling wave projects down from the third point.
    UserFile("");
    host->DeleteAllLines();
    // The first two points are swapped, which makes the wave -0.2. The first level then ends near
    // 0.35 - 0.382 * 0.2 = 0.274, a lower price and so a larger pixel y.
    ruler = static_cast<CDrawLWaveRulerLine*>(Place(CDrawLWaveRulerLine::kToolId, {a2, a1, t}));
    EXPECT_GT(ruler->GetSegment(3).ends.bottom, t.y);
}

TEST_F(LinePatternsTest, WaveRulerTextsHideWhileTheViewAsksForNoTexts) {
    const POINT a1 = At(Bar(30), PriceAt(0.3)), a2 = At(Bar(40), PriceAt(0.5)), t = At(Bar(50), PriceAt(0.35));
    auto* ruler = static_cast<CDrawLWaveRulerLine*>(Place(CDrawLWaveRulerLine::kToolId, {a1, a2, t}));
    ASSERT_NE(ruler, nullptr);
    // Segment 6 is level 3, whose default ratio is 1.0.
    const int levelY = ruler->GetSegment(6).ends.bottom;
    const CRect chart = host->GetChartRect();
    const COLORREF pen = ruler->pen.lopnColor;
    // Counts the rows that hold pen ink in a strip by the right edge, from 12 to 2 pixels above
    // the level. Stopping 2 pixels short keeps the level's own line out of the count.
    const auto textInk = [&] {
        int n = 0;
        for (int y = levelY - 12; y <= levelY - 2; ++y)
            n += RowHas(y, chart.right - 40, chart.right - 1, pen) ? 1 : 0;
        return n;
    };
    PaintUnselected(0);
    EXPECT_GT(textInk(), 0);
    // The same figure is painted again with the state added, so the texts must vanish without any
    // change to the line.
    lineView.AddState(CDrawLWaveRulerLine::kNoTextsState, FALSE);
    PaintUnselected(0);
    EXPECT_EQ(textInk(), 0);
    lineView.RemoveState(CDrawLWaveRulerLine::kNoTextsState, FALSE);
}

TEST_F(LinePatternsTest, DamagedPointBlocksDropTheFigureAndDamagedLevelsDropTheLevel) {
    const double nan = std::nan("");
    // XABCD: the price of the second stored point.
    Place(CDrawLXABCDLine::kToolId, Zigzag(5));
    host->GetDrawLineFileName(nullptr, 1);
    std::string file = ReadBytes(LinesFile());
    // Each stored point takes 20 bytes and ends with its price, so the second of three has its
    // price in the 8 bytes that start 28 before the end of the file.
    std::memcpy(&file[file.size() - 20 - 8], &nan, 8);
    WriteBytes(LinesFile(), file);
    host->DeleteAllLines();
    host->GetDrawLineFileName(nullptr, 0);
    // One unusable coordinate costs the whole figure, in contrast to the ruler below, which loses
    // a single level.
    EXPECT_TRUE(host->lines.empty());

    // Wave ruler: the third of twelve ratios.
    host->DeleteAllLines();
    Place(CDrawLWaveRulerLine::kToolId, Zigzag(3));
    host->GetDrawLineFileName(nullptr, 1);
    file = ReadBytes(LinesFile());
    const double inf = HUGE_VAL;
    // Twelve ratios of 8 bytes, 96 in all, come before the last 48 bytes of the file, and 16 bytes
    // into them is the third ratio.
    std::memcpy(&file[file.size() - 48 - 96 + 16], &inf, 8);
    WriteBytes(LinesFile(), file);
    host->DeleteAllLines();
    host->GetDrawLineFileName(nullptr, 0);
    ASSERT_EQ(host->lines.size(), 1u);
    auto* ruler = static_cast<CDrawLWaveRulerLine*>(host->lines[0]);
    EXPECT_EQ(ruler->levels.ratios[2], 0.0);
    EXPECT_EQ(ruler->levels.states[2], -1);
    // The neighbouring level keeps its default, so the damage is confined to the slot that held
    // the infinite value.
    EXPECT_DOUBLE_EQ(ruler->levels.ratios[3], 1.0);
}

} // namespace
