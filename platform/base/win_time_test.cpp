/*
 * Compares the time types and clock functions with fixed dates, counts and texts. Expectations in
 * local time hold for a process running in Shanghai time, eight hours ahead of UTC. Tests that
 * read the present time first create a FakeClock and move it with Advance or Sleep, so their
 * expected values are exact to the millisecond.
 */
#include "platform/base/win_time.h"

#include "platform/base/last_error.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

using platform::testing::FakeClock;

namespace {

// Six constructor arguments, then the seven values the getters must return. The weekday counts
// from 1 = Sunday, so a Monday is 2.
struct DateCase {
    int year, month, day, hour, minute, second;
    int wantYear, wantMonth, wantDay, wantHour, wantMinute, wantSecond, wantDayOfWeek;
};

// A carry can run through several fields: 2025-12-31 23:59:60 fills the minute, then the hour,
// day, month and year, and ends as 2026-01-01 00:00:00.
TEST(CTimeTest, NormalisesOutOfRangeFieldsAndNamesTheWeekday) {
    const DateCase cases[] = {
        {2026, 3, 2, 9, 30, 0, 2026, 3, 2, 9, 30, 0, 2},    // a Monday
        {2024, 1, 32, 0, 0, 0, 2024, 2, 1, 0, 0, 0, 5},     // day 32 is the next month's first
        {2023, 2, 29, 12, 0, 0, 2023, 3, 1, 12, 0, 0, 4},   // no leap day in 2023
        {2024, 2, 29, 12, 0, 0, 2024, 2, 29, 12, 0, 0, 5},  // but in 2024
        {2026, 3, 2, 24, 0, 0, 2026, 3, 3, 0, 0, 0, 3},     // hour 24
        {2026, 13, 1, 0, 0, 0, 2027, 1, 1, 0, 0, 0, 6},     // month 13
        {2026, 3, 0, 0, 0, 0, 2026, 2, 28, 0, 0, 0, 7},     // day 0 is the previous month's last
        {2025, 12, 31, 23, 59, 60, 2026, 1, 1, 0, 0, 0, 5}, // second 60 carries into the new year
        {2000, 1, 1, 0, 0, 0, 2000, 1, 1, 0, 0, 0, 7},      // a Saturday
    };
    for (const auto& c : cases) {
        CTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                        << c.minute << ":" << c.second);
        EXPECT_EQ(t.GetYear(), c.wantYear);
        EXPECT_EQ(t.GetMonth(), c.wantMonth);
        EXPECT_EQ(t.GetDay(), c.wantDay);
        EXPECT_EQ(t.GetHour(), c.wantHour);
        EXPECT_EQ(t.GetMinute(), c.wantMinute);
        EXPECT_EQ(t.GetSecond(), c.wantSecond);
        EXPECT_EQ(t.GetDayOfWeek(), c.wantDayOfWeek);
    }
}

TEST(CTimeTest, IsLocalShanghaiTime) {
    // 2026-03-02 09:30 in Shanghai is 01:30 UTC.
    EXPECT_EQ(CTime(2026, 3, 2, 9, 30, 0).GetTime(), 1772415000);
    // The other direction: the stored count is UTC, so the getter has to add the zone's offset, 1
    // + 8 = 9.
    EXPECT_EQ(CTime(1772415000).GetHour(), 9);
}

TEST(CTimeTest, FormatsLocalAndUtcTimes) {
    CTime t(2026, 3, 2, 9, 30, 5);
    EXPECT_STREQ(t.Format("%Y-%m-%d %H:%M:%S"), "2026-03-02 09:30:05");
    EXPECT_STREQ(t.Format("%Y%m%d%H%M%S_"), "20260302093005_");
    EXPECT_STREQ(t.Format("%m-%d %H:%M:%S %A"), "03-02 09:30:05 Monday");
    EXPECT_STREQ(t.FormatGmt("%H:%M"), "01:30");
    EXPECT_GBK_EQ("2026年03月02日", t.Format("%Y年%m月%d日"));
    // strftime returns 0 both for an empty result and for a buffer that is too small, so these two
    // formats check that the cases are told apart. The long one must not be cut: 1000 letters and
    // a four-digit year make 1004.
    EXPECT_STREQ(t.Format(""), "");
    std::string longFormat(1000, 'x');
    EXPECT_EQ(t.Format((longFormat + "%Y").c_str()).GetLength(), 1004);
}

TEST(CTimeTest, CurrentTimeComesFromTheClock) {
    FakeClock clock(2026, 3, 2, 9, 30, 0);
    EXPECT_EQ(CTime::GetCurrentTime(), CTime(2026, 3, 2, 9, 30, 0));
    // 61500 ms is 61.5 seconds. CTime counts whole seconds, so the half is dropped and 09:31:01
    // remains.
    clock.Advance(61500);
    EXPECT_EQ(CTime::GetCurrentTime(), CTime(2026, 3, 2, 9, 31, 1));
}

TEST(CTimeTest, ArithmeticWithSpans) {
    CTime monday(2026, 3, 2, 9, 30, 0);
    CTime sunday(2026, 3, 1, 8, 0, 0);
    CTimeSpan difference = monday - sunday;
    EXPECT_EQ(difference, CTimeSpan(1, 1, 30, 0));
    EXPECT_EQ(sunday + difference, monday);
    EXPECT_EQ(monday - difference, sunday);
    EXPECT_LT(sunday, monday);
    CTime t = sunday;
    t += CTimeSpan(0, 0, 0, 59);
    EXPECT_EQ(t.GetSecond(), 59);
}

