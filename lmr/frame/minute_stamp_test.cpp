#include "lmr/frame/minute_stamp.h"

#include <gtest/gtest.h>

namespace {

TEST(MinuteStamps, TwoDigitsEachPart) {
    EXPECT_EQ(FormatMinuteStamp(1151430), "01-15 14:30");
    EXPECT_EQ(FormatMinuteStamp(12310905), "12-31 09:05");
    const MinuteStampParts parts = SplitMinuteStamp(1151430);
    EXPECT_EQ(parts.month, 1);
    EXPECT_EQ(parts.day, 15);
    EXPECT_EQ(parts.hour, 14);
    EXPECT_EQ(parts.minute, 30);
}

} // namespace
