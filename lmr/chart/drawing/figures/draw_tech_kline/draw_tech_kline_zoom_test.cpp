// The K-line figure's zoom by the mouse, on a day of the demo market: the box over the bars, the
// steps a zoom reaches, and the zoom travelling through the pane to every figure.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/drag_obj_manager.h"

#include "platform/base/pointer_token.h"

using namespace kline_demo;

namespace {

class KLineFigureZoomTest : public KLineDemoTest {
protected:
    // The x of a slot of the main figure.
    int SlotX(int slot) const { return static_cast<int>(Main()->slotX[static_cast<size_t>(slot)].x); }
    int PlotWidth() const { return Main()->GetPlotRect().Width(); }
    // The narrowest step of the width table that holds bars of the chart width (less 2) over n.
    float StepWidthFor(int n) const {
        // The first step that is wide enough is the narrowest one only as long as the table
        // ascends. With 900 pixels for 21 bars, 900 / 21 = 42.86 gives the step 45.
        for (float step : CDrawTechKLine::kZoomTableA)
            if (step >= (PlotWidth() - 2.0f) / n)
                return step;
        // So many pixels for so few bars outrun the table, and the widest step stands in.
        return CDrawTechKLine::kZoomTableA[CDrawTechKLine::kStepsA - 1];
    }
    // Every window message of a kind the view's window received since the log was cleared.
    std::vector<WPARAM> Received(UINT message) const {
        std::vector<WPARAM> words;
        // The log also holds entries of other windows, so both the window and the message must
        // match; the words keep their order of arrival.
        for (const auto& entry : platform::testing::MessageLog::Entries())
            if (entry.hwnd == view.window && entry.message == message)
                words.push_back(entry.wParam);
        return words;
    }
};

TEST_F(KLineFigureZoomTest, ABoxOverBarsRecordsTheIntervalAndAsksForItsMenu) {
    MakePane();
    CDrawTechKLine* main = Main();
    const int first = main->GetFirstVisible();
    const int y = main->GetGraphics()->GetChartRect().CenterPoint().y;
    // Building the pane may already have logged messages; the check on WM_RBUTTONUP below must
    // count those of the box alone.
    platform::testing::MessageLog::Entries().clear();
    EXPECT_EQ(1, main->SelectRange(POINT{SlotX(10), y}, POINT{SlotX(19), y}, 12));
    const ZoomMessage& zoom = main->GetZoomMessage();
    EXPECT_EQ(ZoomMessage::kInterval, zoom.kind);
    // For an interval this is a count of bars, not a slot: slots 10 to 19 inclusive are 10 bars.
    // The second number is a bar index, here first + 19 - 1.
    EXPECT_EQ(10.0f, zoom.first);
    EXPECT_EQ(static_cast<float>(first + 18), zoom.second) << "the last bar of the box less one";
    ASSERT_NE(nullptr, zoom.remember);
    const ZoomMessage back = ReadZoomSpec(*zoom.remember);
    EXPECT_EQ(ZoomMessage::kZoomBack, back.kind);
    EXPECT_EQ(main->GetBarWidth(), back.first) << "the zoom back returns to the width before";
    EXPECT_EQ(std::vector<WPARAM>{0x26}, Received(WM_RBUTTONUP)) << "the view opens the interval's menu";

    // Without this the menu request of the first box would still be in the log and fail the check
    // for none.
    platform::testing::MessageLog::Entries().clear();
    EXPECT_EQ(1, main->SelectRange(POINT{SlotX(19), y}, POINT{SlotX(10), y}, 0)) << "either way round";
    EXPECT_EQ(10.0f, main->GetZoomMessage().first);
    EXPECT_TRUE(Received(WM_RBUTTONUP).empty()) << "only a box drawn asks for the menu";
    EXPECT_EQ(0, main->SelectRange(POINT{SlotX(7), y}, POINT{SlotX(7), y}, 12)) << "one bar zooms nothing";
    EXPECT_EQ(10.0f, main->GetZoomMessage().first) << "and keeps the box before";
}

TEST_F(KLineFigureZoomTest, AnIntervalZoomsToTheNextStepOfTheWidthTable) {
    MakePane();
    CDrawTechKLine* main = Main();
    struct Case {
        int kind;
        float width;
        int step;
        float reached;
    };
    // For an interval the figure divides the chart width (less 2) by the bars: a width is given
    // here as the bars that make it.
    const Case cases[] = {
        {ZoomMessage::kInterval, 900.0f / 21, 21, 45}, {ZoomMessage::kInterval, 45, 21, 45},
        {ZoomMessage::kInterval, 70, 23, 55},          {ZoomMessage::kInterval, 2.5f, 6, 3},
        {ZoomMessage::kZoomBack, 7.5f, 11, 8},         {ZoomMessage::kZoomBack, 8, 11, 8},
    };
    for (const Case& c : cases) {
        ZoomMessage zoom;
        zoom.kind = c.kind;
        // The bar count is worked back from the wanted width, so the figure's own division returns
        // that width whatever the plot measures: (W - 2) / ((W - 2) / 45) = 45.
        zoom.first = c.kind == ZoomMessage::kInterval ? (PlotWidth() - 2) / c.width : c.width;
        zoom.second = static_cast<float>(BarCount() - 1);
        int step = -1;
        // The answer is 0 even though the width changes, so the result has to be read from the
        // step and the bar width.
        EXPECT_EQ(0, main->ApplyZoomMessage(&zoom, &step)) << c.width;
        EXPECT_EQ(c.step, step) << c.width;
        EXPECT_FLOAT_EQ(c.reached, main->GetBarWidth()) << c.width;
        EXPECT_EQ(BarCount() - 1, main->cursorIndex);
    }
    ZoomMessage nothing;
    nothing.kind = ZoomMessage::kInterval;
    EXPECT_EQ(0, main->ApplyZoomMessage(&nothing, nullptr)) << "no bars";
    EXPECT_EQ(0, main->ApplyZoomMessage(nullptr, nullptr));
    // The last case of the loop left the width at 8, and both refused calls must leave it there.
    EXPECT_FLOAT_EQ(8, main->GetBarWidth()) << "unchanged";
}

TEST_F(KLineFigureZoomTest, AStretchWidensTheBarsByTheDragOverTheBarsShown) {
    MakePane();
    CDrawTechKLine* main = Main();
    const float before = main->GetBarWidth();
    const int shown = main->GetVisibleEnd() - main->GetFirstVisible();
    // A drag of twice as many pixels as there are bars shown gives each bar 2 more: with 100 bars,
    // 200 / 100 = 2.
    const ZoomInAndOutData spec =
        MakeZoomSpec(ZoomMessage::kStretch, static_cast<float>(shown * 2), static_cast<float>(BarCount()));
    // The start value must survive the call, which shows that a stretch does not write the step.
    int step = -1;
    EXPECT_EQ(1, main->ApplyZoomSpec(&spec, &step));
    EXPECT_FLOAT_EQ(before + 2, main->GetBarWidth());
    EXPECT_EQ(BarCount(), main->GetVisibleEnd()) << "anchored at the end";
    EXPECT_EQ(-1, step) << "a stretch reaches no step of the table";
    const ZoomInAndOutData tooWide =
        MakeZoomSpec(ZoomMessage::kStretch, 1e6f, static_cast<float>(BarCount()));
    EXPECT_EQ(0, main->ApplyZoomSpec(&tooWide, nullptr)) << "past the widest step";
}

TEST_F(KLineFigureZoomTest, TheZoomCommandReachesEveryFigureThroughThePane) {
    MakePane();
    CDrawTechKLine* main = Main();
    const int y = main->GetGraphics()->GetChartRect().CenterPoint().y;
    ASSERT_EQ(1, main->SelectRange(POINT{SlotX(0), y}, POINT{SlotX(20), y}, 0));
    // OnKeyDown takes numbers, so the message travels as a 32-bit token split into its low and
    // high 16 bits; 0x00012345 would go as 0x2345 and 0x0001.
    const DWORD token = platform::PointerToken(const_cast<ZoomMessage*>(&main->GetZoomMessage()));
    EXPECT_EQ(1, pane->OnKeyDown(0x401, token & 0xFFFF, token >> 16));
    // The token must stay registered until the command has been handled, since the pane gets at
    // the message through it.
    platform::ReleasePointerToken(token);
    EXPECT_FLOAT_EQ(StepWidthFor(21), main->GetBarWidth());
    // Groups whose first object is not a K-line figure are passed over by the cast.
    for (CDragObjManager* group : pane->m_arGroups)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetFirstObject())) {
            EXPECT_FLOAT_EQ(main->GetBarWidth(), figure->GetBarWidth()) << "the figures keep one width";
        }
    EXPECT_EQ(1u, pane->m_arZoomHistory.size()) << "the step back is kept";
}

