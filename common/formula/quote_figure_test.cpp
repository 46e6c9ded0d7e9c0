/*
 * Checks that an average price is the amount divided by the volume, and that a volume of zero
 * gives LowestValue.
 */
#include "common/formula/formula_value.h"
#include "common/formula/host_records.h"
#include "common/store/field_values.h"

#include <gtest/gtest.h>

namespace {

TEST(QuoteFigureTest, AveragePriceNeedsVolume) {
    RealtimeQuoteRecord quote{};
    quote.amount = 300000.0f;
    struct {
        DWORD totalVolume;
        double expected;
    } cases[] = {{25000, 12.0}, {0, LowestValue}};
    for (const auto& c : cases) {
        quote.totalVolume = c.totalVolume;
        // Both figure numbers must agree: 300000 / 25000 = 12.
        for (int index : {11, 10069})
            EXPECT_DOUBLE_EQ(GetQuoteColumnValue(&quote, index, 1000), c.expected)
                << "volume " << c.totalVolume << ", figure " << index;
    }
}

} // namespace
