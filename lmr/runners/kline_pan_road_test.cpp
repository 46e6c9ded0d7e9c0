// Panning the K-line page as a user does in the running program, offline over the demo market's
// store: the pan command through the main window's routing, the double click through the page's
// window.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/tables/command_ids.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/input_injection.h"
#include "platform/window/dialog_manager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;

constexpr DWORD kPanModeStyle = 0x8000;

class KLinePanRoadTest : public runners_testing::DemoKLineRoadTest {
protected:
    KLinePanRoadTest() : DemoKLineRoadTest(40) {}
    void TearDown() override {
        if (ShownPage() != nullptr)
            ShownPage()->RemoveCutStyle(kPanModeStyle, TRUE);
        DemoKLineRoadTest::TearDown();
    }
    static CCutTechAnalysis* Chart() { return runners_testing::ShownKLine(); }
    // The lowest low and highest high of the bars the figure shows.
    static std::pair<double, double> BarsInView(const CDrawTechKLine* figure) {
        double low = figure->bars[figure->GetFirstVisible()].low;
        double high = figure->bars[figure->GetFirstVisible()].high;
        for (int i = figure->GetFirstVisible(); i < figure->GetVisibleEnd(); ++i) {
            low = std::min<double>(low, figure->bars[i].low);
            high = std::max<double>(high, figure->bars[i].high);
        }
        return {low, high};
    }
};

// While the bars pan the value scale stays where it was, so bars panned into view may leave it;
// a double click fits the scales of the figure's group to the bars now in view, and leaves the
// figures of the other groups alone.
TEST_F(KLinePanRoadTest, ADoubleClickWhilePanningFitsTheGroupsScalesToTheBarsInView) {
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    Command(kPanCommand);
    ASSERT_NE(ShownPage()->TestCutStyle(kPanModeStyle), 0U) << "the pan command starts panning";

    CDrawTechKLine* main = Chart()->m_pMainFigure;
    ASSERT_NE(main->group, nullptr);
    // The window runs back to the oldest bars shown, as a drag would have moved it.
    const int first = 5;
    ASSERT_GE(main->GetFirstVisible(), first + 40);
    std::vector<CDrawTechKLine*> others;
    for (CUODrawObj* object : Chart()->m_arFigures)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object)) {
            figure->SetFirstVisible(ShownPage(), first, TRUE);
            if (figure->group != main->group && figure->GetIndicator() != nullptr)
                others.push_back(figure);
        }
    ASSERT_FALSE(others.empty()) << "a figure below the K-line, in its own group";
    const double keptMin = main->valueMin;
    const double keptMax = main->valueMax;
    const double otherMin = others.front()->valueMin;
    const auto [low, high] = BarsInView(main);
    ASSERT_TRUE(low < keptMin || high > keptMax) << "the panned bars leave the kept scale";

    POINT at = main->GetGraphics()->GetChartRect().CenterPoint();
    ShownPage()->LogicalToDevicePoint(&at);
    platform::testing::DoubleClick(ShownPage()->m_hWnd, at);
    PumpAsTheProgram();

    EXPECT_LE(main->valueMin, low) << "the scale takes in the lowest bar in view";
    EXPECT_GE(main->valueMax, high) << "and the highest";
    EXPECT_GT(main->valueMin, keptMin - (keptMax - keptMin)) << "a scale of the bars in view";
    EXPECT_EQ(others.front()->valueMin, otherMin) << "another group keeps its scale";
}

