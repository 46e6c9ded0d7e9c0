#pragma once
// The extended quote of a stock: price, change, volumes and amount, limit prices, trades, inner and
// outer volume, the totals and average prices of all bids and asks with two proportional bars,
// average price, turnover, open, high, low and volume ratio. The totals come from the level
// extension the ten-level book asks for.
#include "lmr/chart/tables/draw_r_table.h"

#include "platform/base/bounded_bytes.h"

class CDrawRStockExtInfo : public CDrawRTable {
public:
    static constexpr int kRows = 13;
    static constexpr int kEntrySize = 116;
    static constexpr COLORREF kBidDark = RGB(168, 56, 92);
    static constexpr COLORREF kBidLight = RGB(201, 93, 128);
    static constexpr COLORREF kAskDark = RGB(37, 110, 60);
    static constexpr COLORREF kAskLight = RGB(54, 161, 88);

    CDrawRStockExtInfo(const RECT& rect, int value);

    int BuildCells(CUOView* view);
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    void Draw(CDC* dc, CUOView* view) override;
    // The 112-byte quote and its trade record; a reference below 1 takes the previous close.
    void FillQuote(const BoundedBytes& quote, const BoundedBytes& trade, int reference);
    // The entries of the stock in a level-extension answer, read inside the packet.
    void HandleExtension(const AnswerView& received);

    // The item of a row of the left (0) or right (1) block.
    static int Item(int block, int row) { return block * kRows + row; }
    float GetTotalBid() const { return totalBid; }
    float GetTotalAsk() const { return totalAsk; }

private:
    void DrawBar(CDC* dc, int row, int top, int bottom, int percent, COLORREF dark, COLORREF light);

    int value;
    float totalBid = 0;
    float totalAsk = 0;
    int totalVolume = 0;
    int trades = 0;
};
