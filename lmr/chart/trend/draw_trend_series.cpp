/*
 * Draws per-minute number series as lines with a legend, one of the figures adding sticks for the
 * difference of two series. An update takes the series from the pack, adjusts the stored value
 * range and asks for a redraw, and drawing then works from that range. The cursor index ties the
 * legend to the data: most updates put it on the newest minute, SetCursor moves it, and the legend
 * reads the series there. Unless a figure copies its series, the pack's buffers must live until
 * the next update.
 */
#include "lmr/chart/trend/draw_trend_series.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/trend/intraday_scans.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"

#include <algorithm>

namespace {

constexpr WORD kOuterMarketClass = 0x5000;

// With a divisor of 100 and 2 decimals a stored 135 reads 1.35 in the legend.
const TrendSeriesLook kVolumeRatioLook{
    "[量比指标]", 17, 0x4000, "量比指标", "量比指标   ", "买卖力道纵坐标文本", " 量比：", 100, 2, 100};
const TrendSeriesLook kTotalHoldingLook{
    "[总持指标]", 20, 0x4000, "量比指标", "总持指标", "买卖力道纵坐标文本", "总持:", 1, 0, 1};
// A divisor and an axis unit of 0 mean that the figure's priceUnit is used.
const TrendSeriesLook kAdlLook{
    "[大盘-ADL指标]", 15, 0x4000, "ＡＤＬ指标线", "ＡＤＬ指标   ", "ＡＤＬ纵坐标文本", " ＡＤＬ：", 0, 0, 0};
const TrendSeriesLook kBbiLook{
    "[大盘-多空指标]", 15, 0x6000, "多空指标线", "多空指标   ", "多空纵坐标文本", " 多空：", 0, 0, 0};
const TrendSeriesLook kBuySellLook{
    "[买卖力道]", 15, 0x4000, "买卖力道之买量", "买卖力道   ", "买卖力道纵坐标文本", " Buy：", 0, 0, 0};

// The index has to be below the series' length; a null series, a negative index and the no-value
// marker answer false.
bool HasValue(const int* series, int index) {
    return series != nullptr && index >= 0 && series[index] != TrendDataPack::kNoValue;
}

} // namespace

CDrawTSeriesFigure::CDrawTSeriesFigure(const RECT& rect, const RECT& margins, const TrendSeriesLook& seriesLook)
    : CIntradayFigure(rect, margins, seriesLook.coordinateStyle), look(seriesLook) {
    valueMax = 0;
    valueMin = 0;
    ReserveTitleStrip(look.titleStrip);
    // During construction this reaches the RecalcLayout of this class, even if a derived class has
    // its own.
    RecalcLayout(0);
    SetHelpText(look.helpText);
}

void CDrawTSeriesFigure::RecalcLayout(int mode) {
    CIntradayFigure::RecalcLayout(mode);
    // The rows may have changed, so the range is divided anew: 0 to 100 over 4 rows makes 25 each.
    if (rowCount > 0 && validCount > 0) {
        scaleStep = (valueMax - valueMin) / rowCount;
        valueMax = valueMin + scaleStep * rowCount;
    }
}

// Without restart the range only grows, so scanning the changed minutes is enough: 0 to 50 with
// new values 60 and 20 becomes 0 to 60. With restart it begins at the first value and can shrink,
// which needs a non-empty series and a scan of all of it.
CRect CDrawTSeriesFigure::WidenRange(const int* values, int from, int to, BOOL restart) {
    const double oldMax = valueMax;
    const double oldMin = valueMin;
    int min = restart ? values[0] : static_cast<int>(valueMin);
    const int max = ScanSeriesRange(values, from, to, restart ? values[0] : static_cast<int>(valueMax), &min);
    valueMax = max;
    valueMin = min;
    if (valueMax == oldMax && valueMin == oldMin)
        return KeptRangeArea();
    if (rowCount > 0)
        scaleStep = (valueMax - valueMin) / rowCount;
    return WholeFigureArea();
}

void CDrawTSeriesFigure::OnUpdate(const TrendDataPack* pack, CUOView* view) {
    if (pack == nullptr)
        return;
    validCount = std::min(pack->count, dataCount);
    // The cursor at -1 keeps DrawLegend from reading a series that is gone.
    if (validCount <= 0 || pack->seriesCount < 1 || pack->series[0] == nullptr) {
        ForgetValues();
        cursorIndex = -1;
        return;
    }
    cursorIndex = validCount - 1;
    series = static_cast<const int*>(pack->series[0]);
    RequestRedraw(view, WidenRange(series, std::max(pack->firstChanged, 0), validCount, FALSE));
}

