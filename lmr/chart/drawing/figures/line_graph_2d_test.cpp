/*
 * Checks the line graph from its number helpers up to its painting, cursor and animation. The
 * fixture prepares the chart settings before each test, and Fill loads a graph with values that
 * reveal their own category and series. Painting is judged by pixels on a canvas and by recorded
 * drawing calls, the cursor by a real parent and child window. The animation test counts ticks, so
 * it depends on the exact order of the steps inside AnimationStep.
 */
#include "lmr/chart/drawing/figures/line_graph_2d.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"

#include "platform/gdi/draw_recorder.h"
#include "platform/gdi/scoped_select.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::ModalKind;

namespace {

// The owner's parent: it keeps the segments the graph reports.
class SegmentParent : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == C2DLineGraph::kSegmentMessage && wParam == C2DLineGraph::kSegmentCode)
            segments.push_back(reinterpret_cast<const GraphPoint*>(lParam));
        // Every message, the recorded one included, still goes on to the base class, so the window
        // behaves normally.
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<const GraphPoint*> segments;
};

class LineGraphTest : public platform::testing::WindowTest {
protected:
    void SetUp() override { PrepareChartSettings(); }
    // Categories come first because AddSeries refuses to work without one. The value is 10 *
    // category + series, so category 1 of series 1 holds 11 and a value in the wrong place shows
    // up.
    static void Fill(C2DLineGraph& graph, int seriesCount, int categoryCount) {
        for (int c = 0; c < categoryCount; ++c)
            graph.AddCategory(CString(std::to_string(c + 1).c_str()));
        for (int s = 0; s < seriesCount; ++s)
            graph.AddSeries(CString("线") + CString(std::to_string(s + 1).c_str()), RGB(200, 40 * s, 0));
        for (int s = 1; s <= seriesCount; ++s)
            for (int c = 1; c <= categoryCount; ++c)
                graph.SetValue(c, s, 10.0 * c + s);
    }
};

TEST_F(LineGraphTest, PowerUnitWords) {
    const struct {
        int divisor;
        const char* word;
    } cases[] = {
        {9, ""},           {10, "*10"},          {99, "*10"},         {100, "百"},       {1000, "千"},
        {9999, "千"},      {10000, "万"},        {100000, "十万"},    {1000000, "百万"}, {10000000, "千万"},
        {100000000, "亿"}, {1000000000, "十亿"}, {2000000000, "十亿"}};
    // The cases sit on and just below the thresholds: 9 has no word, 99 still has that of 10, and
    // 9999 still has that of 1000.
    for (const auto& c : cases)
        EXPECT_EQ(std::string(PowerUnitText(c.divisor)), c.word) << c.divisor;
    EXPECT_EQ(ScaleToPixels(5, 0, 10, 80), 40);
    EXPECT_EQ(ScaleToPixels(5, 5, 5, 80), 0) << "equal values lie on the base line";
    EXPECT_EQ(DecimalsFromStyle(0x10 | 0x40), 1);
    EXPECT_EQ(DecimalsFromStyle(0x100), 0);
}

TEST_F(LineGraphTest, ValuesNumbersAndRefusals) {
    // Collects the message boxes, whose texts are compared further down.
    platform::testing::ModalAnswers answers;
    C2DLineGraph graph(40, 10, 400, 300, nullptr);
    // There is no category yet, so this is refused and gives the first of the three expected
    // messages.
    graph.AddSeries("空", RGB(1, 2, 3));
    EXPECT_EQ(graph.GetSeriesCount(), 0);
    Fill(graph, 3, 4);
    graph.SetValue(5, 2, 77);
    ASSERT_EQ(graph.GetCategoryCount(), 5);
    EXPECT_EQ(std::string(graph.GetCategories().back().label), "4") << "labelled with the count before";
    // Index 4 is category 5, since the points count from 0 and the categories from 1.
    EXPECT_EQ(graph.GetSeries()[1].points[4].value, 77);
    graph.SetValue(7, 2, 88);
    EXPECT_EQ(graph.GetCategoryCount(), 6) << "two above the count adds a category but sets nothing";
    for (const GraphSeries& one : graph.GetSeries())
        EXPECT_EQ(one.points[5].value, 0);
    graph.SetValue(1, 9, 5);
    // The 11 comes from Fill and shows that the refused call touched no other series.
    EXPECT_EQ(graph.GetSeries()[0].points[0].value, 11) << "no series 9";

    graph.RemoveSeries(2);
    graph.AddSeries("新", RGB(9, 9, 9));
    ASSERT_EQ(graph.GetSeries().size(), 3u);
    EXPECT_EQ(graph.GetSeries()[2].number, 3) << "the number of a series is the count after adding it";
    // Both numbers lie outside 1..3, one on each side, so each call adds a message and removes
    // nothing.
    graph.RemoveSeries(0);
    graph.RemoveSeries(4);
    std::vector<std::string> shown;
    for (const auto& request : answers.Requests())
        shown.push_back(request.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"No graph segments...", "Series index is out of bounds...",
                                               "Series index is out of bounds..."}));
    graph.TruncateCategories(2);
    EXPECT_EQ(graph.GetCategoryCount(), 2);
    EXPECT_EQ(graph.GetSeries()[0].points.size(), 2u);
}

