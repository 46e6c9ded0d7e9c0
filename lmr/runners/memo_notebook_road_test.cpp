// 工具 > 备忘录... as a user meets it in the running program: the command opens the notebook of the
// K-line's instrument, its title and text panes take the clicks and the typing without becoming the
// main window's view, and what was typed is saved to the instrument's notebook on disk.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/tables/command_ids.h"
#include "lmr/tools/settings/memo_info_data_browse_dlg.h"

#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/controls/list_view.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_injection.h"
#include "platform/window/program_loop_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using frame_testing::RunProgramUntil;
using platform::testing::Click;
using platform::testing::TypeText;

using MemoNotebookRoadTest = runners_testing::DemoProgramRoadTest;

TEST_F(MemoNotebookRoadTest, TheMenuOpensTheNotebookWhosePanesTakeTheUsersTypingAndSaveIt) {
    CViewCutPage* page = runners_testing::ShownPage();
    ASSERT_NE(page, nullptr);
    const std::string code = CodeInfoToText(&page->GetCurrentStock(0)->code).GetString();
    Command(kMemoCommand);
    CMemoInfoDataBrowseDlg* notebook = GetMemoNotebook();
    ASSERT_NE(notebook, nullptr) << "工具 > 备忘录... opens the notebook";
    ASSERT_TRUE(notebook->IsWindowVisible());
    // Beside the main window, where the clicks reach it whatever the stacking.
    notebook->SetWindowPos(nullptr, 2000, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    auto* main = static_cast<CFrameWnd*>(app->m_pMainWnd);
    CView* viewBefore = main->GetActiveView();

    CWnd* title = notebook->GetDlgItem(CMemoInfoDataBrowseDlg::kTitleEditor);
    CWnd* content = notebook->GetDlgItem(CMemoInfoDataBrowseDlg::kContentEditor);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(content, nullptr);
    Click(title->m_hWnd, {10, 5});
    EXPECT_EQ(::GetFocus(), title->m_hWnd);
    TypeText("缩量");
    Click(content->m_hWnd, {20, 20});
    EXPECT_EQ(::GetFocus(), content->m_hWnd);
    TypeText("回踩");
    EXPECT_EQ(main->GetActiveView(), viewBefore) << "the panes are no views of the main window";
    notebook->SendMessage(WM_COMMAND, MAKEWPARAM(CMemoInfoDataBrowseDlg::kSaveButton, BN_CLICKED), 0);

    auto* list = static_cast<CListCtrl*>(notebook->GetDlgItem(CMemoInfoDataBrowseDlg::kMemoList));
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(std::string(list->GetItemText(0, 0)), "缩量");
    const std::filesystem::path folder =
        std::filesystem::path(platform::NativePath((GetAppPath() + "Memo\\").GetString())) / code;
    int contents = 0;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            contents += entry.path().extension() == ".cnt" ? 1 : 0;
    EXPECT_EQ(contents, 1) << folder;
    notebook->CloseNotebook();
    EXPECT_TRUE(std::filesystem::exists(folder / (code + ".idx"))) << "closing writes the index";
}

// A code typed into the notebook's 查找代码 box goes to the keyboard wizard, whose choice switches the
// notebook to that instrument and leaves the focus in the box.
TEST_F(MemoNotebookRoadTest, ACodeTypedIntoTheFinderSwitchesTheNotebookThroughTheKeyboardWizard) {
    CViewCutPage* page = runners_testing::ShownPage();
    ASSERT_NE(page, nullptr);
    const std::string code = CodeInfoToText(&page->GetCurrentStock(0)->code).GetString();
    StockUserInfo* other = runners_testing::AShareOf(0x1101, {code == "600036" ? "600016" : "600036"});
    ASSERT_NE(other, nullptr);
    Command(kMemoCommand);
    CMemoInfoDataBrowseDlg* notebook = GetMemoNotebook();
    ASSERT_NE(notebook, nullptr);
    notebook->SetWindowPos(nullptr, 2000, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(CodeInfoToText(&notebook->CurrentCode()).GetString(), code);

    CWnd* finder = notebook->GetDlgItem(CMemoInfoDataBrowseDlg::kFinder);
    ASSERT_NE(finder, nullptr);
    CWnd* finderEdit = finder->GetWindow(GW_CHILD);
    ASSERT_NE(finderEdit, nullptr) << "the finder is an editable drop-down";
    Click(finderEdit->m_hWnd, {5, 5});
    ASSERT_EQ(::GetFocus(), finderEdit->m_hWnd);
    // The first key goes through the program's loop, where the notebook sees it before the box does;
    // the rest is typed into the wizard.
    const std::string otherCode(other->code.code, 6);
    platform::InjectText(otherCode.substr(0, 1));
    platform::testing::PumpAsTheProgram();
    ASSERT_TRUE(RunProgramUntil([&] {
        return ::GetFocus() != nullptr && ::GetFocus() != finderEdit->m_hWnd;
    })) << "the key opens the wizard instead of going into the box";
    TypeText(otherCode.substr(1));
    ASSERT_TRUE(RunProgramUntil([&] { return frame_testing::WizardOffers(otherCode); }));
    platform::testing::PressKey(VK_RETURN);
    ASSERT_TRUE(RunProgramUntil([&] {
        return GetMemoNotebook() == notebook && CodeInfoToText(&notebook->CurrentCode()) == otherCode.c_str();
    })) << "the wizard's choice names the notebook's instrument";
    CString caption;
    notebook->GetWindowText(caption);
    EXPECT_NE(std::string(caption).find(otherCode), std::string::npos) << caption.GetString();
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == finder->m_hWnd || ::GetParent(focus) == finder->m_hWnd)
        << "the focus is back in the box";
    notebook->CloseNotebook();
}

} // namespace
