#pragma once
// The longer-range statistics of a futures contract (10-, 20- and 50-day averages, month and
// 52-week extremes) from the statistics answer it asks for; it scrolls by arrow keys and wheel.
#include "lmr/chart/tables/draw_r_table.h"

class CDrawRFuturesValue : public CDrawRTable {
public:
    static constexpr int kItems = 7;
    static constexpr int kAnswerSize = 80;

    explicit CDrawRFuturesValue(const RECT& rect);

    int BuildCells(CUOView* view);
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CDrawRTable::OnKeyDown;
    // The seven values of a whole 0x060A answer.
    void FillValues(const AnswerView& received);
};
