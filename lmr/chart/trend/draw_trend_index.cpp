/*
 * Draws a market index's minutes on a scale centred on the reference price. An update takes over
 * the pack's series pointers, widens the half range to cover the changed minutes and derives the
 * step between grid rows; a draw then reads those fields and computes nothing lasting. The series
 * are borrowed, not copied, so the pack's arrays must stay alive until the next update replaces
 * the pointers. Layout changes recompute the step too, since it depends on the number of rows.
 */
#include "lmr/chart/trend/draw_trend_index.h"

#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/trend/intraday_scans.h"

#include "platform/gdi/cdc.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

constexpr int kIndexTitleStrip = 20;
// The mark of a minute with information items: a small square hanging from the chart's top edge.
constexpr int kInfoMarkSide = 6;
constexpr int kInfoMarkGap = 2;
constexpr long long kPercentSteps = 100;
constexpr long long kTenThousandths = 10000;

// One stamped line in the error file: the operation that failed.
void StampError(const char* text) {
    // Appends in binary mode, which is why the line end is spelled out; when the file can't be
    // opened the message is dropped.
    if (FILE* file = std::fopen("error.dat", "ab")) {
        std::fprintf(file, "%s\r\n", text);
        std::fclose(file);
    }
}

} // namespace

CDrawTMajorIndexTrend::CDrawTMajorIndexTrend(const RECT& rect, const RECT& margins, DWORD style)
    : CIntradayFigure(rect, margins, style | kIndexStyle) {
    // The metrics are copied, changed in the two height fields and set back, so the other top axis
    // settings stay. The layout is recalculated afterwards to take in the new strip.
    AxisMetrics top = *graphics->GetAxisInfo(CGraphics::kTop);
    top.size = top.textHeight = kIndexTitleStrip;
    graphics->SetAxisMetrics(top, CGraphics::kTop);
    RecalcLayout(0);
    SetHelpText("[大盘-分时走势]");
}

void CDrawTMajorIndexTrend::RecalcLayout(int mode) {
    try {
        CIntradayFigure::RecalcLayout(mode);
        // The base layout runs first because rowCount is read here; without data or rows the old
        // step stays and no division by zero occurs.
        if (dataCount != 0 && rowCount >= 1)
            scaleStep = roundedHalfRange * 2 / rowCount;
    } catch (const std::exception&) {
        StampError("void CDrawTMajorIndexTrend::RecalAxisScalePos()");
    }
}

void CDrawTMajorIndexTrend::OnUpdate(const TrendDataPack* pack, CUOView* view) {
    if (pack == nullptr)
        return;
    try {
        // Exceptions derived from std::exception end here with a line in the error file and do not
        // reach the caller.
        TakeUpdate(*pack, view);
    } catch (const std::exception&) {
        StampError("void CDrawTMajorIndexTrend::OnUpdate(void* pNewData, CUOView* pView)");
    }
}

