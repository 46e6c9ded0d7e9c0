/*
 * Checks each conversion with 行, which is one UTF-16 unit, two GBK bytes and three UTF-8 bytes.
 */
#include "common/config/text_codepage.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TextCodepageTest, ConversionsBetweenGbkUtf8AndUtf16) {
    CString text = "行情";
    AnsiToUtf8(text);
    EXPECT_EQ(CString("\xE8\xA1\x8C\xE6\x83\x85"), text);
    Utf8ToAnsi(text);
    EXPECT_EQ(CString("行情"), text);

    std::unique_ptr<char[]> copy(AnsiToUtf8Copy("行a"));
    // The literal is split because a is a hexadecimal digit and would otherwise extend the escape
    // before it.
    EXPECT_STREQ("\xE8\xA1\x8C"
                 "a",
                 copy.get());
    const WCHAR wide[] = {0x884C, u'b', 0};
    std::unique_ptr<char[]> fromWide(WideToUtf8(wide));
    EXPECT_STREQ("\xE8\xA1\x8C"
                 "b",
                 fromWide.get());
    EXPECT_EQ(nullptr, WideToUtf8(nullptr));
    EXPECT_EQ(nullptr, AnsiToUtf8Copy(nullptr));
}