TEST(CTimeTest, ConvertsToAndFromSystemAndFileTimes) {
    CTime t(2026, 3, 2, 9, 30, 5);
    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 2026);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 2);
    // SYSTEMTIME counts weekdays from 0 = Sunday, so this Monday is 1 where GetDayOfWeek gives 2.
    EXPECT_EQ(st.wDayOfWeek, 1);
    EXPECT_EQ(st.wHour, 9);
    EXPECT_EQ(CTime(st), t);

    FILETIME ft;
    // The third field is the weekday, ahead of the day. It is 0 here although the date is a
    // Monday, and the conversion must still succeed. The hour is 1 because a FILETIME counts in
    // UTC.
    SYSTEMTIME utc{2026, 3, 0, 2, 1, 30, 5, 0};
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
    EXPECT_EQ(CTime(ft), t);
}

TEST(CTimeSpanTest, SplitsAndFormats) {
    CTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetTotalHours(), 26);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetTotalMinutes(), 26 * 60 + 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.GetTotalSeconds(), 93784);
    EXPECT_STREQ(span.Format("%D days %H:%M:%S %%"), "1 days 02:03:04 %");
    // Parts beyond their range simply add up: 90000 + 3660 + 61 = 93721 seconds, which is 1 day, 2
    // hours, 2 minutes and 1 second.
    EXPECT_EQ(CTimeSpan(0, 25, 61, 61), CTimeSpan(1, 2, 2, 1));
}

struct FileTimeCase {
    SYSTEMTIME st;
    uint64_t ticks;
};

TEST(FileTimeTest, SystemTimesAndFileTimesRoundTrip) {
    const FileTimeCase cases[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},                           // the start of the count
        {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ULL},       // the Unix epoch
        {{2026, 3, 1, 2, 1, 30, 5, 123}, 134168886051230000ULL},    // a Monday, with milliseconds
        {{2024, 2, 4, 29, 23, 59, 59, 999}, 133537247999990000ULL}, // a leap day's last millisecond
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.st.wYear);
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
        EXPECT_EQ((uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime, c.ticks);
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        // Comparing bytes works because the struct is eight WORDs with no padding. It also covers
        // the weekday, which has to be computed from the ticks, so the table must hold the right
        // one.
        EXPECT_EQ(0, memcmp(&back, &c.st, sizeof back))
            << back.wYear << "-" << back.wMonth << "-" << back.wDay << " dow " << back.wDayOfWeek;
    }
}

// Each row breaks one field: month, day, hour, minute, millisecond, and a year before 1601. CTime
// would carry 2023-02-29 into March; this conversion refuses it.
TEST(FileTimeTest, RefusesFieldsOutOfRange) {
    const SYSTEMTIME bad[] = {
        {2026, 13, 0, 1, 0, 0, 0, 0}, {2023, 2, 0, 29, 0, 0, 0, 0},   {2026, 3, 0, 2, 24, 0, 0, 0},
        {2026, 3, 0, 2, 0, 60, 0, 0}, {2026, 3, 0, 2, 0, 0, 0, 1000}, {1600, 12, 0, 31, 0, 0, 0, 0},
    };
    for (const auto& st : bad) {
        FILETIME ft;
        // Clears the code left by the previous row, so that the check below sees what this call
        // set.
        SetLastError(0);
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    FILETIME negative{0, 0x80000000u};
    SYSTEMTIME st;
    EXPECT_FALSE(FileTimeToSystemTime(&negative, &st));
}

TEST(FileTimeTest, LocalFileTimeIsEightHoursAheadInShanghai) {
    SYSTEMTIME utc{2026, 3, 0, 2, 1, 30, 0, 0};
    FILETIME ft, local;
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
    ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
    SYSTEMTIME st;
    // This conversion applies no zone, so the shift made by FileTimeToLocalFileTime shows directly
    // as 1 + 8 = 9.
    ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
    EXPECT_EQ(st.wHour, 9);
    EXPECT_EQ(st.wMinute, 30);
}

TEST(ClockFunctionsTest, LocalAndSystemTimeFollowTheClock) {
    FakeClock clock(2026, 3, 2, 9, 30, 0);
    clock.Advance(1234);
    SYSTEMTIME local, utc;
    GetLocalTime(&local);
    GetSystemTime(&utc);
    EXPECT_EQ(local.wYear, 2026);
    EXPECT_EQ(local.wDayOfWeek, 1);
    EXPECT_EQ(local.wHour, 9);
    EXPECT_EQ(local.wSecond, 1);
    EXPECT_EQ(local.wMilliseconds, 234);
    EXPECT_EQ(utc.wHour, 1);
    EXPECT_EQ(utc.wMinute, 30);
}

TEST(ClockFunctionsTest, TickCountWrapsAfter32Bits) {
    FakeClock clock;
    uint64_t start = GetTickCount64();
    EXPECT_EQ(GetTickCount(), static_cast<DWORD>(start));
    // Lands the 64-bit count on 2^32 + 5 wherever the clock started, which leaves 5 in the low 32
    // bits.
    clock.Advance((uint64_t{1} << 32) - start + 5);
    EXPECT_EQ(GetTickCount(), 5u);
    EXPECT_EQ(timeGetTime(), 5u);
    EXPECT_EQ(GetTickCount64(), (uint64_t{1} << 32) + 5);
    // Elapsed time computed by unsigned subtraction stays right across the wrap.
    DWORD before = GetTickCount() - 10;
    // Sleep moves the fake clock on to 255. The earlier mark, 5 - 10, wrapped to 4294967291, and
    // 255 minus that is 260 modulo 2^32.
    Sleep(250);
    EXPECT_EQ(GetTickCount() - before, 260u);
}

} // namespace
