#pragma once
// What the two Hong Kong statistics tables (the statistics and the value table) share: each asks
// for the 0x0609 statistics of its stock, takes that answer and the quote records of the page, and
// has no cell a click acts on. A table says only how it fills its cells from each.
#include "lmr/chart/tables/draw_r_table.h"
#include "lmr/chart/tables/hk_quote_record.h"

class CDrawRHKStatisticsTable : public CDrawRTable {
public:
    // The shortest statistics answer whose fields the tables read.
    static constexpr int kStatisticsSize = 80;

    using CDrawRTable::CDrawRTable;

    // The 0x0609 request: the stock joins the page's code list.
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    // The whole 0x0609 answer of the stock fills the statistics, the quote records the quote;
    // either redraws the table.
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;

protected:
    // The fills run only for a stock while a main frame shows the table; the answer redraws it
    // whatever they filled.
    virtual void FillQuote(const HKQuoteRecord& record, const HKTradeValues& trade) = 0;
    virtual void FillStatistics(const BoundedBytes& answer) = 0;

private:
    bool ShowsInAMainFrame();
};
