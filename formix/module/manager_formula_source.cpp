#include "formix/module/manager_formula_source.h"

#include "formix/analysis/block_item_formula_source.h"
#include "formix/editor/dlg_formula_edit.h"
#include "formix/library/dlg_formula_man.h"
#include "formix/library/express_dispatch.h"
#include "formix/library/formix_state.h"

#include "common/formula/express_request.h"
#include "common/formula/formix_api.h"
#include "common/formula/formula_definition.h"

#include "platform/window/loop_hooks.h"

namespace {

// The browser's write-back request for one indicator: it puts the chosen formula where the
// request's owner points.
constexpr int kChooseIndicatorRequest = 0x801;

// The manager's edit dialog while it is still the one given: the manager, and its editor with it,
// may go while the item waits.
CDlgFormulaEdit* LiveEditor(CDlgFormulaEdit* editor) {
    CDlgFormulaMan* manager = Manager();
    return manager && manager->EditDialog() == editor && editor->GetSafeHwnd() ? editor : nullptr;
}

class ManagerFormulaSource final : public BlockItemFormulaSource {
public:
    BOOL MakeNewIndicator(CString& name) override {
        CDlgFormulaMan* manager = Manager();
        CDlgFormulaEdit* editor =
            manager ? manager->OpenNewFormula(FormulaKindIndicator, CFormulaEditDialogBase::kModeNew)
                    : nullptr;
        if (!editor)
            return FALSE;
        // A new formula has no name of its own until it is saved.
        editor->m_openingName.Empty();
        // The editor is a lasting window of the manager's that hides itself when the user leaves it;
        // the item needs the outcome, so it shows the editor and serves its messages until then. (The
        // dialogs' show-on-demand loop would outlast the editor's own hiding.)
        editor->ShowOrHide(SW_SHOWNORMAL);
        platform::PumpUntil([editor] { return !LiveEditor(editor) || !editor->IsWindowVisible(); });
        // The name the formula was saved under: the name field may still hold what was typed.
        if (!LiveEditor(editor) || !editor->Accepted() || editor->m_openingName.IsEmpty())
            return FALSE;
        name = editor->m_openingName;
        return TRUE;
    }

    BOOL ChooseFormula(LPCSTR prompt, CString& name) override {
        if (!Manager())
            return FALSE;
        LPCSTR caption = prompt;
        CExpression* chosen = nullptr;
        ExpressRequest request;
        request.Init(kChooseIndicatorRequest);
        request.data = &caption;
        request.owner = &chosen;
        ExpressCall call{0, &request};
        DispatchExpressRequest(SW_SHOWNORMAL, &call);
        if (!chosen)
            return FALSE;
        name = chosen->GetName();
        return TRUE;
    }
};

ManagerFormulaSource managerSource;

} // namespace

void InstallManagerFormulaSource() {
    SetBlockItemFormulaSource(&managerSource);
}

void RemoveManagerFormulaSource() {
    if (GetBlockItemFormulaSource() == &managerSource)
        SetBlockItemFormulaSource(nullptr);
}
