#pragma once
// The text quote table of a Hong Kong instrument: the day's prices, change, shares and turnover,
// board lot, the auction's equilibrium price and volume, and two rows that differ between stocks
// and warrants.
#include "lmr/chart/tables/draw_r_table.h"
#include "lmr/chart/tables/hk_quote_record.h"

class CDrawRHKTableQuote : public CDrawRTable {
public:
    static constexpr int kRows = 18;

    // stockRows nonzero: the stock rows (price-earnings, yield); 0: the warrant rows.
    CDrawRHKTableQuote(const RECT& rect, int stockRows);

    int BuildCells(CUOView* view);
    void SetStocks(const StockUserInfo* records, int count, CUOView* view) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    // A reference of 0 or less takes the previous close of the stock.
    void FillQuote(const HKQuoteRecord& record, const HKTradeValues& trade, int reference);

private:
    int stockRows;
};
