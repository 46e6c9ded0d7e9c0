#pragma once
// Summer and winter timetables of the foreign markets. "InfoTree.ini" of the settings folder gives a
// market group (market word & 0xFFF0) a second set of sessions per kind and the rules of the days
// summer starts and ends; a group is read the first time one of its instruments is shown and kept
// for the rest of the run. A group whose keys are missing or unreadable keeps its descriptor's
// timetable and is read again on the next request.
#include "common/stock/bourse_info.h"
#include "platform/base/win_types.h"

#include <ctime>
#include <memory>

constexpr int kSeasonKindSlots = 16;

// In memory only.
struct stWinterSummer {
    int valid = 0;
    WORD market = 0;
    int kindCount = 0;
    int summerStartMonth = 0;
    int summerStartWeek = 0;
    int summerStartWeekday = 0;
    int summerEndMonth = 0;
    int summerEndWeek = 0;
    int summerEndWeekday = 0;
    MarketKindEntry summerKinds[kSeasonKindSlots] = {};
    MarketKindEntry winterKinds[kSeasonKindSlots] = {};
};

enum WinterSummerSeason { kSeasonNone = 0, kSeasonSummer = 1, kSeasonWinter = 2 };
enum SessionSide { kSessionOpening = 1, kSessionClosing = 2 };

// Whether the group of the market word has a record already.
BOOL IsWinterSummerLoaded(WORD market);
// The record of the market's group, or null.
stWinterSummer* FindWinterSummer(WORD market);
// Reads the group's record from "InfoTree.ini"; null without a descriptor, without the group's
// summer and winter keys or with a rule that names no month (1-12) or weekday (1-7).
std::unique_ptr<stWinterSummer> ReadWinterSummer(WORD market);
// Appends the group's record unless one is there already; nothing when the read fails.
void LoadWinterSummerRecord(WORD market);
// Minutes after midnight of one session key of kind word kind (side: opening or closing; season:
// summer or winter); -1 for a key that is missing or holds no clock time.
int ReadSessionMinute(WORD kind, int side, int number, int season);
// The season of a packed date for the market's group: none without a valid record or a date.
int GetSeason(WORD market, LONG packedDate);
// 00:00 of the rule's day in the year of date: week 1-4 counts Sundays from the month's start,
// week 5 or more takes the last Sunday; a first (or last) day on the rule's weekday is kept.
time_t GetRuleDate(time_t date, int month, int week, int weekday);
// The season's kind entry of the market word, else its descriptor's entry.
MarketKindEntry* GetSeasonKindEntry(WORD market, LONG packedDate);
