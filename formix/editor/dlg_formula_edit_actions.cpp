// The edit dialog's actions: test, OK and cancel, the password confirmation, the default source, and
// the insertion of built-in functions and formulas.
#include "formix/editor/dlg_formula_edit.h"

#include "formix/editor/dlg_error.h"
#include "formix/editor/dlg_function_man.h"
#include "formix/editor/formula_default_sources.h"
#include "formix/editor/formula_edit_manager.h"
#include "formix/editor/grid_ctrl.h"
#include "formix/editor/script_edit_view_formula.h"
#include "formix/editor/source_insert_request.h"
#include "formix/tree/input_pass_pwd.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/formula/category_names.h"
#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/window/message_box.h"

namespace {

constexpr char kNoExpression[] = "必须至少有一个表达式，请重试！";
constexpr char kPromptCaption[] = "提示";
constexpr DWORD kInsertionTreeStyle =
    WS_POPUP | WS_BORDER | TVS_SHOWSELALWAYS | TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS;
constexpr int kInsertionTreeWidth = 300;
constexpr int kInsertionTreeHeight = 200;
// CopyTreesInto's option: the first tree clears the target.
constexpr int kCopyAllManagerTrees = 0x10000;

CString Trimmed(CString text) {
    text.Trim();
    return text;
}

} // namespace

bool CDlgFormulaEdit::HasSource() {
    if (!SourceText().IsEmpty())
        return true;
    MessageBox(kNoExpression, kPromptCaption, MB_ICONINFORMATION);
    return false;
}

void CDlgFormulaEdit::OnTest() {
    if (!m_sourceView || !HasSource())
        return;
    CExpression* formula = m_sourceView->CompileAndTest(this, 0);
    if (formula && m_hostWindow)
        ::SendMessage(m_hostWindow, messages::CompileUpdateDataMessage(), kUpdateApplyFormula,
                      reinterpret_cast<LPARAM>(formula));
}

void CDlgFormulaEdit::OnOK() {
    CExpression* formula = nullptr;
    if (m_sourceView) {
        if (!HasSource())
            return;
        formula = m_sourceView->CompileAndTest(this, 0);
        if (!formula)
            return;
        m_sourceView->HideTip();
    }
    m_accepted = 1;
    const CString source = Trimmed(SourceText());
    if (!m_defaultKey.IsEmpty() && !source.IsEmpty() && Trimmed(m_defaultSource) != source)
        StoreDefaultSource(m_defaultKey, m_defaultSource);
    if (formula) {
        MoveToChosenGroup(formula);
        if ((m_modeWord & (kModeExisting | kModeHostRequest)) && m_hostWindow)
            ::SendMessage(m_hostWindow, messages::CompileDragDataMessage(), kDragFormulaChanged,
                          reinterpret_cast<LPARAM>(formula));
    }
    if (m_manager)
        m_manager->SaveAllTrees();
    if (formula && m_hostWindow)
        ::SendMessage(m_hostWindow, messages::CompileUpdateDataMessage(), kUpdateApplyFormula,
                      reinterpret_cast<LPARAM>(formula));
    HideAndActivate();
}

void CDlgFormulaEdit::OnSaveAndClose() {
    OnOK();
    HideAndActivate();
}

void CDlgFormulaEdit::OnCancel() {
    if (m_sourceView)
        m_sourceView->HideTip();
    m_accepted = 0;
    HideAndActivate();
}

void CDlgFormulaEdit::HideAndActivate() {
    if (IsWindowVisible())
        ShowOrHide(SW_HIDE);
    if (m_manager)
        m_manager->ActivateManagerOrHost(this);
    else if (m_hostWindow)
        ::SetActiveWindow(m_hostWindow);
}

void CDlgFormulaEdit::MoveToChosenGroup(CExpression* formula) {
    CTreeCtrlFormula* tree = m_manager ? m_manager->FindTreeByKind(formula->kind) : nullptr;
    CTreeGroup* data = tree ? tree->FindItemData(formula, FALSE) : nullptr;
    CComboBox* groups = &m_groupList;
    if (!data || !groups->GetSafeHwnd())
        return;
    HTREEITEM group = nullptr;
    CString groupName;
    if (const int chosen = groups->GetCurSel(); chosen >= 0)
        group = reinterpret_cast<HTREEITEM>(groups->GetItemData(chosen));
    else
        groups->GetWindowText(groupName);
    if (group || !groupName.IsEmpty())
        tree->MoveFormulaToGroup(data->item, group, groupName, kMoveExpandGroup);
}

void CDlgFormulaEdit::OnPasswordCheck() {
    const BOOL ticked = IsDlgButtonChecked(kPasswordCheck);
    CWnd* edit = GetDlgItem(kPasswordEdit);
    if (!edit)
        return;
    if (!ticked)
        edit->SetWindowText("");
    edit->EnableWindow(ticked);
}

void CDlgFormulaEdit::OnPasswordKillFocus() {
    CString typed;
    GetDlgItemText(kPasswordEdit, typed);
    if (typed.IsEmpty() || typed == m_confirmedPassword)
        return;
    CWnd* check = GetDlgItem(kPasswordCheck);
    if (check && ::GetFocus() == check->GetSafeHwnd())
        return;
    CInputPassPwD prompt(this, "确认密码", "请将密码重新输入一遍:", CInputPassPwD::kPasswordEntry);
    prompt.m_expected = typed;
    if (prompt.DoModal() != IDOK) {
        if (CWnd* edit = GetDlgItem(kPasswordEdit))
            edit->SetFocus();
        return;
    }
    m_confirmedPassword = typed;
}

