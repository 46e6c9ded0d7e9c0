#include "common/config/packed_time.h"

#include "platform/base/win_time.h"
#include "platform/testing/fake_clock.h"

#include <gtest/gtest.h>

namespace {

int64_t LocalTimeOf(int year, int month, int day, int hour = 0, int minute = 0) {
    return CTime(year, month, day, hour, minute, 0).GetTime();
}

TEST(DecodePackedTimeTest, EachFormGivesItsLocalTime) {
    platform::testing::FakeClock clock(2026, 3, 2, 9, 30, 0);
    struct Case {
        DWORD value;
        int64_t expected;
    };
    const Case cases[] = {
        {20240229, LocalTimeOf(2024, 2, 29)},
        {20240230, LocalTimeOf(2024, 3, 1)}, // the day is only bounded by 31
        {1231235, LocalTimeOf(2026, 1, 23, 12, 35)},
        {12310930, LocalTimeOf(2026, 12, 31, 9, 30)},
        {3401021500u, LocalTimeOf(2024, 1, 2, 15, 0)},
        {0, -1},
        {20241301, -1},
        {20240100, -1},
        {1232435, -1},
        {1231260, -1},
        {3413021500u, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, DecodePackedTime(c.value)) << c.value;
}

TEST(DecodePackedTimeTest, InvalidValuesFallBackToTheCurrentTime) {
    platform::testing::FakeClock clock(2026, 3, 2, 9, 30, 0);
    const LONG now = static_cast<LONG>(CTime::GetCurrentTime().GetTime());
    EXPECT_EQ(now, PackedTimeToTime(0));
    EXPECT_EQ(now, PackedTimeToTime(20241301));
    EXPECT_EQ(LocalTimeOf(2024, 2, 29), PackedTimeToTime(20240229));
}

} // namespace
