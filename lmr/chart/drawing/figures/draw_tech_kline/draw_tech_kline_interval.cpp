// The K-line figure's interval statistics: first and last price, extremes and when they were
// reached, sums of volume, amount and closes over a run of the pane's bars, handed on as the
// interval record, as the texts of the stage-statistics window, and as the small answers of the
// percentage axis and the drawing lines.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/interval_stat_record.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"

#include "common/config/hq_time_man.h"
#include "common/formula/formula_text.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/win_time.h"
#include "platform/controls/commctrl.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Value kinds of a bar, as the range search and the sums number them.
enum BarValueKind { kOpenValue = 1, kHighValue, kLowValue, kCloseValue, kVolumeValue, kAmountValue };

// A bar field holding this number has no value. It fits a double exactly, so the searches and sums
// below can test for it with ==.
constexpr LONG kIntervalNoValue = 0x7FFFFFFF;
// A sum no bar added to.
constexpr double kEmptySum = -2147483648.0;
// Dates in an interval record below this one, -1 included, count as not given and are replaced by
// the dates of the run's own bars.
constexpr int kFirstRealDate = 19900101;

// Positions in the array of controls that the statistics window hands over. The array must reach
// kEndDateField, 22 entries; an entry may be null, and SetField and the date helpers then pass it
// over. Positions 17 and 18 have no name here, but StatisticsByDates empties them with the rest.
enum StatisticsField {
    kOpenField = 0,
    kHighField = 1,
    kLowField = 2,
    kCloseField = 3,
    kVolumeField = 4,
    kAmountField = 5,
    kCapitalField = 6,
    kChangePercentField = 7,
    kAmplitudeField = 8,
    kChangeField = 9,
    kAverageField = 10,
    kWeightedAverageField = 11,
    kTurnoverField = 12,
    kOpenDateField = 13,
    kHighDateField = 14,
    kLowDateField = 15,
    kCloseDateField = 16,
    kCountField = 19,
    kBeginDateField = 20,
    kEndDateField = 21,
};

// Brings the bar's fields to one type, so that one search and one sum serve them all. A kind
// outside the list reads the amount.
double BarValue(const StockDay& bar, int kind) {
    switch (kind) {
    case kOpenValue:
        return bar.open;
    case kHighValue:
        return bar.high;
    case kLowValue:
        return bar.low;
    case kCloseValue:
        return bar.close;
    case kVolumeValue:
        return static_cast<double>(bar.volume);
    default:
        return bar.amount;
    }
}

// The index decides whether something was found, since 0 can be a real value. When nothing was
// found the value stays 0, and GetChangeText counts with that.
struct FoundValue {
    int index = -1;
    LONG value = 0;
    bool Found() const { return index >= 0; }
};

// The highest (or lowest) value of a kind over bars [from, to); undated bars and missing values
// are passed over and the first of equal extremes wins.
FoundValue FindExtreme(const StockDay* bars, int from, int to, int kind, bool highest) {
    FoundValue best;
    // The starting edge lies at the far end of the 32-bit range, so the first usable bar replaces
    // it. The comparison is strict, which keeps the earliest of equal bars: highs 1050, 1080, 1080
    // give the second bar, and so its date.
    double edge = highest ? -2147483648.0 : 2147483647.0;
    for (int i = from; i < to; ++i) {
        const double value = BarValue(bars[i], kind);
        if (bars[i].date == 0 || value == kIntervalNoValue)
            continue;
        if (highest ? value > edge : value < edge) {
            edge = value;
            best = FoundValue{i, static_cast<LONG>(value)};
        }
    }
    return best;
}

// The sum of a kind over bars [from, to], both counted; kEmptySum when no value was added.
double SumValues(const StockDay* bars, int from, int to, int kind) {
    // The mark for an empty sum doubles as the starting state: the first value replaces it instead
    // of being added. Volumes 300 and 500 run from the mark to 300 to 800. Undated bars are added
    // too, unlike in FindExtreme.
    double sum = kEmptySum;
    for (int i = from; i <= to; ++i) {
        const double value = BarValue(bars[i], kind);
        if (value == kIntervalNoValue)
            continue;
        sum = sum == kEmptySum ? value : sum + value;
    }
    return sum;
}

