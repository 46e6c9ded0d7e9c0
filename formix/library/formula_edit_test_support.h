#pragma once
// Test support of the edit dialog through the library: the manager started with a host window, and
// the user's ways with the dialog's controls (clicks, typed fields, typed parameter rows and source).
#include "formix/editor/dlg_error.h"
#include "formix/editor/dlg_formula_edit.h"
#include "formix/editor/formula_default_sources.h"
#include "formix/editor/grid_ctrl.h"
#include "formix/editor/parameter_table.h"
#include "formix/editor/script_edit_view_formula.h"
#include "formix/library/dlg_formula_man.h"
#include "formix/library/formix_host_test_support.h"
#include "formix/tree/formula_file_io.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/input_pass_pwd.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/controls/data_tip.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_injection.h"
#include "platform/window/window_test_support.h"

namespace formula_edit_testing {

using formix_testing::FormixLibraryTest;
using formix_testing::FormulaHost;
using platform::ModalKind;
using platform::testing::Click;
using platform::testing::ModalAnswers;
using platform::testing::PressKey;
using platform::testing::RunUntilIdle;
using platform::testing::TypeText;
using Notice = FormulaHost::Notice;

inline constexpr int kManagerNew = 1069;
inline constexpr int kManagerModify = 1073;

class FormulaEditRoadTest : public FormixLibraryTest {
protected:
    void TearDown() override {
        FormixLibraryTest::TearDown();
        // The mouse over the source made the word tip, a window of the whole process.
        if (CUODataTip* tip = GetDataTip(nullptr))
            tip->DestroyWindow();
        RunUntilIdle();
    }
    void Start() {
        ZovOpenCompile(host.window, nullptr, kOpenPopup);
        ASSERT_NE(Manager(), nullptr);
        Manager()->ShowWindow(SW_SHOW);
        RunUntilIdle();
    }
    // A formula the main program already has, with its body, flags and password.
    CExpression* AddFormula(LPCSTR name, BYTE kind, LPCSTR source, DWORD flags = 0, LPCSTR password = "") {
        CExpression* formula = host.AddFormula(name, kind, source)->GetExpression();
        formula->expressionText = source;
        formula->SetFlag(flags);
        formula->password = password;
        return formula;
    }
    CDlgFormulaEdit* Dialog() { return Manager()->EditDialog(); }
    // The main program's loop offers every message to the windows' pre-translation first.
    static void PumpAsTheProgram() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        RunUntilIdle();
    }
    static void PressKeyAsTheProgram(UINT vk) {
        platform::InjectKey(vk, true);
        platform::InjectKey(vk, false);
        PumpAsTheProgram();
    }
    // Shift+Ctrl+Delete on the focused tree, with which the manager's trees delete a formula for good.
    static void PressShiftCtrlDelete() {
        platform::InjectKey(VK_SHIFT, true);
        platform::InjectKey(VK_CONTROL, true);
        PressKey(VK_DELETE);
        platform::InjectKey(VK_CONTROL, false);
        platform::InjectKey(VK_SHIFT, false);
        RunUntilIdle();
    }
    static void TypeAsTheProgram(const std::string& text) {
        platform::InjectText(text);
        PumpAsTheProgram();
    }
    static void MouseAsTheProgram(UINT message, HWND window, CPoint client) {
        ::ClientToScreen(window, &client);
        platform::InjectMouse(message, client);
        PumpAsTheProgram();
    }
    void ClickItem(CWnd* window, int id) {
        CWnd* item = window->GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        Click(item->GetSafeHwnd(), {3, 3});
        RunUntilIdle();
    }
    std::string Text(CWnd* window, int id) {
        CString text;
        window->GetDlgItemText(id, text);
        return text.GetString();
    }
    std::string Caption() { return platform::testing::WindowCaption(Dialog()->m_hWnd); }
    std::string Source() {
        CString text;
        Dialog()->SourceView()->GetWindowText(text);
        return text.GetString();
    }
    bool Enabled(CWnd* window, int id) { return window->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Typed into the focused control as the user does.
    void TypeInto(int id, const std::string& text) {
        ClickItem(Dialog(), id);
        TypeText(text);
        RunUntilIdle();
    }
    // The source typed into the view, replacing what was there.
    void TypeSource(const std::string& text) {
        CScriptEditViewFormula* view = Dialog()->SourceView();
        Click(view->GetSafeHwnd(), {5, 5});
        view->GetRichEditCtrl().SetSel(0, -1);
        PressKey(VK_DELETE);
        TypeText(text);
        RunUntilIdle();
    }
    // A parameter row typed cell by cell: name, minimum, maximum, current value.
    void TypeParameterRow(int row, const std::vector<std::string>& cells) {
        CGridCtrl* grid = Dialog()->m_paramGrid;
        grid->SetFocus();
        grid->SetFocusCell(row, kParamName);
        for (const std::string& cell : cells) {
            TypeText(cell);
            PressKey(VK_TAB);
        }
        RunUntilIdle();
    }
    std::vector<std::string> ErrorRows() {
        return platform::testing::ColumnTexts(Dialog()->ErrorList()->List(), 0);
    }
    // The texts of the message boxes shown.
    static std::vector<std::string> Boxes(const ModalAnswers& answers) { return answers.MessageBoxTexts(); }
    CExpression* Mapped(LPCSTR name, BYTE kind = 1) {
        CExpValue* value = host.Mapped(name, kind);
        return value ? value->GetExpression() : nullptr;
    }
    std::string GroupOf(CTreeCtrlFormula* tree, CExpression* formula) {
        CTreeGroup* data = tree->FindItemData(formula, FALSE);
        return data ? tree->GetItemText(tree->GetParentItem(data->item)).GetString() : "";
    }
};

} // namespace formula_edit_testing
