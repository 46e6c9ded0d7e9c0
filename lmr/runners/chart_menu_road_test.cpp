// The chart menu of the start page's K-line as a user meets it in the running program, offline over
// the demo market's store: its common indicators lead with their settings, which bring up the
// system settings through the program's runners.
#include "lmr/runners/settings_runners.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;
using runners_testing::RightClickShownPage;
using runners_testing::ShownKLine;
using runners_testing::ShownPage;

class ChartMenuRoadTest : public runners_testing::StartPageRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOn("技术分析", RegisterSettingsRunners));
        ASSERT_TRUE(frame_testing::RunProgramUntil([] {
            CCutTechAnalysis* pane = ShownKLine();
            return pane != nullptr && pane->m_pMainData != nullptr && pane->m_pMainData->GetCount() > 0;
        })) << "the start page's K-line has its bars";
    }
};

TEST_F(ChartMenuRoadTest, TheCommonIndicatorsLeadWithTheirSettingsWhichOpenTheSystemSettings) {
    UINT listed = 0;
    std::string items;
    ModalAnswers answers;
    // The first menu is only read and left as a user leaving it does (0: no command), so nothing it
    // starts can take the answer meant for the second.
    answers.Act(
        platform::ModalKind::Menu,
        [&](HWND popup) {
            const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
            listed = frame_testing::FindMenuItemIn(menu, "常用指标", "设置常用指标", &items);
        },
        0);
    ASSERT_NO_FATAL_FAILURE(RightClickShownPage());
    ASSERT_EQ(listed, static_cast<UINT>(kCommonIndicatorsCommand)) << items;
    answers.Return(platform::ModalKind::Menu, static_cast<INT_PTR>(listed));
    ASSERT_NO_FATAL_FAILURE(RightClickShownPage());
    std::vector<std::string> captions;
    for (const platform::ModalRequest& request : answers.Requests())
        if (request.kind != platform::ModalKind::Menu)
            captions.push_back(request.caption);
    EXPECT_EQ(captions, std::vector<std::string>{"系统设置"});
}

// The K-line of the start page shows the moving averages of "MA": its set leads the list of the
// sets and is the one marked.
TEST_F(ChartMenuRoadTest, TheMovingAverageSetsMarkTheOneTheChartShows) {
    std::vector<std::string> sets;
    std::vector<std::string> marked;
    ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Menu,
        [&](HWND popup) {
            const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                HMENU sub = ::GetSubMenu(menu, i);
                if (sub == nullptr || platform::MenuItemName(menu, static_cast<UINT>(i)) != "均线组切换")
                    continue;
                for (int j = 0; j < ::GetMenuItemCount(sub); ++j) {
                    const std::string name = platform::MenuItemName(sub, static_cast<UINT>(j));
                    sets.push_back(name);
                    if (::GetMenuState(sub, static_cast<UINT>(j), MF_BYPOSITION) & MF_CHECKED)
                        marked.push_back(name);
                }
            }
        },
        0);
    ASSERT_NO_FATAL_FAILURE(RightClickShownPage());
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.front(), "均线组");
    EXPECT_EQ(marked, std::vector<std::string>{"均线组"});
}

// The K-line names the way back from its chart itself; the item keeps its command.
TEST_F(ChartMenuRoadTest, TheWayBackReadsAsTheKLineNamesIt) {
    std::string back;
    ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Menu,
        [&](HWND popup) {
            const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
                if (::GetMenuItemID(menu, i) == kEscapeCommand)
                    back = platform::MenuItemName(menu, static_cast<UINT>(i));
        },
        0);
    ASSERT_NO_FATAL_FAILURE(RightClickShownPage());
    EXPECT_EQ(back, "返回(&B)");
}

} // namespace
