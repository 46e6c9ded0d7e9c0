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

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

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

} // namespace
