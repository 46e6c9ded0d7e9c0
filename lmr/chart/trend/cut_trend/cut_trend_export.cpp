// The trend pane's minutes as a tab-separated text file: time, price, change, average and volume of
// every filled slot; and the statistics of a range of its minutes.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/cut_trend/minute_stamp_parts.h"
#include "lmr/chart/trend/trend_interval_record.h"
#include "lmr/chart/trend/trend_market_tests.h"
#include "lmr/settings/value_format.h"

#include "common/formula/uo_data_source.h"
#include "common/stock/minute_axis.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/file.h"
#include "platform/window/message_box.h"

#include <algorithm>

namespace {

// Turns the pane's filled minutes into text rows for a file, and sums up a chosen range of them
// for the interval statistics. Both read the same parallel series, where one slot index addresses
// price, average and volume. The statistics take their range either from the box marked on the
// active figure or from dates and clock times in the caller's record, then write the resolved
// range back into that record. Pictures are left to the base class.
constexpr int kExportPicture = 2;

// A value as the file shows it: the colour marker before it goes, a minus sign of the value stays.
CString ExportValue(int value, int reference, int unit, short decimals) {
    char text[64] = {};
    FormatLongValue(value, reference, unit, decimals, text, 0, sizeof(text));
    // Only one leading character is cut, so a minus standing behind the marker survives: 9880
    // against a close of 10000 is written as -0.12.
    CString out = text;
    if (!out.IsEmpty() && (out[0] == '+' || out[0] == '-' || out[0] == ' '))
        out = out.Mid(1);
    out.TrimLeft(' ');
    return out + "\t";
}

constexpr LONG kExportEarliestDate = 19900101;

} // namespace

CString CCutStockTrend::GetSlotClockText(int slot) const {
    // The time is packed as decimal digits and the remainders drop what stands above the clock:
    // 93105 gives 09:31:05 on the tick chart, and a stamp ending in 0931 gives 09:31 elsewhere.
    const long packed = GetSlotTime(slot);
    CString text;
    if (HasStyle(TrendStyleTick))
        text.Format("%02ld:%02ld:%02ld", packed / 10000 % 100, packed / 100 % 100, packed % 100);
    else
        text.Format("%02ld:%02ld", packed / 100 % 100, packed % 100);
    return text;
}

int CCutStockTrend::Export(const char* fileName, int type, HWND window) {
    // The picture goes first because it needs none of the stock checks below.
    if (type == kExportPicture)
        return CCutBase::Export(fileName, type, window);
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr) {
        AfxMessageBox("保存失败", MB_OK);
        return -1;
    }
    const int base = stock->prevClose;
    const int unit = GetCodePriceUnit(&stock->code);
    const auto decimals = static_cast<short>(GetCodeDecimals(&stock->code));
    CString text;
    // Type 0 keeps each label and its value in one cell; the other types put a tab between them,
    // giving four cells.
    text.Format(type == 0 ? "股票名称:%s\t股票代码:%s\r\n\r\n" : "股票名称:\t%s\t股票代码:\t%s\r\n\r\n",
                static_cast<LPCSTR>(stock->GetName()), static_cast<LPCSTR>(CString(stock->code.code, 6)));
    text += "时间\t最新价\t涨跌幅\t均价\t量\t\r\n";
    // A hand size of 0 would divide by zero, hence the floor of 1. The division drops the
    // remainder: 250 shares in hands of 100 are written as 2.
    const int volumeDivisor = IsStockIndexMarket(stock->code.market) ? 1 : std::max(handSize, 1);
    for (int i = 0; i < filledCount; ++i) {
        const auto at = static_cast<size_t>(i);
        const int price = minutes[at].price;
        text += GetSlotClockText(i) + "\t";
        text += ExportValue(price, base, unit, decimals);
        // A slot without a price shows a change of zero; subtracting would show a fall by the
        // whole previous close.
        text += price > 0 ? ExportValue(price - base, 0, unit, decimals) : ExportValue(0, 0, 0, 0);
        text += ExportValue(minuteAvgPrice[at], base, unit, decimals);
        text += ExportValue(minuteVolume[at] / volumeDivisor, 0, 1, 0);
        text += "\r\n";
    }
    CFile file;
    // The file is created only once the text is complete, so a failure further up leaves an
    // existing file as it was.
    if (fileName == nullptr || !file.Open(fileName, CFile::modeCreate | CFile::modeWrite)) {
        AfxMessageBox("保存失败", MB_OK);
        return -1;
    }
    file.Write(static_cast<LPCSTR>(text), static_cast<UINT>(text.GetLength()));
    file.Close();
    return 1;
}

time_t CCutStockTrend::GetSlotCalendarTime(int slot) const {
    long packed = 0;
    // 0 stands for a slot that has no date and time.
    if (!GetSlotDateTime(slot, &packed))
        return 0;
    const MinuteStampParts at = MinuteStampPartsOf(packed);
    return CTime(at.Year(), at.month, at.day, at.hour, at.minute, 0).GetTime();
}

