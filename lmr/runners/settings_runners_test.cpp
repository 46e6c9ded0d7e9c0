// "更多..." of the multi-chart layouts: the grid is chosen on the settings sheet, then the page of
// its group is built with it.
#include "lmr/runners/settings_runners.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame_test_support.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_wnd.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class MoreLayoutsTest
    : public frame_testing::PageFrameTest<main_frame_testing::StayingMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = AddPage<frame_testing::CommandLogPage>();
        main->MDIActivate(frame);
        GetPublicData()->InitDefaults();
        for (int key : {26187, 26196})
            if (ZovSettingProperty* option = GetPublicData()->FindSettingProperty(key))
                kept.push_back({option, option->m_value});
        RegisterSettingsRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        for (const auto& [option, value] : kept)
            option->m_value = value;
        PageFrameTest::TearDown();
    }

    frame_testing::CommandLogPage* page = nullptr;
    std::vector<std::pair<ZovSettingProperty*, CString>> kept;
    CommandRunnerSet runners;
};

TEST_F(MoreLayoutsTest, TheGridTheSheetLeftBuildsItsGroupsPage) {
    ASSERT_EQ(kept.size(), 2u);
    const struct {
        UINT id;
        int option;
        const char* grid;
        UINT rebuilt;
    } cases[] = {{kMoreStocksLayoutCommand, 26187, "3*4", kMultiStockCommand},
                 {kMorePeriodsLayoutCommand, 26196, "1*3", kMultiPeriodCommand}};
    for (const auto& c : cases) {
        page->commands.clear();
        ZovSettingProperty* option = GetPublicData()->FindSettingProperty(c.option);
        platform::testing::ModalAnswers answers;
        // The user sets the grid on the sheet's parameters.
        answers.Act(
            platform::ModalKind::PropertySheet, [&](HWND) { option->m_value = c.grid; }, IDOK);
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_TRUE(answers.Unanswered().empty()) << c.id;
        EXPECT_EQ(option->m_value, CString(c.grid)) << c.id;
        EXPECT_EQ(page->commands, std::vector<UINT>{c.rebuilt}) << c.id;
    }
}

} // namespace
