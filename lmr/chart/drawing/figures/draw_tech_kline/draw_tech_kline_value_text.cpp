// The data tip of a K-line figure: while the pointer rests on the K-line, the values of the bar
// under it; on an indicator line, that line's value with the indicator's name; and in every case
// the bar's date and the value at the pointer's height for the cursor labels.
#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/settings/value_format.h"

#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/market_kind.h"

#include <algorithm>

namespace {

constexpr DWORD kTipReportHitLine = 0x4000;
constexpr LONG kTipShownInTip = 0x200000;
constexpr DWORD kTipIndicatorFlag = 0x10000000;
constexpr DWORD kTipSelectionKind = 2;
constexpr DWORD kTipTradingSystemKind = 4;
constexpr DWORD kTipColourKLineKind = 8;
// Periods below the day's are intraday: their dates carry the time of day.
constexpr SHORT kTipDayPeriod = 6;
// Keeps the last six decimal digits of an intraday date: 2403151030 becomes 151030.
constexpr int kTipIntradayDateModulus = 1000000;
// The label counts in 万, ten thousands, so a divisor of 10 takes the bar's amount to be in
// thousands.
constexpr int kTipAmountDivisor = 10;
constexpr WORD kTipBSharesField = 11155;
constexpr WORD kTipFloatSharesField = 11157;
constexpr int kTipBSharesMarketKind = 2;

// Builds a format in two passes: doubled percent signs survive the first, so "%%s:%%-10.%dlf" with
// 2 decimals becomes "%s:%-10.2lf", ready for the name and the value.
CString TipFormatted(const char* pattern, int decimals) {
    CString format;
    format.Format(pattern, decimals);
    return format;
}

// Zero counts as no signal, just like a missing value. Only the upper end of the index is checked,
// so it must not be negative.
bool TipHasSignalAt(const CLineProperty& line, int index) {
    return line.series != nullptr && index < line.count &&
           !CTechAnalysisObj::IsNoValue(line.series[index].value) && line.series[index].value != 0;
}

} // namespace

// TRUE does not promise a title or text: away from every line only the labels are filled. FALSE
// comes from a null tip, an empty group, a time trend without a value label, or the base class for
// a negative index.
BOOL CDrawTechKLine::GetValueText(TextPair* tip, int index, POINT point, int flags) {
    if (index < 0)
        return CUOMinuteFigure::GetValueText(tip, index, point, flags);
    if (tip == nullptr)
        return FALSE;
    tip->Clear();
    tip->horizontal.Empty();
    if (figureType & kTimeTrend) {
        WriteValueLabel(tip, point);
        return !tip->vertical.IsEmpty();
    }
    if (group == nullptr || group->GetCount() == 0)
        return FALSE;
    // The range tested comes from this figure and serves for the whole group. It is cut to the
    // bars that remain: 100 bars with first = 80 and 30 visible give a count of 20.
    const int first = firstVisible + rightBlankBars;
    const int count = std::min(visibleCount, dataCount - first);
    for (int i = 0; i < group->GetCount(); ++i) {
        auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetObject(i));
        if (figure == nullptr || figure->stockData == nullptr || figure->bars == nullptr ||
            !figure->indicator || index >= figure->stockData->GetCount() || count <= 0)
            continue;
        // Stays null if the hit reports no line; BuildIndicatorTip allows for that.
        CLineProperty* line = nullptr;
        if (figure->indicator->HitTest(figure, point.x, point.y, first, count, kTipReportHitLine, &line) < 0)
            continue;
        if (!figure->indicator->IsKLine())
            figure->BuildIndicatorTip(tip, index, line);
        else if (!figure->IsPaneKind1())
            figure->BuildKLineTip(tip, index);
        // The first figure hit in group order ends the search, even a K-line of pane kind 1, which
        // writes no tip.
        break;
    }
    // The date comes from the group's first figure whatever was hit, and is written whole, without
    // the intraday cut of BuildKLineTip.
    auto* head = dynamic_cast<CDrawTechKLine*>(group->GetObject(0));
    if (head != nullptr && head->stockData != nullptr && head->bars != nullptr &&
        index < head->stockData->GetCount()) {
        tip->horizontal.Format("%i", static_cast<int>(head->stockData->GetBar(index).date));
        WriteValueLabel(tip, point);
    }
    return TRUE;
}

void CDrawTechKLine::WriteValueLabel(TextPair* tip, POINT point) const {
    tip->vertical.Empty();
    if (graphics == nullptr)
        return;
    // The range is set before the label is asked for, so the pointer's height is read on this
    // figure's own scale.
    graphics->SetValueRange(valueMin, valueMax, -1, -1, -1, -1, -1);
    graphics->GetValueTip(&tip->vertical, &point);
}

