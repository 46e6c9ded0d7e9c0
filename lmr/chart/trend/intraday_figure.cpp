#include "lmr/chart/trend/intraday_figure.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/stock/market_kind.h"

#include <algorithm>

namespace {

constexpr SHORT kTimeTrendFigure = -1;
// Time-trend rows come in pairs so that the middle row is a grid line.
constexpr int kPairedRows = 2;
constexpr DWORD kHiddenA = 0x4000;
constexpr DWORD kHiddenB = 0x800000;
// The left and right value axes with the left axis texts, as a new coordinate system has them.
constexpr DWORD kIntradayAxisAreas = 0x50010;

} // namespace

CIntradayFigure::CIntradayFigure(const RECT& rect, const RECT& margins, DWORD coordinateStyle)
    : CDrawTechKLine(rect, margins, kTimeTrendFigure, 0) {
    rowMode = kPairedRows;
    // The value axes beside the chart are the pane's to keep or take away (the price axis is where
    // the user drags the scale).
    figureType |= kKeepAxisAreas;
    graphics->AddStyle(kIntradayAxisAreas | coordinateStyle);
    RecalcLayout(0);
}

void CIntradayFigure::RecalcLayout(int mode) {
    CDrawTechKLine::RecalcLayout(mode);
    constexpr int kMinutesPerDivision = 5;
    const StockUserInfo* stock = trendPane != nullptr ? trendPane->GetStock() : nullptr;
    if (stock == nullptr || IsPaneStyle(GraphicsOwner::kSpecialPane) || chartRect.IsRectEmpty())
        return;
    const MarketKindEntry* kind = GetMarketTypeEntry(stock->code.market);
    if (kind == nullptr || kind->totalMinutes == 0)
        return;
    if (IsPaneStyle(GraphicsOwner::kMultiDayPane)) {
        // A column a day, its label and its line where the day's first minute stands.
        const int perDay = TrendPointsPerDay(stock->code.market);
        xDivisions = std::max(visibleCount / perDay, 1);
        graphics->SetXDivisions(xDivisions);
        graphics->SetScaleParams(-1, -1, -1, firstVisible, perDay, -1, -1);
        return;
    }
    xDivisions = kind->totalMinutes / kMinutesPerDivision + (kind->totalMinutes % kMinutesPerDivision != 0 ? 1 : 0);
    graphics->SetXDivisions(xDivisions);
    graphics->SetScaleParams(-1, -1, -1, firstVisible, kMinutesPerDivision, -1, -1);
}

double CIntradayFigure::SetDivisionValue(double value) {
    scaleStep = rowCount > 0 ? value / rowCount : 0;
    return value;
}

void CIntradayFigure::GetPaneTimeText(int value, int kind, CString& out) {
    long time = 0;
    if (trendPane == nullptr || trendPane->GetAxisTimeText(value, kind, &out) ||
        !trendPane->GetMinuteTime(value, &time))
        return;
    // A tick chart's slots carry seconds; the minute panes' stamps end in hour and minute.
    if (IsPaneStyle(TrendParentPane::kTickMode))
        time /= 100;
    out.Format("%02ld:%02ld", time / 100 % 100, time % 100);
}

int CIntradayFigure::MiddleRowY() const {
    const CRect plot = PlotRect();
    if (rowCount <= 0)
        return plot.top;
    // Where the coordinate system draws its middle grid line.
    return plot.top + (rowCount / 2) * plot.Height() / rowCount;
}

int CIntradayFigure::VisibleSpan() const {
    const int n = std::min({visibleCount, dataCount - firstVisible, validCount - firstVisible});
    return std::max(n, 0);
}

const SlotPos* CIntradayFigure::SlotsFrom(int index) const {
    const int slot = index - firstVisible;
    if (slot < 0 || slot >= static_cast<int>(slotX.size()))
        return nullptr;
    return slotX.data() + slot;
}

void CIntradayFigure::RequestRedraw(CUOView* view, const CRect& area) {
    dirtyRect = area;
    if (view != nullptr)
        view->RedrawObject(this);
}

CRect CIntradayFigure::WholeFigureArea() const {
    CRect area(m_rect);
    area.top = 0;
    return area;
}

StockUserInfo* CIntradayFigure::PaneStock() const {
    return trendPane != nullptr ? trendPane->GetStock() : nullptr;
}

BOOL CIntradayFigure::IsHiddenByStyle() const {
    return HasStyle(kHiddenA) && HasStyle(kHiddenB);
}

void CIntradayFigure::DrawGridAndAxes() {
    graphics->DrawGrid();
    graphics->DrawAxes();
}

ColorProperty CIntradayFigure::StyleOf(const char* name) {
    ColorProperty style;
    style.CopyFrom(FindChartColor(name));
    style.name = name;
    return style;
}

std::vector<int> CIntradayFigure::PricesOf(const TrendMinuteRecord* records, int from, int n) {
    std::vector<int> prices;
    if (records == nullptr || n <= 0)
        return prices;
    prices.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // A packed field is read by value: the records are not aligned.
        const int price = records[from + i].price;
        prices.push_back(price);
    }
    return prices;
}

void CIntradayFigure::DrawRecordLine(const TrendMinuteRecord* records, int n, double top, double bottom,
                                     const ColorProperty& style, BOOL gradient) {
    const SlotPos* slots = SlotsFrom(firstVisible);
    if (records == nullptr || slots == nullptr || n <= 0)
        return;
    const std::vector<int> prices = PricesOf(records, firstVisible, n);
    static_cast<CUOLinear*>(graphics.get())
        ->DrawPriceLine(0, slots, prices.data(), n, top, bottom, style, gradient, StyleOf("背景").colour);
}

void CIntradayFigure::DrawSeriesLine(const int* series, int n, double top, double bottom,
                                     const ColorProperty& style) {
    const SlotPos* slots = SlotsFrom(firstVisible);
    if (series == nullptr || slots == nullptr || n <= 0)
        return;
    static_cast<CUOLinear*>(graphics.get())->DrawLine(0, slots, series + firstVisible, n, top, bottom, style);
}

void CIntradayFigure::ReserveTitleStrip(int px) {
    titleStrip = px;
}

BOOL CIntradayFigure::SetRect(const RECT& rect, CUOView* view) {
    CDrawTechKLine::SetRect(rect, view);
    if (titleStrip > 0) {
        chartRect.top += titleStrip;
        graphics->SetTitleStrip(rect.top, rect.top + titleStrip);
        RecalcLayout(0);
    }
    return 1;
}
