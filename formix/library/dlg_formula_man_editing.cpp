// The manager's side of editing formulas: the one edit dialog it makes and keeps, "新建" and "修改",
// the group list it fills for the dialog, and new formulas the main program asks for.
#include "formix/library/dlg_formula_man.h"

#include "formix/editor/dlg_formula_edit.h"
#include "formix/editor/dlg_notes_and_eidolon.h"
#include "formix/editor/script_edit_view_formula.h"
#include "formix/library/formix_state.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/formula/formula_definition.h"
#include "common/formula/value_kinds.h"

#include "platform/controls/combo_box.h"

namespace {

// A formula that an import marked temporary is never saved, so it is not edited either.
constexpr DWORD kTemporaryFormula = 0x8000;
// The mode word of a dialog just handed out.
constexpr short kModeHandedOut = 1;
constexpr char kUserGroup[] = "自定义";
constexpr char kNewCaption[] = "新建";

} // namespace

CDlgFormulaEdit* CDlgFormulaMan::GetEditDialog(CExpression* formula) {
    if (formula && formula->TestFlag(kTemporaryFormula))
        return nullptr;
    if (!m_editDialog) {
        m_editDialog = new CDlgFormulaEdit(this, this, Formix().hostWindow);
        m_editDialog->m_treeImages = Formix().treeImages;
    }
    m_editDialog->m_modeWord = kModeHandedOut;
    return m_editDialog;
}

LRESULT CDlgFormulaMan::ConfirmRemoval(WPARAM stage, CTreeGroup* data) {
    // Made hidden when the editor was never opened: a protected formula is asked for all the same.
    CDlgFormulaEdit* dialog = GetEditDialog(nullptr);
    CScriptEditViewFormula* view = dialog ? dialog->SourceView() : nullptr;
    if (!view || !view->GetSafeHwnd())
        return 0;
    return view->SendMessage(CCompileEditView::kPasswordCheckMessage, stage, reinterpret_cast<LPARAM>(data));
}

void CDlgFormulaMan::CloseEditDialog() {
    if (m_editDialog) {
        m_editDialog->ResetShowState(0);
        m_editDialog->Tidy();
        if (m_editDialog->GetSafeHwnd())
            m_editDialog->DestroyWindow();
        delete m_editDialog;
        m_editDialog = nullptr;
    }
    for (CDlgNotesAndEidolon** window : {&m_notesWindow, &m_paramWindow}) {
        if (!*window)
            continue;
        if ((*window)->GetSafeHwnd()) {
            (*window)->ResetShowState(0);
            (*window)->DestroyWindow();
        }
        delete *window;
        *window = nullptr;
    }
}

CDlgNotesAndEidolon* CDlgFormulaMan::GetNotesWindow() {
    if (!m_notesWindow)
        m_notesWindow =
            new CDlgNotesAndEidolon(this, CDlgNotesAndEidolon::kModeNotes, Formix().hostWindow, this);
    return m_notesWindow;
}

CDlgNotesAndEidolon* CDlgFormulaMan::GetParamWindow() {
    if (!m_paramWindow)
        m_paramWindow =
            new CDlgNotesAndEidolon(this, CDlgNotesAndEidolon::kModeParameters, Formix().hostWindow, this);
    return m_paramWindow;
}

void CDlgFormulaMan::HideNotesWindows() {
    for (CDlgNotesAndEidolon* window : {m_notesWindow, m_paramWindow}) {
        if (window && window->GetSafeHwnd() && window->IsWindowVisible())
            window->ShowWindow(SW_HIDE);
    }
}

int CDlgFormulaMan::ShowNotesFor(CExpression* formula) {
    if (!formula)
        return 0;
    ShowNotesText(formula->notes, formula->name);
    GetNotesWindow()->m_formula = formula;
    return 1;
}

void CDlgFormulaMan::RefreshShownNotes(CExpression* formula) {
    if (m_notesWindow && m_notesWindow->GetSafeHwnd() && m_notesWindow->IsWindowVisible())
        ShowNotesFor(formula);
}

void CDlgFormulaMan::ShowNotesText(LPCSTR text, LPCSTR title) {
    CDlgNotesAndEidolon* window = GetNotesWindow();
    window->m_formula = nullptr;
    window->ShowWindow(SW_SHOW);
    window->ShowNotes(text, title);
}

