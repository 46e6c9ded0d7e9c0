#pragma once
// The value table of a Hong Kong instrument: board lot, currency, price steps, amplitude,
// volatility, three ratios that differ between stocks and warrants, turnover, trades, per-minute and
// per-trade values and the longer-range averages and extremes; it scrolls by arrow keys and wheel.
#include "lmr/chart/tables/draw_r_table.h"
#include "lmr/chart/tables/hk_quote_record.h"

class CDrawRHKValue : public CDrawRTable {
public:
    static constexpr int kItems = 21;

    explicit CDrawRHKValue(const RECT& rect);

    // stockRows nonzero: the stock rows; 0: the warrant rows.
    int BuildCells(CUOView* view, int stockRows);
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CDrawRTable::OnKeyDown;
    void FillQuote(const HKQuoteRecord& record, const HKTradeValues& trade);
    void FillStatistics(const BoundedBytes& answer);

private:
    int stockRows = 1;
};
