/*
 * Turns the minute records of a pane into a price chart and converts between prices, times and
 * pixels. Each update borrows the pack's series and measures how far the prices stray from the
 * reference; the scale state this leaves is shared by drawing, point conversion and zooming. They
 * get top and bottom from ComputeScale alone, so lines, axes and cursor agree. The borrowed
 * buffers have to stay alive until the next update.
 */
#include "lmr/chart/trend/draw_trend_price.h"

#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/intraday_scans.h"

#include "common/stock/stock_user_info.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultStepShare = 0.001;
constexpr double kPercentScaleStep = 0.1;
constexpr BYTE kPercentScaleMode = 2;
constexpr int kTopTextReserve = 70;
// A span between these limits counts as flat, which spares DataToPoint a division by zero; a
// flipped scale has a negative span, so both signs are covered.
constexpr double kFlatLow = -1e-7;
constexpr double kFlatHigh = 1e-6;

// The pane's value per division kept while the percentage scale is shown, for every pane.
struct SavedScale {
    bool saved = false;
    double value = 0;
};
SavedScale& PercentScaleSlot() {
    static SavedScale slot;
    return slot;
}

int LargerDeviation(int reference, int high, int low) {
    return std::max(reference - low, high - reference);
}

} // namespace

CDrawTStockTrend::CDrawTStockTrend(const RECT& rect, const RECT& margins, DWORD style)
    : CIntradayFigure(rect, margins, style | kPriceStyle) {
    titleRight = 0;
    RecalcLayout(0);
    SetHelpText("[分时走势]");
}

CDrawTStockTrend::~CDrawTStockTrend() = default;

// The old record is destroyed, so a pointer taken from GetStock earlier must not be used after
// this call.
void CDrawTStockTrend::SetStock(const StockUserInfo* record) {
    if (record == nullptr)
        return;
    stock = std::make_unique<StockUserInfo>();
    stock->CopyFrom(record);
}

// The price is copied. Passing 0 or less switches the override off, since its readers take only
// positive values; null leaves the earlier one in force.
void CDrawTStockTrend::SetReferenceOverride(const int* price) {
    if (price == nullptr)
        return;
    if (!referenceOverride)
        referenceOverride = std::make_unique<int>();
    *referenceOverride = *price;
}

CString CDrawTStockTrend::GetHelpText() const {
    if (IsPaneStyle(TrendParentPane::kTickMode))
        return "[TICK图]";
    return CIntradayFigure::GetHelpText();
}

void CDrawTStockTrend::MoveTo(RECT rect) {
    CIntradayFigure::MoveTo(rect);
    if (trendPane != nullptr)
        trendPane->MoveOverlays(rect);
}

int CDrawTStockTrend::EffectiveReference() const {
    if (!IsPaneStyle(TrendParentPane::kTickMode) && referenceOverride && *referenceOverride > 0)
        return *referenceOverride;
    return reference;
}

// Later rules replace earlier ones: the automatic scale, manual extremes, an indicator's range,
// and the flip last. The step stays the automatic one. Reference 1000, 10 rows and a step of 4
// give 1020 and 980; the casts drop fractions.
void CDrawTStockTrend::ComputeScale(double* step, double* top, double* bottom) const {
    const int r = EffectiveReference();
    *step = scaleStep != 0 ? scaleStep : r * kDefaultStepShare;
    const int half = rowCount / 2;
    *top = static_cast<int>(r + half * *step);
    *bottom = static_cast<int>(r - half * *step);
    if (manualTop != 0 && manualBottom != 0) {
        *top = manualTop;
        *bottom = manualBottom;
    }
    if (indicator && trendPane != nullptr) {
        const int multiplier = trendPane->GetPriceMultiplier();
        *top = indicator->GetMaxValue() * multiplier;
        *bottom = indicator->GetMinValue() * multiplier;
    }
    // Exchanging the ends here flips every user of the scale at once.
    if (flipped)
        std::swap(*top, *bottom);
}

// The caller has to close the drawing with EndDraw.
void CDrawTStockTrend::BeginScaledDraw(CDC* dc, double* top, double* bottom) {
    double step = 0;
    ComputeScale(&step, top, bottom);
    graphics->BeginDraw(dc);
    graphics->SetValueRange(*bottom, *top, step, EffectiveReference(), priceUnit, priceDecimals, 0);
}

double CDrawTStockTrend::GetCurrentTop() const {
    double step = 0, top = 0, bottom = 0;
    ComputeScale(&step, &top, &bottom);
    return top;
}

double CDrawTStockTrend::GetCurrentBottom() const {
    double step = 0, top = 0, bottom = 0;
    ComputeScale(&step, &top, &bottom);
    return bottom;
}

