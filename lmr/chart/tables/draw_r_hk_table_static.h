#pragma once
// The statistics of a Hong Kong instrument: amplitude, historical volatility, month and 52-week
// extremes, 20- and 50-day averages, shares and turnover per trade, from the quotes of the page and
// the statistics answer it asks for itself.
#include "lmr/chart/tables/draw_r_hk_statistics_table.h"

class CDrawRHKTableStatic : public CDrawRHKStatisticsTable {
public:
    static constexpr int kItems = 10;

    CDrawRHKTableStatic(const RECT& rect, int value);

    int BuildCells(CUOView* view);

private:
    void FillQuote(const HKQuoteRecord& record, const HKTradeValues& trade) override;
    void FillStatistics(const BoundedBytes& answer) override;

    int value;
};
