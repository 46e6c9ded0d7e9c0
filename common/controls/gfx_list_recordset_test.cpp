#include <gtest/gtest.h>

#include "common/controls/gfx_list_test_support.h"
#include "common/controls/gfx_memory_recordset.h"

namespace {

// Orders bound to a list: what was bought, how many, whether paid, and where (a key into the
// markets lookup, shown by its name).
class GfxListRecordsetTest : public GfxListTest {
protected:
    void SetUp() override {
        GfxListTest::SetUp();
        markets.AddRecord({GfxValue::Int(1), GfxValue::Text("上海")});
        markets.AddRecord({GfxValue::Int(2), GfxValue::Text("深圳")});
        for (auto [name, qty, paid, market] :
             {std::tuple{"b", 10, true, 1}, {"A", -3, false, 2}, {"a", 9, true, 1}})
            orders.AddRecord(
                {GfxValue::Text(name), GfxValue::Int(qty), GfxValue::Boolean(paid), GfxValue::Int(market)});
        ASSERT_TRUE(list.SetRecordset(&orders));
        ASSERT_TRUE(list.BuildColumnsFromRecordset());
        ASSERT_TRUE(list.FillFromRecordset());
        list.SetNotifyHandler([this](LXHDREX* record) { return list.OnRecordsetNotify(record); });
        platform::testing::RunUntilIdle();
    }
    // The texts a column shows, as the list reads them for painting.
    std::vector<std::string> Shown(int columnId) const {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetItemCount(); ++i)
            texts.emplace_back(list.GetCellText(i, columnId).GetString());
        return texts;
    }
    std::vector<std::string> Choices(int columnId) {
        CStringArray choices;
        LXHDREX record;
        record.iNotifyCode = kGfxCellChoices;
        record.iSubItem = columnId;
        record.pStringList = &choices;
        std::vector<std::string> texts;
        if (list.OnRecordsetNotify(&record))
            for (int i = 0; i < choices.GetSize(); ++i)
                texts.emplace_back(choices[i].GetString());
        return texts;
    }
    int Commit(int item, int columnId, const char* text) {
        LXHDREX record;
        record.iNotifyCode = kGfxCellCommitted;
        record.iItem = item;
        record.iSubItem = columnId;
        record.dwItemData = static_cast<DWORD>(list.GetItemData(item));
        record.csText = text;
        return list.OnRecordsetNotify(&record);
    }
    CGfxMemoryRecordset orders{{{"Name", GfxFieldType::Text},
                                {"Qty", GfxFieldType::Int32},
                                {"Paid", GfxFieldType::Bool},
                                {"Market", GfxFieldType::Int32}}};
    CGfxMemoryRecordset markets{{{"Id", GfxFieldType::Int32}, {"MarketName", GfxFieldType::Text}}};
};

TEST_F(GfxListRecordsetTest, FieldsBecomeColumnsAndRecordsRowsReadWhenShown) {
    ASSERT_EQ(list.GetColumnCount(), 5);
    const char* names[] = {"", "Name", "Qty", "Paid", "Market"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(list.GetColumnManager()->Column(i).text, names[i]);
        EXPECT_EQ(list.GetColumnWidth(i), i == 0 ? 0 : 120) << i;
    }
    EXPECT_EQ(list.GetColumnManager()->Column(0).flags, kGfxColNoArrow | kGfxColFixedWidth);
    EXPECT_TRUE(list.ColumnHas(2, kGfxColNumber) && list.ColumnHas(2, kGfxColEdit));
    EXPECT_TRUE(list.ColumnHas(1, kGfxColEdit) && !list.ColumnHas(1, kGfxColNumber));
    EXPECT_TRUE(list.ColumnHas(3, kGfxColDropList) && !list.ColumnHas(3, kGfxColEdit));
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemData(2), 2u);
    EXPECT_EQ(Shown(1), (std::vector<std::string>{"b", "A", "a"}));
    EXPECT_EQ(Shown(2), (std::vector<std::string>{"10", "-3", "9"}));
    EXPECT_EQ(Shown(3), (std::vector<std::string>{"true", "false", "true"}));
    EXPECT_EQ(Choices(3), (std::vector<std::string>{"true", "false"}));
    EXPECT_TRUE(Choices(0).empty()) << "the placeholder has no editor";
}

