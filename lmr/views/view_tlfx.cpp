#include "lmr/views/view_tlfx.h"

#include "lmr/views/list_keeping_goto.h"

IMPLEMENT_DYNCREATE(CViewTLFX, CViewQuote)

void CViewTLFX::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
}

int CViewTLFX::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    return GotoStockKeepingList(this, record, -1);
}

int CViewTLFX::OpenTechAnalysis(StockUserInfo* stock, int) {
    // An ordinary K-line pane: the finance-indicator mode would ask for no bars, and the spread and
    // the pair's legs are bars like any instrument's.
    return CViewQuote::OpenTechAnalysis(stock, 0);
}
