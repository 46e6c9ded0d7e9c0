#pragma once
// The quote form beside a chart: captioned rows in two groups side by side with the order-book
// levels, the latest price and the day's derived figures of one instrument. The form kind chooses
// the rows when the form is built and the value rules when an answer arrives.
#include "lmr/chart/tables/draw_r_table.h"

#include "platform/base/bounded_bytes.h"

// The 24-byte block before a quote in a real-time item.
#pragma pack(push, 1)
struct QuoteSupplement {
    WORD minuteIndex;
    BYTE second;
    BYTE reserved;
    DWORD currentVolume;
    DWORD outerVolume;
    DWORD innerVolume;
    DWORD reserved2;
    DWORD tradeCount;
};
#pragma pack(pop)
static_assert(sizeof(QuoteSupplement) == 24);

// The previous close of the last past-day answer a right-hand table took: the reference of the
// ticks of that day.
extern LONG historyReferencePrice;

// The turnover rate of a day's volume against the instrument's circulating capital, "%" after it;
// withoutCapital when the instrument has no capital record.
CString TurnoverRateText(const CodeInfo& code, double volume, int hands, const char* withoutCapital);

// The day's volume ratio (量比): its pace by minute minuteIndex against the five-day average, shown
// in hundredths as the report's column and the trend's ratio pane count it; the zero-value text
// without an average.
CString VolumeRatioText(const StockUserInfo& stock, double volume, int minuteIndex);

class CDrawRStockForm : public CDrawRTable {
public:
    enum Kind { kForeign = 0, kStock = 1, kBond = 2, kFund = 3, kEtf = 4 };
    static constexpr int kQuoteSize = 112;
    static constexpr int kEtfRecordSize = 304;

    CDrawRStockForm(const RECT& rect, int kind);

    BOOL IsKind(int k) const { return kind == k; }
    // Builds the rows of the kind and lays the form out; 1.
    virtual int BuildRows(CUOView* view);
    // The 304-byte ETF record: its own quote at 40, the basket at 152.
    virtual void FillEtfValues(const BoundedBytes& record, CDC* dc, int reference);
    // The 112-byte quote and its supplement; a reference below 1 takes the previous close.
    virtual void FillValues(const BoundedBytes& quote, const QuoteSupplement* supplement, CDC* dc,
                            int reference);
    void OnAnswer(const AnswerView& received, CUOView* view) override;

protected:
    int kind;

private:
    int ReferencePrice(int reference) const;
    // A real-time item carries the ETF's own quote only: the basket rows wait for the ETF answer.
    void WriteEtfValues(const BoundedBytes& record, int reference, BOOL withBasket);
    CString TurnoverText(double volume, int hands) const;
    // Writes the values of a real-time item (code at 0, supplement at 8, quote at 32).
    void FillFromItem(const BYTE* item, int available, CDC* dc);
    BOOL TakeAnswer(const AnswerView& received, CDC* dc, CUOView* view, BOOL* redrawAlways);
};
