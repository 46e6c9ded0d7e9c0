#pragma once
// The volume figure of the intraday panes: one bar per minute on a scale from zero to the day's
// largest minute volume, in the down colour where the minute's price fell. CDrawTIndex, the
// formula-indicator slot under the intraday chart, is fed alike and shows an empty volume-style scale
// while no indicator is bound.
#include "lmr/chart/trend/intraday_figure.h"

class CDrawTVolume : public CIntradayFigure {
public:
    // Coordinate style added to the pane's own.
    static constexpr DWORD kVolumeStyle = 0x24000;

    CDrawTVolume(const RECT& rect, const RECT& margins, DWORD paneStyle);

    void OnUpdate(const TrendDataPack* pack, CUOView* view);
    void Draw(CDC* dc, CUOView* view) override;
    void RecalcLayout(int mode) override;

    // Foreign exchange and the markets without minute volumes show no bars, no title and keep the
    // value range as it is.
    static BOOL ShowsVolume(const StockUserInfo* stock);

    const int* volumeSeries = nullptr;
    const TrendMinuteRecord* priceRecords = nullptr;

protected:
    CDrawTVolume(const RECT& rect, const RECT& margins, DWORD paneStyle, const char* helpText);
    void DrawBars(int n);
};

class CDrawTIndex : public CDrawTVolume {
public:
    CDrawTIndex(const RECT& rect, const RECT& margins, DWORD paneStyle);

    void Draw(CDC* dc, CUOView* view) override;
};
