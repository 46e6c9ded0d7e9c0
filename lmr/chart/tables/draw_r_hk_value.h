#pragma once
// The value table of a Hong Kong instrument: board lot, currency, price steps, amplitude,
// volatility, three ratios that differ between stocks and warrants, turnover, trades, per-minute and
// per-trade values and the longer-range averages and extremes; it scrolls by arrow keys and wheel.
#include "lmr/chart/tables/draw_r_hk_statistics_table.h"

class CDrawRHKValue : public CDrawRHKStatisticsTable {
public:
    static constexpr int kItems = 21;

    explicit CDrawRHKValue(const RECT& rect);

    // stockRows nonzero: the stock rows; 0: the warrant rows.
    int BuildCells(CUOView* view, int stockRows);
    BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CDrawRTable::OnKeyDown;

private:
    void FillQuote(const HKQuoteRecord& record, const HKTradeValues& trade) override;
    void FillStatistics(const BoundedBytes& answer) override;

    int stockRows = 1;
};