// The cases are tried in order: a flagged formula lists its lines, a trading system names its
// signal, a selection or colour K-line shows its description, and anything else shows the line
// hit. The caller must have checked indicator, bars and index.
void CDrawTechKLine::BuildIndicatorTip(TextPair* tip, int index, const CLineProperty* hit) const {
    const CTechAnalysisObj& shown = *indicator;
    const CString name = shown.GetLineDef().name;
    const CExpression* formula = shown.GetExpression();
    if (formula != nullptr && (formula->GetFlags() & kTipIndicatorFlag)) {
        tip->title.Format("%s 指标", static_cast<const char*>(name));
        tip->text.Format("日   期:  %i \r\n", static_cast<int>(bars[index].date));
        const CString format = TipFormatted("%%s:%%-10.%dlf \r\n", priceDecimals);
        for (int i = 0; i < shown.GetLinePropertyCount(); ++i) {
            const CLineProperty* line = shown.GetLineProperty(i);
            // A line may hold fewer values than there are bars; it is skipped and the others are
            // still listed.
            if (line == nullptr || line->series == nullptr || index >= line->count ||
                !line->TestDrawFlag(kTipShownInTip))
                continue;
            CString text;
            text.Format(format, static_cast<const char*>(line->name), line->series[index].value);
            tip->text += text;
        }
        return;
    }
    if (shown.HasStyle(kTipTradingSystemKind)) {
        for (int i = 0; i < shown.GetLinePropertyCount(); ++i) {
            const CLineProperty* line = shown.GetLineProperty(i);
            if (line == nullptr || !line->TestDrawFlag(kTipShownInTip) || !TipHasSignalAt(*line, index))
                continue;
            // Assigned, not appended, so the last line with a signal on this bar decides the text.
            // Without a signal the tip stays empty.
            tip->text = line->name.CompareNoCase("EXITLONG") == 0 ? "多头/空头卖出" : "多头/空头买入";
            tip->title = name + "交易系统";
        }
        return;
    }
    if (shown.HasStyle(kTipSelectionKind | kTipColourKLineKind)) {
        tip->text = formula != nullptr ? formula->description : CString();
        // A figure of both kinds gets the selection title, since that kind is tested first.
        tip->title = name + (shown.HasStyle(kTipSelectionKind) ? "条件选股" : "五彩K线");
        return;
    }
    tip->title.Format("%s 指标", static_cast<const char*>(name));
    // Without a usable line the tip keeps its title alone.
    if (hit != nullptr && hit->series != nullptr && index < hit->count)
        tip->text.Format(TipFormatted("%%s:%%-10.%dlf ", priceDecimals), static_cast<const char*>(hit->name),
                         hit->series[index].value);
}

void CDrawTechKLine::BuildKLineTip(TextPair* tip, int index) const {
    const StockDay& bar = bars[index];
    // A unit of 0 would divide by zero, so 1 stands in. As a double it keeps the fraction: 12345
    // at a unit of 1000 shows as 12.345 before rounding to priceDecimals.
    const double unit = priceUnit != 0 ? priceUnit : 1;
    SHORT period[2] = {0, 0};
    GetPanePeriod(period);
    // A period still at 0 counts as not intraday, and the date is then shown in full.
    const bool intraday = period[1] != 0 && period[1] < kTipDayPeriod;
    tip->title = indicator->GetLineDef().name;
    CString text;
    text.Format("日   期:%i \r\n",
                static_cast<int>(intraday ? bar.date % kTipIntradayDateModulus : bar.date));
    const CString priceFormat = TipFormatted("%%s%%-10.%dlf  \r\n", priceDecimals);
    const auto priceLine = [&](const char* label, double value) {
        CString line;
        line.Format(priceFormat, label, value);
        text += line;
    };
    priceLine("开   盘: ", bar.open / unit);
    priceLine("最   高: ", bar.high / unit);
    priceLine("最   低: ", bar.low / unit);
    priceLine("收   盘: ", bar.close / unit);
    CString line;
    line.Format("%s%d  \r\n", "成交量: ", static_cast<int>(bar.volume));
    text += line;
    priceLine("成交额(万): ", static_cast<double>(bar.amount / kTipAmountDivisor));
    // The first bar has no previous close and takes 0, which the next line turns into a change of
    // 0 instead of a division by zero. A close of 10500 after 10000 gives 500 * 100.0 / 10000 = 5.
    const LONG previous = index > 0 ? bars[index - 1].close : 0;
    const double change = previous != 0 ? (bar.close - previous) * 100.0 / previous : 0;
    char changeText[kFormattedValueSize] = {};
    FormatDoubleValue(change, 0, 1, 2, changeText, kFormatPercent);
    line.Format("%s%s  \r\n", "涨跌幅: ", changeText);
    text += line;
    // Stays empty without a data source or a usable share count; the label is still written.
    CString turnover;
    if (CUODataSource* source = GetDataSource(); source != nullptr && stockData != nullptr) {
        const bool bShares = GetMarketKindIndex(stockData->GetCode().market) == kTipBSharesMarketKind;
        const FormulaValue shares = source->GetFinanceItem(bShares ? kTipBSharesField : kTipFloatSharesField);
        // Zero shares would divide by zero. A volume of 50000 on 2000000 shares gives 2.500%.
        if (!CTechAnalysisObj::IsNoValue(shares.value) && shares.value != 0)
            turnover.Format("%.3f%%", bar.volume / shares.value * 100);
    }
    line.Format("%s%s  \r\n", "换手率: ", static_cast<const char*>(turnover));
    text += line;
    // Takes off the final line break, so whichever line is added last must end in those two
    // characters.
    text.Delete(text.GetLength() - 2, 2);
    tip->text = text;
}
