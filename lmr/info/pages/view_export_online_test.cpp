/*
 * Drives the experts' tab through its window messages and its export, with a small history file
 * written before each test. The expected text is read back from the tab's text view, so reading
 * the file, filtering by day and laying out the entries are checked together. Message boxes are
 * met with prepared answers, which also record what was asked.
 */
#include "lmr/info/pages/view_export_online.h"

#include "lmr/info/pages/pages_test_support.h"
#include "lmr/info/web/info_text_ctrl.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/win_app.h"

#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ExpertsTabTest : public pages_testing::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // A file for one day with one question. Nothing follows the equals sign, and the tab shows
        // that as an entry not yet answered.
        platform::testing::WriteTestFile("Setting\\ExportOnline.dat",
                                         "[Setting]\nDate=20261218\n[Data]\n张三 问: 大盘如何=\n");
    }
    static CString Shown(CViewExportOnline* tab) {
        CString text;
        tab->GetTextView()->GetWindowText(text);
        return text;
    }
};

TEST_F(ExpertsTabTest, TheTabShowsTheDaysEntriesAndFollowsTheFramesDay) {
    auto* tab = MakePage<CViewExportOnline>();
    ASSERT_NE(tab->GetTextView(), nullptr);
    const CString entries = "张三 问: 大盘如何\r\n答:未回答\r\n\r\n";
    EXPECT_EQ(Shown(tab), entries);
    const UINT operate = messages::InfoModuleOperateMessage();
    struct Case {
        LPARAM day;
        CString shown;
    };
    // A day other than the file's 20261218 empties the text, the same day brings the entry back,
    // and -1 takes whatever day the file holds.
    for (const Case& c : {Case{20261217, CString()}, Case{20261218, entries}, Case{-1, entries}}) {
        EXPECT_EQ(tab->SendMessage(operate, CViewExportOnline::kReloadOperation, c.day), 0);
        EXPECT_EQ(Shown(tab), c.shown) << c.day;
    }
    tab->DestroyWindow();
}

TEST_F(ExpertsTabTest, AnAppendedTextFollowsALineBreak) {
    auto* tab = MakePage<CViewExportOnline>();
    const UINT operate = messages::InfoModuleOperateMessage();
    // The file does not hold this day, so the text is empty and the appended part can be compared
    // alone, with its leading line break.
    tab->SendMessage(operate, CViewExportOnline::kReloadOperation, 20000101);
    EXPECT_EQ(
        tab->SendMessage(operate, CViewExportOnline::kAppendOperation, reinterpret_cast<LPARAM>("专家在线")),
        0);
    EXPECT_EQ(Shown(tab), CString("\r\n专家在线"));
    EXPECT_EQ(tab->SendMessage(operate, CViewExportOnline::kAppendOperation, 0), -1);
    EXPECT_EQ(tab->SendMessage(operate, 9, 0), 0);
    tab->DestroyWindow();
}

TEST_F(ExpertsTabTest, AnExportCopiesTheHistoryOrSaysItFailed) {
    auto* tab = MakePage<CViewExportOnline>();
    // The target already exists with other content, so the export has to replace it.
    const std::string target = platform::testing::WriteTestFile("导出.txt", "旧内容");
    EXPECT_EQ(tab->Export(GetAppPath() + "导出.txt", 0), 0);
    EXPECT_EQ(
        platform::testing::ReadTestFile(target),
        platform::testing::ReadTestFile(platform::testing::InProgramFolder("Setting/ExportOnline.dat")));
    platform::testing::ModalAnswers answers;
    // Prepared before the export, whose target folder does not exist, so that the failure message
    // does not wait for a user.
    answers.Return(platform::ModalKind::MessageBox, 1);
    EXPECT_EQ(tab->Export(GetAppPath() + "没有的目录\\x.txt", 0), -1);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "导出文件失败!");
    tab->DestroyWindow();
}

TEST_F(ExpertsTabTest, ARightReleaseInHelpModeAsksTheMainWindowForHelpOrEndsItWithoutOne) {
    auto* tab = MakePage<CViewExportOnline>();
    // Repeats the bit the page defines in its own source file; the two must stay equal.
    constexpr DWORD kHelpMode = 0x10000000;
    GetPublicData()->SetOptionBits(kHelpMode, 0);
    platform::testing::ModalAnswers answers;
    tab->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_NE(std::find(frame->commands.begin(), frame->commands.end(), kContextHelpCommand),
              frame->commands.end())
        << "the main window hands the help command to the page frame";
    // As while the program's main window is gone: nobody is left to give the help.
    GetPublicData()->SetOptionBits(kHelpMode, 0);
    CWinApp* app = AfxGetApp();
    CWnd* mainWindow = app->m_pMainWnd;
    app->m_pMainWnd = nullptr;
    tab->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
    // Put back straight after the message, before anything else needs the main window.
    app->m_pMainWnd = mainWindow;
    EXPECT_EQ(GetPublicData()->TestOptionBits(kHelpMode, 0), 0);
    EXPECT_TRUE(answers.Requests().empty()) << "the tab shows no menu";
    GetPublicData()->ClearOptionBits(kHelpMode, 0);
    tab->DestroyWindow();
}
} // namespace
