/*
 * Supplies the market pickers with rows, instruments and search markets. The fixed tables pair a
 * text with a lookup word; AppendMarketRows passes each row through ResolveMarketRow and keeps the
 * resulting market word as item data. A word of that kind can go to ActiveFrameMarketStocks, which
 * has the active page frame list the instruments. CollectSearchMarkets does without the tables and
 * asks the bourse registry by class.
 */
#include "lmr/tools/blocks/market_rows.h"

#include "lmr/grid/table_base_wnd.h"
#include "lmr/views/page_frame_base.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/bourse_registry.h"
#include "platform/controls/list_view.h"

namespace {

constexpr FixedMarketRow kForexByFullName[] = {
    {"直盘", 0x8100},     {"交叉盘", 0x8200}, {"其他美元货币", 0x8400}, {"人民币汇率中间价", 0x8700},
    {"虚拟货币", 0x8800},
};
constexpr FixedMarketRow kDomesticFuturesByFullName[] = {
    {"大连商品交易所", 0x4110}, {"上海期货交易所", 0x4210}, {"郑州商品交易所", 0x4310},
    {"中国金融交易所", 0x4510}, {"上海能源", 0x4400},
};
constexpr FixedMarketRow kForeignFuturesByFullName[] = {
    {"伦敦金属交易所", 0x5210}, {"芝加哥商品期货交易所", 0x5300},
    {"纽约商业交易所", 0x5400}, {"纽约商品交易所", 0x5500},
    {"纽约期货交易所", 0x5810}, {"伦敦洲际交易所", 0x5700},
    {"香港HKEx市场", 0x5D80},   {"东京商品交易所", 0x5DD0},
    {"新加坡交易所", 0x5E10},   {"国际债券", 0x5310},
    {"芝加哥CBOE", 0x5350},     {"芝加哥CME", 0x5360},
    {"欧洲期货交易所", 0x53A0}, {"全球原油", 0x53B0},
    {"全球ETF", 0x53D0},        {"国债期货", 0x53E0},
};
// The first two rows take their word from the descriptor found, the banks bring their own. 工商银行 is
// looked up by 0x5600 but stands for 0x5601; the other banks stand for their lookup word itself.
constexpr FixedMarketRow kGoldByFullName[] = {
    {"上海黄金交易所", 0x5900},   {"国际黄金", 0x5C00},         {"工商银行", 0x5600, 0x5601},
    {"建设银行", 0x5610, 0x5610}, {"农业银行", 0x5620, 0x5620}, {"中国银行", 0x5640, 0x5640},
    {"金店报价", 0x5650, 0x5650},
};
constexpr FixedMarketRow kWorldIndexesByFullName[] = {{"全球指数", 0x5110}};

} // namespace

// The position in this array is the only link between a table and its market class, so the order
// must stay as the header gives it.
const std::span<const FixedMarketRow> kFullNameExchanges[5] = {kForexByFullName, kDomesticFuturesByFullName,
                                                               kForeignFuturesByFullName, kGoldByFullName,
                                                               kWorldIndexesByFullName};

WORD ResolveMarketRow(const FixedMarketRow& row) {
    const CUOBourseInfo* bourse = GetBourseInfo(row.lookup);
    // Checked before ownWord, so a bank row also needs a descriptor: 0x5610 resolves to 0 while
    // nothing answers that lookup.
    if (bourse == nullptr)
        return 0;
    return row.ownWord != 0 ? row.ownWord : bourse->kinds[0].market;
}

int AppendMarketRows(CListCtrl& list, std::span<const FixedMarketRow> rows, int image) {
    int added = 0;
    for (const FixedMarketRow& fixed : rows) {
        const WORD market = ResolveMarketRow(fixed);
        if (market == 0)
            continue;
        // InsertItem returns where the row really went, and the market word must be attached to
        // that row.
        const int row = list.InsertItem(list.GetItemCount(), fixed.text, image);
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
    // The group goes into the record before the frame reads it; filled in after FillStockList it
    // would have no effect on the list.
    if (withGroups)
        CTableBaseWnd::FillMarketGroup(&record);
    int count = 0;
    frame->FillStockList(&record, &count, &stocks, nullptr);
    return stocks;
}

std::vector<WORD> CollectSearchMarkets() {
    std::vector<WORD> markets;
    // The order of the classes here is the order of the result.
    for (WORD marketClass : {0x8000, 0x4000, 0x5000}) {
        // A new array for each class keeps the bourses of one class from being pushed again with
        // the next.
        CArray<CUOBourseInfo*, CUOBourseInfo*> bourses;
        CollectBourses(static_cast<WORD>(marketClass), bourses, CollectByClass);
        for (INT_PTR i = 0; i < bourses.GetSize(); ++i)
            if (bourses[i] != nullptr)
                markets.push_back(bourses[i]->market);
    }
    return markets;
}
