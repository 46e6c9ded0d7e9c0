#pragma once
// The statistics of a Hong Kong instrument: amplitude, historical volatility, month and 52-week
// extremes, 20- and 50-day averages, shares and turnover per trade, from the quotes of the page and
// the statistics answer it asks for itself.
#include "lmr/chart/tables/draw_r_table.h"
#include "lmr/chart/tables/hk_quote_record.h"

// The 0x0609 request both Hong Kong statistics tables send: the stock joins the page's code list.
BYTE* MakeHKStatisticsAsk(CDrawRTable& table, StockUserInfo** stock, BYTE serial, int* outLength,
                          std::vector<StockUserInfo*>* stocks);

// Hands an answer to a Hong Kong statistics table: the whole 0x0609 answer of its stock to
// statistics, the quote records to quote. TRUE when the table is to be redrawn.
BOOL DispatchHKStatistics(CDrawRTable& table, const AnswerView& received, const HKFill& quote,
                          const std::function<void(const BoundedBytes& answer)>& statistics);

class CDrawRHKTableStatic : public CDrawRTable {
public:
    static constexpr int kItems = 10;
    static constexpr int kStatisticsSize = 80;

    CDrawRHKTableStatic(const RECT& rect, int value);

    int BuildCells(CUOView* view);
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    void FillQuote(const HKQuoteRecord& record);
    void FillStatistics(const BoundedBytes& answer);

private:
    int value;
};