TEST_F(GfxListRecordsetTest, ACommittedTextIsWrittenAndTheCellShowsWhatWasStored) {
    list.m_focusColumn = 2;
    list.EditCell(1, 2, false);
    platform::testing::RunUntilIdle();
    platform::testing::TypeText("42");
    platform::testing::PressKey(VK_RETURN);
    EXPECT_EQ(orders.Value(1, 1).integer, 42);
    EXPECT_EQ(list.GetCellText(1, 2), "42");
    EXPECT_EQ(Commit(0, 2, "many"), 0);
    EXPECT_EQ(orders.Value(0, 1).integer, 10) << "a text that is not a number keeps the old value";
    EXPECT_EQ(Commit(2, 0, "x"), 0);
}

TEST_F(GfxListRecordsetTest, ALookupColumnShowsTheDisplayTextAndStoresTheKey) {
    EXPECT_FALSE(list.SetLookupColumn("market", &markets, "ID", "nothing"));
    ASSERT_TRUE(list.SetLookupColumn("market", &markets, "ID", "marketname"));
    EXPECT_TRUE(list.ColumnHas(4, kGfxColDropList));
    EXPECT_FALSE(list.ColumnHas(4, kGfxColEdit));
    EXPECT_EQ(Shown(4), (std::vector<std::string>{"上海", "深圳", "上海"}));
    EXPECT_EQ(Choices(4), (std::vector<std::string>{"上海", "深圳"}));
    EXPECT_EQ(Commit(0, 4, "深圳"), 0);
    EXPECT_EQ(orders.Value(0, 3).integer, 2);
    EXPECT_EQ(list.GetCellText(0, 4), "深圳");
    Commit(0, 4, "北京");
    EXPECT_EQ(orders.Value(0, 3).integer, 2) << "no such display text";
}

TEST_F(GfxListRecordsetTest, HeaderClicksHandTheSortToTheRecordset) {
    list.SortColumn(0, false);
    EXPECT_EQ(orders.GetSort(), "") << "the placeholder does not sort";
    ClickHeader(2);
    EXPECT_EQ(orders.GetSort(), "Qty");
    EXPECT_EQ(Shown(2), (std::vector<std::string>{"-3", "9", "10"}));
    ClickHeader(2);
    EXPECT_EQ(orders.GetSort(), "Qty DESC");
    EXPECT_EQ(Shown(2), (std::vector<std::string>{"10", "9", "-3"}));
    EXPECT_EQ(list.Header().GetSortColumn(), 2);
}

TEST_F(GfxListRecordsetTest, TextsHandedToTheListViewAreCutAtACharacterBoundary) {
    ASSERT_TRUE(orders.SetAbsolutePosition(0) && orders.Edit() && orders.SetFieldValue(0, "上海浦东") &&
                orders.Update());
    char buffer[6];
    NMLVDISPINFO info{};
    info.item.mask = LVIF_TEXT | LVIF_IMAGE;
    info.item.iSubItem = 1;
    info.item.lParam = 0;
    info.item.pszText = buffer;
    info.item.cchTextMax = sizeof buffer;
    info.item.iImage = 5;
    LRESULT result = 9;
    list.OnRecordsetDispInfo(&info, &result);
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(buffer, "上海");
    EXPECT_EQ(info.item.iImage, 0);
}

TEST_F(GfxListRecordsetTest, WithoutAnOpenRecordsetNothingIsBuiltOrFilled) {
    orders.Close();
    EXPECT_FALSE(list.BuildColumnsFromRecordset());
    EXPECT_FALSE(list.FillFromRecordset());
    EXPECT_EQ(list.GetColumnCount(), 5);
    EXPECT_EQ(list.GetItemCount(), 3);
    list.SetRecordset(nullptr);
    EXPECT_FALSE(list.IsRecordsetMode());
    EXPECT_FALSE(list.FillFromRecordset());
}

} // namespace