int CCutStockTrend::GetIntervalStatistics(TrendIntervalRecord* record) {
    // The active figure is looked up among the pane's figures by address alone, so a pointer no
    // longer in the list is turned away before anything is read through it.
    const auto owned = std::find(m_arFigures.begin(), m_arFigures.end(), m_pActiveFigure);
    if (record == nullptr || m_pActiveFigure == nullptr || owned == m_arFigures.end())
        return 0;
    auto* figure = static_cast<CDrawTechKLine*>(m_pActiveFigure);
    const int end = figure->GetVisibleEnd();
    const StockUserInfo* stock = GetStock();
    int first = 0;
    int last = 0;
    int count = 0;
    // Two dates of -1 ask for the boxed minutes; otherwise the record's clock times count.
    if (record->beginDate == -1 && record->endDate == -1) {
        // The minutes last boxed on the figure; a figure that was never boxed has none.
        const ZoomMessage& marked = figure->GetZoomMessage();
        if (marked.kind != ZoomMessage::kInterval)
            return 0;
        // The box holds a count and a position. Three minutes boxed from slot 0 give last 3 and
        // first 0: last is the minute after the box, and count stays 3.
        last = static_cast<int>(marked.second + 2.0f);
        first = static_cast<int>(static_cast<float>(last) - marked.first);
        if (first >= end)
            return 0;
        first = std::max(first, 0);
        last = std::min(last, end - 1);
        count = static_cast<int>(marked.first);
        // Clipping at either end may leave fewer slots than were boxed, so the count shrinks with
        // them.
        if (count > last - first + 1)
            count = std::min(last - first + 1, pointCount);
    } else {
        if (stock == nullptr)
            return 0;
        first = ClockTimeToMinuteIndex(Market(), record->beginTime);
        last = ClockTimeToMinuteIndex(Market(), record->endTime);
        // Clock times alone give slots of a single day, which is enough unless a pane of several
        // days is asked for a date other than today's.
        if (HasStyle(TrendStyleMultiDay) &&
            (record->beginDate != record->endDate || record->endDate != GetMarketTradeDate(stock))) {
            if (dayHeads.empty())
                return 0;
            // The day's index among the held days; a date not held is the last.
            const auto dayOf = [&](LONG date) {
                for (size_t d = 0; d < dayHeads.size(); ++d) {
                    if (dayHeads[d]->head.day.date == date)
                        return static_cast<int>(d);
                }
                return static_cast<int>(dayHeads.size()) - 1;
            };
            // With 240 points a day, minute 5 of the third held day is slot 5 + 240 * 2 = 485.
            last += pointsPerDay * dayOf(record->endDate);
            first += pointsPerDay * dayOf(record->beginDate);
        }
        if (first > end)
            return 0;
        first = std::max(first, 0);
        last = std::min(last, end);
        // Both ends belong to the range here: 930 to 932 are slots 0 to 2, three minutes.
        count = last - first + 1;
    }
    // A range ending at the visible end would read one slot past the series.
    if (first < 0 || last < first || count < 1 || first + count > pointCount)
        return 0;
    TrendIntervalFigures& out = record->figures;
    // Nothing in the record is written before this point, so a call that returns 0 leaves it as
    // the caller passed it.
    out = TrendIntervalFigures{};
    out.count = count;
    if (stock != nullptr)
        out.code = stock->code;
    out.firstTime = GetSlotCalendarTime(first);
    const auto dateAndClock = [&](time_t time, LONG* date, LONG* clock) {
        const CTime at(time);
        // Only what the caller left open is filled in: a negative clock time, and on a pane of
        // several days a date before the earliest one accepted.
        if (HasStyle(TrendStyleMultiDay) && *date < kExportEarliestDate)
            *date = at.GetYear() * 10000 + at.GetMonth() * 100 + at.GetDay();
        if (*clock < 0)
            *clock = at.GetHour() * 100 + at.GetMinute();
    };
    dateAndClock(out.firstTime, &record->beginDate, &record->beginTime);
    dateAndClock(GetSlotCalendarTime(last), &record->endDate, &record->endTime);
    record->fromSlot = first;
    // toSlot is exclusive: three minutes from slot 0 give 3.
    record->toSlot = first + count;
    const auto priceAt = [&](int slot) {
        return static_cast<LONG>(minutes[static_cast<size_t>(slot)].price);
    };
    // The price before the range is that of the slot before it; at slot 0, or where that slot
    // holds no price, the previous close stands in.
    out.previousPrice = first > 0 ? priceAt(first - 1) : 0;
    if (out.previousPrice == 0 && stock != nullptr)
        out.previousPrice = stock->prevClose;
    out.firstPrice = out.highPrice = out.lowPrice = priceAt(first);
    out.highTime = out.lowTime = out.firstTime;
    double amount = 0;
    const bool noVolume = HasNoVolumeAverage(Market());
    for (int s = first; s < first + count; ++s) {
        const LONG price = priceAt(s);
        // The strict comparison keeps the first minute that reached the high; the low works the
        // same way.
        if (price > out.highPrice) {
            out.highPrice = price;
            out.highTime = GetSlotCalendarTime(s);
        }
        if (price < out.lowPrice) {
            out.lowPrice = price;
            out.lowTime = GetSlotCalendarTime(s);
        }
        out.averageSum += minuteAvgPrice[static_cast<size_t>(s)];
        // Markets without a volume average keep volume and amount at 0, while the sum of averages
        // still grows.
        if (!noVolume) {
            out.volume += minuteVolume[static_cast<size_t>(s)];
            amount += static_cast<double>(minuteVolume[static_cast<size_t>(s)]) * price;
        }
    }
    // Volumes 100, 200 and 300 at 10000, 10100 and 9900 sum to 5990000, which becomes 599.
    out.amount = amount / 10000;
    // The slot comes from first and count because last may lie one minute behind the counted ones
    // when the range was boxed.
    out.lastPrice = priceAt(first + count - 1);
    out.lastTime = GetSlotCalendarTime(first + count - 1);
    if (dataSource)
        out.capital = dataSource->GetCapital();
    return 1;
}
