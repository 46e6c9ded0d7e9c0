// Compile and test: the source becomes a new formula that, once it compiles, replaces or joins the
// formulas of the shared map and the tree of its kind, and the main program hears of it.
#include "formix/editor/compile_edit_view.h"
#include "formix/editor/dlg_estop_period.h"
#include "formix/editor/formula_edit_dialog_base.h"
#include "formix/editor/parameter_table.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_errors.h"
#include "common/formula/formula_keys.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/controls/list_view.h"
#include "platform/window/message_box.h"

namespace {

// Style bits of a formula: drawn in its own sub-chart, laid over the main chart, saved from the
// editor as a new formula.
constexpr DWORD kStyleSubChart = 16;
constexpr DWORD kStyleOverlay = 8;
constexpr DWORD kStyleNewlySaved = 32;
// The option bits of the dialog a formula keeps.
constexpr DWORD kKeptOptionsHigh = 0xFF000000;
constexpr DWORD kKeptOptions = 0x30008000;

constexpr char kTitle[] = "提示";

// Blanks trimmed on both sides and the ASCII letters upper-cased; double-byte characters stay.
CString NormalisedName(CString name) {
    name.Trim();
    name.MakeUpper();
    return name;
}

// A dialog without this control yields an empty text, so callers need no test of their own.
CString ControlText(CWnd* dialog, int id) {
    CString text;
    if (CWnd* control = dialog->GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

} // namespace

void CCompileEditView::RefuseName(CFormulaEditDialogBase* dialog, const CString& name) {
    CString message;
    message.Format("公式 \"%s\" 已经存在，请改名保存", name.GetString());
    MessageBox(message, kTitle, MB_ICONINFORMATION);
    // Focus and full selection let the user type the new name straight over the refused one.
    if (CWnd* edit = dialog->GetDlgItem(CFormulaEditDialogBase::kNameEdit)) {
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
    }
}

// Names clash only within one kind. On success existing tells StoreTested what to do: null means a
// new entry, anything else is the entry whose formula is replaced.
bool CCompileEditView::CheckName(CFormulaEditDialogBase* dialog, const CString& name, CValue*& existing) {
    existing = nullptr;
    const BYTE kind = static_cast<BYTE>(dialog->m_kind);
    CValue* found = nullptr;
    // Must be tested before kModeNew. After its first save a new formula carries both bits, and
    // the other order would refuse its own name at the second test.
    if (dialog->m_modeWord & CFormulaEditDialogBase::kModeExisting) {
        // A change in letter case alone is no rename: "RSI" typed as "rsi" skips the lookup, which
        // would find the formula itself.
        if (name.CompareNoCase(dialog->m_openingName) != 0 &&
            LookupFormula(m_formulaMap, name, kind, found)) {
            RefuseName(dialog, name);
            return false;
        }
        // Looked up by the opening name, since the entry still has its old key during a rename. If
        // it has left the map, existing stays null and the formula is stored as a new one.
        if (LookupFormula(m_formulaMap, dialog->m_openingName, kind, found))
            existing = found;
        return true;
    }
    if (LookupFormula(m_formulaMap, name, kind, found)) {
        if (dialog->m_modeWord & CFormulaEditDialogBase::kModeNew) {
            RefuseName(dialog, name);
            return false;
        }
        // With neither mode bit set, a formula of the same name and kind is replaced without a
        // question.
        existing = found;
    }
    return true;
}

// Call it only with a formula that has compiled, as it gives up the old one. The entry object
// itself is reused, so pointers to it in the map and the tree stay valid while the formula inside
// changes.
void CCompileEditView::StoreTested(CFormulaEditDialogBase* dialog, CExpression* formula, const CString& name,
                                   CValue* existing) {
    const BYTE kind = static_cast<BYTE>(dialog->m_kind);
    CExpValue* value = nullptr;
    bool adding = false;
    if (existing) {
        value = static_cast<CExpValue*>(existing);
        if (value->GetExpression())
            formula->kind = kind;
        value->Clear();
        value->flags &= ~ExpValueConditionForm;
        // The new key is added further down, once the entry holds the new formula. Going from RSI
        // to RSI2 thus moves one entry and does not leave two.
        const bool renamed = (dialog->m_modeWord & CFormulaEditDialogBase::kModeExisting) &&
                             name.CompareNoCase(dialog->m_openingName) != 0;
        if (renamed) {
            RemoveFormulaKey(m_formulaMap, dialog->m_openingName, kind);
            adding = true;
        }
    } else {
        formula->kind = kind;
        value = new CExpValue;
        adding = true;
    }
    value->SetData(formula);
    formula->name = name;
    if (dialog->m_chartPlacement == CFormulaEditDialogBase::kPlacementSubChart)
        formula->SetFlag(kStyleSubChart);
    else if (dialog->m_chartPlacement == CFormulaEditDialogBase::kPlacementOverlay)
        formula->SetFlag(kStyleOverlay);
    const DWORD options = static_cast<DWORD>(dialog->m_optionWord);
    formula->SetFlag(options & kKeptOptionsHigh);
    // Of 0x30008000 the part 0x30000000 already lies in the high mask, so bit 0x8000 is what this
    // call contributes.
    formula->SetFlag(options & kKeptOptions);
    if (adding)
        AddFormula(m_formulaMap, name, value);

    formula->description = ControlText(dialog, CFormulaEditDialogBase::kDescriptionEdit);
    if (CWnd* password = dialog->GetDlgItem(CFormulaEditDialogBase::kPasswordEdit);
        password && password->IsWindowEnabled())
        password->GetWindowText(formula->password);
    formula->notes = dialog->GetNotesText();
    formula->paramWizard = dialog->GetWizardText();
    // The period dialog exists only once the user has opened it; until then nothing is forbidden
    // and both fields are zero.
    if (CDlgEstopPeriod* periods = ForbiddenPeriods()) {
        formula->disabledPeriods = static_cast<WORD>(periods->GetForbiddenMask());
        formula->defaultPeriod = static_cast<WORD>(periods->GetDefaultPeriod());
    } else {
        formula->disabledPeriods = 0;
        formula->defaultPeriod = 0;
    }

    const bool newOrRequested = (dialog->m_modeWord & (CFormulaEditDialogBase::kModeNew |
                                                       CFormulaEditDialogBase::kModeHostRequest)) != 0;
    // A plain retest under the same name needs no new tree item, as the tree already holds this
    // entry. A new or renamed entry does, and so do the two modes tested above.
    if (dialog->HasKindTree() && (adding || newOrRequested)) {
        dialog->SetCaption(kind, name);
        dialog->AddToKindTree(name, value);
        if (dialog->m_modeWord & CFormulaEditDialogBase::kModeNew) {
            // The next test looks its entry up by this name, so it has to follow the name just
            // stored.
            dialog->m_openingName = name;
            formula->SetFlag(kStyleNewlySaved);
            // From now on the dialog edits the formula it has saved.
            dialog->m_modeWord =
                static_cast<short>((dialog->m_modeWord & CFormulaEditDialogBase::kModeHostRequest) |
                                   CFormulaEditDialogBase::kModeExisting | CFormulaEditDialogBase::kModeNew);
        }
    }
}

// Order matters: name check, parameters, compilation, and only then storing and telling the host.
// Each failure before StoreTested leaves map and tree as they were.
CExpression* CCompileEditView::CompileAndTest(CFormulaEditDialogBase* dialog, int) {
    if (m_errorList && m_errorList->GetSafeHwnd())
        m_errorList->DeleteAllItems();
    if (!CurrentEditDialog())
        CurrentEditDialog() = dialog;
    if (!dialog || !m_formulaMap)
        return nullptr;
    SetFocus();
    CString source;
    GetWindowText(source);
    // The value -1 is a mark, not an address. Callers have to compare against it, as well as null,
    // before they use the result.
    if (source.IsEmpty())
        return reinterpret_cast<CExpression*>(-1);
    CString name = ControlText(dialog, CFormulaEditDialogBase::kNameEdit);
    if (name.IsEmpty()) {
        MessageBox("请输入名称！", kTitle, MB_ICONINFORMATION);
        if (CWnd* edit = dialog->GetDlgItem(CFormulaEditDialogBase::kNameEdit))
            edit->SetFocus();
        return nullptr;
    }
    name = NormalisedName(name);
    CValue* existing = nullptr;
    // Checked before the formula is allocated, so a refusal has nothing to clean up.
    if (!CheckName(dialog, name, existing))
        return nullptr;

    // Owned by this method until StoreTested hands it to the entry with SetData; a failed
    // compilation therefore deletes it here.
    auto* formula = new CExpression;
    // The source may use parameters by name, as N in MA(CLOSE,N), so they must be in the formula
    // before it compiles.
    if (dialog->m_paramGrid)
        ReadParametersInto(*dialog->m_paramGrid, formula);
    CWnd* errorWindow = GetErrorWindow();
    // The text as typed is the formula's body that files keep and other formulas build on.
    formula->expressionText = source;
    if (formula->Compile(source) != 0) {
        dialog->SelectResultPage(1);
        delete formula;
        return nullptr;
    }
    StoreTested(dialog, formula, name, existing);
    // SendMessage returns only after the host has handled the message. The formula is already
    // named and stored by then, so the host can look it up.
    if (HWND host = dialog->HostWindow())
        ::SendMessage(host, messages::CompileUpdateDataMessage(), 0, reinterpret_cast<LPARAM>(formula));
    if (errorWindow && ::IsWindow(errorWindow->GetSafeHwnd()))
        errorWindow->SendMessage(WM_FORMULA_ERROR, 0, 0);
    dialog->SelectResultPage(1);
    return formula;
}
