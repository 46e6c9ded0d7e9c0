#include "lmr/views/view_compare.h"

#include "lmr/views/page_frame_base.h"

#include "common/stock/market_words.h"

IMPLEMENT_DYNCREATE(CViewCompare, CViewQuote)

LONG ComparePageType(const CodeInfo& code) {
    return IsIndexLikeMarket(code.market) ? CViewCompare::kIndexAnalysisType
                                          : CViewCompare::kTechAnalysisType;
}

void PrepareCompareRecord(StockLinkParam* record, const CodeInfo& code) {
    record->code = code;
    record->type = ComparePageType(code);
    record->flags = (record->flags & static_cast<LONG>(0xFF00FF00)) | 0x00030006;
}

void CViewCompare::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
}

int CViewCompare::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    if (record != nullptr)
        GetPageRecord()->code = record->code;
    GetPageRecord()->type = ComparePageType(GetPageRecord()->code);
    const std::vector<StockUserInfo*> kept = *GetStockList();
    CUOView::GotoStock(GetPageRecord(), 1, 1, nullptr, 0);
    if (CUODrawObj* pane = GetCurrentCut())
        pane->SetHelpText("[图形分析]");
    SetPageRect(RECT{}, -1);
    if (!kept.empty())
        SetStockList(GetPageRecord(), &kept, 0);
    if (CPageFrameBase* frame = dynamic_cast<CPageFrameBase*>(GetParentFrame()))
        frame->ActivatePage(this);
    return 0;
}
