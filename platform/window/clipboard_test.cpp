/*
 * Drives the clipboard calls with real global memory blocks and checks the bytes, the last error
 * and who owns a block afterwards. Two helpers turn a string into a block and back, and put runs a
 * complete open, empty, set and close round. The open state belongs to a thread and the contents
 * to the process, so the tests close what they open and expect an empty clipboard at their start.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/base/last_error.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

// The block is exactly as long as the string, so a terminating zero is there only when the caller
// adds one.
HGLOBAL blockWith(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Reads by the block's size and not up to a zero, so embedded and trailing zeros count in
// comparisons. A missing format shows as "<null>" instead of being locked.
std::string bytesOf(HANDLE block) {
    if (!block)
        return "<null>";
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// A failed ASSERT returns from this helper only; the test that called it goes on.
void put(UINT format, const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(format, blockWith(bytes)), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

class ClipboardTest : public WindowTest {};

TEST_F(ClipboardTest, TextAndPrivateFormatsComeBackUntilEmptied) {
    const UINT grid = RegisterClipboardFormat("LmrGridRow");
    ASSERT_GE(grid, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("lmrgridrow"), grid); // names match without regard to case
    const std::string text = std::string("深圳成指\t12.5\r\n") + '\0';
    // The zero in the middle would cut the row to one byte if it were handled as a C string.
    const std::string row("\x01\x00\xFF", 3);

    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_TEXT, blockWith(text)), nullptr);
    ASSERT_NE(SetClipboardData(grid, blockWith(row)), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(grid));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_GBK_EQ(bytesOf(GetClipboardData(CF_TEXT)), text);
    EXPECT_EQ(bytesOf(GetClipboardData(grid)), row);
    // After the clipboard is emptied this handle is stale: it may be asked for its size, which is
    // then 0, but not read.
    HANDLE old = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalSize(old), 0u) << "emptying frees the blocks the clipboard held";
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(grid));
}

TEST_F(ClipboardTest, BytesPutAsTheyAreComeBackWithTheirZerosAndNeedTheClipboardOpen) {
    const UINT html = RegisterClipboardFormat("LmrBytesTest");
    EXPECT_FALSE(SetClipboardBytes(CF_TEXT, "x", 1)) << "not open";
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // The two characters take four bytes in GBK; the default single zero makes the block 5 bytes
    // long.
    EXPECT_TRUE(SetClipboardBytes(CF_TEXT, "代码", 4));
    EXPECT_TRUE(SetClipboardBytes(html, "ab", 2, 3));
    EXPECT_EQ(std::string("代码\0", 5), bytesOf(GetClipboardData(CF_TEXT)));
    EXPECT_EQ(std::string("ab\0\0\0", 5), bytesOf(GetClipboardData(html)));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, SettingAFormatAgainReplacesAndFreesTheOldBlock) {
    put(CF_TEXT, std::string("one") + '\0');
    ASSERT_TRUE(OpenClipboard(nullptr));
    // This is the clipboard's own block, not a copy, which is why replacing the format frees it.
    HANDLE first = GetClipboardData(CF_TEXT);
    ASSERT_NE(SetClipboardData(CF_TEXT, blockWith(std::string("two") + '\0')), nullptr);
    EXPECT_EQ(GlobalSize(first), 0u);
    EXPECT_EQ(bytesOf(GetClipboardData(CF_TEXT)), std::string("two") + '\0');
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, CallsNeedTheClipboardOpenByTheCallingThread) {
    struct Case {
        const char* name;
        bool (*call)();
    };
    const Case cases[] = {
        {"EmptyClipboard", [] { return EmptyClipboard() != FALSE; }},
        {"SetClipboardData",
         [] {
             HGLOBAL refused = blockWith("x"); // stays the caller's when the clipboard refuses it
             const bool taken = SetClipboardData(CF_TEXT, refused) != nullptr;
             GlobalFree(refused);
             return taken;
         }},
        {"GetClipboardData", [] { return GetClipboardData(CF_TEXT) != nullptr; }},
        {"CloseClipboard", [] { return CloseClipboard() != FALSE; }},
    };
    put(CF_TEXT, std::string("kept") + '\0');
    for (const Case& c : cases) {
        // Cleared for each case, so that the error left by the case before cannot satisfy the
        // check.
        SetLastError(0);
        EXPECT_FALSE(c.call()) << c.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN)) << c.name;
    }
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT)) << "nothing was changed";
}

TEST_F(ClipboardTest, AnotherThreadCannotOpenItWhileItIsOpen) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Starts as TRUE so that only a refused call can make it false.
    BOOL opened = TRUE;
    DWORD error = 0;
    std::thread([&] {
        opened = OpenClipboard(nullptr);
        // The last error belongs to the thread, so it has to be read before this one ends.
        error = GetLastError();
    }).join();
    EXPECT_FALSE(opened);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(CloseClipboard());
    std::thread([&] {
        opened = OpenClipboard(nullptr);
        // Closed here because only the thread that opened the clipboard can close it.
        CloseClipboard();
    }).join();
    EXPECT_TRUE(opened);
}

TEST_F(ClipboardTest, AFreedOrUnknownBlockIsRefused) {
    HGLOBAL block = blockWith("gone");
    GlobalFree(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, FormatNamesAreTruncatedToTheBuffer) {
    const UINT format = RegisterClipboardFormat("HTML Format");
    char name[64];
    EXPECT_EQ(GetClipboardFormatName(format, name, sizeof name), 11);
    EXPECT_STREQ(name, "HTML Format");
    // Room for five leaves four characters and the zero: the smaller of 11 and 5 - 1.
    EXPECT_EQ(GetClipboardFormatName(format, name, 5), 4);
    EXPECT_STREQ(name, "HTML");
    // Predefined formats are never entered in the table of names, so they have none to give.
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);
}

} // namespace