// The range returns to 0 to 0, so the next growth without restart starts there and includes 0.
void CDrawTSeriesFigure::ForgetValues() {
    validCount = 0;
    valueMax = valueMin = 0;
    scaleStep = 0;
    series = nullptr;
}

void CDrawTSeriesFigure::SetDataCountKeeping(std::vector<int>& own, int count) {
    // An unchanged count keeps the stored values. The comparison has to come before the base call
    // below, while dataCount is still the old one.
    if (own.empty() || count != dataCount)
        own.assign(static_cast<size_t>(std::max(count, 0)), 0);
    // Named with its class because derived SetDataCount methods call this one; calling theirs
    // would recurse without end.
    CDrawTSeriesFigure::SetDataCount(count);
}

void CDrawTSeriesFigure::Draw(CDC* dc, CUOView* view) {
    if (dataCount < 1)
        return;
    if (indicator && TakesIndicator()) {
        CDrawTechKLine::Draw(dc, view);
        return;
    }
    graphics->BeginDraw(dc);
    graphics->SetValueRange(valueMin, valueMax, scaleStep, 0, look.axisUnit != 0 ? look.axisUnit : priceUnit,
                            priceDecimals, 0);
    DrawGridAndAxes();
    const int n = VisibleSpan();
    const bool drawn = n >= 1 && series != nullptr;
    if (drawn)
        DrawSeriesLine(series, n, valueMax, valueMin, StyleOf(look.lineStyle));
    graphics->EndDraw();
    // DrawStrip has its own BeginDraw and EndDraw pair, so the legend waits until this one is
    // closed.
    if (drawn)
        DrawLegend(dc);
}

CToptextType CDrawTSeriesFigure::TitleItem() const {
    CToptextType item;
    item.text = look.titleText;
    item.color = ChartColor(look.titleColour);
    return item;
}

CToptextType CDrawTSeriesFigure::ValueItem(const char* label, double value, SHORT decimals,
                                           const char* colour) const {
    CToptextType item;
    item.text = label;
    item.value = value;
    item.decimals = decimals;
    item.color = ChartColor(colour);
    return item;
}

// An empty answer means no legend. The divisor falls back to priceUnit and then to 1, so it is
// never 0.
std::vector<CToptextType> CDrawTSeriesFigure::LegendItems(int index) const {
    if (!HasValue(series, index) || index >= validCount)
        return {};
    const int divisor = look.legendDivisor != 0 ? look.legendDivisor : (priceUnit != 0 ? priceUnit : 1);
    return {TitleItem(), ValueItem(look.valueLabel, static_cast<double>(series[index]) / divisor,
                                   look.legendDecimals, look.lineStyle)};
}

void CDrawTSeriesFigure::DrawStrip(CDC* dc, const std::vector<CToptextType>& items) {
    graphics->BeginDraw(dc);
    // The strip is cleared only when the legend's minute has changed since it was last drawn.
    if (cursorIndex != lastCursorIndex) {
        CRect strip = graphics->GetTitleRect();
        strip.top += 1;
        strip.bottom += 1;
        CBrush paper(ChartColor("背景"));
        dc->FillRect(&strip, &paper);
    }
    // Other counts draw no text, so LegendItems has to give two or four items.
    if (items.size() == 2)
        graphics->DrawTitleItems({&items[0], &items[1]});
    else if (items.size() == 4)
        graphics->DrawTitleItems({&items[0], &items[1], &items[2], &items[3]});
    graphics->EndDraw();
}

void CDrawTSeriesFigure::DrawLegend(CDC* dc) {
    if (dc == nullptr)
        return;
    if (indicator && TakesIndicator()) {
        DrawTitle(dc, titleRight);
        return;
    }
    if (cursorIndex < 0)
        return;
    const std::vector<CToptextType> items = LegendItems(cursorIndex);
    if (items.empty())
        return;
    DrawStrip(dc, items);
    // Set after DrawStrip, which compares the two indexes; a legend without items leaves both the
    // strip and this index as they were.
    lastCursorIndex = cursorIndex;
}

// Without a dc only the cursor moves, and a figure no taller than LegendMinHeight gets no new
// legend.
void CDrawTSeriesFigure::SetCursor(int index, CUOView* view, CDC* dc) {
    MoveCursorTo(index, view, nullptr);
    cursorIndex = CursorFor(index);
    if (dc != nullptr && m_rect.bottom - m_rect.top > LegendMinHeight())
        DrawLegend(dc);
}

