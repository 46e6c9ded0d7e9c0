#pragma once
// The price figure of an instrument's intraday pane: the minute price line and the day's average line
// on a scale centred on the reference price (the previous close), or the overlaid series of other
// instruments; with a flipped axis, a manual zoom and the tick-chart mode of its pane.
#include "lmr/chart/trend/intraday_figure.h"

#include "common/stock/code_info.h"

#include <memory>

struct StockUserInfo;

// What the price figure tells of a selected range of minutes.
struct TrendIntervalStats {
    CodeInfo code{};
    int count = 0;
    // The price of the minute before the range; the previous close for a range from minute 0.
    int before = 0;
    int first = 0;
    int high = 0;
    int low = 0;
    int last = 0;
};

class CDrawTStockTrend : public CIntradayFigure {
public:
    static constexpr DWORD kPriceStyle = 0x4700;
    // A point that has no pixel.
    static constexpr LONG kNoPoint = 0x7FFFFFFF;

    CDrawTStockTrend(const RECT& rect, const RECT& margins, DWORD style);
    ~CDrawTStockTrend() override;

    void OnUpdate(const TrendDataPack* pack, double* paneValuePerDivision, CUOView* view);
    void Draw(CDC* dc, CUOView* view) override;
    void MoveTo(RECT rect) override;
    CString GetHelpText() const override;
    // A press on a price axis starts a drag of the axis (the pane steps the scale as it moves);
    // any other press is left to the pane.
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    StockUserInfo* GetStock() override { return stock.get(); }
    // A fresh copy of the record; null changes nothing.
    void SetStock(const StockUserInfo* record) override;
    virtual void SetReferenceOverride(const int* price);

    // x is a minute time, y a price.
    CDoublePoint PointToData(int x, int y) override;
    POINT DataToPoint(const CDoublePoint& point) override;
    // The index whose time equals the time, or the one before it; -1 when the pane has no times.
    int FindIndexOfTime(long time) const;
    // The scale's current top and bottom (exchanged when flipped).
    double GetCurrentTop() const;
    double GetCurrentBottom() const;
    // Statistics of the minutes between two times (both -1: every visible minute); 0 for an empty range.
    int GetIntervalStats(long fromTime, long toTime, TrendIntervalStats* out) const;
    // One step out (TRUE) or in of the manual scale.
    void ZoomScale(BOOL out);
    void ToggleFlip() { flipped = !flipped; }
    // The pane's scale-mode command: mode 2 is the fixed percentage scale.
    static void SwitchScaleMode(double* paneValuePerDivision, BYTE* mode, int requested);

    int halfRange = 0;
    int reference = 0;
    const TrendMinuteRecord* priceRecords = nullptr;
    const int* averageSeries = nullptr;
    const TrendOverlayMap* overlays = nullptr;
    BYTE flipped = 0;
    int dayHigh = 0;
    int dayLow = 0;
    // Manual extremes of the scale, 0 = automatic.
    double manualTop = 0;
    double manualBottom = 0;
    // Where the title texts ended when last drawn: the overlays' names are the last of them.
    int titleTextEnd = 0;

protected:
    // The scale by the figure's rules: value per division, top and bottom as drawn.
    void ComputeScale(double* step, double* top, double* bottom) const;
    // The reference after the owned override has been applied.
    int EffectiveReference() const;
    // Starts drawing on dc at the figure's own price scale; top and bottom are the scale as drawn.
    void BeginScaledDraw(CDC* dc, double* top, double* bottom);
    double PercentBase() const;
    void DrawTitleStrip();

    BOOL averageCounts = FALSE;
    std::unique_ptr<StockUserInfo> stock;
    std::unique_ptr<int> referenceOverride;

private:
    int HalfRangeOf(const TrendDataPack& pack, int from);
};
