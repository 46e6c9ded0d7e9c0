#pragma once
// The order book of a Hong Kong instrument: code and name, the best bid and ask prices, five levels
// a side with their shares and order counts, and a bar splitting the width in the proportion of the
// bid volume to the whole book. The table draws itself from its copy of the last quote record.
#include "lmr/chart/tables/draw_r_table.h"
#include "lmr/chart/tables/hk_quote_record.h"

// Nonzero while the order books are switched off: the Hong Kong order book keeps what it shows.
extern int hkOrderBookSwitch;

class CDrawRHKTableOrder : public CDrawRTable {
public:
    static constexpr int kItems = 22;

    explicit CDrawRHKTableOrder(const RECT& rect);

    int BuildCells(CUOView* view);
    void SetStocks(const StockUserInfo* records, int count, CUOView* view) override;
    // Asks nothing itself: its stock joins the page's combined quote request.
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    void FillOrderBook(const HKQuoteRecord& record, int reference);

    // A level's item text; empty when it has no volume or no orders.
    static CString FormatLevel(LONG volume, LONG orders);
    // The volume and the order count of a drawn level row.
    static void FormatLevelColumns(LONG volume, LONG orders, CString* volumeText, CString* orderText);

    const HKQuoteRecord& GetRecord() const { return record; }
    const CString& GetBidPriceText() const { return bidPriceText; }
    const CString& GetAskPriceText() const { return askPriceText; }

protected:
    // The book in place of the cells: the title, the best prices, the levels and the ratio bar.
    void DrawInsideFrame(CDC* dc, const RECT& clip, CUOView* view) override;

private:
    void StoreCaptions();
    void DrawTitle(CDC* dc, const RECT& item2);
    void DrawBand(CDC* dc, const RECT& clip, const RECT& item2, const RECT& item3, int divider);
    void DrawLevels(CDC* dc);
    void DrawRatioBar(CDC* dc);

    HKQuoteRecord record{};
    CString bidPriceText;
    CString askPriceText;
};