CDrawTVolumeRatio::CDrawTVolumeRatio(const RECT& rect, const RECT& margins)
    : CDrawTSeriesFigure(rect, margins, kVolumeRatioLook) {}

CDrawTMajorIndexADL::CDrawTMajorIndexADL(const RECT& rect, const RECT& margins)
    : CDrawTMajorIndexADL(rect, margins, kAdlLook) {}

CDrawTMajorIndexADL::CDrawTMajorIndexADL(const RECT& rect, const RECT& margins, const TrendSeriesLook& look)
    : CDrawTSeriesFigure(rect, margins, look) {}

// Spans the first visible slot to the last one with a value, plus a small margin: positions 50 and
// 120 give 49 to 122, the right edge being exclusive. Without slots the whole plot is taken.
CRect CDrawTMajorIndexADL::KeptRangeArea() const {
    const SlotPos* first = SlotsFrom(firstVisible);
    const SlotPos* last = SlotsFrom(std::max(firstVisible, std::min(GetVisibleEnd(), validCount) - 1));
    if (first == nullptr || last == nullptr)
        return PlotRect();
    const CRect plot = PlotRect();
    return CRect(static_cast<int>(first->x) - 1, plot.top, static_cast<int>(last->x) + 2, plot.bottom);
}

CDrawTBBI::CDrawTBBI(const RECT& rect, const RECT& margins) : CDrawTMajorIndexADL(rect, margins, kBbiLook) {}

CDrawTTotalHolding::CDrawTTotalHolding(const RECT& rect, const RECT& margins)
    : CDrawTSeriesFigure(rect, margins, kTotalHoldingLook) {}

void CDrawTTotalHolding::SetDataCount(int count) {
    SetDataCountKeeping(holdings, count);
}

// The values are copied into holdings, so series points at the figure's own buffer and does not
// depend on the pack afterwards.
void CDrawTTotalHolding::OnUpdate(const TrendDataPack* pack, CUOView* view) {
    if (pack == nullptr)
        return;
    // The pane's series can be longer than the day's slots: only the slots are kept.
    validCount = std::min(pack->count, static_cast<int>(holdings.size()));
    if (validCount <= 0 || pack->seriesCount < 1 || pack->series[0] == nullptr) {
        ForgetValues();
        std::fill(holdings.begin(), holdings.end(), 0);
        return;
    }
    const int* source = static_cast<const int*>(pack->series[0]);
    std::copy(source, source + validCount, holdings.begin());
    series = holdings.data();
    // An update from minute 0 restarts the range, the one case in which it can shrink here.
    const BOOL restart = pack->firstChanged == 0;
    const double oldMax = valueMax;
    RequestRedraw(view, WidenRange(series, 0, validCount, restart));
    if (valueMax != oldMax && rowCount > 0)
        scaleStep = valueMax / rowCount;
}

void CDrawTTotalHolding::Draw(CDC* dc, CUOView* /*view*/) {
    if (stockRecord == nullptr || IsSameClass(stockRecord->code.market, kOuterMarketClass) || dc == nullptr ||
        dc->GetSafeHdc() == nullptr || dataCount < 1)
        return;
    graphics->BeginDraw(dc);
    graphics->SetValueRange(valueMin, valueMax, scaleStep, 0, 1, 0, 0);
    graphics->DrawAxes();
    const int n = VisibleSpan();
    if (n >= 1 && series != nullptr)
        DrawSeriesLine(series, n, valueMax, valueMin, StyleOf(look.lineStyle));
    graphics->EndDraw();
}

CDrawTBuySellPower::CDrawTBuySellPower(const RECT& rect, const RECT& margins)
    : CDrawTSeriesFigure(rect, margins, kBuySellLook) {}

void CDrawTBuySellPower::SetDataCount(int count) {
    SetDataCountKeeping(differences, count);
}

void CDrawTBuySellPower::OnUpdate(const TrendDataPack* pack, CUOView* view) {
    if (pack == nullptr)
        return;
    validCount = std::min(pack->count, dataCount);
    if (validCount <= 0 || pack->seriesCount < 2 || pack->series[0] == nullptr || pack->series[1] == nullptr) {
        ForgetValues();
        buySeries = sellSeries = nullptr;
        cursorIndex = -1;
        return;
    }
    cursorIndex = validCount - 1;
    buySeries = static_cast<const int*>(pack->series[0]);
    sellSeries = static_cast<const int*>(pack->series[1]);
    // Keeps inherited code that looks at series working, with the buy side as the single series.
    series = buySeries;
    const int from = std::max(pack->firstChanged, 0);
    const CRect buyArea = WidenRange(buySeries, from, validCount, FALSE);
    const CRect sellArea = WidenRange(sellSeries, from, validCount, FALSE);
    // The second call compares with the range the first may already have widened, so both answers
    // are needed to know that the axis is unchanged.
    RequestRedraw(view, buyArea == PlotRect() && sellArea == PlotRect() ? PlotRect() : WholeFigureArea());
}