TEST_F(KLineFigureZoomTest, TheVerticalZoomStepsByAHundredthAndGivesWayToTheAutomaticRange) {
    MakePane();
    CDrawTechKLine* main = Main();
    const double lo = main->GetVisibleMin();
    const double hi = main->GetVisibleMax();
    ASSERT_LT(lo, hi);
    // The step is taken once from the bars' own range; a step recomputed from each widened range
    // would miss the expected numbers.
    const double step = (hi - lo) / 100;
    const struct {
        const char* what;
        BOOL zoomIn;
        double low;
        double high;
    } steps[] = {
        {"in from the automatic range cuts the bars: automatic again", TRUE, 0, 0},
        {"out widens by a hundredth on each side", FALSE, lo - step, hi + step},
        {"out again", FALSE, lo - 2 * step, hi + 2 * step},
        {"in narrows one step back", TRUE, lo - step, hi + step},
        {"in to the bars' own range: automatic", TRUE, 0, 0},
    };
    for (const auto& s : steps) {
        main->StepValueZoom(s.zoomIn);
        EXPECT_NEAR(s.low, main->fixedMin, 1e-6 * hi) << s.what;
        EXPECT_NEAR(s.high, main->fixedMax, 1e-6 * hi) << s.what;
    }
}

TEST(KLineZoomStepsTest, AFlagChoosesTheSecondTablesSeventeenStepsElseTheFirstsTwentyFour) {
    // The flag -1 shows that the second table is not tied to the value 1.
    for (const auto& [flag, steps] : {std::pair{0, 24}, std::pair{1, 17}, std::pair{-1, 17}})
        EXPECT_EQ(steps, CDrawTechKLine::ZoomStepCount(flag)) << flag;
    // Ties the counts to the real table sizes, so a step added to a table without its count fails
    // here.
    EXPECT_EQ(std::size(CDrawTechKLine::kZoomTableA), static_cast<size_t>(CDrawTechKLine::ZoomStepCount(0)));
    EXPECT_EQ(std::size(CDrawTechKLine::kZoomTableB), static_cast<size_t>(CDrawTechKLine::ZoomStepCount(1)));
}

} // namespace