// The bar of a date, else the last bar before it; -1 when the date has no place.
int PlaceDate(const OverlayStockData* holder, DWORD date) {
    // The search answers with the bar's index, or with -1 and the bar before the date in below.
    // Other negative answers mean there is no bar to fall back on.
    int below = -1;
    const int found = KLineDataFindBar(holder, date, &below);
    if (found >= 0)
        return found;
    return found == -1 ? below : -1;
}

CString IntervalDateText(DWORD date) {
    CString text;
    text.Format("%04d-%02d-%02d", static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                static_cast<int>(date % 100));
    return text;
}

CString LongText(int value, int reference, int divisor, short decimals, short flags) {
    char buffer[kFormattedValueSize] = {};
    FormatLongValue(value, reference, divisor, decimals, buffer, flags);
    return buffer;
}

CString DoubleText(double value, int divisor, short decimals) {
    char buffer[kFormattedValueSize] = {};
    FormatDoubleValue(value, 0, divisor, decimals, buffer, 1);
    return buffer;
}

// Large amounts (thousands of the currency) in 千亿 and 亿; below those in 万.
CString IntervalAmountText(double amount, short decimals, short smallDecimals) {
    // The divisors follow from the unit of thousands: 100000 thousands are one 亿 and 10 thousands
    // are one 万. An amount of 250000 is shown as 2.5 亿, and 5000 as 500 万. Exactly 100000000 still
    // falls in the second branch and reads as 1000 亿.
    if (amount > 100000000)
        return DoubleText(amount, 100000000, decimals) + "千亿";
    if (amount > 99999)
        return DoubleText(amount, 100000, decimals) + "亿";
    return DoubleText(amount, 10, smallDecimals) + "万";
}

CString TrimmedThousandths(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return TrimTrailingZeros(text);
}

// The statistics window may leave out a field by passing null in its place; the array itself must
// exist.
void SetField(CWnd* const* controls, int field, const CString& text) {
    if (CWnd* control = controls[field]; control != nullptr)
        control->SetWindowText(text);
}

void SetDateControl(CWnd* control, DWORD date) {
    if (control == nullptr)
        return;
    // A date that cannot be turned into a system time leaves the picker as it is. The message is
    // sent and not posted, so the local variable outlives its use.
    SYSTEMTIME when{};
    if (!CTime(static_cast<time_t>(GetPublicData()->DateNumberToTime(static_cast<int>(date))))
             .GetAsSystemTime(when))
        return;
    ::SendMessage(control->GetSafeHwnd(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&when));
}

// The date a picker shows as YYYYMMDD; 0 without one.
DWORD DateOfControl(CWnd* control) {
    // The picker answers something other than GDT_VALID when no date is set in it, and that counts
    // as no date as well.
    SYSTEMTIME when{};
    if (control == nullptr || ::SendMessage(control->GetSafeHwnd(), DTM_GETSYSTEMTIME, 0,
                                            reinterpret_cast<LPARAM>(&when)) != GDT_VALID)
        return 0;
    return static_cast<DWORD>(when.wYear * 10000 + when.wMonth * 100 + when.wDay);
}

// Prices in the bars are whole numbers, and dividing by the unit gives the price to show. The
// defaults show the raw number.
struct PriceFormat {
    int unit = 1;
    short decimals = 0;
};

// The instrument's price unit and decimals through the main frame; none without one.
bool AskPriceFormat(CUOView* view, const CodeInfo* code, PriceFormat* format) {
    // A false return leaves the format untouched. GetChangeText relies on this: it fills in the
    // figure's own unit and decimals first and keeps them if this fails. A unit of 0 or less
    // becomes 1, because the callers divide by it.
    if (GetCurrentMainFrame(view) == nullptr)
        return false;
    const int unit = GetCodePriceUnit(code);
    *format = PriceFormat{unit > 0 ? unit : 1, static_cast<short>(GetCodeDecimals(code))};
    return true;
}

} // namespace

// Turns the selection into a first bar and a number of bars, cut to the bars in view. With
// zoomMessage 5 and 10, end is 12 and first is 7, so the run is the five bars 7 to 11. If the view
// ends at 10, end becomes 9 and the run shrinks to the three bars 7 to 9.
int CDrawTechKLine::SelectionRun(int* start) const {
    const int visibleEnd = GetVisibleEnd();
    int end = static_cast<int>(zoomMessage.second + 2);
    int n = static_cast<int>(zoomMessage.first);
    int first = static_cast<int>(end - zoomMessage.first);
    // An empty selection, or one that starts past the view, gives 0 and leaves *start unwritten,
    // so callers set it beforehand.
    if (n < 1 || first >= visibleEnd)
        return 0;
    first = std::max(first, 0);
    if (end >= visibleEnd)
        end = visibleEnd - 1;
    if (end < first)
        return 0;
    if (n > end - first + 1)
        n = std::min(end - first + 1, dataCount);
    *start = first;
    return n;
}

