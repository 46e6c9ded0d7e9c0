#pragma once
// The day's volume and position statistics of a futures contract: volumes, open interest and its
// increase since the last quote, settlement, and the openings and closings of long and short
// positions.
#include "lmr/chart/tables/draw_r_table.h"

#include "platform/base/bounded_bytes.h"

class CDrawRFuturesTotalTable : public CDrawRTable {
public:
    static constexpr int kItems = 14;

    explicit CDrawRFuturesTotalTable(const RECT& rect);

    int BuildCells(CUOView* view);
    void SetStocks(const StockUserInfo* records, int count, CUOView* view) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    // The 96-byte quote and its trade record.
    void FillValues(const BoundedBytes& quote, const BoundedBytes& trade);

private:
    // The open interest of the last quote; 0 before the first of a stock.
    LONG lastInterest = 0;
};
