#include "lmr/tables/menu_variants.h"

#include <gtest/gtest.h>

TEST(MenuVariantTest, ThePageMenusTakeTheirMarketVariantAndOtherMenusStay) {
    const struct {
        int id;
        int variant;
    } cases[] = {{24100, 24105}, {24310, 24315}, {24400, 24405}, {24610, 24615},
                 {24405, 24405}, {26033, 26033}, {-1, -1},       {24700, 24700}};
    for (const auto& c : cases)
        EXPECT_EQ(GetMarketVariantId(c.id), c.variant) << c.id;
}