// Writes the prices, sums and ratios of n bars from start into the controls. The caller must have
// checked that stockData has bars and that start is not negative. amountDecimals applies just to
// amounts small enough to be shown in 万; larger ones use the price's decimals.
void CDrawTechKLine::FillStatisticsFields(CWnd* const* controls, int start, int n, short amountDecimals) {
    PriceFormat price;
    if (!AskPriceFormat(m_view, &stockData->GetCode(), &price))
        return;
    // The run stays inside the holder's bars, whatever the figure's count says.
    n = std::min(n, stockData->GetCount() - start);
    // A start at or past the holder's last bar ends here, before run[start] is read.
    if (n < 1)
        return;
    const StockDay* run = stockData->GetBars();
    const StockDay& first = run[start];
    const StockDay& last = run[start + n - 1];
    SetField(controls, kOpenField, LongText(first.open, 0, price.unit, price.decimals, 1));
    SetField(controls, kOpenDateField, IntervalDateText(first.date));
    const FoundValue high = FindExtreme(run, start, start + n, kHighValue, true);
    // Without a dated bar that has a value, the field and its date keep the text they had.
    if (high.Found()) {
        SetField(controls, kHighField, LongText(high.value, 0, price.unit, price.decimals, 1));
        SetField(controls, kHighDateField, IntervalDateText(run[high.index].date));
    }
    const FoundValue low = FindExtreme(run, start, start + n, kLowValue, false);
    if (low.Found()) {
        SetField(controls, kLowField, LongText(low.value, 0, price.unit, price.decimals, 1));
        SetField(controls, kLowDateField, IntervalDateText(run[low.index].date));
    }
    SetField(controls, kCloseField, LongText(last.close, 0, price.unit, price.decimals, 1));
    SetField(controls, kCloseDateField, IntervalDateText(last.date));
    // SumValues counts its last bar while FindExtreme stops before its end, hence start + n - 1
    // here and start + n above.
    const int end = start + n - 1;
    const double volume = SumValues(run, start, end, kVolumeValue);
    const double amount = SumValues(run, start, end, kAmountValue);
    if (volume != kEmptySum)
        SetField(controls, kVolumeField, DoubleText(volume, 1, 0));
    if (amount != kEmptySum)
        SetField(controls, kAmountField, IntervalAmountText(amount, price.decimals, amountDecimals));
    if (volume != kEmptySum && amount != kEmptySum) {
        const double closes = SumValues(run, start, end, kCloseValue);
        // The plain average is the mean of the closes in raw prices: closes of 1000, 1020 and 1060
        // give 1026.67, which a price unit of 100 shows as 10.27. The weighted average divides
        // amount by volume, and the factor 10000 brings it to the same raw scale before the price
        // unit is applied.
        SetField(controls, kAverageField, DoubleText(closes / n, price.unit, price.decimals));
        SetField(controls, kWeightedAverageField,
                 DoubleText(amount / volume * 10000, price.unit, price.decimals));
    }
    CUODataSource* source = GetDataSource();
    const FormulaValue capital = source != nullptr ? source->GetCapital() : FormulaValue();
    // A capital of 0 is left out along with an invalid one, because the turnover divides by it. A
    // volume of 500 on a capital of 20000 is a turnover of 2.5 percent.
    if (AreDoublesValid({&capital.value}) && capital.value != 0) {
        SetField(controls, kCapitalField, TrimmedThousandths("%.3f", capital.value));
        SetField(controls, kTurnoverField, TrimmedThousandths("%.3f%%", volume / capital.value * 100));
    }
    // The opening price is the divisor of both percentages and is handed to the formatter as such.
    // Open 1000 and close 1050 pass 5000 over 1000, a change of 5 percent; high 1100 and low 980
    // pass 12000 over 1000, an amplitude of 12 percent.
    if (first.open != 0) {
        const LONG highest = high.Found() ? high.value : 0;
        const LONG lowest = low.Found() ? low.value : 0;
        SetField(controls, kChangePercentField,
                 LongText((last.close - first.open) * 100, 0, first.open, 2, 4));
        SetField(controls, kAmplitudeField, LongText((highest - lowest) * 100, 0, first.open, 3, 1));
    }
    SetField(controls, kChangeField, LongText(last.close - first.open, 0, price.unit, price.decimals, 0));
}

