// Every analysis tool drawn from its command with the mouse on the K-line figure, painted, saved,
// read back after a restart and saved again: the record each tool stores, the file unchanged by the
// round trip, and the tool's pixels where the figure's own mapping puts them, before and after.
#include "lmr/chart/drawing/lines/draw_line/draw_line_arc.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_channel.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_fan.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_percent.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_regression.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_time_cycle.h"

#include <functional>

using line_testing::LevelToolTest;

namespace {

// The tools drawn in the pen's own colour are probed for this red; the level tools are probed for
// their level's colour instead.
constexpr COLORREF kToolRed = RGB(255, 0, 0);
// The built-in colours of levels 1, 2 and 4.
constexpr COLORREF kLevel1 = 2631884;
constexpr COLORREF kLevel2 = 2673813;
constexpr COLORREF kLevel4 = 9817128;

class ToolRecordsTest : public LevelToolTest {
protected:
    // The base fixture is set up first, because the anchors below are worked out from the figure's
    // bars and price range. The settings are written before any tool is placed.
    void SetUp() override {
        LevelToolTest::SetUp();
        // Outlines rather than washes, so the probes meet the lines' own colours.
        UserFile("[线属性_FILL]\r\n百分比线=0\r\n波段线=0\r\n周期线=0\r\n斐波拉契线=0\r\n椭圆=0\r\n圆=0\r\n");
        // The three points are chosen so that c stands over the middle of AB. Bar 40 is halfway
        // between 30 and 50, where AB is at a share of (0.3 + 0.6) / 2 = 0.45, and c at 0.55 lies
        // clear of it.
        a = At(Bar(30), PriceAt(0.3));
        b = At(Bar(50), PriceAt(0.6));
        c = At(Bar(40), PriceAt(0.55));
    }
    // Places the tool with the presses its command takes.
    CDrawLine* Place(int tool, int presses) {
        // A one-press tool has no second point, so the press and the release share one pixel. The
        // new line is the last in the host's list; an empty list gives null, which the test
        // reports as a failed placement.
        if (presses == 1) {
            lineView.SetDrawState(tool);
            Press(a);
            Release(a);
            return host->lines.empty() ? nullptr : host->lines.back();
        }
        return presses == 2 ? Draw(tool, a, b) : DrawThree(tool, a, b, c);
    }
    POINT Pixel(const CDoublePoint& p) { return host->DataToPixel(p); }
    POINT Middle(POINT p, POINT q) const { return POINT{(p.x + q.x) / 2, (p.y + q.y) / 2}; }

