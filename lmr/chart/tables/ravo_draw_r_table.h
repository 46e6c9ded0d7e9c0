#pragma once
// The partner's small quote panel for one instrument: its code and name, the pair of prices of its
// quote, the day's change in English and the high/low and open/previous-close pairs, in a fixed
// layout and fonts of its own. It asks for the instrument's real-time record and keeps the latest
// one it is sent; a press on it does nothing.
#include "lmr/chart/tables/draw_r_table.h"

#include <array>
#include <memory>

class CFont;

class CRavoDrawRTable : public CDrawRTable {
public:
    // The quote record starts at kQuoteOffset of the buffer, as it does inside an answer's entry.
    static constexpr int kQuoteBufferSize = 145;
    static constexpr int kQuoteOffset = 32;

    explicit CRavoDrawRTable(const RECT& rect);
    ~CRavoDrawRTable() override;

    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    void Draw(CDC* dc, CUOView* view) override;
    void SetStocks(const StockUserInfo* records, int count, CUOView* view) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;

    // Slot i of the quote record kept (0 open, 1 high, 2 low, 3 latest, 4 and 5 the price pair).
    LONG QuoteSlot(int slot) const;
    // The change line for the instrument's latest price.
    CString ChangeText() const;

private:
    void TakeQuote(const BYTE* record, int bodySize, CUOView* view);
    CString PriceText(LONG value) const;
    void DrawPairRow(CDC* dc, RECT rect, int letterWidth, const char* label1, const CString& value1,
                     const char* label2, const CString& value2);

    std::unique_ptr<CFont> titleFont;
    std::unique_ptr<CFont> firstPriceFont;
    std::unique_ptr<CFont> secondPriceFont;
    std::unique_ptr<CFont> changeFont;
    std::unique_ptr<CFont> labelFont;
    std::unique_ptr<CFont> valueFont;
    std::array<BYTE, kQuoteBufferSize> quote{};
};
