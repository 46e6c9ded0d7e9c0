// The K-line pane's bar keys in its period's form, the trading date of a key, where the time axis
// gets its labels and separators, and the span texts of its bars.
#include "lmr/chart/drawing/figures/kline_time_keys.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/kline/bar_time_text.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "common/config/period_info.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace {

// Turns bar times into the key form of the pane's period and back into trading dates, finds the
// bars where the axis gets a label or a separator, and builds bar time texts. One form choice,
// made from the period and the custom kind, serves both key making and date reading, so the two
// agree. The label and separator searches run forward over the first data series and answer a bar
// index or -1; the text methods all end in the same span text call.
enum class KeyForm { Minute, Day, Second };

// The custom kind counts for period 9 alone: 0 gives day keys, 1 minute keys and any other value
// second keys. A period not listed here, such as 12, uses minute keys.
KeyForm KeyFormOf(int period, int customKind) {
    if (period == 6 || period == 7 || period == 8 || period == 13 || period == 14)
        return KeyForm::Day;
    if (period == 9)
        return customKind == 0 ? KeyForm::Day : customKind == 1 ? KeyForm::Minute : KeyForm::Second;
    return KeyForm::Minute;
}

std::tm LocalTm(time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

// The axis text of the bar when it opens a new unit of the period against the reference.
bool AxisLabelFires(int period, const std::tm& bar, const std::tm& reference, char* text, size_t size) {
    // The day of the year alone would match the same day of another year, so the year is compared
    // too.
    const bool newDay = bar.tm_year != reference.tm_year || bar.tm_yday != reference.tm_yday;
    switch (period) {
    case 1:
        // An hour opens at its first bar, as from 10:59 to 11:00. The same hour on another day
        // also counts, so 14:30 followed by 14:00 of the next day gets a label.
        if (bar.tm_hour == reference.tm_hour && !newDay)
            return false;
        std::snprintf(text, size, "%02d:%02d", bar.tm_hour, bar.tm_min);
        return true;
    case 6:
        // Months alone are compared, so a January first bar against January 1980 gets no label.
        if (bar.tm_mon == reference.tm_mon)
            return false;
        std::snprintf(text, size, "%04d/%02d", bar.tm_year + 1900, bar.tm_mon + 1);
        return true;
    case 7:
    case 8:
    case 13:
    case 14:
        if (bar.tm_year == reference.tm_year)
            return false;
        std::snprintf(text, size, "%04d", bar.tm_year + 1900);
        return true;
    default:
        if (!newDay)
            return false;
        std::snprintf(text, size, "%02d/%02d", bar.tm_mon + 1, bar.tm_mday);
        return true;
    }
}

} // namespace

