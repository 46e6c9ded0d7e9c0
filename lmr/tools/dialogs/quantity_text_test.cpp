#include "lmr/tools/dialogs/quantity_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AreaStatisticsQuantity, VolumesAndAmountsTakeTheirUnits) {
    struct Case {
        long long value;
        int scale;
        QuantityStyle style;
        const char* text;
    };
    const Case cases[] = {
        {150000, 1, QuantityStyle::Amount, "1.50亿"},      {100000000, 1, QuantityStyle::Amount, "1.00千亿"},
        {99999, 1, QuantityStyle::Amount, "9999.90万"},    {5, 1, QuantityStyle::Amount, "5000.00"},
        {150, 1000, QuantityStyle::Amount, "1.50亿"},      {9999, 1, QuantityStyle::Volume, "9999"},
        {25000, 1, QuantityStyle::Volume, "2.50万"},       {300000000, 1, QuantityStyle::Volume, "3.00亿"},
        {5, 1000, QuantityStyle::Volume, "5000"},          {15, 1000, QuantityStyle::Volume, "1.50万"},
        {2147484, 1000, QuantityStyle::Volume, "21.47亿"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, std::string(FormatQuantity(c.value, c.scale, c.style).GetString()))
            << c.value << " at " << c.scale;
}

TEST(AreaStatisticsQuantity, TheRoundedValueIsTheShownNumberBackInBaseUnits) {
    struct Case {
        long long value;
        QuantityStyle style;
        double rounded;
    };
    // 12,345 hands show as 1.23万 and count as 12,300; 9,999 stays whole; 150,000 (thousands) of
    // an amount show as 1.50亿.
    const Case cases[] = {{12345, QuantityStyle::Volume, 12300},
                          {9999, QuantityStyle::Volume, 9999},
                          {150000, QuantityStyle::Amount, 1.5e8},
                          {123456789, QuantityStyle::Volume, 1.23e8}};
    for (const Case& c : cases) {
        double rounded = 0;
        FormatQuantity(c.value, 1, c.style, &rounded);
        EXPECT_DOUBLE_EQ(c.rounded, rounded) << c.value;
    }
}

} // namespace
