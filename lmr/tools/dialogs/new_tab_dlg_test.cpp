#include "lmr/tools/dialogs/new_tab_dlg.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NewTabDlgTest : public ::testing::Test {
protected:
    void TearDown() override { platform::testing::DestroyTestWindows(); }
};

TEST_F(NewTabDlgTest, TheGivenTextIsSelectedSoTypingReplacesIt) {
    CNewTabDlg dialog(nullptr);
    dialog.m_text = "旧名称";
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Dialog,
        [](HWND window) {
            char caption[16] = {};
            ::GetDlgItemText(window, IDOK, caption, sizeof caption);
            EXPECT_STREQ("确定", caption);
            const HWND edit = ::GetDlgItem(window, CNewTabDlg::kNameEdit);
            EXPECT_EQ(edit, ::GetFocus());
            DWORD start = 0;
            DWORD end = 0;
            ::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(0u, start);
            EXPECT_EQ(6u, end) << "the whole text";
            platform::testing::TypeText("新");
            platform::testing::RunUntilIdle();
            char typed[16] = {};
            ::GetWindowText(edit, typed, sizeof typed);
            EXPECT_STREQ("新", typed);
            platform::testing::Click(::GetDlgItem(window, IDOK), {3, 3});
            platform::testing::RunUntilIdle();
        },
        IDCANCEL, CNewTabDlg::kTemplateId);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ("新", std::string(dialog.m_text.GetString()));
    EXPECT_TRUE(answers.Unanswered().empty());
}

} // namespace