DWORD CCutTechAnalysis::MakeDateKey(time_t time) const {
    const std::tm t = LocalTm(time);
    switch (KeyFormOf(m_nPeriod, m_nCustomPeriodKind)) {
    case KeyForm::Day:
        // The tm fields count years from 1900 and months from 0, so 5 March 2024 gives 20240000 +
        // 300 + 5 = 20240305.
        return static_cast<DWORD>((t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday);
    case KeyForm::Second:
        return MakeSecondKey(time);
    case KeyForm::Minute:
        break;
    }
    return MakeMinuteKey(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
}

// The result is never earlier than latest: with latest 20240305, a day key 20240306 is returned as
// it is and 20240304 gives 20240305. A zero key gives latest.
DWORD CCutTechAnalysis::GetTradingDate(DWORD latest, DWORD key) const {
    if (key == 0)
        return latest;
    DWORD date = key;
    switch (KeyFormOf(m_nPeriod, m_nCustomPeriodKind)) {
    case KeyForm::Minute:
        date = MinuteKeyToDate(key);
        break;
    case KeyForm::Second:
        // A second key carries no year, so the local clock's year is put in front. The division
        // drops the six time digits: 305093015 leaves 305, which in 2024 becomes 20240305.
        date = static_cast<DWORD>(LocalTm(std::time(nullptr)).tm_year + 1900) * 10000u + key / 1000000u;
        break;
    case KeyForm::Day:
        break;
    }
    // A key of another period's form (a bar kept from before the period switched) names no date of
    // this one: the bourse's own trading date stands.
    constexpr DWORD kLastCalendarDate = 99991231;
    if (date > kLastCalendarDate)
        return latest;
    return date > latest ? date : latest;
}

const MarketKindEntry* CCutTechAnalysis::SessionEntry() const {
    return m_pMainData != nullptr ? GetMarketTypeEntry(m_pMainData->GetCode().market) : nullptr;
}

// An entry from the caller wins over the pane's own market; without main data the fallback is null
// as well and is passed on as such.
int CCutTechAnalysis::GetSessionOffset(int minuteOfDay, const MarketKindEntry* entry) const {
    return SessionOffsetOf(minuteOfDay, entry != nullptr ? entry : SessionEntry());
}

// The reference stays the bar before index while pos moves on, so the answer is the first bar from
// index onward in another unit. In period 6, with bars on 30 January, 31 January and 1 February,
// index 1 answers 2. The text is written only on a hit and may be null.
int CCutTechAnalysis::GetAxisLabel(int index, CString* text) const {
    const OverlayStockData* series = m_arData.empty() ? nullptr : m_arData[0];
    if (series == nullptr || index < 0 || index >= series->GetCount())
        return -1;
    // The first bar is measured against 1980, so a series that starts in January gets no label there.
    const time_t reference =
        index == 0 ? PackedBarTime(19800101u) : PackedBarTime(series->GetBar(index - 1).date);
    const std::tm referenceTm = LocalTm(reference);
    char buffer[32];
    for (int pos = index; pos < series->GetCount(); ++pos) {
        const time_t time = PackedBarTime(series->GetBar(pos).date);
        // A bar whose date gives no time is passed over, not taken as the end of the search.
        if (time == -1)
            continue;
        if (AxisLabelFires(m_nPeriod, LocalTm(time), referenceTm, buffer, sizeof(buffer))) {
            if (text != nullptr)
                *text = buffer;
            return pos;
        }
    }
    return -1;
}

int CCutTechAnalysis::GetTimeSeparator(int index) const {
    const OverlayStockData* series = m_arData.empty() ? nullptr : m_arData[0];
    if (series == nullptr || index < 0 || index >= series->GetCount())
        return -1;
    // The first bar always gets a separator, whatever its date. This also guarantees that index -
    // 1 and pos - 1 below are valid.
    if (index == 0)
        return 0;
    const std::tm reference = LocalTm(PackedBarTime(series->GetBar(index - 1).date));
    const MarketKindEntry* entry = SessionEntry();
    for (int pos = index; pos < series->GetCount(); ++pos) {
        const time_t time = PackedBarTime(series->GetBar(pos).date);
        if (time == -1)
            continue;
        const std::tm bar = LocalTm(time);
        bool fires = false;
        switch (m_nPeriod) {
        case 6:
            // The year counts here, unlike in the axis label, so January of one year and January
            // of the next are separated.
            fires = bar.tm_mon != reference.tm_mon || bar.tm_year != reference.tm_year;
            break;
        case 7:
        case 8:
        case 13:
        case 14:
            fires = bar.tm_year != reference.tm_year;
            break;
        case 12: {
            char a[8], b[8];
            // %W is the week of the year with Monday as its first day. It restarts at 00 in
            // January, so a new year also fires in the middle of a week.
            std::strftime(a, sizeof(a), "%W", &bar);
            std::strftime(b, sizeof(b), "%W", &reference);
            fires = std::string_view(a) != std::string_view(b);
            break;
        }
        default: {
            // The first bar of a new trading day, night sessions included.
            const time_t before = PackedBarTime(series->GetBar(pos - 1).date);
            if (entry == nullptr || before == -1)
                break;
            const std::tm previous = LocalTm(before);
            const int open = entry->periods[0].open;
            const int was = previous.tm_hour * 60 + previous.tm_min;
            const int now = bar.tm_hour * 60 + bar.tm_min;
            // A day that opens after the previous day's close starts on another calendar day.
            const bool nextDay = previous.tm_yday != bar.tm_yday || previous.tm_year != bar.tm_year;
            // With an opening at 21:00 (1260), 15:00 to 21:01 on one day fires through the first
            // part. With 09:30 (570), 15:00 to 09:31 of the next day needs the second, as both
            // times lie after the opening. A bar stamped exactly at the opening does not fire; the
            // one after it does.
            fires = (was <= open && now > open) || (nextDay && was > open && now > open);
            break;
        }
        }
        if (fires)
            return pos;
    }
    return -1;
}

int CCutTechAnalysis::NextCalendarBoundary(int index) {
    return GetAxisLabel(index, nullptr);
}

int CCutTechAnalysis::NextTimeIntervalBoundary(int index) {
    return GetTimeSeparator(index);
}

void CCutTechAnalysis::GetPeriodAndCount(SHORT out[2]) const {
    // The custom kind comes first and the period second, the reverse of the order in the method's
    // name.
    out[0] = static_cast<SHORT>(m_nCustomPeriodKind);
    out[1] = static_cast<SHORT>(m_nPeriod);
}

BOOL CCutTechAnalysis::IsInFirstGroup(const CDrawTechKLine* figure) const {
    return figure != nullptr && !m_arGroups.empty() && m_arGroups[0]->ContainsID(figure->GetObjectID());
}

// The caller's custom kind is ignored: the multi-period type reads it anew and every other period
// uses 0. The result is written to out, and the returned reference is that same string.
CString& CCutTechAnalysis::GetBarTimeText(CString& out, DWORD time, int period, int) {
    int custom = 0;
    if (period == kMultiPeriodType) {
        // The multi-period settings may have changed since the pane last asked.
        custom = TakeMultiPeriodSettings(period);
    }
    const WORD market = m_pMainData != nullptr ? m_pMainData->GetCode().market : 0;
    const MarketKindEntry* entry = m_view != nullptr ? SessionEntry() : nullptr;
    out = BarSpanText(time, MinutesPerBarOfPeriod(period, custom), entry, market);
    return out;
}

CString CCutTechAnalysis::FormatBarTime(DWORD time) {
    CString text;
    // The reference that comes back is to the local text; returning by value copies it before the
    // local goes away.
    return GetBarTimeText(text, time, m_nPeriod, m_nCustomPeriodKind);
}

CString& CCutTechAnalysis::GetBarTimeTextOf(CString& out, const CString& timeText) {
    // The text is read as a decimal number up to its first non-digit; text without a leading
    // number gives time 0.
    return GetBarTimeText(out, static_cast<DWORD>(std::strtoul(timeText, nullptr, 10)), m_nPeriod,
                          m_nCustomPeriodKind);
}
