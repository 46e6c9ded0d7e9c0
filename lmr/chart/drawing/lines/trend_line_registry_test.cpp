#include "lmr/chart/drawing/lines/trend_line_registry.h"

#include <gtest/gtest.h>

namespace {

TEST(TrendLineRegistryTest, EveryLineIdHasItsNamedColour) {
    LineRegistry registry;
    const struct {
        int id;
        const char* name;
        COLORREF colour;
    } cases[] = {
        {0, "成交价", RGB(255, 255, 255)},  {2, "ETF买1", RGB(255, 0, 255)},   {11, "ETF卖5", RGB(0, 0, 128)},
        {16, "股份买5", RGB(255, 173, 91)}, {25, "股份卖自动", RGB(108, 108, 108)}, {26, "IOPV", RGB(0, 200, 208)},
        {28, "成本线2", RGB(110, 110, 110)},
    };
    for (const auto& c : cases) {
        const ColorProperty* style = LineRegistry::LineStyleOf(c.id);
        ASSERT_NE(nullptr, style) << c.id;
        EXPECT_STREQ(c.name, style->name) << c.id;
        EXPECT_EQ(c.colour, style->colour) << c.id;
        EXPECT_EQ(0, style->width) << c.id;
    }
    EXPECT_EQ(nullptr, LineRegistry::LineStyleOf(-1));
    EXPECT_EQ(nullptr, LineRegistry::LineStyleOf(LineRegistry::kLineCount));
}

TEST(TrendLineRegistryTest, AddingPresentLinesKeepsTheirValues) {
    LineRegistry registry;
    registry.AddLines({0, 26, LineRegistry::kEndOfIds, 5});
    EXPECT_EQ(nullptr, registry.Lookup(5));
    registry.ResizeAll(241);
    LineSeries* iopv = registry.Lookup(26);
    ASSERT_NE(nullptr, iopv);
    EXPECT_EQ(LineRegistry::LineStyleOf(26), iopv->style);
    iopv->values[7] = 1234;
    registry.AddLines({26, 2, LineRegistry::kEndOfIds});
    EXPECT_EQ(iopv, registry.Lookup(26));
    EXPECT_EQ(1234, iopv->values[7]);
    EXPECT_EQ(0, registry.Lookup(2)->count);
    EXPECT_EQ(iopv, registry.AddIfAbsent(26, std::make_unique<LineSeries>()));
    registry.ResizeAll(241);
    EXPECT_EQ(1234, iopv->values[7]);
    registry.ClearAll();
    EXPECT_EQ(0, iopv->values[7]);
    EXPECT_EQ(241, iopv->count);
    registry.ResizeAll(0);
    EXPECT_TRUE(iopv->values.empty());
}

TEST(TrendLineRegistryTest, ListedIdsLeaveOutThePriceAndVolumeLines) {
    LineRegistry registry;
    registry.AddLines({0, 1, 27, 3, 26, LineRegistry::kEndOfIds});
    WORD ids[8] = {};
    ASSERT_EQ(3, registry.ListIds(ids, 8));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(0, ids[i]);
        EXPECT_NE(1, ids[i]);
    }
    EXPECT_EQ(2, registry.ListIds(ids, 2));
}

TEST(TrendLineRegistryTest, FixedIdsAreKeptAsGiven) {
    LineRegistry registry;
    SHORT ids[4] = {9, 9, 9, 9};
    EXPECT_EQ(4, registry.GetFixedIds(ids));
    EXPECT_EQ(0, ids[0]);
    registry.SetFixedIds(0, 26, -1, -1);
    registry.GetFixedIds(ids);
    EXPECT_EQ(26, ids[1]);
    EXPECT_TRUE(registry.HasFixedId(26));
    EXPECT_TRUE(registry.HasFixedId(-1));
    EXPECT_FALSE(registry.HasFixedId(27));
}

} // namespace
