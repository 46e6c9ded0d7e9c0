/*
 * Exercises ByteBuffer first on the heap, for its zero-filling, reuse and emptying, then through
 * callbacks that count their calls. The counters are globals because the callbacks are plain
 * function pointers without a context argument, so the test that uses them resets them first.
 */
#include "common/config/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<int> g_allocated;
int g_freed = 0;

void* CountingAlloc(int nLength) {
    g_allocated.push_back(nLength);
    return malloc(nLength);
}

void CountingFree(void* pData) {
    ++g_freed;
    free(pData);
}

TEST(ByteBufferTest, AllocResizesRefillsAndEmpties) {
    ByteBuffer buffer;
    EXPECT_FALSE(buffer.HasData());
    BYTE* first = buffer.Alloc(8);
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(buffer.HasData());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(0, first[i]);

    // Dirties the block, so that the zero expected after the next Alloc must come from clearing it
    // again.
    first[3] = 0x5A;
    EXPECT_EQ(first, buffer.Alloc(8)) << "same length keeps the block";
    EXPECT_EQ(0, first[3]) << "and clears it";

    BYTE* second = buffer.Alloc(16);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(16, buffer.m_nLength);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(0, second[i]);

    for (int empty : {0, -4}) {
        buffer.Alloc(4);
        EXPECT_EQ(nullptr, buffer.Alloc(empty));
        EXPECT_FALSE(buffer.HasData());
        EXPECT_EQ(0, buffer.m_nLength);
    }
}

TEST(ByteBufferTest, InstalledCallbacksAllocateAndRelease) {
    g_allocated.clear();
    g_freed = 0;
    SetByteBufferCallbacks(CountingAlloc, CountingFree);
    {
        ByteBuffer buffer;
        buffer.Alloc(10);
        buffer.Alloc(10);
        buffer.Alloc(20);
        // The second request for 10 reuses the block and never reaches the callback; the one for
        // 20 releases the first block, hence one free so far.
        EXPECT_EQ((std::vector<int>{10, 20}), g_allocated);
        EXPECT_EQ(1, g_freed);
    }
    EXPECT_EQ(2, g_freed) << "the destructor releases through the callback";
    // The callbacks are process-wide, so the heap is put back for the tests that run after this
    // one.
    SetByteBufferCallbacks(nullptr, nullptr);
}

} // namespace