// The first pass stores the differences and finds their extremes, the second draws them on a scale
// of their own, apart from the value axis. The extremes start at 0, so the zero line is on that
// scale; a minute without both values counts as 0 and gets no stick. The buffer must hold at least
// as many slots as the end index.
void CDrawTBuySellPower::DrawDifferenceSticks(int from, int to) {
    int largest = 0;
    int smallest = 0;
    for (int i = from; i < to; ++i) {
        const size_t slot = static_cast<size_t>(i);
        differences[slot] = HasValue(buySeries, i) && HasValue(sellSeries, i) ? buySeries[i] - sellSeries[i] : 0;
        largest = std::max(largest, differences[slot]);
        smallest = std::min(smallest, differences[slot]);
    }
    // With nothing to draw, span would be 0 in the divisions below.
    if (largest == 0 && smallest == 0)
        return;
    const CRect plot = PlotRect();
    // With bottom 300, height 200 and extremes 30 and -10, span is 40 and the zero line lies at
    // 225. The longest sticks reach up 75 to 150 and down 25 to 250.
    const double span = static_cast<double>(largest) - smallest;
    // The sticks keep to the middle half of the figure.
    const int zero = plot.bottom -
                     static_cast<int>(plot.Height() / 4 + plot.Height() * static_cast<double>(-smallest) / span / 2 + 0.5);
    CDC* dc = graphics->GetDC();
    CPen* up = graphics->PenFor(PS_SOLID, 1, ChartColor("上涨"));
    CPen* down = graphics->PenFor(PS_SOLID, 1, ChartColor("下跌"));
    platform::ScopedSelect keep(*dc, static_cast<HPEN>(*up));
    for (int i = from; i < to; ++i) {
        const int v = differences[static_cast<size_t>(i)];
        const SlotPos* slot = SlotsFrom(i);
        if (v == 0 || slot == nullptr)
            continue;
        dc->SelectObject(v > 0 ? up : down);
        const int x = static_cast<int>(slot->x);
        dc->MoveTo(x, zero);
        dc->LineTo(x, zero - static_cast<int>(plot.Height() * static_cast<double>(v) / (2 * span)));
    }
}

void CDrawTBuySellPower::Draw(CDC* dc, CUOView* view) {
    if (dataCount < 1)
        return;
    // An indicator takes over here without the TakesIndicator test that the base class makes.
    if (indicator) {
        CDrawTechKLine::Draw(dc, view);
        return;
    }
    graphics->BeginDraw(dc);
    graphics->SetValueRange(valueMin, valueMax, scaleStep, 0, priceUnit, priceDecimals, 0);
    DrawGridAndAxes();
    const int n = VisibleSpan();
    const bool drawn = n >= 1 && buySeries != nullptr && sellSeries != nullptr;
    if (drawn) {
        // The sticks go first, so that both lines lie over them.
        DrawDifferenceSticks(firstVisible, firstVisible + n);
        DrawSeriesLine(buySeries, n, valueMax, valueMin, StyleOf("买卖力道之买量"));
        DrawSeriesLine(sellSeries, n, valueMax, valueMin, StyleOf("买卖力道之卖量"));
    }
    graphics->EndDraw();
    if (drawn)
        DrawLegend(dc);
}

// Both values are cut to whole units before the subtraction: 250 and 199 with a unit of 100 show
// 2, 1 and a Diff of 1, so the three numbers agree with each other.
std::vector<CToptextType> CDrawTBuySellPower::LegendItems(int index) const {
    if (!HasValue(buySeries, index) || !HasValue(sellSeries, index) || index >= validCount)
        return {};
    const int unit = priceUnit != 0 ? priceUnit : 1;
    const int buy = buySeries[index] / unit;
    const int sell = sellSeries[index] / unit;
    return {TitleItem(), ValueItem(" Buy：", buy, 0, "买卖力道之买量"), ValueItem(" Sell：", sell, 0, "买卖力道之卖量"),
            ValueItem(" Diff：", buy - sell, 0, "买卖差值")};
}