    POINT a{}, b{}, c{};
};

TEST_F(ToolRecordsTest, EveryToolSurvivesItsFileByteForByteAndDrawsWhereTheFigurePutsIt) {
    // The probe takes the line as an argument because it runs twice, on the line just drawn and on
    // the one read back, and fitted ends must come from the object being looked at.
    struct Case {
        int tool;
        int presses;
        size_t record;
        // Where the painted tool must show and in what colour.
        std::function<std::pair<POINT, COLORREF>(CDrawLine*)> probe;
    } cases[] = {
        {CDrawLPeriodicLine::kToolId, 2, 441,
         [&](CDrawLine*) {
             // The column of b is probed at the row of c, away from both anchor rows, so the
             // colour has to come from the line standing on that column.
             return std::pair{POINT{b.x, c.y}, kLevel1};
         }},
        {CDrawLFibonacciLine::kToolId, 1, 441,
         [&](CDrawLine*) {
             // The single anchor is on bar 30 and the probe two bars further on. Just the x of At
             // is used, so the price of 0 has no effect.
             return std::pair{POINT{At(Bar(32), 0).x, c.y}, kLevel1};
         }},
        {CDrawLGannLine::kToolId, 2, 441,
         [&](CDrawLine*) {
             return std::pair{Middle(a, b), kToolRed};
         }},
        {CDrawLSpeedLine::kToolId, 2, 441,
         [&](CDrawLine*) {
             return std::pair{Middle(a, b), kToolRed};
         }},
        {CDrawLPercentLine::kToolId, 2, 441,
         [&](CDrawLine*) {
             // The row halfway between the anchors' prices, 0.45 between 0.3 and 0.6, is read 20
             // pixels right of b. AB itself has ended there, so only a level line can give the
             // colour.
             return std::pair{POINT{b.x + 20, RowOf(PriceAt(0.45))}, kLevel4};
         }},
        {CDrawLWaveBandLine::kToolId, 2, 441,
         [&](CDrawLine*) {
             return std::pair{POINT{b.x + 20, RowOf(PriceAt(0.45))}, kLevel2};
         }},
        {CDrawLGoldenLine::kToolId, 2, 441,
         [&](CDrawLine*) {
             return std::pair{POINT{b.x + 20, RowOf(PriceAt(0.45))}, kToolRed};
         }},
        {CDrawLRadiusArc::kToolId, 2, 449,
         [&](CDrawLine*) {
             // The radius is measured in pixels, not in bars and prices. With b 300 to the right
             // and 400 up, the length is 500 and the probe lies 250 above a; rows grow downwards,
             // hence the minus.
             const double length = std::hypot(b.x - a.x, b.y - a.y);
             return std::pair{POINT{a.x, a.y - static_cast<int>(length * 0.5)}, kLevel2};
         }},
        {CDrawLRecursiveLine::kToolId, 2, 277,
         [&](CDrawLine* line) {
             // The fitted ends depend on the bars between the anchors, so they are read from the
             // line and mapped through the figure. The cast holds because the case's tool id
             // created this very type.
             const auto& f = static_cast<CDrawLRecursiveLine*>(line)->fitted;
             return std::pair{Middle(Pixel(f.first), Pixel(f.second)), kToolRed};
         }},
        {CDrawLRecursiveStrip::kToolId, 2, 357,
         [&](CDrawLine* line) {
             const auto& f = static_cast<CDrawLRecursiveStrip*>(line)->upper;
             return std::pair{Middle(Pixel(f.first), Pixel(f.second)), kToolRed};
         }},
        {CDrawLRecursiveChunnel::kToolId, 2, 357,
         [&](CDrawLine* line) {
             const auto& f = static_cast<CDrawLRecursiveChunnel*>(line)->lower;
             return std::pair{Middle(Pixel(f.first), Pixel(f.second)), kToolRed};
         }},
        {CDrawLArc::kToolId, 2, 245,
         [&](CDrawLine*) {
             return std::pair{b, kToolRed};
         }},
        {CDrawLEllipseArc::kToolId, 2, 245,
         [&](CDrawLine*) {
             return std::pair{POINT{(a.x + b.x) / 2, b.y}, kToolRed};
         }},
        {CDrawLRadiusRoundArc::kToolId, 2, 245,
         [&](CDrawLine*) {
             // Here a is the centre, so the point one full radius to its right lies on the curve,
             // whatever direction b was in.
             const int r = static_cast<int>(std::hypot(b.x - a.x, b.y - a.y));
             return std::pair{POINT{a.x + r, a.y}, kToolRed};
         }},
        {CDrawLParallelLine::kToolId, 3, 245,
         [&](CDrawLine*) {
             return std::pair{c, kToolRed};
         }},
        {CDrawLParallelChanneLine::kToolId, 3, 245,
         [&](CDrawLine*) {
             // AB meets C's column halfway between A and B; the mirror lies as far beyond C.
             return std::pair{POINT{c.x, 2 * c.y - (a.y + b.y) / 2}, kToolRed};
         }},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.tool);
        // Each case starts from an empty list; a line left by the case before would change both
        // the file size and the line count checked below.
        host->DeleteAllLines();
        CDrawLine* line = Place(t.tool, t.presses);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->toolId, t.tool);
        // The line is deselected so that the first picture shows it unselected.
        host->selLine = nullptr;
        Paint();
        const auto [at, colour] = t.probe(line);
        EXPECT_TRUE(ColourNear(at, colour)) << "drawn at " << at.x << "," << at.y;

        const std::string file = RoundTrip();
        // A record of 441 bytes gives a file of 465, and one of 245 a file of 269. A field added
        // to or dropped from a record shows up here.
        EXPECT_EQ(file.size(), 24 + t.record) << "one line: head, count, id and its record";
        // This has to stop the test on failure, since the next check indexes the first line.
        ASSERT_EQ(host->lines.size(), 1u);
        Paint();
        EXPECT_TRUE(ColourNear(t.probe(host->lines[0]).first, colour)) << "drawn again after the reload";
    }
}

} // namespace