// The outcome is in the controls; the result is 0 on every path. When there is nothing to count,
// the controls keep their contents, whereas StatisticsByDates empties them.
int CDrawTechKLine::StatisticsBySelection(CWnd* const* controls, int /*flag*/) {
    if (controls == nullptr || stockData == nullptr || stockData->GetBars() == nullptr)
        return 0;
    int start = 0;
    const int n = SelectionRun(&start);
    // The selection was cut by the figure's own counts, so it is checked again against the
    // holder's bars, which are read below.
    if (n < 1 || start + n > stockData->GetCount() || GetCurrentMainFrame(m_view) == nullptr)
        return 0;
    CString count;
    count.Format("共%d组数据", n);
    SetField(controls, kCountField, count);
    FillStatisticsFields(controls, start, n, static_cast<short>(GetCodeDecimals(&stockData->GetCode())));
    // The pickers are set to the bars really counted, after the selection was cut to the view.
    // StatisticsByDates reads the same two pickers, so it starts from this run.
    SetDateControl(controls[kBeginDateField], stockData->GetBars()[start].date);
    SetDateControl(controls[kEndDateField], stockData->GetBars()[start + n - 1].date);
    return 0;
}

int CDrawTechKLine::StatisticsByDates(CWnd* const* controls, int /*flag*/) {
    if (controls == nullptr)
        return 0;
    // Empties the fields up to the count and stops before the two date pickers, which hold the
    // user's input. It returns 0 so that the early exits can hand it straight on.
    const auto clear = [controls] {
        for (int field = 0; field <= kCountField; ++field)
            SetField(controls, field, CString());
        return 0;
    };
    if (stockData == nullptr || stockData->GetBars() == nullptr)
        return clear();
    const int end = PlaceDate(stockData, DateOfControl(controls[kEndDateField]));
    if (end < 0)
        return clear();
    // A begin date without a place starts the run at bar 0, while an end date without one clears
    // the window. Both bars are counted: start 4 and end 8 make 5.
    int start = std::max(PlaceDate(stockData, DateOfControl(controls[kBeginDateField])), 0);
    const int n = end - start + 1;
    if (start >= GetVisibleEnd() || n < 1)
        return clear();
    CString count;
    count.Format("共%d组数据", n);
    SetField(controls, kCountField, count);
    // Amounts in 万 get no decimals here; the selection uses the instrument's decimals for them.
    FillStatisticsFields(controls, start, n, 0);
    return 0;
}

