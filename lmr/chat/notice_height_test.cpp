/*
 * Checks the notice height on both sides of its steps: 59 bytes give 29 / 30 * 20 + 120 = 120,
 * while 60 give 140.
 */
#include "lmr/chat/notice_height.h"

#include <gtest/gtest.h>

TEST(ChatNoticeHeight, GrowsTwentyPixelsForEveryThirtyBytesPastTheFirstThirty) {
    const struct {
        int bytes;
        int height;
    } cases[] = {{0, 80}, {30, 80}, {31, 120}, {59, 120}, {60, 140}, {61, 140}, {89, 140}, {90, 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(c.height, NoticeHeightForText(c.bytes));
    }
}