// Runs after reference is set, because distances are measured from it, and before OnUpdate
// replaces halfRange, because a partial update starts from the old value.
int CDrawTStockTrend::HalfRangeOf(const TrendDataPack& pack, int from) {
    const int count = validCount;
    // A later part of the day can only widen what the earlier part needed.
    int h = from > 0 ? halfRange : 0;
    // Draw shows only the overlaid series in this case, so the figure's own price and average
    // lines do not count towards the range.
    if (overlays != nullptr) {
        if (pack.dayHigh > 0 && pack.dayLow > 0)
            h = std::max(h, LargerDeviation(reference, pack.dayHigh, pack.dayLow));
        for (const auto& [key, overlay] : *overlays)
            h = ScanSeriesDeviation(overlay.values, from, count, reference, h);
        return h;
    }
    const bool highOrLowMissing = pack.dayHigh == 0 || pack.dayLow == 0;
    if ((pack.dayHigh == pack.dayLow && pack.dayHigh != 0) || highOrLowMissing) {
        h = ScanRecordsDeviation(priceRecords, from, count, reference, h);
        // A tick chart without day extremes is centred on its own prices: a high of 1010 and a low
        // of 1000 make the reference 1005. Earlier distances were taken from the old reference, so
        // the scan starts again at minute 0.
        if (highOrLowMissing && HasStyle(TrendParentPane::kTickMode)) {
            int high = 0, low = 0;
            ScanRecordsHighLow(priceRecords, 0, count, &high, &low);
            if (high != 0 && low != 0) {
                reference = (high + low) / 2;
                h = ScanRecordsDeviation(priceRecords, 0, count, reference, 0);
            }
        }
        if (averageCounts)
            h = ScanSeriesDeviation(averageSeries, from, count, reference, h);
        return h;
    }
    h = ScanRecordsDeviation(priceRecords, from, count, reference, h);
    return std::max(h, LargerDeviation(reference, pack.dayHigh, pack.dayLow));
}

void CDrawTStockTrend::OnUpdate(const TrendDataPack* pack, double* paneValuePerDivision, CUOView* view) {
    if (pack == nullptr)
        return;
    validCount = std::min(pack->count, dataCount);
    // An empty pack clears the borrowed pointers, so that the earlier buffers are no longer read;
    // dayHigh and dayLow are kept.
    if (validCount <= 0 || pack->seriesCount < 1) {
        validCount = 0;
        halfRange = 0;
        reference = 0;
        priceRecords = nullptr;
        averageSeries = nullptr;
        overlays = nullptr;
        averageCounts = FALSE;
        scaleStep = 0;
        if (paneValuePerDivision != nullptr)
            *paneValuePerDivision = 0;
        return;
    }
    priceRecords = static_cast<const TrendMinuteRecord*>(pack->series[0]);
    averageSeries = pack->seriesCount > 1 ? static_cast<const int*>(pack->series[1]) : nullptr;
    overlays = pack->seriesCount > 2 ? static_cast<const TrendOverlayMap*>(pack->series[2]) : nullptr;
    averageCounts = pack->seriesCount > 3 && pack->series[3] != nullptr;
    const int oldReference = reference;
    reference = pack->reference;
    int least = 0;
    // Asks for at least one price step per row. A unit of 100, 2 decimals and 10 rows make the
    // step 1 and the least half range 5.
    if (priceDecimals > 0) {
        const double priceStep = priceUnit / std::pow(10.0, priceDecimals);
        least = static_cast<int>(reference + (rowCount / 2) * priceStep + 0.5) - reference;
    }
    int h = std::max(HalfRangeOf(*pack, std::max(pack->firstChanged, 0)), least);
    halfRange = static_cast<int>(SetDivisionValue(2.0 * h) / 2);
    CRect area = PlotRect();
    if (reference != oldReference)
        area.top = 0;
    if (paneValuePerDivision != nullptr) {
        const BYTE* mode = trendPane != nullptr ? trendPane->GetScaleMode() : nullptr;
        *paneValuePerDivision = mode != nullptr && *mode > 1 ? kPercentScaleStep : scaleStep;
    }
    // A pack lacking either extreme leaves the last known pair, which ZoomScale uses as its limit.
    if (pack->dayHigh != 0 && pack->dayLow != 0) {
        dayHigh = pack->dayHigh;
        dayLow = pack->dayLow;
    }
    RequestRedraw(view, area);
}

