/*
 * Gives each test a working source view and records what the view tells its surroundings. SetUp
 * builds the host window, dialog, grid, view and error pane in that order, because later parts are
 * handed earlier ones. The view gets the same tables that Mapped and AddMapped use, so a test can
 * prepare formulas for it and look up its results. Messages to the host are led back to the
 * running fixture through a map keyed by window.
 */
#pragma once
// Test support of the formula source view: a window that plays the edit dialog (its name, password
// and description edits, a parameter grid, its tree as a list of names), the main program's window
// recording what it is told, the compile error pane, the shared maps with the built-in functions,
// and the view itself on the dialog.
#include "formix/editor/compile_edit_view.h"
#include "formix/editor/dlg_error.h"
#include "formix/editor/dlg_estop_period.h"
#include "formix/editor/editor_test_support.h"
#include "formix/editor/formula_edit_dialog_base.h"
#include "formix/editor/online_list.h"
#include "formix/editor/parameter_table.h"
#include "formix/editor/source_insert_request.h"
#include "formix/tree/input_pass_pwd.h"
#include "formix/tree/tree_group.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_errors.h"
#include "common/formula/formula_keys.h"
#include "common/formula/scoped_formula_tables.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/controls/button.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_template.h"
#include "platform/window/window_api.h"

#include <map>

namespace source_view_testing {

using editor_testing::EditorWindowTest;
using platform::testing::RunUntilIdle;
using platform::testing::TypeText;

inline constexpr UINT kFakeEditTemplate = 9314;

// Inline, so the test files that include this header share one object. FakeEditDialog passes the
// same id to its base, and SetUp passes it to Create.
inline const platform::DialogResource fakeEditTemplate(TerminalDialogTable(
    kFakeEditTemplate, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, 400, 300,
    {
        {CFormulaEditDialogBase::kNameEdit, "Edit", "", WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 5, 5, 80,
         12},
        {CFormulaEditDialogBase::kPasswordEdit, "Edit", "", WS_VISIBLE | WS_BORDER | ES_PASSWORD, 90, 5, 80,
         12},
        {CFormulaEditDialogBase::kDescriptionEdit, "Edit", "", WS_VISIBLE | WS_BORDER, 175, 5, 120, 12},
    }));

// Plays the edit dialog: its fields are set by the test, its tree is a list of names.
class FakeEditDialog : public CFormulaEditDialogBase {
public:
    FakeEditDialog() : CFormulaEditDialogBase(kFakeEditTemplate, nullptr) {}
    HWND HostWindow() const override { return host; }
    bool HasKindTree() const override { return hasTree; }
    void AddToKindTree(LPCSTR name, CExpValue*) override { treeNames.push_back(name); }
    CString GetNotesText() const override { return notes; }
    CString GetWizardText() const override { return wizard; }
    void SelectResultPage(int page) override { pages.push_back(page); }

