/*
 * Runs both dialogs against the test platform. The update prompt is opened modally and read by a
 * prepared answer while its window exists; the cloud window is created modeless, led through its
 * states and then cancelled.
 */
#include "lmr/tools/dialogs/update_prompt.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::testing::DialogItemText;

class UpdatePromptTest : public ::testing::Test {
protected:
    void TearDown() override { platform::testing::DestroyTestWindows(); }
};

TEST_F(UpdatePromptTest, TheChangeNotesAreNumberedInFileOrder) {
    // Key b stands before key a, so a result sorted by key would fail; the [version] entry must
    // not appear among the notes.
    platform::testing::WriteTestFile(
        "Setting\\clientversion.ini",
        "[version]\r\nlmr.exe=1.0\r\n[修改信息]\r\nb=修正报价\r\na=新增截图\r\n");
    CUpdatePrompt prompt(nullptr);
    platform::testing::ModalAnswers answers;
    std::string notes;
    // The answer has to be registered before DoModal, which returns only once the dialog is
    // closed; the lambda copies the text while the edit control still exists.
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND window) { notes = DialogItemText(window, CUpdatePrompt::kNotes); }, IDOK,
        CUpdatePrompt::kTemplateId);
    EXPECT_EQ(IDOK, prompt.DoModal());
    EXPECT_EQ("1、修正报价\r\n2、新增截图\r\n", notes);
    EXPECT_EQ("",
              std::string(CUpdatePrompt::NumberedNotes(platform::testing::InProgramFolder("none.ini").c_str())
                              .GetString()));
}

TEST_F(UpdatePromptTest, TheCloudWindowShowsItsTwoStatesAndEscOnlyHidesIt) {
    CUserIcloudTips tips(nullptr);
    ASSERT_TRUE(tips.Create(CUserIcloudTips::kTemplateId, nullptr));
    tips.ShowWindow(SW_SHOW);
    struct Case {
        int state;
        const char* caption;
        const char* text;
    };
    // State 7 is unknown and comes last, so it must still show what state 2 set.
    for (const Case& c :
         {Case{1, "同步中", "正在同步云端数据，请耐心等待..."}, Case{2, "同步失败", "同步云端数据失败..."},
          Case{7, "同步失败", "同步云端数据失败..."}}) {
        tips.SetState(c.state);
        CString caption;
        tips.GetWindowText(caption);
        EXPECT_EQ(std::string(c.caption), caption.GetString()) << c.state;
        EXPECT_EQ(std::string(c.text), DialogItemText(tips.m_hWnd, CUserIcloudTips::kText));
    }
    // Esc reaches a dialog as the IDCANCEL command, so sending it directly takes the same path:
    // the window stays but is no longer visible.
    tips.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindow(tips.m_hWnd));
    EXPECT_FALSE(tips.IsWindowVisible());
    tips.DestroyWindow();
}

} // namespace
