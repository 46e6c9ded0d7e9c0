// "更多..." of the multi-chart layouts: the grid is chosen on the settings sheet, then the page of
// its group is built with it.
#include "lmr/runners/settings_runners.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/settings/memo_info_data_browse_dlg.h"
#include "lmr/views/command_runners.h"

#include "platform/controls/list_view.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The options live in the public data that outlasts a test, so the fixture records what it finds
// or adds there and undoes both in TearDown. Its page logs the commands it gets, which shows what
// a runner sent on after the sheet closed.
class MoreLayoutsTest
    : public frame_testing::PageFrameTest<main_frame_testing::StayingMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = AddPage<frame_testing::CommandLogPage>();
        main->MDIActivate(frame);
        // The two grid options as the settings hold them, made for the test where they are missing.
        for (int key : {26187, 26196}) {
            // An option already in the map is only borrowed: its pointer and present value are
            // kept, and no second one is made for the key.
            if (ZovSettingProperty* held = GetPublicData()->FindSettingProperty(key)) {
                kept.push_back({held, held->m_value});
                continue;
            }
            // The map gets a raw pointer while `made` keeps the ownership. Each option has its own
            // allocation, so its address holds when the vector grows for the second key.
            auto& added = made.emplace_back(std::make_unique<ZovSettingProperty>());
            added->m_id = static_cast<WORD>(key);
            added->m_name = "多图组合";
            GetPublicData()->m_optionMap.SetAt(static_cast<DWORD>(key), added.get());
        }
        RegisterSettingsRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        for (const auto& [option, value] : kept)
            option->m_value = value;
        // The map has to forget these options before `made` frees them with the fixture; m_id is
        // the key they were entered under.
        for (const auto& added : made)
            GetPublicData()->m_optionMap.RemoveKey(added->m_id);
        PageFrameTest::TearDown();
    }

    frame_testing::CommandLogPage* page = nullptr;
    std::vector<std::pair<ZovSettingProperty*, CString>> kept;
    std::vector<std::unique_ptr<ZovSettingProperty>> made;
    CommandRunnerSet runners;
};

TEST_F(MoreLayoutsTest, TheGridTheSheetLeftBuildsItsGroupsPage) {
    // In the first case the sheet leaves "3*4" in option 26187, and the page must then receive
    // kMultiStockCommand.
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
        ASSERT_NE(option, nullptr) << c.option;
        platform::testing::ModalAnswers answers;
        // The user sets the grid on the sheet's parameters.
        answers.Act(
            platform::ModalKind::PropertySheet, [&](HWND) { option->m_value = c.grid; }, IDOK);
        // SendMessage returns only after the runner has finished, sheet and layout included, so
        // the results can be checked at once.
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_TRUE(answers.Unanswered().empty()) << c.id;
        EXPECT_EQ(option->m_value, CString(c.grid)) << c.id;
        // Comparing the whole log also catches a layout command sent twice or one of the other
        // group.
        EXPECT_EQ(page->commands, std::vector<UINT>{c.rebuilt}) << c.id;
    }
}

// The sheet commands need nothing of the layouts' options; the fixture's frame and page serve them.
using SettingsSheetTest = MoreLayoutsTest;

TEST_F(SettingsSheetTest, TheCommonIndicatorSettingsOfAKLinePageOpenTheSystemSettings) {
    StockLinkParam kline{};
    kline.type = 105;
    page->SetPageRecord(&kline);
    SetLastActiveChildFrame(frame);
    platform::testing::ModalAnswers answers;
    // Cancelling is enough here, as the test asks only which sheet opens.
    answers.Return(platform::ModalKind::PropertySheet, IDCANCEL);
    // The analysis bar's "设置" tab reaches the page as the frame's active view.
    page->SendMessage(WM_COMMAND, kCommonIndicatorsCommand, 0);
    // Reset before the first ASSERT, since a failing one leaves the test at once and would keep
    // the global pointer on a frame that TearDown destroys.
    SetLastActiveChildFrame(nullptr);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].kind, platform::ModalKind::PropertySheet);
    EXPECT_EQ(answers.Requests()[0].caption, "系统设置");
}

TEST_F(SettingsSheetTest, AMemoCommandWithATextAddsItAsANewMemo) {
    const CString selected = "选中的文字";
    CommandContext context;
    context.id = kMemoCommand;
    context.frame = frame;
    context.page = page;
    // The context holds only a pointer, so the text has to live until the runner returns.
    context.text = &selected;
    EXPECT_EQ(CommandResult::Taken, RunCommandRunner(context));
    CMemoInfoDataBrowseDlg* notebook = GetMemoNotebook();
    ASSERT_NE(nullptr, notebook);
    auto* list = static_cast<CListCtrl*>(notebook->GetDlgItem(CMemoInfoDataBrowseDlg::kMemoList));
    ASSERT_NE(nullptr, list);
    // The new memo must be the only row, so the test counts on a notebook that starts empty.
    ASSERT_EQ(1, list->GetItemCount());
    EXPECT_EQ(std::string("选中的文字"), std::string(list->GetItemText(0, 0).GetString()));
    // The notebook stays open after the command returns, so the test closes it itself.
    notebook->DestroyWindow();
}

} // namespace