int CDlgFormulaMan::ShowParametersFor(CExpression* formula) {
    if (!formula)
        return 0;
    CDlgNotesAndEidolon* window = GetParamWindow();
    window->m_formula = formula;
    // Shown first, so that the first field can take the focus.
    window->ShowWindow(SW_SHOW);
    if (!formula->paramWizard.IsEmpty()) {
        window->ShowParameters(formula->paramWizard, formula->GetParamMap(), formula->name);
    } else {
        CStringArray& lines = formula->GetCalcParamPrompt();
        if (lines.GetSize() > 1)
            window->ShowParameterLines(&lines, formula->GetParamMap(), formula->name);
    }
    return 1;
}

CExpression* CDlgFormulaMan::SelectedFormula() {
    CTreeCtrlFormula* tree = GetTree(-1);
    HTREEITEM item = tree ? tree->GetSelectedItem() : nullptr;
    CTreeGroup* data = item ? tree->GetTreeGroup(item) : nullptr;
    if (!data || data->kind != kTreeGroupFormula || !data->value)
        return nullptr;
    return data->value->GetExpression();
}

void CDlgFormulaMan::OnNotesButton() {
    ShowNotesFor(SelectedFormula());
}

void CDlgFormulaMan::OnParametersButton() {
    ShowParametersFor(SelectedFormula());
}

void CDlgFormulaMan::OpenForEditing(CExpression* formula, WPARAM code) {
    CDlgFormulaEdit* dialog = GetEditDialog(formula);
    if (dialog &&
        dialog->SendMessage(CDlgFormulaEdit::kOpenFormulaMessage, code, reinterpret_cast<LPARAM>(formula)))
        EnableControls(FALSE, nullptr);
}

void CDlgFormulaMan::OnNewFormula() {
    CDlgFormulaEdit* dialog = GetEditDialog(nullptr);
    if (CTreeCtrlFormula* tree = GetTree(-1)) {
        dialog->SetCaption(tree->GetKind(), kNewCaption);
        dialog->m_kind = tree->GetKind();
    }
    dialog->OpenNew();
    EnableControls(FALSE, nullptr);
    FillGroupList(dialog, nullptr);
}

CDlgFormulaEdit* CDlgFormulaMan::OpenNewFormula(BYTE kind, short modeWord) {
    CDlgFormulaEdit* dialog = GetEditDialog(nullptr);
    dialog->SetCaption(kind, kNewCaption);
    dialog->m_kind = kind;
    dialog->OpenNew();
    dialog->m_modeWord = modeWord;
    EnableControls(FALSE, nullptr);
    CTreeCtrlFormula* tree = FindTreeByKind(kind);
    for (INT_PTR tab = 0; tree && tab < m_trees.GetSize(); ++tab) {
        if (m_trees[tab] == tree)
            SelectTab(static_cast<int>(tab));
    }
    FillGroupList(dialog, nullptr);
    return dialog;
}

void CDlgFormulaMan::OnModifyFormula() {
    if (CExpression* formula = SelectedFormula())
        OpenForEditing(formula, 1);
}

void CDlgFormulaMan::FillGroupList(CFormulaEditDialogBase* dialog, CExpression* formula) {
    CComboBox* groups = dialog == m_editDialog ? &m_editDialog->GroupList() : nullptr;
    if (groups)
        groups->ResetContent();
    CTreeCtrlFormula* tree = formula ? FindTreeForFormula(formula) : GetTree(-1);
    if (!tree)
        return;
    HTREEITEM root = tree->FindRoot(tree->m_title);
    HTREEITEM chosen = root ? tree->FindGroup(kUserGroup, root) : nullptr;
    if (CTreeGroup* data = formula ? tree->FindItemData(formula, FALSE) : nullptr) {
        if (HTREEITEM parent = tree->GetParentItem(data->item))
            chosen = parent;
    }
    for (HTREEITEM group = root ? tree->GetChildItem(root) : nullptr; group && groups;
         group = tree->GetNextSiblingItem(group)) {
        const int row = groups->AddString(tree->GetItemText(group));
        groups->SetItemData(row, reinterpret_cast<DWORD_PTR>(group));
        if (group == chosen)
            groups->SetCurSel(row);
    }
    dialog->ShowWindow(SW_SHOWNORMAL);
}
