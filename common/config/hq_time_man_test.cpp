/*
 * Checks CHQTimeMan and the date functions of CUOTools against a fake clock, so that results that
 * depend on today have fixed expected values. Times are built and compared as local time through
 * the two helpers, which keeps the expectations the same in any time zone. Limits are tested from
 * both sides where they matter: first and last valid year, today and tomorrow, and the minutes
 * around the ends of a trading period.
 */
#include "common/config/hq_time_man.h"

#include "common/config/uo_tools.h"
#include "platform/base/win_time.h"
#include "platform/testing/fake_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string LocalText(time_t time) {
    return static_cast<LPCSTR>(CTime(time).Format("%Y-%m-%d %H:%M:%S"));
}

time_t LocalAt(int year, int month, int day, int hour, int minute) {
    return CTime(year, month, day, hour, minute, 0).GetTime();
}

class DateTimeNumbersTest : public ::testing::Test {
protected:
    // Monday 2 March 2026, 09:30.
    platform::testing::FakeClock clock;
};

TEST_F(DateTimeNumbersTest, YearsLeapYearsAndValidDates) {
    EXPECT_FALSE(CHQTimeMan::IsValidYear(1970));
    EXPECT_TRUE(CHQTimeMan::IsValidYear(1971));
    EXPECT_TRUE(CHQTimeMan::IsValidYear(2038));
    for (int year : {2024, 2000, 1996})
        EXPECT_TRUE(CHQTimeMan::IsLeapYear(year)) << year;
    for (int year : {2023, 1900, 2100})
        EXPECT_FALSE(CHQTimeMan::IsLeapYear(year)) << year;
    // The date number is first reduced to its year, 2024.
    EXPECT_TRUE(CHQTimeMan::IsLeapYear(20240101));
    EXPECT_EQ(30, CHQTimeMan::DaysInMonth(2023, 12));
    EXPECT_TRUE(CHQTimeMan::IsValidDate(20240229));
    EXPECT_FALSE(CHQTimeMan::IsValidDate(20230229));
    // This fails on the year alone, as 2100 is past 2038; it is no leap year either.
    EXPECT_FALSE(CHQTimeMan::IsValidDate(21000229));
    EXPECT_TRUE(CHQTimeMan::IsValidDate(20260302)) << "today";
    EXPECT_FALSE(CHQTimeMan::IsValidDate(20260303)) << "tomorrow";
    // 1970 is below the first valid year, so the date gives 0, the value for an invalid date.
    EXPECT_EQ(0, CHQTimeMan::LongDateToTime(19700101));
    EXPECT_EQ("2024-02-29 00:00:00", LocalText(CHQTimeMan::LongDateToTime(20240229)));
    EXPECT_EQ(20240229, CHQTimeMan::TimeToLong(LocalAt(2024, 2, 29, 23, 59)));
}

TEST_F(DateTimeNumbersTest, ClockTextsMondaysAndDatesOfThisYear) {
    EXPECT_EQ("2026-03-02 09:05:30", LocalText(CHQTimeMan::ParseClockText("09:05:30")));
    // LocalAt sets the seconds to 0, so the 9 is added to see them in the text.
    EXPECT_EQ("14:07:09", std::string(CHQTimeMan::FormatClock(LocalAt(2024, 1, 5, 14, 7) + 9)));
    // 1 January 2024 is itself a Monday, so no days are skipped.
    EXPECT_EQ(20240101, CHQTimeMan::FirstMondayNumber(2024, 0, 0));
    EXPECT_EQ(20240205, CHQTimeMan::FirstMondayNumber(2024, 1, 0));
    EXPECT_EQ(20240219, CHQTimeMan::FirstMondayNumber(2024, 1, 2));
    EXPECT_EQ(20260105, CHQTimeMan::DateOfThisYear(1051330));
}