// Unlike in EffectiveReference, the override counts in tick mode too. After it come a replay
// pane's reference and the record's previous close.
double CDrawTStockTrend::PercentBase() const {
    if (referenceOverride && *referenceOverride > 0)
        return *referenceOverride;
    if (IsPaneStyle(TrendParentPane::kReplay) && trendPane->GetReference() != 0)
        return trendPane->GetReference();
    // An instrument record without its previous close (the day's answer brought it) would show
    // every row as 0.00%: the scale's reference, the previous close the pane was handed, stands in.
    return stock && stock->prevClose > 0 ? stock->prevClose : EffectiveReference();
}

void CDrawTStockTrend::DrawTitleStrip() {
    if (indicator || trendPane == nullptr) {
        titleRight = 0;
        titleTextEnd = 0;
        return;
    }
    std::vector<CToptextType> items;
    trendPane->GetTopTexts(&items);
    titleTextEnd = graphics->DrawTopTexts(items);
    titleRight = titleTextEnd - kTopTextReserve;
}

void CDrawTStockTrend::Draw(CDC* dc, CUOView* /*view*/) {
    if (!IsVisible() || !shown || dataCount < 1 || IsHiddenByStyle())
        return;
    const int n = VisibleSpan();
    double top = 0, bottom = 0;
    BeginScaledDraw(dc, &top, &bottom);
    graphics->SetRightBase(PercentBase());
    if (!indicator)
        DrawGridAndAxes();
    if (overlays != nullptr) {
        for (const auto& [key, overlay] : *overlays)
            if (overlay.values != nullptr && overlay.style != nullptr)
                DrawSeriesLine(overlay.values, n, top, bottom, *overlay.style);
    } else if (!indicator) {
        // The average goes first, so that the price line lies over it.
        if (!IsPaneStyle(TrendParentPane::kTickMode))
            DrawSeriesLine(averageSeries, n, top, bottom, StyleOf("均线"));
        DrawRecordLine(priceRecords, n, top, bottom, StyleOf("分时图, 价格线"),
                       CUOLinear::HasGradientOption());
    }
    DrawTitleStrip();
    graphics->EndDraw();
}

