#include "lmr/tools/blocks/market_rows.h"

#include "lmr/grid/table_base_wnd.h"
#include "lmr/views/page_frame_base.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/bourse_registry.h"
#include "platform/controls/list_view.h"

WORD ResolveMarketRow(const FixedMarketRow& row) {
    const CUOBourseInfo* bourse = GetBourseInfo(row.lookup);
    if (bourse == nullptr)
        return 0;
    return row.ownWord != 0 ? row.ownWord : bourse->kinds[0].market;
}

int AppendMarketRows(CListCtrl& list, const FixedMarketRow* rows, int count, int image) {
    int added = 0;
    for (int i = 0; i < count; ++i) {
        const WORD market = ResolveMarketRow(rows[i]);
        if (market == 0)
            continue;
        const int row = list.InsertItem(list.GetItemCount(), rows[i].text, image);
        list.SetItemData(row, market);
        ++added;
    }
    return added;
}

std::vector<StockUserInfo*> ActiveFrameMarketStocks(WORD market, BOOL withGroups) {
    // The frame lists a market's instruments for a record of these flags.
    constexpr LONG kMarketListFlags = 0x8100;
    std::vector<StockUserInfo*> stocks;
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return stocks;
    StockLinkParam record{};
    record.flags = kMarketListFlags;
    record.code.market = market;
    if (withGroups)
        CTableBaseWnd::FillMarketGroup(&record);
    int count = 0;
    frame->FillStockList(&record, &count, &stocks, nullptr);
    return stocks;
}

std::vector<WORD> CollectSearchMarkets() {
    std::vector<WORD> markets;
    for (WORD marketClass : {0x8000, 0x4000, 0x5000}) {
        CArray<CUOBourseInfo*, CUOBourseInfo*> bourses;
        CollectBourses(static_cast<WORD>(marketClass), bourses, CollectByClass);
        for (INT_PTR i = 0; i < bourses.GetSize(); ++i)
            if (bourses[i] != nullptr)
                markets.push_back(bourses[i]->market);
    }
    return markets;
}
