/*
 * Sets the edit dialog's caption from the formula kind and holds the one shared pointer to the
 * current dialog, returned by reference so that callers can assign it.
 */
#include "formix/editor/formula_edit_dialog_base.h"

#include "formix/tree/formula_kinds.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CFormulaEditDialogBase, CZovBaseDialog)

void CFormulaEditDialogBase::SetCaption(int kind, LPCSTR text) {
    CString caption;
    // The check precedes the narrowing cast, so a kind of -1 leaves the caption empty instead of
    // being looked up as 255.
    if (std::find(std::begin(kFileKinds), std::end(kFileKinds), kind) != std::end(kFileKinds))
        caption.Format("%s-%s", TitleOfKind(static_cast<BYTE>(kind)).GetString(), text ? text : "");
    SetWindowText(caption);
}

CFormulaEditDialogBase*& CurrentEditDialog() {
    static CFormulaEditDialogBase* dialog = nullptr;
    return dialog;
}
