#include "lmr/settings/value_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

std::string formatLong(int value, int reference, int divisor, short decimals, short flags) {
    char out[kFormattedValueSize];
    std::memset(out, 'x', sizeof(out));
    FormatLongValue(value, reference, divisor, decimals, out, flags);
    return out;
}

std::string formatDouble(double value, int reference, int divisor, short decimals, short flags) {
    char out[kFormattedValueSize];
    FormatDoubleValue(value, reference, divisor, decimals, out, flags);
    return out;
}

} // namespace

TEST(ValueFormatTest, LongValues) {
    struct Case {
        int value, reference, divisor;
        short decimals, flags;
        const char* expected;
    } cases[] = {
        {123456789, 0, 1, 0, 0, "+1.23亿"},
        {123456, 0, 1, 0, 0, "+12.35万"},
        {1234, 0, 100, 2, 0, "+12.34"},
        {1234, 1234, 100, 2, 0, " 12.34"},
        {0, 5, 1, 0, 0, " \xA3\xAD"},
        {0, 0, 1, 0, kFormatZeroBlank, " "},
        {0, 0, 1, 0, kFormatZeroDecimals, " 0.00"},
        {0, 0, 1, 0, kFormatZeroPercent, " 0.00%"},
        {-5, 0, 1, 0, kFormatAbsolute, "-5"},
        {5, 0, 1, -4, 0, "+0005"},
        {5, 0, 0, 0, kFormatNoPlus, " 5"},
        {-5, 0, 1, 0, kFormatNoMinus | kFormatAbsolute, " 5"},
        {3, 0, 10, 0, 0, " \xA3\xAD"},
        {250, 0, 100, 2, kFormatPercent, "+2.50%"},
        {INT_MIN, 0, 1, 0, kFormatAbsolute, "-2147483648"},
        {INT_MIN, 0, -1, 0, 0, "-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, formatLong(c.value, c.reference, c.divisor, c.decimals, c.flags)) << c.expected;
    EXPECT_EQ(" \xA3\xAD", std::string(GetZeroValueText()));
}

TEST(ValueFormatTest, DoubleValues) {
    struct Case {
        double value;
        int reference, divisor;
        short decimals, flags;
        const char* expected;
    } cases[] = {
        {0.5, 0, 1, 0, kFormatZeroDecimals, "+1%"},
        {0.5, 0, 1, 2, kFormatPercent, "+0.50%"},
        {-0.5, 0, 1, 2, kFormatZeroPercent, "-0.50%"},
        {0.0, 0, 1, 2, 0, " \xA3\xAD"},
        {1.5e9, 0, 1, 0, 0, "+15.00亿"},
        {250000.0, 0, 1, 0, 0, "+25.00万"},
        {7.9, 0, 1, 0, 0, "+7"},
        {-7.9, 0, 1, 0, 0, "--7"},
        {12.0, 0, 1, -3, 0, "+012"},
        {3.0, 0, 1, 1, kFormatUnsignedPlus, " 3.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, formatDouble(c.value, c.reference, c.divisor, c.decimals, c.flags))
            << c.expected;
    char unsignedText[kFormattedValueSize];
    FormatUnsignedValue(4000000000u, 0, 1, 0, unsignedText, 0);
    EXPECT_STREQ("+40.00亿", unsignedText);
}

TEST(ValueFormatTest, OutputAndDecimalsAreBounded) {
    char small[6];
    FormatLongValue(123456, 0, 1, 0, small, 0, sizeof(small));
    EXPECT_STREQ("+12.3", small);
    char out[kFormattedValueSize];
    FormatDoubleValue(1e300, 0, 1, 0x7FFF, out, 0);
    EXPECT_EQ(kFormattedValueSize - 1, std::strlen(out));
    FormatDoubleValue(1.25, 0, 1, 400, out, 0);
    EXPECT_EQ(std::string("+1.") + std::string(kMostValueDecimals - 2, '0').insert(0, "25"), out);
    FormatLongValue(7, 0, 1, -300, out, 0);
    EXPECT_EQ(1u + kMostValueDecimals, std::strlen(out));
}
