/*
 * Takes one buffer through allocation, reuse, growth and release, each step starting from the
 * block the previous one left.
 */
#include "common/stock/data_buffer.h"

#include <gtest/gtest.h>

namespace {

TEST(DataBufferTest, LargeEnoughBlockKeepsItsBytes) {
    DataBuffer buffer;
    EXPECT_FALSE(buffer.HasData());
    ASSERT_EQ(1, buffer.Alloc(10, 5));
    EXPECT_EQ(15, buffer.m_nCapacity);
    EXPECT_EQ(0, buffer.m_pData[14]) << "new blocks are zeroed";
    buffer.m_pData[3] = 7;
    ASSERT_EQ(1, buffer.Alloc(15, 0));
    EXPECT_EQ(7, buffer.m_pData[3]) << "within the capacity the block stays";
    // 16 exceeds the capacity of 15, so a zeroed block of 16 + 4 bytes takes over and the 7 is
    // gone.
    ASSERT_EQ(1, buffer.Alloc(16, 4));
    EXPECT_EQ(0, buffer.m_pData[3]) << "a larger size replaces the block";
    EXPECT_EQ(20, buffer.m_nCapacity);
    EXPECT_EQ(0, buffer.Alloc(0, 4));
    EXPECT_FALSE(buffer.HasData());
    EXPECT_EQ(nullptr, buffer.m_pData);
}

} // namespace