// While the bars pan, a drag that also goes up or down takes the values of the figure under the
// press with the pointer, pixel for pixel, and those of the figures below or above it stay; the
// end of the pan fits the scale to the bars again.
TEST_F(KLinePanRoadTest, ADragWhilePanningMovesTheValuesOfTheFigureUnderItWithThePointer) {
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    Command(kPanCommand);
    ASSERT_NE(ShownPage()->TestCutStyle(kPanModeStyle), 0U) << "the pan command starts panning";
    CDrawTechKLine* main = Chart()->m_pMainFigure;
    CDrawTechKLine* volume = Chart()->FindFigureByID(CCutTechAnalysis::kVolumeFigureId);
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(volume->group, main->group);

    struct Case {
        const char* what;
        CDrawTechKLine* dragged;
        CDrawTechKLine* kept;
        int down;
    };
    for (const Case& c : {Case{"the K-line dragged down", main, volume, 40},
                          Case{"the volume dragged up", volume, main, -24}}) {
        SCOPED_TRACE(c.what);
        const auto middleOf = [](const CDrawTechKLine* figure) {
            return static_cast<int>((figure->valueMin + figure->valueMax) / 2);
        };
        const int draggedValue = middleOf(c.dragged);
        const int keptValue = middleOf(c.kept);
        const int draggedY = c.dragged->ValueToY(draggedValue);
        const int keptY = c.kept->ValueToY(keptValue);

        POINT at = c.dragged->GetGraphics()->GetChartRect().CenterPoint();
        ShownPage()->LogicalToDevicePoint(&at);
        const HWND window = ShownPage()->m_hWnd;
        ::PostMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        // Only moves across count; the height the pointer reached goes with each.
        for (int step = 1; step <= 2; ++step)
            ::PostMessage(window, WM_MOUSEMOVE, MK_LBUTTON,
                          MAKELPARAM(at.x + 8 * step, at.y + c.down * step / 2));
        ::PostMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x + 16, at.y + c.down));
        PumpAsTheProgram();

        EXPECT_NEAR(c.dragged->ValueToY(draggedValue), draggedY + c.down, 1)
            << "the value went with the pointer";
        EXPECT_EQ(c.kept->ValueToY(keptValue), keptY) << "another group's values stay";
    }

    Command(kPanCommand);
    ASSERT_EQ(ShownPage()->TestCutStyle(kPanModeStyle), 0U) << "the command again ends the pan";
    const auto [low, high] = BarsInView(main);
    EXPECT_LE(main->valueMin, low) << "the scale takes in the bars in view again";
    EXPECT_GE(main->valueMax, high);
}

// While the bars pan, a drag across with the right button held stretches the bars by the distance
// dragged, and the other way squeezes them.
TEST_F(KLinePanRoadTest, ARightDragAcrossWhilePanningStretchesOrSqueezesTheBars) {
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    answers.Return(platform::ModalKind::Menu, 0);
    Command(kPanCommand);
    ASSERT_NE(ShownPage()->TestCutStyle(kPanModeStyle), 0U) << "the pan command starts panning";
    CDrawTechKLine* main = Chart()->m_pMainFigure;
    const HWND window = ShownPage()->m_hWnd;
    POINT at = main->GetGraphics()->GetChartRect().CenterPoint();
    ShownPage()->LogicalToDevicePoint(&at);
    ::ClientToScreen(window, &at);

    struct Case {
        const char* what;
        int from; // apart, so that the second press makes no double click
        int across;
        bool wider;
    };
    for (const Case& c :
         {Case{"dragged to the left", 20, -30, true}, Case{"dragged to the right", -40, 30, false}}) {
        SCOPED_TRACE(c.what);
        const float width = main->barWidth;
        const POINT start{at.x + c.from, at.y};
        platform::InjectMouse(WM_RBUTTONDOWN, start);
        for (int step = 1; step <= 3; ++step)
            platform::InjectMouse(WM_MOUSEMOVE, POINT{start.x + c.across * step / 3, start.y});
        // The release ends the tracking; the button is let go once the press has been handled.
        POINT end{start.x + c.across, start.y};
        ::ScreenToClient(window, &end);
        ::PostMessage(window, WM_RBUTTONUP, 0, MAKELPARAM(end.x, end.y));
        PumpAsTheProgram();
        platform::NoteMouseButtonsHeld(false, false, false);
        PumpAsTheProgram();
        if (c.wider)
            EXPECT_GT(main->barWidth, width) << "the bars are stretched";
        else
            EXPECT_LT(main->barWidth, width) << "the bars are squeezed";
    }
}

} // namespace