void CDrawTMajorIndexTrend::TakeUpdate(const TrendDataPack& pack, CUOView* view) {
    validCount = std::min(pack.count, dataCount);
    // Nothing to show: pointers and ranges are reset together, so a later draw can't use series of
    // an earlier pack.
    if (validCount <= 0 || pack.seriesCount < 1) {
        validCount = 0;
        halfRange = 0;
        roundedHalfRange = 0;
        scaleStep = 0;
        priceRecords = nullptr;
        secondSeries = strengthSeries = nullptr;
        return;
    }
    priceRecords = static_cast<const TrendMinuteRecord*>(pack.series[0]);
    secondSeries = pack.seriesCount >= 2 ? static_cast<const int*>(pack.series[1]) : nullptr;
    strengthSeries = pack.seriesCount >= 3 ? static_cast<const int*>(pack.series[2]) : nullptr;
    const int oldReference = reference;
    const int oldHalfRange = halfRange;
    reference = pack.reference;
    const int from = std::max(pack.firstChanged, 0);
    // The scan starts from the old half range and the first changed minute, and its result is the
    // starting value for the second series, so one scale serves both lines.
    int h = ScanRecordsDeviation(priceRecords, from, validCount, reference, oldHalfRange);
    if (secondSeries != nullptr)
        h = ScanSeriesDeviation(secondSeries, from, validCount, reference, h);
    halfRange = h;
    if (halfRange == oldHalfRange && reference == oldReference) {
        // With the same scale the axis labels still hold, so the plot alone is redrawn; otherwise
        // the whole figure is.
        RequestRedraw(view, PlotRect());
        return;
    }
    // In 64 bits: a large index times ten thousand passes the int range.
    const long long wide = halfRange;
    // Tests for a fraction of a percent in steps of a hundredth. With reference 3000 and half
    // range 50, 500000 / 3000 is 166, which leaves 66, so percents becomes 1 + 1 = 2 and the half
    // range 60. A half range of 60 gives exactly 200 and stays.
    if (reference != 0 && wide * kTenThousandths / reference % kPercentSteps != 0) {
        const long long percents = wide * kPercentSteps / reference + 1;
        roundedHalfRange = static_cast<double>(reference) * static_cast<double>(percents) / kPercentSteps;
        halfRange = static_cast<int>(roundedHalfRange);
    } else {
        roundedHalfRange = halfRange;
    }
    if (rowCount > 0)
        scaleStep = roundedHalfRange * 2 / rowCount;
    RequestRedraw(view, WholeFigureArea());
}

// Half the rows lie above the reference. With reference 3000, step 30 and 4 rows the top is 3060;
// adding 0.5 before the cast rounds to the nearest whole price.
double CDrawTMajorIndexTrend::GetScaleTop() const {
    return static_cast<int>(reference + (rowCount / 2) * scaleStep + 0.5);
}

double CDrawTMajorIndexTrend::GetScaleBottom() const {
    return static_cast<int>(reference - (rowCount / 2) * scaleStep + 0.5);
}

void CDrawTMajorIndexTrend::Draw(CDC* dc, CUOView* /*view*/) {
    if (rowCount < 1 || dataCount < 1)
        return;
    const int n = VisibleSpan();
    const double top = GetScaleTop();
    const double bottom = GetScaleBottom();
    graphics->BeginDraw(dc);
    // The value range and the right base are set before the grid is drawn. What follows is painted
    // in order, so later lines and marks lie over earlier ones.
    graphics->SetValueRange(bottom, top, scaleStep, reference, priceUnit, priceDecimals, 0);
    // The percentages of the right scale run from the previous close the scale is centred on.
    graphics->SetRightBase(reference);
    DrawGridAndAxes();
    DrawRecordLine(priceRecords, n, top, bottom, StyleOf("分时图, 价格线"));
    const SlotPos* slots = SlotsFrom(firstVisible);
    if (strengthSeries != nullptr && slots != nullptr && n > 0)
        static_cast<CUOLinear*>(graphics.get())
            ->DrawSignedBars(0, slots, strengthSeries + firstVisible, n, kStrengthScale, nullptr,
                             ChartColor("上涨"), ChartColor("下跌"));
    DrawSeriesLine(secondSeries, n, top, bottom, StyleOf("均线"));
    DrawInfoMarks(dc, n);
    if (trendPane != nullptr) {
        std::vector<CToptextType> items;
        trendPane->GetTopTexts(&items);
        graphics->DrawTopTexts(items);
    }
    graphics->EndDraw();
}

void CDrawTMajorIndexTrend::DrawInfoMarks(CDC* dc, int n) {
    if (priceRecords == nullptr)
        return;
    const CRect chart = PlotRect();
    const COLORREF colour = ChartColor("固定文本");
    for (int i = firstVisible; i < firstVisible + n; ++i) {
        if ((SlotFlag(priceRecords[i]) & 1) == 0)
            continue;
        // The square is centred on the slot: for x = 100 it covers 97 to 102.
        const int x = static_cast<int>(GetSlotX(i));
        dc->FillSolidRect(x - kInfoMarkSide / 2, chart.top + kInfoMarkGap, kInfoMarkSide, kInfoMarkSide,
                          colour);
    }
}