TEST_F(LineGraphTest, AxesLinesAndLegendArePainted) {
    C2DLineGraph graph(40, 10, 400, 300, nullptr);
    Fill(graph, 3, 10);
    graph.SetStyle(C2DLineGraph::kValueLabels | C2DLineGraph::kCategoryLabels, RGB(0, 0, 255));
    graph.SetExtent(500, 0).SetLegendBkColour(RGB(250, 250, 0));
    ChartCanvas picture(520, 340, RGB(255, 255, 255));
    graph.Draw(picture.dc);
    // 300 * 0.95 is 285, and the top offset of 10 makes it 295.
    const int axisY = static_cast<int>(300 * 0.95) + 10;
    EXPECT_EQ(picture.At(200, axisY), RGB(0, 0, 255)) << "the horizontal axis";
    EXPECT_EQ(picture.At(40, 150), RGB(0, 0, 255)) << "the vertical axis";
    // Counting starts at x 41 to leave out the vertical axis at 40. Red 200 with no green is the
    // colour Fill gives series 1.
    int lineInk = 0;
    for (int y = 0; y < 340; ++y)
        for (int x = 41; x < 400; ++x)
            lineInk += picture.At(x, y) == RGB(200, 0, 0);
    EXPECT_GT(lineInk, 100) << "the first series' line";
    const GraphPoint* segment = graph.FindSegmentAt(200);
    ASSERT_NE(segment, nullptr);
    // category counts from 1, so as an index it names the point after the segment's first one.
    // Points lie one slot of 320 / 10 = 32 apart, so the end of a segment containing 200 is at
    // most 232.
    EXPECT_LE(graph.GetSeries()[0].points[segment->category].position.x, 200.0 + 32);

    // Created after Draw, so that it sees only what the legend paints.
    platform::DrawRecorder recorder(picture.dc);
    graph.DrawLegend(picture.dc);
    const platform::DrawCall* box = nullptr;
    for (const platform::DrawCall& call : recorder.Calls())
        if (call.primitive == "Rectangle")
            box = &call;
    ASSERT_NE(box, nullptr);
    SIZE line{};
    {
        // The height has to be measured in the font the legend selects, or the expected box would
        // not match.
        platform::ScopedSelect font(picture.dc, static_cast<HFONT>(*FindChartFont("纵向坐标")));
        GetTextExtentPoint32(picture.dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, &line);
    }
    const int q = (300 - 3 * line.cy) / 2;
    EXPECT_EQ(box->points[0].y, 10 + q);
    EXPECT_EQ(box->points[1].y, static_cast<int>(3.5 * line.cy + q) + 10) << "three and a half line heights";
    // The extent of 500 less 5.
    EXPECT_EQ(box->points[1].x, 495);
}

TEST_F(LineGraphTest, TheCursorLineIsDrawnInXorAndTheParentHearsOfTheSegment) {
    SegmentParent parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 520, 340, nullptr, nullptr));
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "graph", WS_CHILD | WS_VISIBLE, 0, 0, 500, 320,
                               parent.GetSafeHwnd(), nullptr));
    C2DLineGraph graph(40, 10, 400, 300, &owner);
    Fill(graph, 2, 5);
    graph.SetStyle(C2DLineGraph::kTrackCursor, 0);
    {
        CClientDC dc(&owner);
        graph.Draw(dc);
    }
    const auto ink = [&](int x) {
        CClientDC dc(&owner);
        return GetPixel(dc, x, 100);
    };
    // The untouched colour is the reference: XOR must change it while the line is there and
    // restore it exactly afterwards.
    const COLORREF before = ink(150);
    graph.TrackCursor(0, 150, 100);
    EXPECT_NE(ink(150), before) << "drawn";
    graph.TrackCursor(0, 150, 100);
    EXPECT_NE(ink(150), before) << "at the same x again: erased and drawn, still visible";
    graph.TrackCursor(0, 250, 100);
    EXPECT_EQ(ink(150), before) << "the old line is erased";
    ASSERT_EQ(parent.segments.size(), 3u);
    EXPECT_EQ(parent.segments[0], graph.FindSegmentAt(150));
    // The comparison above would also hold for two nulls, so this makes sure that a segment was
    // really found.
    EXPECT_NE(parent.segments[0], nullptr);
    owner.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(LineGraphTest, SeriesBySeriesAnimationHoldsAfterTheLastSeries) {
    C2DLineGraph graph(40, 10, 400, 300, nullptr);
    Fill(graph, 4, 10);
    // The animated kind and its series-by-series form, given as numbers because their names are
    // local to the graph's source file.
    graph.StartAnimation(1, 31);
    int ticks = 0;
    // The limit of 1000 ends the loop if the animation never reaches its hold.
    while (!graph.IsHolding() && ticks < 1000) {
        graph.AnimationStep();
        ++ticks;
    }
    // Each pass ends on the tick that finds frame 90, two frames a tick; the next series starts on that
    // tick from frame 0, so it is one tick shorter than the first.
    EXPECT_EQ(ticks, 46 + 3 * 45);
    int held = 0;
    while (graph.IsHolding() && held < 100) {
        EXPECT_EQ(graph.GetFrameCounter(), 90);
        graph.AnimationStep();
        ++held;
    }
    // The tick that began the hold already counted 1. Twenty more bring the count to 21, and the
    // next one exceeds the limit and restarts.
    EXPECT_EQ(held, 21);
    // The restarting tick sets the counter to 0 and, no longer holding, still adds its two frames.
    EXPECT_EQ(graph.GetFrameCounter(), 2) << "started again";
    ChartCanvas picture(520, 340, RGB(255, 255, 255));
    // Paints the restarted animation, in which only the first segment of series 1 has begun to
    // grow.
    graph.Draw(picture.dc);
}

} // namespace
