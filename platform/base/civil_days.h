/*
 * Both directions count years from 1 March, which puts the leap day last, and split time into
 * 400-year eras of 146097 days. 719468 is the number of days from 0000-03-01 to 1970-01-01.
 */
#pragma once
// Days since 1970-01-01 of a proleptic Gregorian date, and back: exact for every year, negative
// years and days included.
#include <cstdint>

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

constexpr int64_t DaysFromCivil(int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted by 399 to round down: year -1
    // gives era -1 and yoe 399, keeping yoe within 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    // Days before the month, counted from March as 0: April gives (153 + 2) / 5 = 31.
    const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr CivilDate CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    // Takes out the leap days before dividing by 365; the last term keeps day 146096, the era's
    // final leap day, in year 399 instead of 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

static_assert(DaysFromCivil(1970, 1, 1) == 0 && DaysFromCivil(2000, 3, 1) == 11017);
static_assert(CivilFromDays(11017).year == 2000 && CivilFromDays(11017).month == 3 && CivilFromDays(-1).day == 31);
