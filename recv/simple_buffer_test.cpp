#include "recv/simple_buffer.h"

#include <gtest/gtest.h>

namespace {

TEST(SimpleBufferTest, AllocResultsAndContent) {
    SimpleBuffer buffer;
    ASSERT_EQ(buffer.Alloc(16), 1);
    ASSERT_NE(buffer.Data(), nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(buffer.Data()[i], 0) << i;
    buffer.Data()[3] = 0x5A;
    // The same size keeps what was written.
    EXPECT_EQ(buffer.Alloc(16), 2);
    EXPECT_EQ(buffer.Data()[3], 0x5A);
    // Another size starts afresh, zero-filled.
    EXPECT_EQ(buffer.Alloc(8), 1);
    EXPECT_EQ(buffer.Size(), 8);
    EXPECT_EQ(buffer.Data()[3], 0);
}

TEST(SimpleBufferTest, NonPositiveSizeFrees) {
    for (int n : {0, -1}) {
        SimpleBuffer buffer;
        ASSERT_EQ(buffer.Alloc(4), 1);
        EXPECT_EQ(buffer.Alloc(n), 0);
        EXPECT_EQ(buffer.Data(), nullptr);
        EXPECT_EQ(buffer.Size(), 0);
        // Freed, so the old size is new again.
        EXPECT_EQ(buffer.Alloc(4), 1);
    }
}

} // namespace
