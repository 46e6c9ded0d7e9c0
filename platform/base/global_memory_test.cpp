/*
 * Checks the global memory calls through their public interface: zeroing and sizes, fixed handles
 * that double as addresses, lock counting, rejected handles, and resizing in place or by moving.
 * The tests share the process-wide table, so they free the blocks they allocate. Last-error values
 * are checked right after the call that sets them, before another call can overwrite them.
 */
#include "platform/base/global_memory.h"

#include "platform/base/last_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

bool AllZero(const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i])
            return false;
    return true;
}

} // namespace

TEST(GlobalMemory, ZeroInitAndSize) {
    for (UINT flags : {GHND, GPTR}) {
        HGLOBAL memory = GlobalAlloc(flags, 4096);
        ASSERT_NE(memory, nullptr) << flags;
        EXPECT_EQ(GlobalSize(memory), 4096u);
        void* data = GlobalLock(memory);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(AllZero(data, 4096)) << flags;
        GlobalUnlock(memory);
        EXPECT_EQ(GlobalFree(memory), nullptr);
    }
}

TEST(GlobalMemory, FixedHandleIsTheAddress) {
    HGLOBAL memory = GlobalAlloc(GMEM_FIXED, 16);
    // Writes through the handle without locking, which works for a fixed block alone.
    std::strcpy(static_cast<char*>(memory), "fixed");
    EXPECT_EQ(GlobalLock(memory), memory);
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    GlobalFree(memory);
}

TEST(GlobalMemory, MoveableLocksCount) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 8);
    char* first = static_cast<char*>(GlobalLock(memory));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(static_cast<void*>(first), memory);
    // The second lock returns the same address and raises the count to 2, so the next unlock gives
    // TRUE with 1 left.
    EXPECT_EQ(GlobalLock(memory), first);
    EXPECT_TRUE(GlobalUnlock(memory));
    // Plants a different error, so the NO_ERROR below must have been written by GlobalUnlock
    // itself.
    SetLastError(ERROR_INVALID_DATA);
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    // The count is already 0 here, which is reported as an error and not as a finished unlock.
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    GlobalFree(memory);
}

TEST(GlobalMemory, StaleAndForeignHandlesFail) {
    HGLOBAL moveable = GlobalAlloc(GHND, 8);
    HGLOBAL fixed = GlobalAlloc(GPTR, 8);
    ASSERT_EQ(GlobalFree(moveable), nullptr);
    ASSERT_EQ(GlobalFree(fixed), nullptr);
    // A later block never takes the freed moveable handle.
    HGLOBAL later = GlobalAlloc(GHND, 8);
    EXPECT_NE(later, moveable);
    int local = 0;
    // Covers a freed number, an address that was never allocated and null. The freed fixed handle
    // is left out, as the heap may give its address out again.
    for (HGLOBAL stale : {moveable, static_cast<HGLOBAL>(&local), static_cast<HGLOBAL>(nullptr)}) {
        SetLastError(0);
        EXPECT_EQ(GlobalLock(stale), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GlobalSize(stale), 0u);
        EXPECT_FALSE(GlobalUnlock(stale));
        EXPECT_EQ(GlobalReAlloc(stale, 16, GMEM_MOVEABLE), nullptr);
        EXPECT_EQ(GlobalFree(stale), stale);
    }
    EXPECT_EQ(GlobalFree(later), nullptr);
}

TEST(GlobalMemory, ReAllocKeepsContents) {
    HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(moveable), "abcd", 4);
    GlobalUnlock(moveable);
    EXPECT_EQ(GlobalReAlloc(moveable, 1 << 20, GMEM_ZEROINIT), moveable);
    EXPECT_EQ(GlobalSize(moveable), 1u << 20);
    // Locks again after the resize, because the data may have moved although the handle stayed the
    // same.
    char* data = static_cast<char*>(GlobalLock(moveable));
    EXPECT_EQ(std::string(data, 4), "abcd");
    EXPECT_TRUE(AllZero(data + 4, (1 << 20) - 4));
    GlobalUnlock(moveable);
    GlobalFree(moveable);

    // A fixed block shrinks and regrows in place, and grows past its space only when it may move.
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 8);
    std::memcpy(fixed, "12345678", 8);
    // Shrinking changes the size to 4 while the capacity stays 8, which is why the regrowth to 8
    // succeeds without moving.
    EXPECT_EQ(GlobalReAlloc(fixed, 4, 0), fixed);
    EXPECT_EQ(GlobalSize(fixed), 4u);
    EXPECT_EQ(GlobalReAlloc(fixed, 8, GMEM_ZEROINIT), fixed);
    // These bytes still held "5678" after the shrink; GMEM_ZEROINIT clears them because they lie
    // past the size of 4.
    EXPECT_TRUE(AllZero(static_cast<char*>(fixed) + 4, 4));
    EXPECT_EQ(GlobalReAlloc(fixed, 1 << 20, 0), nullptr);
    EXPECT_EQ(GlobalSize(fixed), 8u);
    HGLOBAL moved = GlobalReAlloc(fixed, 1 << 20, GMEM_MOVEABLE);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(moved), 4), "1234");
    EXPECT_EQ(GlobalSize(moved), 1u << 20);
    // realloc may extend the block where it is, and then the old handle is still the valid one.
    if (moved != fixed) {
        EXPECT_EQ(GlobalSize(fixed), 0u);
    }
    GlobalFree(moved);
}