void CDlgFormulaEdit::OnRestoreDefault() {
    CString source = m_defaultKey.IsEmpty() ? CString() : RestoreDefaultSource(m_defaultKey);
    if (source.IsEmpty())
        source = m_defaultSource;
    ReplaceSource(source);
}

void CDlgFormulaEdit::OnForbiddenPeriods() {
    if (m_sourceView)
        m_sourceView->SendMessage(WM_COMMAND, CCompileEditView::kForbiddenPeriodsCommand);
}

void CDlgFormulaEdit::OnFunctionManager() {
    if (!m_functionBrowser && m_sourceView)
        m_functionBrowser = new CDlgFunctionMan(this, m_sourceView->m_symbols, &m_functionBrowser);
    if (m_functionBrowser)
        m_functionBrowser->ShowWindow(SW_SHOW);
}

void CDlgFormulaEdit::ForwardToSource(UINT command) {
    if (!m_sourceView)
        return;
    m_sourceView->SetFocus();
    m_sourceView->SendMessage(WM_COMMAND, command);
}

void CDlgFormulaEdit::OnShowErrors() {
    if (m_errorList && m_errorList->GetSafeHwnd())
        m_errorList->ShowWindow(SW_SHOW);
}

void CDlgFormulaEdit::OnFocusGrid() {
    if (m_paramGrid && m_paramGrid->GetSafeHwnd())
        m_paramGrid->SetFocus();
}

void CDlgFormulaEdit::OnFinancialOutput() {
    m_optionWord ^= kOptionFinancialOutput;
}

void CDlgFormulaEdit::OnProtected() {
    m_optionWord ^= kOptionProtected;
}

BOOL CDlgFormulaEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == 0 &&
        (id == kFindCommand || id == kCopyCommand || id == kReplaceCommand || id == kPasteCommand)) {
        ForwardToSource(id);
        return TRUE;
    }
    return CFormulaEditDialogBase::OnCommand(wParam, lParam);
}

CTreeCtrlFormula* CDlgFormulaEdit::MakeInsertionTree() {
    if (m_insertionTree)
        return m_insertionTree.get();
    auto tree = std::make_unique<CTreeCtrlFormula>("");
    tree->m_mode = kTreeModeTextChooser;
    if (!tree->CreateEx(WS_EX_CLIENTEDGE, kInsertionTreeStyle,
                        CRect(0, 0, kInsertionTreeWidth, kInsertionTreeHeight), this, 0))
        return nullptr;
    if (m_treeImages)
        tree->SetImageList(m_treeImages, TVSIL_NORMAL);
    m_insertionTree = std::move(tree);
    return m_insertionTree.get();
}

void CDlgFormulaEdit::ShowInsertionTree() {
    CRect source;
    if (m_sourceView)
        m_sourceView->GetWindowRect(&source);
    m_insertionTree->SetWindowPos(nullptr, source.left + source.Width() / 2, source.top, source.Width() / 2,
                                  source.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_insertionTree->SetFocus();
    m_insertionTree->ShowWindow(SW_SHOW);
}

void CDlgFormulaEdit::OnInsertFunctions() {
    CTreeCtrlFormula* tree = MakeInsertionTree();
    if (!tree || tree->IsWindowVisible())
        return;
    CMapVariabile* functions = m_sourceView ? m_sourceView->m_symbols : nullptr;
    if (!(tree->m_mode == kTreeModeTextChooser && tree->GetCount() > 0)) {
        tree->ClearKindRoots();
        tree->m_mode = kTreeModeTextChooser;
        for (int category = 0; functions && category < FunctionCategoryCount; ++category) {
            for (INT_PTR i = 0; i < functions->GetOrderCount(); ++i) {
                auto* function = dynamic_cast<CFunExpresion*>(functions->GetOrderAt(i));
                if (function && IsListedUnderCategory(function->category, category))
                    tree->InsertFunctionItem("", FunctionCategoryName(category), function, TVI_ROOT);
            }
        }
    }
    ShowInsertionTree();
}

void CDlgFormulaEdit::OnInsertFormulas() {
    CTreeCtrlFormula* tree = MakeInsertionTree();
    if (!tree || tree->IsWindowVisible())
        return;
    // Filled afresh each time: formulas deleted since would leave items holding values that are gone.
    if (m_manager) {
        tree->ClearKindRoots();
        tree->m_mode = kTreeModeFormulaChooser;
        m_manager->CopyTreesInto(tree, kCopyAllManagerTrees);
    }
    ShowInsertionTree();
}

LRESULT CDlgFormulaEdit::OnInsert(WPARAM wParam, LPARAM lParam) {
    if (!m_sourceView || !lParam)
        return 0;
    if (wParam == kTreeModeTextChooser) {
        CString name(reinterpret_cast<LPCSTR>(lParam));
        if (const int dash = name.Find('-'); dash >= 0)
            name = name.Left(dash);
        name.MakeUpper();
        CValue* entry = nullptr;
        CMapVariabile* functions = m_sourceView->m_symbols;
        auto* function =
            functions && functions->Lookup(name, entry) ? dynamic_cast<CFunExpresion*>(entry) : nullptr;
        if (!function)
            return 0;
        CString call;
        const int caret = function->BuildCallTemplate(call);
        SourceInsertRequest request{static_cast<short>(caret), &call};
        m_sourceView->SendMessage(kInsertSourceMessage, 0, reinterpret_cast<LPARAM>(&request));
    } else if (wParam == kTreeModeFormulaChooser) {
        CExpression* formula = reinterpret_cast<CExpValue*>(lParam)->GetExpression();
        if (!formula)
            return 0;
        SourceInsertRequest request{0, formula};
        m_sourceView->SendMessage(kInsertSourceMessage, kInsertFormulaBody,
                                  reinterpret_cast<LPARAM>(&request));
    }
    return 0;
}
