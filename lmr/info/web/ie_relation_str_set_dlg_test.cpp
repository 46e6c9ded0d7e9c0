/*
 * Runs the real modal dialog against a test program folder and checks both what the user sees and
 * what the profile holds afterwards. Run registers an action with the modal answers, opens the
 * dialog, and the action then fills fields and presses buttons through window messages. Checks on
 * controls have to sit inside the action, while the windows exist; checks on the profile can
 * follow Run.
 */
#include "lmr/info/web/ie_relation_str_set_dlg.h"

#include "lmr/frame/main_frame/main_frame_test_support.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_frame_testing;
using platform::ModalKind;

class RelationDialogTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        // Set after the base fixture and before a dialog opens, so the associations are read and
        // written in the test's folder.
        UseTestProgramFolder();
    }
    // Runs the dialog and, inside it, what the user does; the dialog's result.
    INT_PTR Run(const std::function<void(CUOIERelationStrSetDlg&)>& act, BrowserRelation* pair = nullptr) {
        CUOIERelationStrSetDlg dialog(nullptr);
        dialog.m_pRelation = pair;
        // Registered before DoModal, which does not return until the dialog ends. IDCANCEL is the
        // answer given for an action that does not end the dialog itself.
        answers.Act(
            ModalKind::Dialog,
            [&](HWND) {
                act(dialog);
                RunUntilIdle();
            },
            IDCANCEL, CUOIERelationStrSetDlg::kTemplateId);
        return dialog.DoModal();
    }
    static void Fill(CUOIERelationStrSetDlg& dialog, const char* name, const char* text) {
        // Setting the text selects nothing in the list, which is how a typed name differs from a
        // chosen one.
        dialog.GetDlgItem(CUOIERelationStrSetDlg::kNameBox)->SetWindowText(name);
        dialog.GetDlgItem(CUOIERelationStrSetDlg::kTextEdit)->SetWindowText(text);
    }
    static void Press(CUOIERelationStrSetDlg& dialog, UINT button) {
        // The same message a click sends to the parent, so the dialog's message map is tested too.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(button)->m_hWnd));
    }
    static CString Text(CUOIERelationStrSetDlg& dialog, UINT id) {
        CString text;
        dialog.GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    platform::testing::ModalAnswers answers;
};

TEST_F(RelationDialogTest, AddingNeedsANameAndAStringAndLeavesTheListAsItWas) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
        // What is stored under "行情" after the attempt, whatever name the case typed.
        const char* stored;
    };
    // The refused cases come first, while nothing is stored; the last one succeeds and would hide
    // a wrong write by the others.
    const Case cases[] = {
        {"", "http://127.0.0.1/%s", "\"关联名称\"不能为空!", ""},
        {"行情", "", "\"关联字串\"不能为空!", ""},
        {"行情", "http://127.0.0.1/q?code=%s", "加入成功!", "http://127.0.0.1/q?code=%s"},
    };
    for (const Case& c : cases) {
        // Starts at -1, so an action that never ran fails the check for 0 entries.
        int listed = -1;
        Run([&](CUOIERelationStrSetDlg& dialog) {
            Fill(dialog, c.name, c.text);
            Press(dialog, CUOIERelationStrSetDlg::kAddButton);
            listed = static_cast<int>(
                dialog.GetDlgItem(CUOIERelationStrSetDlg::kNameBox)->SendMessage(CB_GETCOUNT));
        });
        EXPECT_EQ(answers.MessageBoxTexts().back(), c.message) << c.name;
        EXPECT_EQ(std::string(ReadBrowserRelation("行情")), c.stored) << c.name;
        EXPECT_EQ(listed, 0) << "the list is not updated";
    }
}

TEST_F(RelationDialogTest, DeletingWithoutASelectionOnlyClearsAndWithOneRemovesTheAssociation) {
    WriteBrowserRelation("甲", "http://127.0.0.1/a/%s");
    WriteBrowserRelation("乙", "http://127.0.0.1/b/%s");
    Run([&](CUOIERelationStrSetDlg& dialog) {
        auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(CUOIERelationStrSetDlg::kNameBox));
        ASSERT_EQ(box->GetCount(), 2);
        // "甲" is in the list but only typed here, so deleting clears the fields and leaves both
        // entries.
        Fill(dialog, "甲", "typed");
        Press(dialog, CUOIERelationStrSetDlg::kDeleteButton);
        EXPECT_EQ(Text(dialog, CUOIERelationStrSetDlg::kTextEdit), "");
        EXPECT_EQ(box->GetCount(), 2);
        box->SetCurSel(box->FindStringExact(-1, "乙"));
        // SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand to make the dialog
        // load the string.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CUOIERelationStrSetDlg::kNameBox, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(box->m_hWnd));
        EXPECT_EQ(Text(dialog, CUOIERelationStrSetDlg::kTextEdit), "http://127.0.0.1/b/%s");
        Press(dialog, CUOIERelationStrSetDlg::kDeleteButton);
        EXPECT_EQ(box->GetCount(), 1);
        EXPECT_EQ(Text(dialog, CUOIERelationStrSetDlg::kTextEdit), "");
    });
    EXPECT_EQ(std::string(ReadBrowserRelation("甲")), "http://127.0.0.1/a/%s");
    EXPECT_EQ(std::string(ReadBrowserRelation("乙")), "");
    // Deleting neither asks for confirmation nor reports success.
    EXPECT_TRUE(answers.MessageBoxTexts().empty());
}

TEST_F(RelationDialogTest, ACallersPairIsStoredShownAndHandedBackOnOkOnly) {
    BrowserRelation pair{"丙", "http://127.0.0.1/c/%s"};
    Run(
        [&](CUOIERelationStrSetDlg& dialog) {
            EXPECT_EQ(Text(dialog, CUOIERelationStrSetDlg::kNameBox), "丙");
            Fill(dialog, "丁", "http://127.0.0.1/d/%s");
            // IDOK is sent by the action itself, so OnOK runs while the typed pair is still in the
            // controls.
            dialog.SendMessage(WM_COMMAND, IDOK);
        },
        &pair);
    EXPECT_EQ(std::string(pair.name), "丁");
    EXPECT_EQ(std::string(ReadBrowserRelation("丙")), "http://127.0.0.1/c/%s") << "stored when shown";
    EXPECT_EQ(std::string(ReadBrowserRelation("丁")), "http://127.0.0.1/d/%s");
    // An empty pair writes nothing on opening, so "戊" could only come from a cancelled dialog that
    // stored its fields.
    BrowserRelation cancelled{"", ""};
    Run([&](CUOIERelationStrSetDlg& dialog) { Fill(dialog, "戊", "http://127.0.0.1/e/%s"); }, &cancelled);
    EXPECT_EQ(std::string(ReadBrowserRelation("戊")), "");
    EXPECT_EQ(std::string(cancelled.name), "");
}

} // namespace
