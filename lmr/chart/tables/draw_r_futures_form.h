#pragma once
// The quote form of a futures contract, a global index or an outer-futures contract: best prices,
// the day's prices and volumes, open interest, the order imbalance, the outer and inner volume with
// their shares, the daily price limits of its settings file and, for two market groups, three or
// five order levels.
#include "lmr/chart/tables/draw_r_table.h"

#include "platform/base/bounded_bytes.h"

#include <vector>

// The market tests of the futures tables.
BOOL IsLevelQuoteMarket(WORD market);
BOOL IsThreeLevelMarket(WORD market);
BOOL IsGlobalIndexMarket(WORD market);

class CDrawRFuturesForm : public CDrawRTable {
public:
    static constexpr int kQuoteSize = 96;
    static constexpr int kLevelRecordSize = 80;

    // What a row's value cell shows.
    enum class Value {
        kAsk1,
        kBid1,
        kHigh,
        kLow,
        kAverage,
        kAmplitude,
        kCurrentVolume,
        kOpenInterest,
        kRatio,
        kOuter,
        kOuterShare,
        kLimitUp,
        kAskLevel,
        kBidLevel,
        kAskVolume1,
        kBidVolume1,
        kOpen,
        kReference,
        kPreviousClose,
        kBlank,
        kTotalVolume,
        kInterestChange,
        kDifference,
        kInner,
        kInnerShare,
        kLimitDown,
        kAskLevelVolume,
        kBidLevelVolume,
    };
    struct Row {
        Value value;
        // The order level of the level rows, else 0.
        int level;
    };

    explicit CDrawRFuturesForm(const RECT& rect);

    int BuildCells(CUOView* view, const StockUserInfo* stock);
    void SetStocks(const StockUserInfo* records, int count, CUOView* view) override;
    // The quote request; for the level markets the order-level request joins the extra packets.
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    // A hidden form keeps its quote current, to show it the moment it is shown again.
    BOOL ReceivesWhileInactive() const override { return TRUE; }
    // The 96-byte quote and its 24-byte trade record.
    void FillQuote(const BoundedBytes& quote, const BoundedBytes& trade);
    // Levels 2-5 of the 80-byte order-level record.
    void FillOrderLevels(const BoundedBytes& levels);

    // The item of the row showing a value, -1 without one.
    int ItemOf(Value value, int level = 0) const;
    float GetLimitPercent() const { return limitUp; }
    float GetPriceTick() const { return priceTick; }

private:
    BYTE* MakeLevelAsk(BYTE serial, const StockUserInfo& stock);
    void Put(Value value, int level, const CString& text);
    CString LimitText(int reference, BOOL up);

    BYTE lastTrade[24] = {};
    float limitUp = 0;
    float limitDown = 0;
    float priceTick = 0;
    std::vector<Row> items;
};
