#pragma once
// The price figure of the market-index intraday panes: the index's minute line, a second line (the
// panes hand the leading line) and red and green strength sticks around the reference line, on a
// scale centred on the previous close whose half range is rounded up to whole percents of it. The
// minutes the pane marked as carrying information items show a mark along the chart's top.
#include "lmr/chart/trend/intraday_figure.h"

class CDrawTMajorIndexTrend : public CIntradayFigure {
public:
    static constexpr DWORD kIndexStyle = 0x4700;
    // Strength values that span the whole height.
    static constexpr int kStrengthScale = 200;

    CDrawTMajorIndexTrend(const RECT& rect, const RECT& margins, DWORD style);

    void SetReference(int price) { reference = price; }
    void OnUpdate(const TrendDataPack* pack, CUOView* view);
    void Draw(CDC* dc, CUOView* view) override;
    void RecalcLayout(int mode) override;
    double GetScaleTop() const;
    double GetScaleBottom() const;

    int halfRange = 0;
    double roundedHalfRange = 0;
    int reference = 0;
    const TrendMinuteRecord* priceRecords = nullptr;
    const int* secondSeries = nullptr;
    const int* strengthSeries = nullptr;

private:
    void TakeUpdate(const TrendDataPack& pack, CUOView* view);
    void DrawInfoMarks(CDC* dc, int n);
};