    // Null until SetUp stores the test's host window, which it does after the dialog is created.
    HWND host = nullptr;
    bool hasTree = true;
    // Names in the order AddToKindTree was called; the value passed with each is not kept.
    std::vector<std::string> treeNames;
    std::vector<int> pages;
    CString notes = "用法";
    CString wizard = "精灵";
};

// One "Compile Update Data" the host received.
struct HostUpdate {
    // The name and kind are copied when the message arrives, so a test can check them without the
    // formula still existing. A message without a formula gives an empty name and kind 0.
    WPARAM code;
    std::string name;
    BYTE kind;
};

class SourceViewTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        // Cleared here and again in TearDown, so that the errors of one test do not show up in
        // another.
        ClearErrors();
        host = platform::testing::CreateTestWindow(nullptr, WS_POPUP, {0, 0, 10, 10});
        // The entry has to exist before HostProc is installed, because HostProc looks up its
        // fixture for each message and uses the pointer unchecked.
        hosts()[host] = this;
        previousHostProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostProc)));

        ASSERT_TRUE(dialog.Create(kFakeEditTemplate, CWnd::FromHandle(parent.hwnd)));
        dialog.host = host;
        dialog.m_kind = FormulaKindIndicator;
        dialog.m_modeWord = CFormulaEditDialogBase::kModeNew;
        dialog.ShowWindow(SW_SHOW);
        grid = std::make_unique<CGridCtrl>();
        ASSERT_TRUE(grid->Create(CRect(5, 40, 400, 140), &dialog, 1025));
        SetupParameterTable(*grid, 100);
        dialog.m_paramGrid = grid.get();
        // Called from SetUp and not from a constructor, where a derived fixture's override would
        // not yet be reached.
        view = MakeView();
        ASSERT_TRUE(view->Create(&dialog, CRect(5, 150, 500, 400), CCompileEditView::kSourceViewId));
        // The view and the helpers below work on the same tables, so what one adds the other
        // finds.
        view->m_formulaMap = tables[kFormulaTable];
        view->m_symbols = tables[kFunctionTable];
        // The pane is built with the dialog and the view, so both must exist by now. The view in
        // turn gets the pane's list.
        errors = std::make_unique<CDlgError>(&dialog, view);
        view->m_errorList = &errors->List();
        CurrentEditDialog() = &dialog;
        RunUntilIdle();
    }
    void TearDown() override {
        // The global pointer is cleared first, so that nothing reaches the dialog through it while
        // the windows are taken down.
        CurrentEditDialog() = nullptr;
        errors.reset();
        // The view is ended through its window alone; its object is not deleted here. The grid and
        // view go before the dialog that is their parent.
        view->DestroyWindow();
        grid->DestroyWindow();
        dialog.DestroyWindow();
        ::SetWindowLongPtr(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousHostProc));
        // Erased only once the previous procedure is back. Otherwise a late message would find no
        // entry, and the lookup would insert a null fixture.
        hosts().erase(host);
        ::DestroyWindow(host);
        ClearErrors();
        EditorWindowTest::TearDown();
    }

    // The view the test works on, made before its window.
    virtual CCompileEditView* MakeView() { return new CCompileEditView; }

    // Windows calls HostProc with no object, only a window handle, so the handle has to lead to
    // the fixture.
    static std::map<HWND, SourceViewTest*>& hosts() {
        static std::map<HWND, SourceViewTest*> map;
        return map;
    }
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        SourceViewTest* self = hosts()[hwnd];
        // The message number comes from a function call, so it is compared here instead of being a
        // case label. Other messages go on to the procedure the window had before.
        if (message == messages::CompileUpdateDataMessage()) {
            auto* formula = reinterpret_cast<CExpression*>(lParam);
            self->updates.push_back(
                {wParam, formula ? formula->name.GetString() : "", formula ? formula->kind : BYTE(0)});
            return 0;
        }
        return ::CallWindowProc(self->previousHostProc, hwnd, message, wParam, lParam);
    }

    // The source typed by keys into the view, the name into its edit.
    void TypeSource(const std::string& name, const std::string& source) {
        // The name is in place before the first key arrives. TypeText takes no window, so the view
        // is emptied and given the focus first.
        dialog.SetDlgItemText(CFormulaEditDialogBase::kNameEdit, name.c_str());
        view->SetWindowText("");
        view->SetFocus();
        TypeText(source);
        RunUntilIdle();
    }
    CExpression* Test() { return view->CompileAndTest(&dialog, 0); }
    // Null when the map has no formula of this name and kind; the value is read only after a
    // successful lookup.
    CExpression* Mapped(LPCSTR name, BYTE kind = FormulaKindIndicator) {
        CValue* value = nullptr;
        return LookupFormula(tables[kFormulaTable], name, kind, value) ? value->GetExpression() : nullptr;
    }
    // A formula already in the map.
    CExpValue* AddMapped(LPCSTR name, BYTE kind, LPCSTR source) {
        auto* formula = new CExpression;
        formula->name = name;
        formula->kind = kind;
        formula->expressionText = source;
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one. A source that does not compile fails the test but is still added.
        EXPECT_EQ(formula->Compile(source), 0);
        auto* value = new CExpValue(formula);
        AddFormula(tables[kFormulaTable], name, value);
        return value;
    }
    std::vector<std::string> ErrorRows() { return platform::testing::ColumnTexts(errors->List(), 0); }
    std::string ViewText() {
        CString text;
        view->GetWindowText(text);
        return text.GetString();
    }

    // Declared first and so destroyed last, after the dialog, grid and error pane.
    ScopedFormulaTables tables;
    HWND host = nullptr;
    WNDPROC previousHostProc = nullptr;
    FakeEditDialog dialog;
    std::unique_ptr<CGridCtrl> grid;
    CCompileEditView* view = nullptr;
    std::unique_ptr<CDlgError> errors;
    std::vector<HostUpdate> updates;
};

} // namespace source_view_testing
