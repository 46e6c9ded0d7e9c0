#include "platform/base/locale_info.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleInfoTest, NumberFormatsComeFromTheFixedTableAndShortBuffersGetNothing) {
    char text[8] = {};
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, nullptr, 0), 4);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, text, sizeof text), 4);
    EXPECT_STREQ(text, "3;0");
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text), 2);
    EXPECT_STREQ(text, ".");
    char small[3] = {'x', 'x', 'x'};
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, small, sizeof small), 0);
    EXPECT_EQ(small[0], 'x');
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, 0x7777, text, sizeof text), 0);
}

} // namespace
