/*
 * Tests the name check and both saved page dialogs against real files in a test program folder.
 * The fixture gives each dialog test an empty page folder, helpers that create pages and select
 * rows, and scripted answers for the modal windows. The tests act while a dialog is open, then
 * compare its result, the message boxes shown and the files left on disk.
 */
#include "lmr/ui/dlg_saved_pages.h"

#include "lmr/ui/saved_page_folder.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "lmr/ui/ui_dialog_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/controls/commctrl.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

using platform::ModalKind;

// Takes a Windows-style path, as SavedPagePath returns it, and converts it for the file system the
// test runs on.
bool Exists(const CString& windowsPath) {
    return std::filesystem::exists(platform::NativePath(windowsPath.GetString()));
}

// "." and ".." are refused as whole names, while a dot inside or at the end of a name passes. The
// \x81 cases follow double-byte text such as GBK: a backslash or bar byte after a lead byte is
// half of a character and passes, but a slash lies below the trail byte range and still counts as
// a slash.
TEST(SavedPageNameTest, OnlyNamesThatStayInsideTheFolderPass) {
    const struct {
        const char* name;
        bool refused;
    } cases[] = {
        {"a/b", true},       {"x?y", true},       {"a\\b", true},   {"c:d", true},   {"<>", true},
        {"ab\x01", true},    {".", true},         {"..", true},     {"a.", false},   {"x.y", false},
        {"正常页面", false}, {"\x81\x5C", false}, {"\x81|", false}, {"\x81/", true}, {" 空格 ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.refused, HasInvalidPageNameChar(c.name)) << c.name;
}

class SavedPageDialogTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        // Has to follow UseTestProgramFolder, because the page folder is derived from the program
        // folder.
        folder = platform::NativePath(SavedPageFolder().GetString());
        // Clearing before as well as after a test keeps pages left by an interrupted run out of
        // the row counts.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        WindowTest::TearDown();
    }
    // Writes the page as a .pgn file and its comment into an .ini of the same name. A null comment
    // writes no .ini at all, which gives a page without a comment.
    void SavePage(const char* name, const char* comment) {
        std::ofstream(platform::NativePath(SavedPagePath(name, ".pgn").GetString())) << "page";
        if (comment != nullptr)
            ::WritePrivateProfileString("Property", "Comment", comment, SavedPagePath(name, ".ini"));
    }
    INT_PTR Run(CDlgSavedPageList& dialog, UINT templateId, std::function<void()> act) {
        return ui_testing::RunWithAct(answers, dialog, templateId, act);
    }
    static void Press(CWnd& dialog, UINT id) { dialog.SendMessage(WM_COMMAND, id, 0); }
    // Changing the state makes the list send its item-changed notification, so the save dialog
    // reacts as it does to a user's selection.
    static void SelectRow(CListCtrl& list, int row) {
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    std::string folder;
    platform::testing::ModalAnswers answers;
};

TEST_F(SavedPageDialogTest, OpenListsNamesUpToTheLastDotWithTheirComments) {
    SavePage("x.y", "c");
    SavePage("bare", nullptr);
    CDlgOpenMulti dialog;
    // Keyed by name, so the test does not depend on the order in which the folder is listed.
    std::map<std::string, std::string> rows;
    const INT_PTR result = Run(dialog, CDlgOpenMulti::kTemplateId, [&] {
        for (int row = 0; row < dialog.List().GetItemCount(); ++row)
            rows[dialog.List().GetItemText(row, 0).GetString()] =
                dialog.List().GetItemText(row, 1).GetString();
        Press(dialog, IDOK);
        // The first OK comes with no row selected: it must raise the message box and leave the
        // window alive for the second attempt.
        EXPECT_TRUE(::IsWindow(dialog.m_hWnd)) << "without a row the dialog stays open";
        SelectRow(dialog.List(), 0);
        Press(dialog, IDOK);
    });
    // "x.y" is stored as "x.y.pgn"; cutting at the first dot would list it as "x".
    EXPECT_EQ((std::map<std::string, std::string>{{"x.y", "c"}, {"bare", ""}}), rows);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<std::string>{"请选择一个页面"}), answers.MessageBoxTexts());
    EXPECT_TRUE(dialog.ChosenName() == "x.y" || dialog.ChosenName() == "bare");
}

