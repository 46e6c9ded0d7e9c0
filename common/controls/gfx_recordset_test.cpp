#include "common/controls/gfx_recordset.h"

#include <gtest/gtest.h>

#include "common/controls/gfx_memory_recordset.h"
#include "platform/base/win_time.h"

namespace {

time_t LocalMoment(int year, int month, int day) {
    return CTime(year, month, day, 10, 0, 0).GetTime();
}

TEST(GfxRecordsetTest, ValuesShowAsTheListShowsThem) {
    GfxValue int16;
    int16.kind = GfxValue::Kind::Int16;
    int16.integer = -7;
    GfxValue single = GfxValue::Real(1.5);
    single.kind = GfxValue::Kind::Float;
    const struct {
        GfxValue value;
        const char* text; // null: no text
    } cases[] = {
        {int16, "-7"},
        {GfxValue::Int(123456), "123456"},
        {single, "1.500000"},
        {GfxValue::Real(-0.25), "-0.250000"},
        {GfxValue::Money(12345678), "1234.5678"},
        {GfxValue::Money(-5), "-0.0005"},
        {GfxValue::Moment(LocalMoment(2025, 3, 4)), "Tuesday, March 04, 2025"},
        {GfxValue::Text("上海"), "上海"},
        {GfxValue::Boolean(true), "true"},
        {GfxValue::Boolean(false), "false"},
        {GfxValue{}, nullptr},
    };
    for (const auto& c : cases) {
        CString text = "unchanged";
        EXPECT_EQ(GfxValueText(c.value, text), c.text != nullptr) << (c.text ? c.text : "null");
        EXPECT_STREQ(text, c.text ? c.text : "unchanged");
    }
}

TEST(GfxRecordsetTest, TextsAreWrittenAsTheFieldsTypeOrRefused) {
    CGfxMemoryRecordset records({{"名称", GfxFieldType::Text},
                                 {"数量", GfxFieldType::Int16},
                                 {"已付", GfxFieldType::Bool},
                                 {"金额", GfxFieldType::Currency},
                                 {"日期", GfxFieldType::Date},
                                 {"价", GfxFieldType::Double}});
    records.AddRecord({GfxValue::Text("a"), GfxValue::Int(1), GfxValue::Boolean(false), GfxValue::Money(0),
                       GfxValue::Moment(0), GfxValue::Real(0)});
    const struct {
        int field;
        const char* written;
        const char* shown; // what the field shows after the update
    } cases[] = {
        {0, "北京", "北京"},
        {1, "42", "42"},
        {1, "40000", "42"},
        {1, "4x", "42"},
        {2, "TRUE", "true"},
        {2, "maybe", "true"},
        {3, "12.5", "12.5000"},
        {3, "", "12.5000"},
        {4, "Tuesday, March 04, 2025", "Tuesday, March 04, 2025"},
        {4, "2025-03-04", "Tuesday, March 04, 2025"},
        {5, "2.5", "2.500000"},
        {5, "inf", "2.500000"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(records.SetAbsolutePosition(0));
        ASSERT_TRUE(records.Edit());
        if (records.SetFieldValue(c.field, c.written))
            records.Update();
        CString shown;
        GfxValueText(records.Value(0, c.field), shown);
        EXPECT_STREQ(shown, c.shown) << c.written;
    }
}

TEST(GfxRecordsetTest, ARequerySortsByTheNamedFieldAndFindFirstPositions) {
    CGfxMemoryRecordset records({{"Name", GfxFieldType::Text}, {"Qty", GfxFieldType::Int32}});
    for (auto [name, qty] : {std::pair{"b", 10}, {"a", -3}, {"c", 9}})
        records.AddRecord({GfxValue::Text(name), GfxValue::Int(qty)});
    const struct {
        const char* sort;
        std::vector<int> order;
    } cases[] = {
        {"qty", {-3, 9, 10}}, {"Qty DESC", {10, 9, -3}}, {"Name DESC", {9, 10, -3}}, {"", {10, -3, 9}}};
    for (const auto& c : cases) {
        records.SetSort(c.sort);
        ASSERT_TRUE(records.Requery());
        std::vector<int> order;
        for (int i = 0; i < 3; ++i)
            order.push_back(static_cast<int>(records.Value(i, 1).integer));
        EXPECT_EQ(order, c.order) << c.sort;
    }
    EXPECT_EQ(records.GetRecordCount(), 1) << "counted as far as visited";
    ASSERT_TRUE(records.MoveLast());
    EXPECT_EQ(records.GetRecordCount(), 3);
    ASSERT_TRUE(records.FindFirst(0, GfxValue::Text("c")));
    GfxValue qty;
    ASSERT_TRUE(records.GetFieldValue(1, qty));
    EXPECT_EQ(qty.integer, 9);
    EXPECT_FALSE(records.FindFirst(0, GfxValue::Text("z")));
    EXPECT_EQ(records.FindField("NAME"), 0);
    EXPECT_EQ(records.FindField("none"), -1);
    records.Close();
    EXPECT_FALSE(records.SetAbsolutePosition(0));
    EXPECT_FALSE(records.GetFieldValue(0, qty));
}

} // namespace
