/*
 * Runs the fragment reader over one valid block and several whose offsets are missing, reversed or
 * too large.
 */
#include <gtest/gtest.h>

#include "platform/window/html_clipboard_format.h"

namespace {

TEST(HtmlClipboardFormatTest, TheFragmentIsWhatTheHeaderMarks) {
    // In the first block the header lines take 24 and 22 bytes, so the fragment starts at 46 and
    // ends at 49.
    struct Case {
        std::string block;
        std::string fragment;
    } cases[] = {
        {"StartFragment:00000046\r\nEndFragment:00000049\r\n<b>", "<b>"},
        {"StartFragment:00000030\r\nEndFragment:00000099\r\n<b>", ""}, // past the block
        {"StartFragment:00000049\r\nEndFragment:00000046\r\n<b>", ""}, // backwards
        {"StartFragment:\r\nEndFragment:00000001\r\n", ""},            // no number
        {"EndFragment:00000001", ""},
        {"StartFragment:99999999999999999999\r\nEndFragment:1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::HtmlFormatFragment(c.block), c.fragment) << c.block;
}

} // namespace
