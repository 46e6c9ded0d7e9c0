#pragma once
// The common ground of the figures of the intraday panes: a time-trend figure over the minute slots
// of a trading day that holds no data of its own, points into the series its pane hands over, keeps
// the area the last update dirtied and reaches its pane only through TrendParentPane.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/trend/intraday_pane.h"

#include "common/formula/output_line.h"

#include <vector>

class CIntradayFigure : public CDrawTechKLine {
public:
    CIntradayFigure(const RECT& rect, const RECT& margins, DWORD coordinateStyle);

    BOOL SetRect(const RECT& rect, CUOView* view) override;
    // The base layout, then the time scale of a one-day pane: a division every five minutes of the
    // market's trading day, whose clock times the bottom labels read.
    void RecalcLayout(int mode) override;
    void SetTrendPane(TrendParentPane* parentPane) { trendPane = parentPane; }
    TrendParentPane* GetTrendPane() const { return trendPane; }
    // The coordinate system labels its price and time scales from the pane: without these answers
    // it draws a bare grid.
    BOOL HasPane() const override { return trendPane != nullptr; }
    DWORD GetPaneStyle() const override { return trendPane != nullptr ? trendPane->GetPaneStyle() : 0; }
    // "hh:mm" of the minute's clock time, nothing without one.
    void GetPaneTimeText(int value, int kind, CString& out) override;
    // The area the last update asked the view to redraw.
    CRect GetDirtyRect() const { return dirtyRect; }
    // The value per division of grid rows.
    double SetDivisionValue(double value);
    // The pixel row of the middle grid line.
    int MiddleRowY() const;

    int shown = 1;
    // Minutes with data, never more than the day's slots: a longer pack is cut there.
    int validCount = 0;

protected:
    // The minutes to draw from the first visible one; never past the day's slots or the data.
    int VisibleSpan() const;
    // The slot positions from a minute index on, null when it is not laid out.
    const SlotPos* SlotsFrom(int index) const;
    CRect PlotRect() const { return graphics->GetChartRect(); }
    // Asks the view to redraw, remembering the area.
    void RequestRedraw(CUOView* view, const CRect& area);
    // The whole figure with its top at 0, the area of an update that moved the scale labels.
    CRect WholeFigureArea() const;
    StockUserInfo* PaneStock() const;
    BOOL IsPaneStyle(DWORD mask) const { return trendPane != nullptr && (trendPane->GetPaneStyle() & mask) != 0; }
    // Style bits 0x4000 and 0x800000 together hide every intraday figure.
    BOOL IsHiddenByStyle() const;
    void DrawGridAndAxes();
    // A copy of the named scheme entry, or the fallback style.
    static ColorProperty StyleOf(const char* name);
    // The prices of n records from a minute on, for the line and bar renderers.
    static std::vector<int> PricesOf(const TrendMinuteRecord* records, int from, int n);
    // With gradient the area under the line fades from the line's colour to the background.
    void DrawRecordLine(const TrendMinuteRecord* records, int n, double top, double bottom,
                        const ColorProperty& style, BOOL gradient = FALSE);
    void DrawSeriesLine(const int* series, int n, double top, double bottom, const ColorProperty& style);
    // Keeps a title strip of px pixels above the chart area at every layout.
    void ReserveTitleStrip(int px);

    TrendParentPane* trendPane = nullptr;
    CRect dirtyRect;
    int titleStrip = 0;
};
