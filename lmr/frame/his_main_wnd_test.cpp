/*
 * Checks the weekday stepping and the title text with fixed dates; both are free functions, so no
 * window is made.
 */
#include "lmr/frame/his_main_wnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HistoryDayStepTest, WeekendsArePassedOverBothWays) {
    // 15 March 2024 is a Friday and the 18th a Monday. 1 January 2024 is expected although a
    // holiday, because weekends alone are passed over.
    const struct {
        int day;
        int direction;
        int expected;
    } cases[] = {
        {20240315, 1, 20240318},  {20240318, -1, 20240315}, {20240316, 1, 20240318},
        {20240317, -1, 20240315}, {20240229, 1, 20240301},  {20231229, 1, 20240101},
        {20240101, -1, 20231229}, {20240313, 1, 20240314},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, NeighbourWeekday(c.day, c.direction)) << c.day << " " << c.direction;
}

TEST(HistoryDayStepTest, TheTitleNamesTheDateAndItsWeekday) {
    EXPECT_EQ(std::string("2024/03/15 周五"), static_cast<LPCSTR>(HistoryDayTitle(20240315)));
    EXPECT_EQ(std::string("2024/03/17 周日"), static_cast<LPCSTR>(HistoryDayTitle(20240317)));
}

} // namespace
