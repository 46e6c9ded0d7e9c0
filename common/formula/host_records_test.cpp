/*
 * Checks that figure n comes from array position n + 1 and that other indexes or a null record
 * give LowestValue.
 */
#include "common/formula/host_records.h"

#include <gtest/gtest.h>

#include "common/formula/formula_value.h"

namespace {

TEST(FinanceValueByIndexTest, IndexMinusOneToThirtySevenReadPositionsZeroToThirtyEight) {
    HisFinanceData record{};
    // Each half is exact in float, so equality can be tested: index 37 must give the 38.5 of
    // position 38.
    for (int i = 0; i < 39; ++i)
        record.figures[i] = static_cast<float>(i) + 0.5f;
    struct {
        int index;
        double value;
    } cases[] = {{-1, 0.5}, {0, 1.5}, {37, 38.5}, {38, LowestValue}, {-2, LowestValue}, {1000, LowestValue}};
    for (const auto& c : cases)
        EXPECT_EQ(GetFinanceValueByIndex(&record, c.index), c.value) << c.index;
    EXPECT_EQ(GetFinanceValueByIndex(nullptr, 0), LowestValue);
}

} // namespace
