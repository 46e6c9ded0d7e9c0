#pragma once
// The tick list beside a chart: the day's trades of one instrument as rows of time, price, volume
// and, by market, change, trade count, open-interest change and trade nature; for a market index
// the other indexes of its market with their latest prices. Trades arrive as tick lists, pushed
// groups, or are made from the real-time quote; each row is computed against the last one.
#include "lmr/chart/tables/draw_r_table.h"

#include "platform/base/bounded_bytes.h"
#include "platform/base/win_time.h"

#include <vector>

#pragma pack(push, 1)
struct TickRecord {
    SHORT minuteIndex;
    signed char kind;
    signed char second;
    LONG price;
    DWORD volume;
    LONG bid;
    LONG ask;
    DWORD count;
};
#pragma pack(pop)
static_assert(sizeof(TickRecord) == 24);

// The nature of a futures trade of volume d and open-interest change c at the bid or not.
CString GetFuturesTradeNature(int volume, int interestChange, BOOL atBid);

class CDrawRStockTick : public CDrawRTable {
public:
    static constexpr int kShownTicks = 18;

    explicit CDrawRStockTick(const RECT& rect);

    // 0 when the set is the current one; else the result of laying the columns out.
    virtual int SetColumnSet(CUOView* view, int set);
    void SetStocks(const StockUserInfo* records, int count, CUOView* view) override;
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CDrawRTable::OnKeyDown;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void EditProperties(int, int) override {}
    // The quotes and tick groups pushed for any instrument, and the answers to its own requests.
    void ListenForAnswers(AnswerReceivers& receivers) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;

    // Writes one row; row -1 appends; reference 0 takes the default; answer the answer it came in.
    void AddTickRow(const TickRecord& tick, int row, int reference, const AnswerView* answer);
    void ReplayBufferedRows(CUOView* view);
    void ReplayBufferedFuturesRows(CUOView* view);

    void SetDetailMode(int mode) { detailMode = static_cast<signed char>(mode); }
    int GetColumnSet() const { return columnSet; }
    LONG GetReferencePrice() const { return referencePrice; }
    int GetBufferedCount() const { return static_cast<int>(bufferedTexts.size()); }

private:
    void AddIndexRow(const BYTE* record, const StockUserInfo* stock);
    BOOL TakeIndexAnswer(const BYTE* packet, int length, BOOL list);
    // A real-time item (code at 0, minute at 8, quote at 32), read within its bytes.
    void TakeQuoteItem(const BoundedBytes& item, const AnswerView& received);
    void TakePushedTicks(const AnswerView& received);
    BOOL TakeTickList(const AnswerView& received);
    void Buffer(const CString& text);
    int DefaultReference() const;
    // Whether the list's detail mode and columns take the tick at all.
    bool IsTickListed(const TickRecord& tick, bool numbered, WORD market) const;
    // The tick's time against the tick before: false for a repeat or a tick that comes back in time;
    // a tick of an earlier minute starts a new day's rows.
    bool TakeTickTime(const TickRecord& tick, bool numbered, WORD market, bool converts, const CTime& clock);
    // The tick's volume against the tick before: false where it adds no trade to show.
    bool TakeTickVolume(const TickRecord& tick, bool numbered, WORD market);
    // The row's cells after its price: the time, the traded volume (answered) and the trades.
    void WriteTickTime(const TickRecord& tick, int row, bool numbered, WORD market, const CTime& clock,
                       bool buffered);
    int WriteTickVolume(const TickRecord& tick, int row, bool numbered, WORD market);
    void WriteTickTrades(const TickRecord& tick, int row, int traded);
    // The next tick is measured against this one's quote.
    void RememberTickQuote(const TickRecord& tick);
    void ScrollToNewest(int extra);
    WORD Market() const;

    DWORD lastVolume = 0;
    LONG lastPrice = 0;
    int priceUnit = 1000;
    SHORT priceDecimals = 2;
    DWORD volumeUnit = 100;
    DWORD lastCount = 0;
    LONG lastBid = 0;
    LONG lastAsk = 0;
    SHORT lastMinute = -1;
    int lastStamp = -1;
    int columnSet = -1;
    SHORT lastSecond = 0;
    LONG referencePrice = 0;
    std::vector<CString> bufferedTexts;
    signed char detailMode = 0;
    bool bufferAll = false;
    bool bufferFutures = false;
};
