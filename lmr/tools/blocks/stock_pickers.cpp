/*
 * Wraps two modal dialogs as plain functions that return true only for a real choice;
 * PickInstrumentCode lets the dialog work on the caller's record, while PickStockType copies the
 * result out after OK.
 */
#include "lmr/tools/blocks/stock_pickers.h"

#include "lmr/tools/blocks/dlg_sel_stock.h"
#include "lmr/tools/blocks/dlg_sel_stock_type.h"

#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/formula/stock_link_param.h"

bool PickInstrumentCode(CWnd* owner, StockLinkParam* picked) {
    if (picked == nullptr)
        return false;
    // Copied before the dialog runs, because the dialog gets the caller's record itself and a pick
    // shows only as a difference from this copy.
    const CodeInfo before = picked->code;
    CDlgSelStock dialog(owner);
    dialog.selectMode = CDlgSelStock::SEL_RETURN_CODE;
    dialog.linkParam = picked;
    // OK without a pick leaves the code as it was: no choice.
    return dialog.DoModal() == IDOK && !(picked->code == before) &&
           GetStockByCodeInfo(&picked->code, FALSE) != nullptr;
}

// The caller's word is written only on success, so after a cancel or an OK without a type name it
// keeps its old value.
bool PickStockType(CWnd* owner, WORD* market) {
    CDlgSelStockType dialog(owner);
    if (dialog.DoModal() != IDOK || dialog.typeName.IsEmpty() || market == nullptr)
        return false;
    *market = static_cast<WORD>(dialog.typeMarket);
    return true;
}