// Gives 1 with the record filled and 0 when there is no run. The refusals come before the first
// write, so a refused record keeps its former contents.
int CDrawTechKLine::FillIntervalRecord(IntervalStatRecord* record) {
    if (record == nullptr || stockData == nullptr)
        return 0;
    const int visibleEnd = GetVisibleEnd();
    const int total = stockData->GetCount();
    // The run comes from one of three sources: mode 1 takes up to visibleCount bars from bar 0,
    // two dates of -1 take the selection on the pane, and otherwise the record's dates are looked
    // up.
    int start = 0;
    int end = 0;
    int n = 0;
    if (record->mode == 1) {
        n = std::min(visibleCount, total);
        end = n - 1;
    } else if (record->startDate == -1 && record->endDate == -1) {
        // An empty selection gives n = 0 and so an end before the start, which the check after the
        // branches catches.
        n = SelectionRun(&start);
        end = start + n - 1;
    } else {
        if (record->startDate > record->endDate)
            return 0;
        // An end date without a place falls back to the end of the view, and a start date without
        // one to bar 0, so a half-open request still gives a run.
        end = PlaceDate(stockData, static_cast<DWORD>(record->endDate));
        if (end < 0)
            end = visibleEnd;
        start = PlaceDate(stockData, static_cast<DWORD>(record->startDate));
        if (start < 0)
            start = 0;
        if (start >= visibleEnd)
            return 0;
        n = end - start + 1;
        if (n < 1)
            return 0;
        end = std::min(end, visibleEnd);
    }
    if (end < start || n < 1)
        return 0;
    // The view can reach further than the holder's bars, so the run is cut to them: start 95 and
    // 10 bars of a total of 100 leave 5. A start past the total leaves nothing and is refused
    // next.
    if (start + n >= total)
        n = total - start;
    if (n < 1)
        return 0;
    const StockDay* run = stockData->GetBars();
    const StockDay& first = run[start];
    const StockDay& last = run[start + n - 1];
    // Clearing comes before the results are written, because the extremes and the capital are set
    // under a condition and would otherwise keep the values of an earlier run.
    record->ClearResults();
    record->code = stockData->GetCode();
    record->count = n;
    // Dates the caller gave stay as asked, even where the run begins or ends on another bar.
    if (record->startDate < kFirstRealDate)
        record->startDate = static_cast<int>(first.date);
    if (record->endDate < kFirstRealDate)
        record->endDate = static_cast<int>(last.date);
    record->startIndex = start;
    // endIndex is one past the last bar: start 7 with 5 bars gives 12.
    record->endIndex = start + n;
    record->open = first.open;
    record->openTime = CHQTimeMan::LongDateToTime(static_cast<LONG>(first.date));
    if (const FoundValue high = FindExtreme(run, start, start + n, kHighValue, true); high.Found()) {
        record->high = high.value;
        record->highTime = CHQTimeMan::LongDateToTime(static_cast<LONG>(run[high.index].date));
    }
    if (const FoundValue low = FindExtreme(run, start, start + n, kLowValue, false); low.Found()) {
        record->low = low.value;
        record->lowTime = CHQTimeMan::LongDateToTime(static_cast<LONG>(run[low.index].date));
    }
    record->close = last.close;
    record->closeTime = CHQTimeMan::LongDateToTime(static_cast<LONG>(last.date));
    // The reference price is the first bar's markWord when that is positive as a signed number,
    // else the close of the bar before the run, else, for a run from bar 0, its own opening price.
    const LONG flags = static_cast<LONG>(first.markWord);
    record->reference = flags > 0 ? flags : start > 0 ? run[start - 1].close : first.open;
    // A sum to which no bar added is stored as kEmptySum, so readers of the record must tell that
    // number from a real total.
    record->amount = SumValues(run, start, start + n - 1, kAmountValue);
    record->volume = SumValues(run, start, start + n - 1, kVolumeValue);
    record->closeSum = SumValues(run, start, start + n - 1, kCloseValue);
    if (CUODataSource* source = GetDataSource())
        record->capital = source->GetCapital();
    return 1;
}

// Measures the highest and lowest price in view as percentages of one opening price. Both outputs
// are 0 whenever the result is 0.
int CDrawTechKLine::GetPercentRange(double* highPercent, double* lowPercent) {
    *highPercent = 0;
    *lowPercent = 0;
    if (stockData == nullptr || stockData->GetBars() == nullptr)
        return 0;
    const StockDay* run = stockData->GetBars();
    const int end = std::min(GetVisibleEnd(), stockData->GetCount());
    double open = kIntervalNoValue;
    // The base is the opening price of the first dated bar after the blank slots; a negative
    // rightBlankBars counts as none.
    if (firstVisible < dataCount)
        for (int i = firstVisible + std::max(rightBlankBars, 0); i < end; ++i)
            if (IsBarDated(run[i])) {
                open = run[i].open;
                break;
            }
    double high = 0;
    double low = 0;
    bool any = false;
    // Bars with four zero prices are placeholders to this search; counting them would pull the low
    // down to 0. The first real bar sets both extremes, so the starting zeros do not take part.
    for (int i = std::max(firstVisible, 0); i < end; ++i) {
        const StockDay& bar = run[i];
        if (bar.open == 0 && bar.high == 0 && bar.low == 0 && bar.close == 0)
            continue;
        high = any ? std::max<double>(high, bar.high) : bar.high;
        low = any ? std::min<double>(low, bar.low) : bar.low;
        any = true;
    }
    // Without a base price, or with one too close to 0 to divide by, there are no percentages. An
    // open of 1000 with a high of 1100 and a low of 950 gives 10 and -5.
    if (open == kIntervalNoValue || std::fabs(open) <= 0.001)
        return 0;
    *highPercent = (high - open) * 100 / open;
    *lowPercent = (low - open) * 100 / open;
    return 1;
}

