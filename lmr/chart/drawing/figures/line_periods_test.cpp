/*
 * Pins the period tables and the key conversions to dates worked out by hand. Most expected minute
 * keys are built with MakeMinuteKey, so an error there could hide on both sides of a comparison;
 * the day keys are written out as plain numbers.
 */
#include "lmr/chart/drawing/figures/line_periods.h"

#include <gtest/gtest.h>

namespace {

using namespace line_periods;

TEST(LinePeriods, CodesAndIndexesFollowBarLength) {
    const int codes[] = {1, 15, 2, 16, 3, 4, 5, 11, 12, 6, 7, 8, 13, 14};
    for (int index = 1; index <= 14; ++index) {
        EXPECT_EQ(PeriodIndexToCode(index), codes[index - 1]);
        EXPECT_EQ(PeriodCodeToIndex(codes[index - 1]), index);
    }
    // 9 and 10 are real minute codes with a bar length, as checked below, yet they must stay
    // without an index.
    for (int code : {0, 9, 10, 17, -1})
        EXPECT_EQ(PeriodCodeToIndex(code), -1) << code;
    EXPECT_EQ(PeriodIndexToCode(0), -1);
    EXPECT_EQ(PeriodIndexToCode(15), -1);
    EXPECT_EQ(PeriodBarMinutes(10), 180);
    EXPECT_EQ(PeriodBarMinutes(9), 5);
    EXPECT_EQ(PeriodBarMinutes(6), 0);
    // The limit itself already counts as minute-encoded.
    EXPECT_TRUE(IsMinuteEncoded(99991231));
    EXPECT_FALSE(IsMinuteEncoded(20240102));
}

TEST(LinePeriods, MinuteKeysGoToTheirTradingDay) {
    // 2024-01-02 was a Tuesday, 2024-01-01 a Monday; the first session opens at 08:00.
    constexpr int kOpen = 8 * 60;
    // The cases cover a plain step back, a Monday stepping over the weekend, a minute after the
    // open, the open minute itself across a leap day, and a day key that must come back unchanged.
    struct Case {
        double minuteKey;
        NightKind night;
        double day;
    } cases[] = {
        {MakeMinuteKey(2024, 1, 2, 30), NightKind::EveningSession, 20240101},
        {MakeMinuteKey(2024, 1, 1, 30), NightKind::EveningSession, 20231229},
        {MakeMinuteKey(2024, 1, 2, 9 * 60), NightKind::EveningSession, 20240102},
        {MakeMinuteKey(2024, 1, 2, 30), NightKind::SpecialSession, 20240101},
        {MakeMinuteKey(2024, 1, 2, 30), NightKind::None, 20240102},
        {MakeMinuteKey(2024, 3, 1, 8 * 60), NightKind::EveningSession, 20240229},
        {20240102, NightKind::EveningSession, 20240102},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MinuteKeyToDayKey(c.minuteKey, kOpen, c.night), c.day) << static_cast<long long>(c.minuteKey);
}

TEST(LinePeriods, DayKeysGoToTheOpenOfTheirFirstSession) {
    EXPECT_EQ(DayKeyToMinuteKey(20240102, 9 * 60 + 30, 15 * 60, NightKind::None), MakeMinuteKey(2024, 1, 2, 570));
    // A night market opening at 21:00 starts a Monday's trading day on the Saturday evening before
    // (the rule steps two days back from a Monday's midnight).
    EXPECT_EQ(DayKeyToMinuteKey(20240101, 21 * 60, 15 * 60, NightKind::EveningSession),
              MakeMinuteKey(2023, 12, 30, 21 * 60));
    // On a Tuesday midnight lies before the 21:00 open, so the date stays.
    EXPECT_EQ(DayKeyToMinuteKey(20240102, 21 * 60, 15 * 60, NightKind::EveningSession),
              MakeMinuteKey(2024, 1, 2, 21 * 60));
    // An open at minute 0 is not after midnight, which is what makes the special session step back
    // a day.
    EXPECT_EQ(DayKeyToMinuteKey(20240102, 0, 15 * 60, NightKind::SpecialSession), MakeMinuteKey(2024, 1, 1, 0));
    const double already = MakeMinuteKey(2024, 1, 2, 600);
    EXPECT_EQ(DayKeyToMinuteKey(already, 570, 900, NightKind::None), already) << "a year of 10000 or more is left";
    EXPECT_EQ(KeyToMinutes(20240103, true) - KeyToMinutes(20240102, true), 1440);
    // 10:00 is minute 600, so the two encodings must share one time origin.
    EXPECT_EQ(KeyToMinutes(MakeMinuteKey(2024, 1, 2, 600), false) - KeyToMinutes(20240102, true), 600);
}

} // namespace
