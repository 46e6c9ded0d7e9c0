/*
 * Gives a market group a summer and a winter timetable from "InfoTree.ini" and picks one of them
 * by date. LoadWinterSummerRecord has to run for a group first: it builds a record through
 * ReadWinterSummer and appends it to g_winterSummerRecords, which the lookups search without
 * reading the file themselves. GetSeason turns the record's two rules into midnights of the date's
 * own year and compares the date with them. GetSeasonKindEntry uses that answer to return an entry
 * inside the record, or the descriptor's entry when there is no season.
 */
#include "lmr/views/winter_summer.h"

#include "common/config/packed_time.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "lmr/settings/public_data.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Clears the kind number in the low four bits: 0x5301 and 0x5302 both become 0x5300 and so share
// one record.
constexpr WORD kSeasonGroupMask = 0xFFF0;
constexpr int kSeasonSessionCount = kTradingPeriodCount;
constexpr int kRuleLastWeek = 5;

// Records are only appended while the program runs: a pane may keep a pointer to an entry.
std::vector<std::unique_ptr<stWinterSummer>> g_winterSummerRecords;

// The first callback yields an empty text while no record is held; the second drops the records,
// which ends the life of each pointer handed out by FindWinterSummer or GetSeasonKindEntry.
const platform::RestingState kWinterSummerState(
    "winter and summer timetables",
    [] {
        return g_winterSummerRecords.empty() ? std::string()
                                             : std::to_string(g_winterSummerRecords.size()) + " groups read";
    },
    [] { g_winterSummerRecords.clear(); });

CString InfoTreeFile() {
    return GetUserPath(kUserPathSettings, 0) + "InfoTree.ini";
}

CString SeasonSectionName(WORD word) {
    // "%hx" gives lower-case hex without a prefix, so 0x5301 names the section "5301".
    CString text;
    text.Format("%hx", word);
    return text;
}

// The value of a key of section word section, empty when it is missing.
CString ReadInfoTree(WORD section, const CString& key) {
    CString value;
    // Without a public data object the value stays empty, which callers treat like a missing key.
    if (CPublicData* data = GetPublicData())
        data->ReadSetting(SeasonSectionName(section), key, &value, InfoTreeFile(), CString());
    return value;
}

// Digits only, at most maxDigits of them; -1 otherwise.
int ParseSeasonDigits(const char* begin, const char* end, int maxDigits) {
    // An empty range is unreadable rather than 0. The length limit also keeps the sum below from
    // overflowing.
    if (begin == end || end - begin > maxDigits)
        return -1;
    int value = 0;
    for (const char* p = begin; p != end; ++p) {
        if (*p < '0' || *p > '9')
            return -1;
        value = value * 10 + (*p - '0');
    }
    return value;
}

// "hh:mm" or "hh" as minutes after midnight, -1 for anything else.
int ParseClockMinutes(const CString& text) {
    const char* begin = text;
    const char* end = begin + std::strlen(begin);
    const char* colon = std::strchr(begin, ':');
    // Without a colon the whole text is the hour: "22" gives 1320 and "2:30" gives 150. "9:"
    // fails, because its minute part is empty.
    const int hours = ParseSeasonDigits(begin, colon != nullptr ? colon : end, 2);
    const int minutes = colon != nullptr ? ParseSeasonDigits(colon + 1, end, 2) : 0;
    // 24:00 passes as 1440, the end of the day, while 24:01 does not.
    if (hours < 0 || minutes < 0 || minutes > 59 || hours * 60 + minutes > 1440)
        return -1;
    return hours * 60 + minutes;
}

// One rule as split from its number: 30201 is month 3, week 2, weekday 1. Weekdays count from
// Sunday = 1, as CTime does.
struct SeasonRule {
    int month;
    int week;
    int weekday;
};

