// Bar keys, calendar steps, session offsets and bar time texts, as worked examples.
#include "lmr/chart/drawing/figures/kline_time_keys.h"
#include "lmr/chart/kline/bar_time_text.h"
#include "platform/base/win_time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a market entry from just the sessions a test needs; the list must fit the entry's fixed
// array of periods. The market word stays 0 until a test sets it.
MarketKindEntry Sessions(std::initializer_list<TradingPeriod> periods, int totalMinutes) {
    MarketKindEntry entry{};
    // The unused periods need -1, since that is what ends the walk over the sessions. Left at zero
    // they would read as sessions from 0 to 0.
    for (TradingPeriod& period : entry.periods)
        period = TradingPeriod{-1, -1};
    int i = 0;
    for (const TradingPeriod& period : periods)
        entry.periods[i++] = period;
    // Given by the caller and not summed up here, because TradingOffsetToTime limits its offset to
    // this number. Sessions that close on a 9 count one minute more than their plain difference.
    entry.totalMinutes = static_cast<WORD>(totalMinutes);
    return entry;
}

// 09:30-11:30 and 13:00-15:00, two sessions of 120 minutes.
const MarketKindEntry kAShares = Sessions({{570, 690}, {780, 900}}, 240);

// Goes through local time just as the key functions do, so the expectations hold in whatever time
// zone the test runs.
time_t Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return CTime(year, month, day, hour, minute, second).GetTime();
}

} // namespace

TEST(KLineTimeKeys, MinuteKeysAndTheirDates) {
    struct Case {
        int year, month, day, hour, minute;
        DWORD key;
        DWORD date;
    };
    // The rows cover both year rules: 2015 and 2024 are coded 25 and 34, 1995 and 1999 by their
    // last digit. The dates show that MinuteKeyToDate undoes both.
    const Case cases[] = {
        {2015, 12, 15, 10, 30, 2512151030u, 20151215u},
        {1995, 6, 30, 14, 0, 506301400u, 19950630u},
        {1999, 12, 31, 15, 0, 912311500u, 19991231u},
        // Above the signed range, still a valid unsigned key.
        {2024, 1, 2, 9, 31, 3401020931u, 20240102u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key, MakeMinuteKey(c.year, c.month, c.day, c.hour, c.minute)) << c.year;
        EXPECT_EQ(c.date, MinuteKeyToDate(c.key)) << c.year;
        // The way through time_t must give the same key as the way through separate fields.
        EXPECT_EQ(c.key, MakeMinuteKeyOfTime(Local(c.year, c.month, c.day, c.hour, c.minute))) << c.year;
    }
    EXPECT_EQ(0u, MakeMinuteKey(0, 1, 2, 9, 31));
    EXPECT_EQ(0u, MakeMinuteKeyOfTime(0));
    EXPECT_EQ(1021093105u, MakeSecondKey(Local(2024, 10, 21, 9, 31, 5)));
}

TEST(KLineTimeKeys, CalendarSteps) {
    EXPECT_EQ(1, DayOfWeek(2015, 12, 15));
    EXPECT_EQ(0, DayOfWeek(2024, 1, 1));
    struct Days {
        int year, month, days;
    };
    // 1900 is divisible by 100 but not by 400 and has no leap day; 2000 has one.
    for (const Days& d : {Days{2024, 2, 29}, Days{2024, 1, 31}, Days{1900, 2, 28}, Days{2000, 2, 29}})
        EXPECT_EQ(d.days, DaysInMonth(d.year, d.month)) << d.year << "-" << d.month;

    // The third field of SYSTEMTIME is the day of the week, so the 30 is the day. AddMonths leaves
    // it at 30 even though the record ends up in February.
    SYSTEMTIME t{2023, 11, 0, 30, 0, 0, 0, 0};
    AddMonths(t, 3);
    EXPECT_EQ(2024, t.wYear);
    EXPECT_EQ(2, t.wMonth);

    struct Step {
        SYSTEMTIME from;
        int days;
        int year, month, day;
    };
    const Step steps[] = {
        {{2024, 2, 0, 28, 0, 0, 0, 0}, 1, 2024, 2, 29},
        {{2024, 2, 0, 28, 0, 0, 0, 0}, 2, 2024, 3, 1},
        {{2015, 12, 0, 31, 0, 0, 0, 0}, 1, 2016, 1, 1},
        // Friday + 1 is Saturday, which lands on Monday; Saturday + 1 is Sunday, Monday as well.
        {{2024, 1, 0, 5, 0, 0, 0, 0}, 1, 2024, 1, 8},
        {{2024, 1, 0, 6, 0, 0, 0, 0}, 1, 2024, 1, 8},
    };
    for (const Step& s : steps) {
        // AddDays changes its argument in place, so the step runs on a copy and the message can
        // still print the start.
        SYSTEMTIME r = s.from;
        AddDays(r, s.days);
        EXPECT_EQ(s.year * 10000 + s.month * 100 + s.day, r.wYear * 10000 + r.wMonth * 100 + r.wDay)
            << s.from.wYear << "-" << s.from.wMonth << "-" << s.from.wDay << " + " << s.days;
    }

    struct Next {
        int hour, minute, nextDay, nextHour, nextMinute;
    };
    // Period 2 is the 5-minute row. 09:55 takes the plain step, 11:25 jumps over the midday break,
    // and 15:00 goes to the next day's first stamp. 4 January 2024 is a Thursday, so that next day
    // is no weekend.
    for (const Next& n : {Next{9, 55, 4, 10, 0}, Next{11, 25, 4, 13, 0}, Next{15, 0, 5, 9, 35}}) {
        SYSTEMTIME r{2024, 1, 0, 4, static_cast<WORD>(n.hour), static_cast<WORD>(n.minute), 0, 0};
        NextMinuteBarTime(r, 2);
        EXPECT_EQ(n.nextDay * 10000 + n.nextHour * 100 + n.nextMinute,
                  r.wDay * 10000 + r.wHour * 100 + r.wMinute)
            << n.hour << ":" << n.minute;
    }
}

