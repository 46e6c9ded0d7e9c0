#pragma once
// The price line of a second instrument over an instrument's intraday price trend: an overlay with
// its own instrument, colour and number, which keeps the heads and raw answers of the earlier days it
// has received. The user selects an overlay by clicking its title text; the selected one is drawn
// highlighted in every pane.
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/trend_history_record.h"

#include <ctime>
#include <functional>
#include <memory>
#include <vector>

struct CommNotifyRecord;

class CDrawTStockTrendAdd : public CDrawTStockTrend {
public:
    // The history-day answers an overlay takes, and the bytes it reads of them.
    static constexpr WORD kHistoryDayAnswer = 0x0304;
    static constexpr WORD kHistoryDayAnswerB = 0x0309;
    static constexpr int kDateOffset = 16;
    static constexpr int kPrevCloseOffset = 20;
    static constexpr int kPointCountOffset = 136;
    static constexpr int kLeastAnswer = 140;
    static constexpr int kTitleHitHeight = 20;

    CDrawTStockTrendAdd(const RECT& rect, const RECT& margins, DWORD style);
    ~CDrawTStockTrendAdd() override;

    void Draw(CDC* dc, CUOView* view) override;
    // Moves without telling the pane: the pane moves its overlays itself.
    void MoveTo(RECT rect) override;
    // Clicks pass through to the pane.
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;

    void ReleaseSeriesBuffers();
    // Forgets the earlier days it received, so that they are asked for anew.
    void ClearDayCache();
    // Keeps the newest count days it received.
    void KeepDays(size_t count);
    void SetOverlayStock(const StockUserInfo* record);
    const StockUserInfo* GetOverlayStock() const { return overlayStock.get(); }
    // packed: x in the low 16 bits, width in the high ones; 1 when the point selected this overlay.
    int HitTitle(DWORD packed, int x, int y);
    BOOL IsSelected() const;
    static void SetSelected(SHORT number);
    static SHORT GetSelected();
    // 1 when the answer was taken.
    int OnOverlayAnswer(const CommNotifyRecord* event, CUOView* view, int capacity);
    // Whether the trading day of the market (0: the overlay's own) is over by the clock.
    BOOL IsDayOver(WORD market);
    // The clock the day tests read; the current time unless a test sets another.
    void SetClock(std::function<time_t()> now) { clock = std::move(now); }

    std::vector<int> seriesBuffers[3];
    const ColorProperty* lineStyle = nullptr;
    int overlayNumber = 0;
    CString nameText;
    TrendHistoryRecord currentDay;
    int minutesPerDay = TrendHistoryRecord::kDayPoints;
    time_t dayStart = 0;
    time_t dayEnd = 0;
    int lastDate = 0;
    int dayCapacity = 0;
    std::vector<std::unique_ptr<TrendHistoryRecord>> dayRecords;
    std::vector<std::vector<BYTE>> dayAnswers;

private:
    void ComputeDayBounds(WORD market);
    // The date of a night market's day: its own trade date while the bourse still shows the previous one.
    LONG NightMarketDate(WORD market, LONG date, int pointCount) const;
    void StoreDay(const BYTE* packet, int length);
    // Moves the bourse's trade date forward to date and saves its code table; never backwards.
    void AdvanceBourseDate(WORD market, LONG date);

    std::unique_ptr<StockUserInfo> overlayStock;
    std::function<time_t()> clock;
};