TEST_F(DateTimeNumbersTest, TradingPeriodsWithAndWithoutMidnight) {
    const time_t morningStart = LocalAt(2000, 1, 1, 9, 30);
    const time_t morningEnd = LocalAt(2000, 1, 1, 11, 30);
    EXPECT_TRUE(CHQTimeMan::IsTimeInPeriod(LocalAt(2024, 5, 6, 9, 30), morningStart, morningEnd));
    // 11:30:59 still belongs to the minute 11:30, which the period includes.
    EXPECT_TRUE(CHQTimeMan::IsTimeInPeriod(LocalAt(2024, 5, 6, 11, 30) + 59, morningStart, morningEnd));
    EXPECT_FALSE(CHQTimeMan::IsTimeInPeriod(LocalAt(2024, 5, 6, 11, 31), morningStart, morningEnd));
    const time_t nightStart = LocalAt(2000, 1, 1, 21, 0);
    const time_t nightEnd = LocalAt(2000, 1, 1, 2, 30);
    EXPECT_TRUE(CHQTimeMan::IsTimeInPeriod(LocalAt(2024, 5, 6, 23, 59), nightStart, nightEnd));
    EXPECT_TRUE(CHQTimeMan::IsTimeInPeriod(LocalAt(2024, 5, 6, 1, 0), nightStart, nightEnd));
    // The night period runs over midnight, yet minute 0 itself is left out, while 23:59 and 01:00
    // are in.
    EXPECT_FALSE(CHQTimeMan::IsTimeInPeriod(LocalAt(2024, 5, 6, 0, 0), nightStart, nightEnd));
    EXPECT_FALSE(CHQTimeMan::IsTimeInPeriod(LocalAt(2024, 5, 6, 12, 0), nightStart, nightEnd));
}

TEST_F(DateTimeNumbersTest, DisplayTexts) {
    // The date is not above the limit and the time is negative, so both parts are left out.
    EXPECT_EQ("", std::string(CHQTimeMan::FormatDateTimeText(19710101, -1)));
    EXPECT_EQ("2024年01月05日09:30:05", std::string(CHQTimeMan::FormatDateTimeText(20240105, 93005)));
    EXPECT_EQ("2024年1月5日", std::string(CUOTools::FormatChineseDate(20240105, 0)));
    EXPECT_EQ("2026年1月5日", std::string(CUOTools::FormatChineseDate(1051330, 0)))
        << "MMDDhhmm of this year";
    // A date in 2050 is shown as the first day of 2037; its own month and day are not kept.
    EXPECT_EQ("2037年1月1日", std::string(CUOTools::FormatChineseDate(20500505, 0)));
    EXPECT_EQ("2024年1月5日9时30分5秒", std::string(CUOTools::FormatChineseDate(20240105, 93005)));
}

TEST_F(DateTimeNumbersTest, PackedValuesToTimes) {
    EXPECT_EQ(0, CUOTools::LongToTime(0, 0));
    // Without leading year digits the value is read as month, day, hour and minute of 1990.
    EXPECT_EQ("1990-01-05 13:30:00", LocalText(CUOTools::LongToTime(1051330, 0)));
    // The digits before the last eight are years after 1990: 34 gives 2024. The value is above the
    // signed 32-bit maximum, hence the unsigned literal.
    EXPECT_EQ("2024-01-05 13:30:00", LocalText(CUOTools::LongToTime(3401051330u, 0)));
    EXPECT_EQ("2024-01-05 00:00:00", LocalText(CUOTools::LongToTime(20240105, 0)));
    EXPECT_EQ("2037-01-01 13:30:00", LocalText(CUOTools::LongToTime(20501330, 0)));
    // Read as month 13, day 32, hour 70 and minute 99, each field is out of range and ends at its
    // lowest value.
    EXPECT_EQ("1990-01-01 00:00:00", LocalText(CUOTools::LongToTime(13327099, 0))) << "clamped fields";
}

TEST_F(DateTimeNumbersTest, TodayNowAndPreviousWorkdays) {
    EXPECT_EQ(20260302, CUOTools::TodayNumber());
    EXPECT_EQ(93000, CUOTools::CurrentTimeNumber());
    EXPECT_EQ(20260302, CUOTools::GetCurrentDateLong());
    EXPECT_EQ(93000, CUOTools::GetCurrentTimeLong());
    // From Monday, Sunday and Saturday alike the answer is Friday the 5th; from that Friday it is
    // the day before.
    EXPECT_EQ(20240105, CUOTools::PreviousWorkday(20240108)) << "Monday";
    EXPECT_EQ(20240105, CUOTools::PreviousWorkday(20240107)) << "Sunday";
    EXPECT_EQ(20240105, CUOTools::PreviousWorkday(20240106)) << "Saturday";
    EXPECT_EQ(20240104, CUOTools::PreviousWorkday(20240105));
    // Month 13 does not exist, so the result is -1 and not a date of the next year.
    EXPECT_EQ(-1, CUOTools::PreviousWorkday(20241301));
    EXPECT_EQ(-1, CUOTools::PreviousWorkday(18991231));
}

} // namespace
