#include "lmr/account/contact_checks.h"

#include <gtest/gtest.h>

namespace {

TEST(ContactChecksTest, PhoneNumbersAreDigitsBlanksAndHyphensOfTheirLeastLength) {
    struct Case {
        const char* text;
        int minimum;
        bool fixedLine;
        bool valid;
    };
    const Case cases[] = {
        {"16012345678", 11, false, false},
        {"130 1234 5678", 11, false, true},
        {"1301234567", 11, false, false},
        {"13012345678", 11, false, true},
        {"1234567", 7, true, true},
        {"010-123", 7, true, true},
        {"12345a7", 7, true, false},
        {"", 7, true, false},
        {"123456", 7, true, false},
        {"1901234567x", 11, false, false},
        {"12", 0, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, IsValidPhone(c.text, c.minimum, c.fixedLine)) << c.text;
}

TEST(ContactChecksTest, EmailAddressesNeedTwoCharactersAroundOneAtAndADotAfterIt) {
    struct Case {
        const char* text;
        int maximum;
        bool valid;
    };
    const Case cases[] = {
        {"a@bc.d", 0, false}, {"ab@c.d", 0, true},         {"ab@cd", 0, false},  {"ab@c.d@e", 0, false},
        {"", 0, false},       {"ab.x@cd", 0, false},       {"ab@c.d", 6, false}, {"ab@c.d", 7, true},
        {"ab@.d", 0, true},   {"名字@邮箱.中国", 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, IsValidEmail(c.text, c.maximum)) << c.text;
}

} // namespace