TEST_F(SavedPageDialogTest, SaveRefusesBadNamesAndAsksBeforeOverwritingAPage) {
    SavePage("x.y", "c");
    SavePage("only-ini", "d");
    // Leaves an .ini without its page, so saving under "only-ini" must go through without the
    // overwrite question.
    std::filesystem::remove(platform::NativePath(SavedPagePath("only-ini", ".pgn").GetString()));
    const struct {
        const char* name;
        std::vector<std::string> boxes;
        // IDCANCEL stands for a refused name: OK leaves the dialog open, and the scripted answer
        // then closes it.
        INT_PTR result;
    } cases[] = {
        {"",
         {"页面名称不允许为空，或页面名称不允许有 /\\:*?\"<>| 等 特殊字符，请重新输入页面名称"},
         IDCANCEL},
        {"a/b",
         {"页面名称不允许为空，或页面名称不允许有 /\\:*?\"<>| 等 特殊字符，请重新输入页面名称"},
         IDCANCEL},
        {"x.y", {"存在同名页面名称，是否覆盖保存？"}, IDCANCEL}, // answered No
        {"only-ini", {}, IDOK},
        {"新页面", {}, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case keeps MessageBoxTexts() to the boxes of that case alone.
        platform::testing::ModalAnswers local;
        // Only the overwrite question depends on this answer. No turns "x.y" into a refusal even
        // though its name is valid.
        local.Return(ModalKind::MessageBox, IDNO);
        CDlgSaveMulti dialog;
        local.Act(
            ModalKind::Dialog,
            [&](HWND) {
                dialog.SetDlgItemText(CDlgSaveMulti::kNameEdit, c.name);
                dialog.SetDlgItemText(CDlgSaveMulti::kCommentEdit, "注");
                Press(dialog, IDOK);
            },
            IDCANCEL, CDlgSaveMulti::kTemplateId);
        EXPECT_EQ(c.result, dialog.DoModal());
        EXPECT_EQ(c.boxes, local.MessageBoxTexts());
        if (c.result == IDOK) {
            EXPECT_STREQ(c.name, dialog.PageName());
            EXPECT_STREQ("注", dialog.Comment());
        }
    }
}

TEST_F(SavedPageDialogTest, ARowOrHeaderClickTakesItsNameAndDeleteRemovesBothFiles) {
    SavePage("x.y", "c");
    CDlgSaveMulti dialog;
    CString name, comment;
    answers.Return(ModalKind::MessageBox, IDYES);
    Run(dialog, CDlgSaveMulti::kTemplateId, [&] {
        // Differs from the page's own comment "c", so the later check shows that neither the row
        // nor the header click replaces a typed comment.
        dialog.SetDlgItemText(CDlgSaveMulti::kCommentEdit, "我的注");
        SelectRow(dialog.List(), 0);
        // Selecting the row has just put "x.y" into the edit. Typing over it makes the header
        // click the only way the name can come back.
        dialog.SetDlgItemText(CDlgSaveMulti::kNameEdit, "typed over");
        CRect column;
        // Clicks the comment column's header: whichever column is clicked, the name is taken from
        // column 0 of the selected row.
        dialog.List().GetHeaderCtrl()->GetItemRect(1, &column);
        platform::testing::Click(dialog.List().GetHeaderCtrl()->GetSafeHwnd(), column.CenterPoint());
        // Both edits are read before the Delete key, so the checks below see the effect of the
        // header click and not of the removal.
        dialog.GetDlgItemText(CDlgSaveMulti::kNameEdit, name);
        dialog.GetDlgItemText(CDlgSaveMulti::kCommentEdit, comment);
        dialog.List().SetFocus();
        // The key is sent, so the question, its Yes and the removal of the row are all done before
        // the count is checked.
        dialog.List().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(0, dialog.List().GetItemCount());
    });
    EXPECT_STREQ("x.y", name);
    EXPECT_STREQ("我的注", comment);
    EXPECT_EQ((std::vector<std::string>{"您真的确定删除选中项？"}), answers.MessageBoxTexts());
    EXPECT_FALSE(Exists(SavedPagePath("x.y", ".pgn")));
    EXPECT_FALSE(Exists(SavedPagePath("x.y", ".ini")));
}

} // namespace