// MMWWDD; FALSE for a missing or unparsable value and for a month or weekday out of its range.
BOOL ReadRule(WORD group, const char* suffix, SeasonRule* rule) {
    CString key;
    key.Format("%hx-%s", group, suffix);
    const CString text = ReadInfoTree(group, key);
    const char* begin = text;
    const int value = ParseSeasonDigits(begin, begin + std::strlen(begin), 6);
    if (value < 0)
        return FALSE;
    *rule = {value / 10000, value % 10000 / 100, value % 100};
    // The rule is already filled in when this check fails, so callers must look at the result. The
    // week is not checked, because GetRuleDate gives each week number a meaning.
    return rule->month >= 1 && rule->month <= 12 && rule->weekday >= 1 && rule->weekday <= 7;
}

// Reads one season's sessions of kind word kind into the entry's table, ending it at the first
// session without an opening.
void ReadSeasonSessions(WORD kind, int season, MarketKindEntry& entry) {
    // Openings have even numbers and closings odd ones: session 1 reads opening 2 and closing 3.
    for (int s = 0; s < kSeasonSessionCount; ++s) {
        TradingPeriod& period = entry.periods[s];
        period.open = static_cast<SHORT>(ReadSessionMinute(kind, kSessionOpening, 2 * s, season));
        period.close = static_cast<SHORT>(ReadSessionMinute(kind, kSessionClosing, 2 * s + 1, season));
        // Sessions after this one are not written, so the caller must have filled the table with
        // -1 beforehand. The closing of the ending session is stored all the same.
        if (period.open == -1)
            return;
    }
}

CTime RuleMidnight(int year, int month, int day) {
    return CTime(year, month, day, 0, 0, 0);
}

constexpr int kRuleSunday = 1;

} // namespace

// The list keeps ownership. It holds pointers, so appending a record does not move the ones
// already there.
stWinterSummer* FindWinterSummer(WORD market) {
    for (const auto& record : g_winterSummerRecords)
        if (record->market == (market & kSeasonGroupMask))
            return record.get();
    return nullptr;
}

BOOL IsWinterSummerLoaded(WORD market) {
    return FindWinterSummer(market) != nullptr;
}

int ReadSessionMinute(WORD kind, int side, int number, int season) {
    CString key;
    // Kind 0x5300, summer, opening 0 gives the key "5300夏-开盘0". A season other than summer is read
    // as winter, and a side other than opening as closing.
    key.Format("%hx%s-%s%i", kind, season == kSeasonSummer ? "夏" : "冬",
               side == kSessionOpening ? "开盘" : "停盘", number);
    const CString value = ReadInfoTree(kind, key);
    return value.IsEmpty() ? -1 : ParseClockMinutes(value);
}

// Returns a complete record or null and leaves the shared list alone, so a failed read leaves
// nothing behind.
std::unique_ptr<stWinterSummer> ReadWinterSummer(WORD market) {
    auto record = std::make_unique<stWinterSummer>();
    const WORD group = market & kSeasonGroupMask;
    record->market = group;
    CUOBourseInfo* bourse = GetBourseInfo(market);
    if (bourse == nullptr)
        return nullptr;
    // Kinds past the record's slots keep the descriptor's timetable.
    record->kindCount = std::min<int>(bourse->kindCount, kSeasonKindSlots);
    CString key;
    key.Format("%hx-是否冬夏令时", group);
    // Only the presence of a value counts here; its text is not looked at.
    if (ReadInfoTree(group, key).IsEmpty())
        return nullptr;
    SeasonRule start{};
    SeasonRule end{};
    if (!ReadRule(group, "夏起始", &start) || !ReadRule(group, "夏终止", &end))
        return nullptr;
    record->summerStartMonth = start.month;
    record->summerStartWeek = start.week;
    record->summerStartWeekday = start.weekday;
    record->summerEndMonth = end.month;
    record->summerEndWeek = end.week;
    record->summerEndWeekday = end.weekday;
    for (int j = 0; j < record->kindCount; ++j) {
        const WORD kind = static_cast<WORD>(group | j);
        MarketKindEntry& summer = record->summerKinds[j];
        MarketKindEntry& winter = record->winterKinds[j];
        if (j < bourse->kindCount) {
            // Copying the whole entry keeps the descriptor's name and market word; only the
            // sessions are replaced below.
            summer = bourse->kinds[j];
            winter = bourse->kinds[j];
        }
        // Bytes of 0xFF make each SHORT -1, the mark that ends a table, and wipe the descriptor's
        // sessions just copied in.
        std::memset(summer.periods, 0xFF, sizeof summer.periods);
        std::memset(winter.periods, 0xFF, sizeof winter.periods);
        key.Format("%hx-是否不同", kind);
        // Kind 0 reads its own keys regardless of this one. It has to come first in the loop,
        // because later kinds copy its finished tables.
        if (j > 0 && ReadInfoTree(kind, key).IsEmpty()) {
            std::memcpy(summer.periods, record->summerKinds[0].periods, sizeof summer.periods);
            std::memcpy(winter.periods, record->winterKinds[0].periods, sizeof winter.periods);
            continue;
        }
        ReadSeasonSessions(kind, kSeasonSummer, summer);
        ReadSeasonSessions(kind, kSeasonWinter, winter);
    }
    record->valid = 1;
    return record;
}