// Binary search that relies on the minute times rising with the index. A time before the first
// minute answers 0, not -1, so DataToPoint tests for that case itself.
int CDrawTStockTrend::FindIndexOfTime(long time) const {
    if (trendPane == nullptr || dataCount < 1)
        return -1;
    int lo = 0;
    int hi = dataCount - 1;
    long at = 0;
    if (!trendPane->GetMinuteTime(lo, &at))
        return -1;
    while (lo < hi) {
        // Rounding up guarantees progress: with lo 3 and hi 4, a mid of 3 would set lo to 3 again
        // and never end.
        const int mid = (lo + hi + 1) / 2;
        if (!trendPane->GetMinuteTime(mid, &at))
            return -1;
        if (at <= time)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

POINT CDrawTStockTrend::DataToPoint(const CDoublePoint& point) {
    POINT out{kNoPoint, 0};
    long first = 0;
    if (trendPane == nullptr || !trendPane->HasData() || !trendPane->GetMinuteTime(0, &first) ||
        first > point.x)
        return out;
    const int index = FindIndexOfTime(static_cast<long>(point.x));
    if (index < 0)
        return out;
    out.x = static_cast<LONG>(GetSlotX(index) - barWidth / 2);
    double step = 0, top = 0, bottom = 0;
    ComputeScale(&step, &top, &bottom);
    const CRect plot = PlotRect();
    const double span = top - bottom;
    // Measured up from the plot's bottom: with bottom 300, height 200 and a scale from 980 to
    // 1020, price 1010 lies at 150. A price off the scale gives a pixel off the plot.
    out.y = span >= kFlatLow && span <= kFlatHigh
                ? 0
                : static_cast<LONG>(std::lround(plot.bottom - plot.Height() * (point.y - bottom) / span));
    return out;
}

// The price is the reverse of DataToPoint: pixel 150 in its example gives 1010 again. A point
// right of the last visible slot is pulled back to that slot, and the time stays 0 when the pane
// has none.
CDoublePoint CDrawTStockTrend::PointToData(int x, int y) {
    CDoublePoint out{0, 0};
    const int last = std::max(GetVisibleEnd() - 1, 0);
    const double lastX = GetSlotX(last);
    const int clampedX = lastX >= 0 ? std::min<int>(x, static_cast<int>(lastX)) : x;
    int index = IndexAtPoint(POINT{clampedX, y}, FALSE);
    if (index < 0 || index >= visibleCount)
        index = last;
    long time = 0;
    if (trendPane != nullptr && trendPane->GetMinuteTime(index, &time))
        out.x = static_cast<double>(time);
    double step = 0, top = 0, bottom = 0;
    ComputeScale(&step, &top, &bottom);
    const CRect plot = PlotRect();
    if (plot.Height() > 0)
        out.y = (plot.bottom - y) * (top - bottom) / plot.Height() + bottom;
    return out;
}

// The result is reset only once the range is known to hold a minute, so an answer of 0 leaves it
// untouched. Both ends are included: minutes 3 to 7 count 5.
int CDrawTStockTrend::GetIntervalStats(long fromTime, long toTime, TrendIntervalStats* out) const {
    if (out == nullptr || priceRecords == nullptr)
        return 0;
    const int end = std::min(GetVisibleEnd(), validCount);
    int from = fromTime == -1 ? firstVisible : FindIndexOfTime(fromTime);
    int to = toTime == -1 ? end - 1 : FindIndexOfTime(toTime);
    if (from < 0 || to < 0)
        return 0;
    to = std::min(to, end - 1);
    if (to < from)
        return 0;
    *out = TrendIntervalStats{};
    if (stock)
        out->code = stock->code;
    out->count = to - from + 1;
    out->before = from == 0 ? (stock ? stock->prevClose : reference) : priceRecords[from - 1].price;
    out->first = priceRecords[from].price;
    out->last = priceRecords[to].price;
    ScanRecordsHighLow(priceRecords, from, to + 1, &out->high, &out->low);
    return 1;
}

BOOL CDrawTStockTrend::OnLButtonDown(UINT, int x, int y, CUOView* view) {
    CUOView* owner = view != nullptr ? view : m_view;
    const bool chartView = owner != nullptr && (owner->IsViewType(CUOView::kViewTypeTrend) ||
                                                owner->IsViewType(CUOView::kViewTypeKLine));
    // The price axes are the strips of the figure beside its chart, level with it.
    const CRect chart = PlotRect();
    const bool beside = x < chart.left ? x >= m_rect.left : x >= chart.right && x < m_rect.right;
    if (chartView && beside && y >= chart.top && y < chart.bottom) {
        axisPressed = 1;
        return TRUE;
    }
    // The chart stays where its pane put it: a press elsewhere is the pane's (the cross cursor).
    return FALSE;
}

void CDrawTStockTrend::ZoomScale(BOOL out) {
    double step = 0, autoTop = 0, autoBottom = 0;
    const double keptTop = manualTop;
    const double keptBottom = manualBottom;
    // Cleared for the call below, since ComputeScale would otherwise answer the manual or flipped
    // scale instead of the automatic one.
    manualTop = manualBottom = 0;
    const BYTE wasFlipped = flipped;
    flipped = 0;
    ComputeScale(&step, &autoTop, &autoBottom);
    flipped = wasFlipped;
    manualTop = keptTop != 0 ? keptTop : autoTop;
    manualBottom = keptBottom != 0 ? keptBottom : autoBottom;
    const double unit = priceUnit != 0 ? priceUnit : 1;
    const double move = unit * ((manualTop - manualBottom) / (unit * 100));
    manualTop += out ? move : -move;
    manualBottom -= out ? move : -move;
    if (out)
        return;
    // Zooming in may not cut off the day's high or low: such a step is undone. Without known
    // extremes, going inside the automatic scale returns to automatic.
    if (dayHigh != 0 && dayLow != 0) {
        if (manualTop < dayHigh || manualBottom > dayLow) {
            manualTop = keptTop;
            manualBottom = keptBottom;
        }
    } else if (manualTop < autoTop || manualBottom > autoBottom) {
        manualTop = manualBottom = 0;
    }
}

// Asking for mode 2 works as a toggle. From mode 1 with value 5 it saves the 5 and sets mode 2
// with 0.1; asking again restores mode 1 and 5 and empties the slot. Leaving mode 2 in any other
// way ends in mode 0 with value 0.
void CDrawTStockTrend::SwitchScaleMode(double* paneValuePerDivision, BYTE* mode, int requested) {
    if (paneValuePerDivision == nullptr || mode == nullptr)
        return;
    SavedScale& slot = PercentScaleSlot();
    if (requested == kPercentScaleMode && slot.saved && *mode == kPercentScaleMode) {
        *mode = 1;
        *paneValuePerDivision = slot.value;
        slot.saved = false;
        return;
    }
    if (requested == kPercentScaleMode && *mode == 1) {
        slot.value = *paneValuePerDivision;
        slot.saved = true;
    }
    *mode = *mode == kPercentScaleMode ? 0 : static_cast<BYTE>(requested);
    *paneValuePerDivision = *mode == kPercentScaleMode ? kPercentScaleStep : 0;
}