// Counts both end bars, and a date between two bars stands for the earlier one. Either date
// without a place gives 0; the start is not replaced by bar 0 as in StatisticsByDates. startDate
// is expected not to lie after endDate.
int CDrawTechKLine::CountBarsBetween(int startDate, int endDate) {
    if (stockData == nullptr)
        return 0;
    const int end = PlaceDate(stockData, static_cast<DWORD>(endDate));
    const int start = end < 0 ? -1 : PlaceDate(stockData, static_cast<DWORD>(startDate));
    return start < 0 ? 0 : end - start + 1;
}

namespace {

// " 涨跌:" with the change and its percentage of the first value; a first value of 0 has none.
CString LineChangeText(const CDoublePoint* anchors, const PriceFormat& price) {
    // The percentage comes from the raw prices, as the unit would cancel out. The format is built
    // in two steps because the number of decimals varies: with 2 decimals and a unit of 100,
    // anchors at 1000 and 1050 read " 涨跌:0.50(5.00%)".
    const double change = anchors[1].y - anchors[0].y;
    const double percent = anchors[0].y != 0 ? change / anchors[0].y * 100 : 0;
    CString format;
    format.Format(" 涨跌:%%.%df", price.decimals);
    CString text;
    text.Format(format + "(%.2f%%)", change / price.unit, percent);
    return text;
}

// An anchor's date as the bars hold it; dates outside the bars' range find no bar.
DWORD AnchorDate(const CDoublePoint& anchor) {
    // The range is checked before the cast, since converting a double that does not fit a DWORD is
    // undefined in C++.
    return anchor.x >= 0 && anchor.x < 4294967296.0 ? static_cast<DWORD>(anchor.x) : 0;
}

} // namespace

// Writes the change between the two anchors and, on a K-line, the spread between the highest and
// lowest price of the bars they enclose.
int CDrawTechKLine::GetChangeText(const CDoublePoint* anchors, CString* text) {
    if (anchors == nullptr || text == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return 0;
    // A time trend has no run of K-line bars to search, so it gets the change alone. Without a
    // stock the text stays as it was, and the result is still 1.
    if (IsTimeTrendFigure()) {
        PriceFormat price;
        if (StockUserInfo* stock = GetStock();
            stock != nullptr && AskPriceFormat(m_view, &stock->code, &price))
            *text = LineChangeText(anchors, price);
        return 1;
    }
    if (!HasKLineIndicator())
        return 1;
    // The figure's own unit and decimals are the fallback, and the instrument's replace them when
    // they can be had.
    PriceFormat price{priceUnit > 0 ? priceUnit : 1, static_cast<short>(priceDecimals)};
    if (stockData != nullptr)
        AskPriceFormat(m_view, &stockData->GetCode(), &price);
    *text = LineChangeText(anchors, price);
    // The change is already in the text from here on, so a result of 0 means that just the spread
    // is absent.
    if (stockData == nullptr)
        return 0;
    // Both anchors must fall exactly on a bar. No variable is passed for the bar before, so a date
    // between two bars is refused, unlike in PlaceDate.
    int i = KLineDataFindBar(stockData, AnchorDate(anchors[0]), nullptr);
    int j = KLineDataFindBar(stockData, AnchorDate(anchors[1]), nullptr);
    if (i < 0 || j < 0)
        return 0;
    // A line may be drawn from right to left. Swapping the indices gives the search a forward
    // range, while the change above keeps its sign from the first anchor to the second.
    if (i > j)
        std::swap(i, j);
    const StockDay* run = stockData->GetBars();
    if (run == nullptr)
        return 0;
    // The bar of the second anchor belongs to the range, hence j + 1: anchors on bars 3 and 6
    // search the bars 3, 4, 5 and 6.
    const FoundValue high = FindExtreme(run, i, j + 1, kHighValue, true);
    const FoundValue low = FindExtreme(run, i, j + 1, kLowValue, false);
    CString format;
    format.Format(", 价格差%%.%df", price.decimals);
    CString spread;
    // The subtraction is done in double, which avoids overflow and keeps the fraction when
    // dividing by the unit: high 1100 and low 950 with a unit of 100 give 1.50.
    spread.Format(format, (static_cast<double>(high.value) - low.value) / price.unit);
    *text += spread;
    return 1;
}
