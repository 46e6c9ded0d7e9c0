#include "lmr/views/view_compare.h"

#include "lmr/views/list_keeping_goto.h"

IMPLEMENT_DYNCREATE(CViewCompare, CViewQuote)

void PrepareCompareRecord(StockLinkParam* record, const CodeInfo& code) {
    record->code = code;
    record->type = KLinePageTypeOf(code);
    record->flags = (record->flags & static_cast<LONG>(0xFF00FF00)) | 0x00030006;
}

void CViewCompare::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
}

int CViewCompare::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    return GotoStockKeepingList(this, record, 0);
}
