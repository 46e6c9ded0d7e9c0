// The block analysis item dialog's formula buttons, as the user presses them in the block analysis
// the main program opened: "选择指标" runs the manager's formula data browser, "新建指标" its editor.
#include "formix/analysis/dlg_add_project_to_block.h"
#include "formix/analysis/dlg_block_analysis.h"
#include "formix/editor/dlg_formula_edit.h"
#include "formix/editor/script_edit_view_formula.h"
#include "formix/library/dlg_formula_man.h"
#include "formix/library/formix_host_test_support.h"
#include "formix/library/formix_state.h"
#include "formix/module/formix_assembly.h"
#include "formix/picking/dlg_formula_browser.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/messages/registered_messages.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <functional>

namespace {

using formix_testing::FormixLibraryTest;
using platform::ModalKind;
using platform::testing::ModalAnswers;

// Posted to the window playing the main program, which then plays the user in the formula editor.
constexpr WPARAM kPlayTheEditor = 0x7F01;

HTREEITEM FindItem(CTreeCtrl& tree, const CString& text, HTREEITEM first) {
    for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
        if (tree.GetItemText(item) == text)
            return item;
        if (HTREEITEM found = FindItem(tree, text, tree.GetChildItem(item)))
            return found;
    }
    return nullptr;
}

class BlockItemFormulasTest : public FormixLibraryTest {
protected:
    void SetUp() override {
        FormixLibraryTest::SetUp();
        host.AddFormula("CLOSES", 1);
        AssembleFormixModule();
        ZovOpenCompile(host.window, nullptr, kOpenPopup);
        Request(0xB00);
        blocks = FindBlockAnalysis();
        ASSERT_NE(blocks, nullptr);
    }

    static CDlgBlockAnalysis* FindBlockAnalysis() {
        CDlgBlockAnalysis* found = nullptr;
        ::EnumWindows(
            [](HWND window, LPARAM slot) -> BOOL {
                if (auto* typed = dynamic_cast<CDlgBlockAnalysis*>(CWnd::FromHandlePermanent(window)))
                    *reinterpret_cast<CDlgBlockAnalysis**>(slot) = typed;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // Adds an item named "均值" whose formula comes from the button; what the item dialog showed as
    // the formula before it was confirmed.
    std::string AddItemWith(int formulaButton, const std::function<void()>& beforePress = {}) {
        std::string shown;
        modal.Act(
            ModalKind::Dialog,
            [&](HWND item) {
                ::SetDlgItemText(item, CDlgAddProjectToBlock::kNameEdit, "均值");
                if (beforePress)
                    beforePress();
                ::SendMessage(item, WM_COMMAND, formulaButton, 0);
                shown = platform::testing::DialogItemText(item, CDlgAddProjectToBlock::kFormulaText);
                ::SendMessage(item, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgAddProjectToBlock::kTemplate);
        blocks->SendMessage(WM_COMMAND, CDlgBlockAnalysis::kAddButton, 0);
        return shown;
    }
    std::vector<std::string> Formulas() const {
        std::vector<std::string> formulas;
        for (const ListColHandName& column : blocks->Columns())
            if (!column.formula.IsEmpty())
                formulas.push_back(column.formula.GetString());
        return formulas;
    }

    CDlgBlockAnalysis* blocks = nullptr;
    ModalAnswers modal;
};

TEST_F(BlockItemFormulasTest, ChoosingAnIndicatorRunsTheBrowserWithThePromptAndTakesTheChosenFormula) {
    std::string caption;
    modal.Act(
        ModalKind::Dialog,
        [&](HWND browserWindow) {
            auto* browser = static_cast<CDlgFormulaBrowser*>(CWnd::FromHandlePermanent(browserWindow));
            CString title;
            browser->GetWindowText(title);
            caption = title.GetString();
            CTreeCtrlFormula* tree = browser->Tree();
            ASSERT_NE(tree, nullptr);
            HTREEITEM item = FindItem(*tree, "CLOSES", tree->GetRootItem());
            ASSERT_NE(item, nullptr);
            tree->SelectItem(item);
            browser->SendMessage(WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgFormulaBrowser::kTemplate);
    EXPECT_EQ(AddItemWith(CDlgAddProjectToBlock::kChooseButton), "CLOSES");
    EXPECT_EQ(caption, "选择指标!");
    EXPECT_EQ(Formulas(), std::vector<std::string>{"CLOSES"});
}

TEST_F(BlockItemFormulasTest, ABrowserLeftWithoutAChoiceLeavesTheFormulaEmpty) {
    modal.Act(
        ModalKind::Dialog, [](HWND browser) { ::SendMessage(browser, WM_COMMAND, IDCANCEL, 0); }, IDCANCEL,
        CDlgFormulaBrowser::kTemplate);
    EXPECT_EQ(AddItemWith(CDlgAddProjectToBlock::kChooseButton), "");
    EXPECT_TRUE(Formulas().empty());
}

// The item waits for the editor: a new indicator saved there under its name is the item's formula;
// one left with Cancel gives none, though it was tested (and so saved) before.
TEST_F(BlockItemFormulasTest, ANewIndicatorSavedInTheEditorIsTheItemsFormula) {
    struct Case {
        const char* name;
        int leaveWith;
        std::string formula;
    };
    const Case cases[] = {{" avg5 ", CDlgFormulaEdit::kOkButton, "AVG5"}, {"AVG6", IDCANCEL, ""}};
    for (const Case& c : cases) {
        bool shown = false;
        // Posted before the button is pressed, so the user's steps run while the item waits.
        host.answer = [&](WPARAM code, LPARAM) -> LRESULT {
            if (code != kPlayTheEditor)
                return 0;
            CDlgFormulaEdit* editor = Manager()->EditDialog();
            shown = editor->IsWindowVisible() != 0;
            editor->SetDlgItemText(CFormulaEditDialogBase::kNameEdit, c.name);
            editor->SourceView()->SetWindowText("A:MA(CLOSE,5);");
            if (c.leaveWith == IDCANCEL)
                editor->SendMessage(WM_COMMAND, CDlgFormulaEdit::kTestButton, 0);
            editor->SendMessage(WM_COMMAND, c.leaveWith, 0);
            return 0;
        };
        // The compile's result box.
        modal.Return(ModalKind::MessageBox, IDOK);
        EXPECT_EQ(AddItemWith(
                      CDlgAddProjectToBlock::kNewButton,
                      [&] { ::PostMessage(host.window, messages::CompileDataMessage(), kPlayTheEditor, 0); }),
                  c.formula)
            << c.name;
        EXPECT_TRUE(shown) << c.name;
        EXPECT_FALSE(Manager()->EditDialog()->IsWindowVisible()) << c.name;
    }
    EXPECT_EQ(Formulas(), std::vector<std::string>{"AVG5"});
}

} // namespace
