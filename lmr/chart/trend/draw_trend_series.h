#pragma once
// The small figures of the intraday panes that draw one series per minute under the price trend
// (volume ratio, total holding, the index's advance/decline and long/short lines, buy and sell
// power), each with a one-line legend in its title strip that shows the value under the cursor.
#include "lmr/chart/trend/intraday_figure.h"

#include "lmr/chart/drawing/figures/toptext_type.h"

#include <vector>

// How a member of the family looks: its caption, title strip, scale and legend.
struct TrendSeriesLook {
    const char* helpText;
    int titleStrip;
    DWORD coordinateStyle;
    const char* lineStyle;
    const char* titleText;
    const char* titleColour;
    const char* valueLabel;
    // The legend shows value / divisor; 0 divides by the figure's unit.
    int legendDivisor;
    SHORT legendDecimals;
    // The unit of the scale labels; 0 takes the figure's unit.
    int axisUnit;
};

class CDrawTSeriesFigure : public CIntradayFigure {
public:
    void OnUpdate(const TrendDataPack* pack, CUOView* view);
    void RecalcLayout(int mode) override;
    void Draw(CDC* dc, CUOView* view) override;
    void DrawLegend(CDC* dc);
    void SetCursor(int index, CUOView* view, CDC* dc);
    // The legend items at a minute, in drawing order.
    virtual std::vector<CToptextType> LegendItems(int index) const;

    const int* series = nullptr;

protected:
    CDrawTSeriesFigure(const RECT& rect, const RECT& margins, const TrendSeriesLook& look);
    // The area an update that kept the range redraws.
    virtual CRect KeptRangeArea() const { return PlotRect(); }
    virtual BOOL TakesIndicator() const { return TRUE; }
    // The cursor index for a requested one (below 0: the last minute with data).
    virtual int CursorFor(int index) const { return index < 0 ? validCount - 1 : index; }
    // The height above which SetCursor draws the legend.
    virtual int LegendMinHeight() const { return 1; }
    CToptextType TitleItem() const;
    CToptextType ValueItem(const char* label, double value, SHORT decimals, const char* colour) const;
    // Scans the series over [from, to) into the range; the area to redraw.
    CRect WidenRange(const int* values, int from, int to, BOOL restart);
    // An update without data: no values, no range and no series.
    void ForgetValues();
    // The count of a figure that keeps its own values a minute: they start again at zero when the
    // count changes.
    void SetDataCountKeeping(std::vector<int>& own, int count);
    void DrawStrip(CDC* dc, const std::vector<CToptextType>& items);

    const TrendSeriesLook& look;
};

class CDrawTVolumeRatio : public CDrawTSeriesFigure {
public:
    CDrawTVolumeRatio(const RECT& rect, const RECT& margins);
};

// The index's advance/decline line and long/short line: always their own series.
class CDrawTMajorIndexADL : public CDrawTSeriesFigure {
public:
    CDrawTMajorIndexADL(const RECT& rect, const RECT& margins);

protected:
    CDrawTMajorIndexADL(const RECT& rect, const RECT& margins, const TrendSeriesLook& look);
    CRect KeptRangeArea() const override;
    BOOL TakesIndicator() const override { return FALSE; }
    int CursorFor(int index) const override { return index; }
};

class CDrawTBBI : public CDrawTMajorIndexADL {
public:
    CDrawTBBI(const RECT& rect, const RECT& margins);
};

// Total holding keeps its own copy of the pane's series and draws nothing for outer markets.
class CDrawTTotalHolding : public CDrawTSeriesFigure {
public:
    CDrawTTotalHolding(const RECT& rect, const RECT& margins);

    void SetDataCount(int count) override;
    void OnUpdate(const TrendDataPack* pack, CUOView* view);
    void Draw(CDC* dc, CUOView* view) override;
    // The figure's own copy of a minute's holding, -1 beyond it.
    int HoldingAt(size_t minute) const { return minute < holdings.size() ? holdings[minute] : -1; }

    // The pane's instrument, set by the pane; not owned.
    const StockUserInfo* stockRecord = nullptr;

protected:
    int LegendMinHeight() const override { return 0; }

private:
    std::vector<int> holdings;
};

// Buy and sell power of each minute (the pack's first two series) and their difference as sticks.
class CDrawTBuySellPower : public CDrawTSeriesFigure {
public:
    CDrawTBuySellPower(const RECT& rect, const RECT& margins);

    void SetDataCount(int count) override;
    void OnUpdate(const TrendDataPack* pack, CUOView* view);
    void Draw(CDC* dc, CUOView* view) override;
    std::vector<CToptextType> LegendItems(int index) const override;

    const int* buySeries = nullptr;
    const int* sellSeries = nullptr;

protected:
    int LegendMinHeight() const override { return 0; }

private:
    void DrawDifferenceSticks(int from, int to);

    std::vector<int> differences;
};
