#include "lmr/views/list_keeping_goto.h"

#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/stock/market_words.h"

LONG KLinePageTypeOf(const CodeInfo& code) {
    return IsStockIndexCode(code.market) ? kIndexKLinePageType : kStockKLinePageType;
}

int GotoStockKeepingList(CViewCutPage* page, const StockLinkParam* record, int listIndex) {
    StockLinkParam* own = page->GetPageRecord();
    if (record != nullptr)
        own->code = record->code;
    own->type = KLinePageTypeOf(own->code);
    const std::vector<StockUserInfo*> kept = *page->GetStockList();
    page->CUOView::GotoStock(own, 1, 1, nullptr, 0);
    if (CUODrawObj* pane = page->GetCurrentCut())
        pane->SetHelpText("[图形分析]");
    page->SetPageRect(RECT{}, -1);
    if (!kept.empty())
        page->SetStockList(own, &kept, listIndex);
    if (auto* frame = dynamic_cast<CPageFrameBase*>(page->GetParentFrame()))
        frame->ActivatePage(page);
    return 0;
}