void LoadWinterSummerRecord(WORD market) {
    // Keeps one record per group. A second one would never be found, as FindWinterSummer returns
    // the first match.
    if (IsWinterSummerLoaded(market))
        return;
    if (auto record = ReadWinterSummer(market))
        g_winterSummerRecords.push_back(std::move(record));
}

time_t GetRuleDate(time_t date, int month, int week, int weekday) {
    const int year = CTime(date).GetYear();
    if (week < kRuleLastWeek) {
        const CTime first = RuleMidnight(year, month, 1);
        const int dayOfWeek = first.GetDayOfWeek();
        // Days from the 1st to the first Sunday. 1 March 2024 is a Friday (6), so 8 - 6 = 2 leads
        // to 3 March, and week 2 adds 7 days: 10 March. For weekday 6 the 1st itself is kept.
        const int toSunday = dayOfWeek == kRuleSunday || dayOfWeek == weekday ? 0 : 8 - dayOfWeek;
        const int extraWeeks = week > 1 ? week - 1 : 0;
        return RuleMidnight(year, month, 1 + toSunday + 7 * extraWeeks).GetTime();
    }
    // Day 0 of the next month is the last day of this one.
    const CTime last = RuleMidnight(year, month + 1, 0);
    const int dayOfWeek = last.GetDayOfWeek();
    // October 2024 ends on a Thursday (5), so going back 5 - 1 = 4 days gives Sunday 27 October.
    const int back = dayOfWeek == kRuleSunday || dayOfWeek == weekday ? 0 : dayOfWeek - kRuleSunday;
    return RuleMidnight(last.GetYear(), last.GetMonth(), last.GetDay() - back).GetTime();
}

int GetSeason(WORD market, LONG packedDate) {
    if (packedDate == 0)
        return kSeasonNone;
    const stWinterSummer* record = FindWinterSummer(market);
    if (record == nullptr || record->valid == 0)
        return kSeasonNone;
    const time_t t = PackedTimeToTime(static_cast<DWORD>(packedDate));
    if (record->summerStartMonth <= 0 || record->summerEndMonth <= 0)
        return kSeasonNone;
    const time_t start =
        GetRuleDate(t, record->summerStartMonth, record->summerStartWeek, record->summerStartWeekday);
    const time_t end =
        GetRuleDate(t, record->summerEndMonth, record->summerEndWeek, record->summerEndWeekday);
    // The start's midnight is outside summer and the end's midnight inside. With 10 March and 3
    // November 2024 as rule days, a date without a time is summer from 11 March to 3 November.
    return start < t && t <= end ? kSeasonSummer : kSeasonWinter;
}

MarketKindEntry* GetSeasonKindEntry(WORD market, LONG packedDate) {
    stWinterSummer* record = FindWinterSummer(market);
    const int season = GetSeason(market, packedDate);
    const int kind = market & 0xF;
    // A kind beyond the record's count has no slot that was filled, so it takes the descriptor's
    // entry as well.
    if (record == nullptr || record->valid == 0 || season == kSeasonNone || kind >= record->kindCount)
        return GetMarketTypeEntry(market);
    return season == kSeasonSummer ? &record->summerKinds[kind] : &record->winterKinds[kind];
}
