/*
 * Tables of inputs and expected results check how values are shortened, how texts are read back as
 * numbers and how a row reuses its items. The two directions are tested apart, so the reading
 * cases can hold texts that SetValue does not produce, such as a percent sign or a doubled sign.
 */
#include "lmr/analysis/zov_row_data.h"

#include <gtest/gtest.h>

TEST(ZovDataItemTest, ValuesAreShortenedByTheirMagnitude) {
    // The unit is chosen before rounding: -99999999 is below 1e8 in magnitude, so it is divided by
    // 10000 to -9999.9999, which two decimals show as -10000.00.
    const struct {
        double value;
        const char* text;
        const char* unit;
    } cases[] = {
        {0, "0.00", ""},          {999.994, "999.99", ""},   {1000, "1.00", "千"},     {-1500, "-1.50", "千"},
        {12345, "1.23", "万"},    {-99999999, "-10000.00", "万"}, {1e8, "1.00", "亿"}, {-2.5e9, "-25.00", "亿"},
        {2147483647.0, "", ""},
    };
    for (const auto& c : cases) {
        ZovDataItem item;
        // The item starts as plain text with a unit, so a text, unit or kind that SetValue failed
        // to reset would show up.
        item.Set("old", "万", ZovDataItem::kPlainText);
        item.SetValue(c.value);
        EXPECT_EQ(CString(c.text), item.text) << c.value;
        EXPECT_EQ(CString(c.unit), item.unit) << c.value;
        EXPECT_TRUE(item.IsNumeric());
    }
}

TEST(ZovDataItemTest, NumberReadsTheTextAndScalesByUnit) {
    // In "+-0.50" the first sign is skipped and -0.50 times 10000 gives -5000, while the unknown
    // unit "手" gives 0 whatever the text.
    const struct {
        const char* text;
        const char* unit;
        BYTE kind;
        double number;
    } cases[] = {
        {"12.50", "万", ZovDataItem::kNumericText, 125000},  {"+1.5", "亿", ZovDataItem::kNumericText, 1.5e8},
        {"-2.25", "千", ZovDataItem::kNumericText, -2250},   {" 3.75", "", ZovDataItem::kNumericText, 3.75},
        {"4.5%", "", ZovDataItem::kNumericText, 4.5},        {"12.50", "手", ZovDataItem::kNumericText, 0},
        {"12.50", "", ZovDataItem::kPlainText, 0},           {"", "", ZovDataItem::kNumericText, 0},
        {"--12.34", "", ZovDataItem::kNumericText, -12.34},  {"+-0.50", "万", ZovDataItem::kNumericText, -5000},
        {" -1.25", "", ZovDataItem::kNumericText, -1.25},
    };
    for (const auto& c : cases) {
        ZovDataItem item;
        item.Set(c.text, c.unit, c.kind);
        EXPECT_DOUBLE_EQ(c.number, item.GetNumber()) << c.text << c.unit;
    }
}

TEST(ZovDataItemTest, SetWithMissingTextsLeavesThemEmpty) {
    ZovDataItem item;
    item.Set("1.00", "万", ZovDataItem::kNumericText);
    // Null arguments must clear the earlier texts, not keep them.
    item.Set(nullptr, nullptr, ZovDataItem::kPlainText);
    EXPECT_EQ(CString(), item.GetDisplayText());
    EXPECT_FALSE(item.IsNumeric());
    item.Set("平安银行", nullptr, ZovDataItem::kPlainText);
    EXPECT_EQ(CString("平安银行"), item.GetDisplayText());
}

TEST(ZovOneRowDataTest, ItemsAreMadeOnceAndOverwritten) {
    ZovOneRowData row;
    EXPECT_EQ(nullptr, row.GetItem(11525));
    ZovDataItem* first = row.SetValue(11525, 25000);
    EXPECT_EQ(CString("2.50万"), first->GetDisplayText());
    // The same pointer comes back because the item is overwritten in place, and the unit left by
    // 25000 goes with its text.
    EXPECT_EQ(first, row.SetItem(11525, "+3.00", "", ZovDataItem::kNumericText));
    EXPECT_EQ(CString("+3.00"), row.GetItem(11525)->GetDisplayText());
    row.SetItem(11526, "x", nullptr, ZovDataItem::kPlainText);
    EXPECT_EQ(2u, row.Items().size());
    row.FreeItems();
    EXPECT_TRUE(row.IsEmpty());
}
