#include "lmr/tools/blocks/market_rows.h"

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
