// "阶段统计" on the day's trend as a user asks for it in the running program, offline over the demo
// market's store: the minutes boxed with the right button on the price chart bound the day's ticks
// the statistics window counts; without a box it counts the whole day.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/dialogs/area_statistics_dlg.h"

#include "platform/testing/modal_answer.h"

#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;
using runners_testing::ShownTrend;

// 起始时间, 终止时间 and 分钟数目 as the window shows them.
struct ShownRange {
    std::string start;
    std::string end;
    std::string minutes;
};

class TrendStatisticsRoadTest : public runners_testing::DemoTrendRoadTest {
protected:
    TrendStatisticsRoadTest() : DemoTrendRoadTest(100) {}
    // A minute on the price chart, half-way down it.
    static POINT MinuteAt(int slot) {
        CDrawTStockTrend* figure = ShownTrend()->trendFigure;
        const CRect chart = figure->GetChartRect();
        return POINT{static_cast<int>(figure->GetSlotX(slot)), chart.CenterPoint().y};
    }
    // The statistics window the next command opens: what it shows once the day's ticks came.
    static void AnswerStatistics(ModalAnswers* answers, ShownRange* shown) {
        answers->Act(
            ModalKind::Dialog,
            [shown](HWND dialog) {
                auto* window = dynamic_cast<CAreaStatisticsDlg*>(CWnd::FromHandlePermanent(dialog));
                ASSERT_NE(window, nullptr);
                ASSERT_TRUE(RunProgramUntil([window] { return !window->TickTexts()[0].IsEmpty(); }))
                    << "the day's ticks from the store";
                const auto texts = window->TickTexts();
                *shown = ShownRange{texts[0].GetString(), texts[1].GetString(), texts[2].GetString()};
            },
            IDOK, CAreaStatisticsDlg::kTickTemplateId);
    }
    // The clock part of a "MM/DD HH:MM" text.
    static std::string Clock(const std::string& text) { return text.substr(text.find(' ') + 1); }
};

} // namespace

TEST_F(TrendStatisticsRoadTest, WithoutABoxTheStatisticsCountTheWholeDay) {
    ShownRange shown;
    ModalAnswers answers;
    AnswerStatistics(&answers, &shown);
    Command(kStageStatisticsCommand);
    ASSERT_EQ(0u, answers.Pending()) << "the statistics window opened";
    EXPECT_EQ("09:30", Clock(shown.start));
    EXPECT_EQ("15:00", Clock(shown.end));
    EXPECT_EQ("241个", shown.minutes) << "the day's trading minutes and its close";
}

TEST_F(TrendStatisticsRoadTest, TheMinutesBoxedOnTheTrendBoundTheStatistics) {
    const POINT from = MinuteAt(20);
    const POINT to = MinuteAt(50);
    const HWND page = ShownPage()->m_hWnd;
    ShownRange shown;
    ModalAnswers answers;
    answers.Return(ModalKind::Menu, static_cast<INT_PTR>(kStageStatisticsCommand));
    AnswerStatistics(&answers, &shown);
    // The right button goes down over one minute and the box follows the pointer to the other; the
    // release, while the box is still tracked, ends it.
    platform::testing::MoveMouse(page, from);
    POINT screen = to;
    ::ClientToScreen(page, &screen);
    platform::InjectMouse(WM_RBUTTONDOWN, [&] {
        POINT at = from;
        ::ClientToScreen(page, &at);
        return at;
    }());
    platform::InjectMouse(WM_MOUSEMOVE, screen);
    ::PostMessage(page, WM_RBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    PumpAsTheProgram();
    platform::NoteMouseButtonsHeld(false, false, false);
    ASSERT_EQ(0u, answers.Pending()) << "the box's menu, then the statistics";
    // From the first boxed minute to the one after the last, both ends counted.
    EXPECT_EQ("09:50", Clock(shown.start));
    EXPECT_EQ("10:21", Clock(shown.end));
    EXPECT_EQ("32个", shown.minutes);
}
