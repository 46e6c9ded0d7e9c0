/*
 * Turns the minute volumes a pane hands over into bars on a scale from zero to the largest volume
 * seen. OnUpdate keeps the pack's series pointers and the running maximum, and a later Draw reads
 * both, so the buffers behind the pack have to stay in place between the two. A bound indicator
 * takes over the whole drawing in either class, while updates go on filling the same state.
 */
#include "lmr/chart/trend/draw_trend_volume.h"

#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/trend/intraday_scans.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"

#include <algorithm>

namespace {

constexpr WORD kForexClass = 0x8000;
constexpr WORD kNoVolumeGroups[] = {0x5C00, 0x5220, 0x5600, 0x5620, 0x5610, 0x5640, 0x5650, 0x5660};
// The title item's width leaves room for the pane's buttons.
constexpr int kTitleReserve = 70;

} // namespace

CDrawTVolume::CDrawTVolume(const RECT& rect, const RECT& margins, DWORD paneStyle)
    : CDrawTVolume(rect, margins, paneStyle, "[分时成交量]") {}

CDrawTVolume::CDrawTVolume(const RECT& rect, const RECT& margins, DWORD paneStyle, const char* helpText)
    : CIntradayFigure(rect, margins, paneStyle | kVolumeStyle) {
    valueMax = 0;
    valueMin = 0;
    SetValueLimits(1, 0, FALSE);
    RecalcLayout(0);
    SetHelpText(helpText);
}

// An unknown instrument counts as one with volumes. A market group added to kNoVolumeGroups loses
// its bars, its title and the SetValueRange call in Draw.
BOOL CDrawTVolume::ShowsVolume(const StockUserInfo* stock) {
    if (stock == nullptr)
        return TRUE;
    if (IsSameClass(stock->code.market, kForexClass))
        return FALSE;
    const WORD group = GetMarketGroup(stock->code.market);
    return std::find(std::begin(kNoVolumeGroups), std::end(kNoVolumeGroups), group) == std::end(kNoVolumeGroups);
}

void CDrawTVolume::RecalcLayout(int mode) {
    CIntradayFigure::RecalcLayout(mode);
    if (dataCount != 0 && rowCount >= 1)
        SetDivisionValue(valueMax);
}

void CDrawTVolume::OnUpdate(const TrendDataPack* pack, CUOView* view) {
    if (pack == nullptr)
        return;
    // A pack longer than the figure's slots is cut: 250 minutes for 240 slots leave 240.
    validCount = std::min(pack->count, dataCount);
    if (validCount <= 0 || pack->seriesCount < 1) {
        validCount = 0;
        valueMax = 0;
        volumeSeries = nullptr;
        priceRecords = nullptr;
        scaleStep = 0;
        return;
    }
    volumeSeries = static_cast<const int*>(pack->series[0]);
    // Prices come only with a pack of exactly two series; for any other count the pointer is
    // cleared.
    priceRecords = pack->seriesCount == 2 ? static_cast<const TrendMinuteRecord*>(pack->series[1]) : nullptr;
    // A partial update scans just the changed minutes, starting from the maximum so far: with 500
    // known and new volumes of 300 and 700 the result is 700. An update from minute 0 starts again
    // at zero, which lets the scale shrink.
    const int start = pack->firstChanged == 0 ? 0 : static_cast<int>(valueMax);
    const int newMax = ScanSeriesRange(volumeSeries, pack->firstChanged, validCount, start, nullptr);
    // With the same maximum the scale labels still hold, so redrawing the plot is enough.
    if (newMax == valueMax) {
        RequestRedraw(view, PlotRect());
        return;
    }
    valueMax = newMax;
    SetDivisionValue(valueMax);
    RequestRedraw(view, WholeFigureArea());
}

void CDrawTVolume::DrawBars(int n) {
    const SlotPos* slots = SlotsFrom(firstVisible);
    if (volumeSeries == nullptr || slots == nullptr || n <= 0)
        return;
    // The renderer draws every value it is given: minutes without a volume stand at the bottom.
    std::vector<int> values(volumeSeries + firstVisible, volumeSeries + firstVisible + n);
    std::replace(values.begin(), values.end(), TrendDataPack::kNoValue, 0);
    // Slots, values and prices all start at firstVisible, so entry i of each belongs to the same
    // minute.
    const std::vector<int> prices = PricesOf(priceRecords, firstVisible, n);
    static_cast<CUOLinear*>(graphics.get())
        ->DrawValueBars(0, slots, prices.empty() ? nullptr : prices.data(), values.data(), n, valueMax, 0,
                        ChartColor("成交量涨"), ChartColor("成交量跌"));
}

void CDrawTVolume::Draw(CDC* dc, CUOView* view) {
    if (!shown || dataCount < 1 || IsHiddenByStyle())
        return;
    if (indicator) {
        titleRight = 0;
        CDrawTechKLine::Draw(dc, view);
        return;
    }
    const BOOL showsVolume = ShowsVolume(PaneStock());
    graphics->BeginDraw(dc);
    if (showsVolume)
        graphics->SetValueRange(0, valueMax, scaleStep, 0, priceUnit, priceDecimals, 0);
    DrawGridAndAxes();
    if (showsVolume)
        DrawBars(VisibleSpan());
    titleRight = 0;
    if (showsVolume && graphics->HasStyle(CGraphics::kTopArea)) {
        CToptextType title;
        title.text = "成交量   ";
        title.color = ChartColor("成交量纵坐标文本");
        titleRight = graphics->DrawTitleItems({&title}) - kTitleReserve;
    }
    graphics->EndDraw();
}

CDrawTIndex::CDrawTIndex(const RECT& rect, const RECT& margins, DWORD paneStyle)
    : CDrawTVolume(rect, margins, paneStyle, "[指标]") {}

void CDrawTIndex::Draw(CDC* dc, CUOView* view) {
    if (!shown || dataCount < 1 || IsHiddenByStyle())
        return;
    titleRight = 0;
    if (indicator) {
        CDrawTechKLine::Draw(dc, view);
        return;
    }
    graphics->BeginDraw(dc);
    // Passes step 0 instead of scaleStep and does not ask ShowsVolume, so the empty scale appears
    // for every instrument.
    graphics->SetValueRange(0, valueMax, 0, 0, priceUnit, priceDecimals, 0);
    DrawGridAndAxes();
    graphics->EndDraw();
}