TEST(KLineTimeKeys, SessionOffsets) {
    // The same trading day as kAShares with closes written as the last minute. The first session
    // still counts 120, so 900 gives 120 + 120 = 240.
    const MarketKindEntry nines = Sessions({{570, 689}, {780, 899}}, 240);
    struct Case {
        const MarketKindEntry* entry;
        int minute;
        int offset;
    };
    // 690 and 780 share offset 120, the end of the morning and the start of the afternoon. 700
    // falls in the break between them and gives -1.
    const Case cases[] = {{&kAShares, 570, 0},   {&kAShares, 690, 120}, {&kAShares, 780, 120},
                          {&kAShares, 899, 239}, {&kAShares, 700, -1},  {&nines, 689, 119},
                          {&nines, 900, 240},    {nullptr, 600, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(c.offset, SessionOffsetOf(c.minute, c.entry)) << c.minute;

    EXPECT_EQ(3403051130u, TradingOffsetToTime(20240305, 120, &kAShares));
    // 235 is 115 minutes into the afternoon: 780 + 115 = 895, or 14:55.
    EXPECT_EQ(3403051455u, TradingOffsetToTime(20240305, 235, &kAShares));
    // 999 is cut to the entry's 240 minutes and so gives the close.
    EXPECT_EQ(3403051500u, TradingOffsetToTime(20240305, 999, &kAShares));
    EXPECT_EQ(0u, TradingOffsetToTime(20240305, 10, nullptr));
    // A night market's trading day starts the evening of its date: 21:00 to 02:30, then the day.
    MarketKindEntry night = Sessions({{1260, 150}, {540, 615}, {630, 690}, {810, 900}}, 555);
    // The sessions last 330, 75, 60 and 90 minutes. Offset 200 is still in the first, at 00:20 of
    // the next day; 360 is 30 minutes into the second, at 09:30; 420 is 15 minutes into the third,
    // at 10:45.
    const struct {
        WORD market;
        DWORD date;
        int offset;
        DWORD key;
    } nights[] = {
        {0x4101, 20240304, 0, 3403042100u},
        {0x4101, 20240304, 200, 3403050020u},
        {0x4101, 20240304, 360, 3403050930u},
        // From a Friday evening the night-trading groups' day session is the Monday's.
        {0x5901, 20240308, 420, 3403111045u},
    };
    for (const auto& n : nights) {
        // Set for each row because the calendar day of a session depends on the market as well as
        // on the periods.
        night.market = n.market;
        EXPECT_EQ(n.key, TradingOffsetToTime(n.date, n.offset, &night))
            << std::hex << n.market << std::dec << " " << n.offset;
    }
    EXPECT_EQ(575, TradingMinuteAt(1, 5, &kAShares));
    // 125 less the morning's 120 leaves 5 minutes after 780.
    EXPECT_EQ(785, TradingMinuteAt(1, 125, &kAShares));
    EXPECT_EQ(900, TradingMinuteAt(1, 500, &kAShares));
    EXPECT_EQ(0, TradingMinuteAt(0, 5, &kAShares));
}

TEST(KLineTimeKeys, BarTimeTexts) {
    struct Case {
        DWORD time;
        int minutesPerBar;
        const MarketKindEntry* entry;
        WORD market;
        const char* text;
    };
    // Minute stamps mark the end of a bar. 09:37 starts at 09:35, on the 5-minute grid and not 5
    // minutes earlier. 13:05 is offset 125, so its start is offset 120, which is written as 11:30.
    // A date key needs no sessions, as the row with a null entry shows.
    const Case cases[] = {
        {3403050935u, 5, &kAShares, 0x1101, "2024/03/05 09:30～09:35 二"},
        {3403050937u, 5, &kAShares, 0x1101, "2024/03/05 09:35～09:37 二"},
        {3403051305u, 5, &kAShares, 0x1101, "2024/03/05 11:30～13:05 二"},
        {3403050930u, 5, &kAShares, 0x1101, "2024/03/04 14:55～09:30 一"},
        // A Monday's first bar reads like any other day's outside market 0x57x0: the day before it.
        {3403040930u, 5, &kAShares, 0x1101, "2024/03/03 14:55～09:30 "},
        // Sunday is named only as the bar's own day.
        {3403030000u + 935u, 5, &kAShares, 0x1101, "2024/03/03 09:30～09:35 日"},
        // There it starts one bar before its stamp, on the stamp's day.
        {3403040930u, 5, &kAShares, 0x5701, "2024/03/04 09:25～09:30 "},
        {20240305u, 5, &kAShares, 0x1101, "2024/03/05 星期二"},
        {20240305u, 7, nullptr, 0x1101, "2024/03/05 星期二"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CString(c.text)),
                  std::string(BarSpanText(c.time, c.minutesPerBar, c.entry, c.market)))
            << c.time;
    // One value for each way to fail: zero, a year before 1901, the year 2100, month 13, day 0,
    // hour 24 and minute 60. PackedBarTime answers -1 for the same values.
    for (DWORD invalid : {0u, 19000101u, 21000101u, 20241301u, 20240100u, 3403052400u, 3403050960u})
        EXPECT_TRUE(BarSpanText(invalid, 5, &kAShares, 0x1101).IsEmpty()) << invalid;
    // A minute key does need the sessions, to find where its bar starts.
    EXPECT_TRUE(BarSpanText(3403050935u, 5, nullptr, 0x1101).IsEmpty());

    EXPECT_EQ(std::string(CString("2024/03/05 09:35 二")), std::string(FormatDateTimeText(3403050935u)));
    // 3 March 2024 is a Sunday; with a clock time its weekday is left blank, but the space before
    // it stays.
    EXPECT_EQ(std::string(CString("2024/03/03 09:35 ")), std::string(FormatDateTimeText(3403030935u)));
    EXPECT_EQ(std::string(CString("2024/03/05 星期二")), std::string(FormatDateTimeText(20240305u)));
}

TEST(KLineTimeKeys, SessionsAroundATime) {
    time_t start = 0, end = 0;
    // 09:28 is two minutes before the open and still finds the morning session, while 09:27 below
    // does not.
    EXPECT_TRUE(FindSessionAround(&kAShares, Local(2024, 3, 5, 9, 28), &start, &end));
    EXPECT_EQ(Local(2024, 3, 5, 9, 30), start);
    EXPECT_EQ(Local(2024, 3, 5, 11, 30), end);
    EXPECT_FALSE(FindSessionAround(&kAShares, Local(2024, 3, 5, 9, 27), &start, &end));
    EXPECT_FALSE(FindSessionAround(nullptr, Local(2024, 3, 5, 10, 0), &start, &end));

    long elapsed = 0;
    time_t barEnd = 0;
    // Bars of 30 seconds: 09:31:10 is 70 seconds after the open, inside the third bar, which ends
    // at 90 seconds. ASSERT stops the test here because the outputs are read next.
    ASSERT_TRUE(GetSessionBarEnd(&kAShares, 30, &elapsed, &start, Local(2024, 3, 5, 9, 31, 10), &barEnd));
    EXPECT_EQ(70, elapsed);
    EXPECT_EQ(Local(2024, 3, 5, 9, 31, 30), barEnd);
    // 7200 seconds from 09:30 is 11:30, so the first bar ends together with the session.
    ASSERT_TRUE(GetSessionBarEnd(&kAShares, 7200, &elapsed, &start, Local(2024, 3, 5, 11, 0), &barEnd));
    EXPECT_EQ(Local(2024, 3, 5, 11, 30), barEnd);
}
