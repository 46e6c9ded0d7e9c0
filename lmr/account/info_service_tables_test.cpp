#include "lmr/account/info_service_tables.h"

#include "lmr/account/account_login_state.h"

#include "platform/base/resting_state.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Items(const CStringArray& array) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        out.emplace_back(array[i]);
    return out;
}

TEST(InfoServiceTablesTest, ActionRecordsAreCutIntoKeysAndValues) {
    struct Case {
        const char* line;
        int result;
        const char* action;
        std::vector<std::string> keys;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"Rank=", 0, "Action=Rank\r\n", {"old"}, {"old"}},
        {"Rank=1|甲|x\x02\x02"
         "2",
         1,
         "Action=Rank\r\n",
         {"1", "2"},
         {"甲|x", ""}},
        {"", 0, "", {"old"}, {"old"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CString action;
        CStringArray keys;
        CStringArray values;
        keys.Add("old");
        values.Add("old");
        EXPECT_EQ(c.result, ParseActionRecords(c.line, action, keys, values));
        EXPECT_EQ(c.action, action);
        EXPECT_EQ(c.keys, Items(keys));
        EXPECT_EQ(c.values, Items(values));
    }
}

// A grade record's ten fields: name, range, three fees, kind, number, one more, text.
CString GradeValue(const char* name, const char* number = "5", const char* text = "条款\x03第二条") {
    return CString(name) + "|100|200|30|20|10|日均资产|" + number + "|x|" + text;
}

TEST(InfoServiceTablesTest, RankTablesHoldEveryTakenGradeAndSkipAShortRecord) {
    CStringArray keys;
    CStringArray values;
    for (int i = 0; i < 10; ++i) {
        keys.Add(std::to_string(i + 1).c_str());
        values.Add(i == 6 ? CString("短|1|2|3|4|5|6|7|8") : GradeValue(("等级" + std::to_string(i)).c_str()));
    }
    ZXSrvInfoMap grades;
    DisplayTable a;
    DisplayTable b;
    EXPECT_EQ(0, BuildRankTables(grades, a, b, keys, values));
    EXPECT_EQ(9, grades.GetCount());
    ASSERT_EQ(11u, a.size());
    EXPECT_EQ((std::vector<std::string>{"等级", "指标类型", "最小值"}), Items(a[0]));
    EXPECT_EQ((std::vector<std::string>{"等级0", "100-200元", "日均资产"}), Items(a[1]));
    EXPECT_EQ((std::vector<std::string>{"等级0", "10元", "20元", "30元"}), Items(b[1]));
    EXPECT_EQ((std::vector<std::string>{"", "", ""}), Items(a[7])) << "the skipped record's row stays empty";
    tagZXSrvInfoValue last;
    ASSERT_TRUE(grades.Lookup(10, last));
    EXPECT_EQ(8, last.index);
    EXPECT_EQ(5, last.number);
    EXPECT_EQ("条款\r\n第二条", last.text);
    values.SetAt(6, GradeValue("满", ""));
    EXPECT_EQ(1, BuildRankTables(grades, a, b, keys, values));
    ASSERT_TRUE(grades.Lookup(7, last));
    EXPECT_EQ(0, last.number);
    EXPECT_EQ("", last.text) << "without a number the grade has no text";
}

TEST(InfoServiceTablesTest, ServiceMapsTakeEachCategoryOnce) {
    CStringArray keys;
    CStringArray values;
    for (const auto& [key, value] :
         std::vector<std::pair<const char*, const char*>>{{"11", "要闻|1|财经,0|财经说明"},
                                                          {"12", "评论|1|财经||"},
                                                          {"13", "港股|2|港股,1||"},
                                                          {"14", "期货|3|期货||"},
                                                          {"15", "短|4"}}) {
        keys.Add(key);
        values.Add(value);
    }
    ZXSrvKeyMap categoryServices;
    ZXSrvInfoMap categories;
    ZXSrvInfoMap services;
    services.SetAt(99, tagZXSrvInfoValue(0, "旧"));
    ASSERT_EQ(1, BuildServiceMaps(categoryServices, categories, services, keys, values));
    EXPECT_EQ(5, services.GetCount()) << "the earlier service stays";
    EXPECT_EQ(2, categories.GetCount());
    tagZXSrvInfoValue finance;
    ASSERT_TRUE(categories.Lookup(1, finance));
    EXPECT_EQ("财经", finance.name);
    EXPECT_EQ(1, finance.number);
    EXPECT_EQ("财经说明", finance.text);
    LONG service = 0;
    ASSERT_TRUE(categoryServices.Lookup(1, service));
    EXPECT_EQ(11, service);
    EXPECT_FALSE(categoryServices.Lookup(2, service))
        << "a category with a positive second piece is left out";
}

class InfoServiceCombosTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        platform::testing::RegisterLoggingClass("InfoServiceParent");
        parent = CreateWindow("InfoServiceParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr,
                              nullptr, nullptr);
    }
    void TearDown() override {
        combo.DestroyWindow();
        list.DestroyWindow();
        DestroyWindow(parent);
        platform::BringStatesToRest();
    }
    HWND parent = nullptr;
    CComboBox combo;
    CListCtrl list;
};

TEST_F(InfoServiceCombosTest, GradesAreListedHighestFirstWithTheApplicableOneSelected) {
    ASSERT_TRUE(
        combo.Create(CBS_DROPDOWNLIST | WS_CHILD, CRect(0, 0, 100, 200), CWnd::FromHandle(parent), 1));
    CStringArray keys;
    CStringArray values;
    for (const char* grade : {"1|普通", "2|高级", "3|白金", "4|至尊"}) {
        keys.Add(CString(grade).Left(1));
        values.Add(CString(grade).Mid(2) + "|x");
    }
    CurrentAccountLogin().highestApplicableRank = "高级\r\n2";
    ZXSrvInfoMap map;
    ASSERT_EQ(1, FillKeyedCombo(map, keys, values, &combo, true));
    ASSERT_EQ(4, combo.GetCount());
    CString first;
    combo.GetLBText(0, first);
    EXPECT_EQ("至尊", first);
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_EQ(2u, combo.GetItemData(2));
    ASSERT_EQ(1, FillRankCombo(map, &combo, 1, false));
    combo.GetLBText(0, first);
    EXPECT_EQ("普通", first);
    EXPECT_EQ(1, combo.GetCurSel());
}

TEST_F(InfoServiceCombosTest, ATableOfOneRowGivesColumnsAndNoItems) {
    ASSERT_TRUE(list.Create(LVS_REPORT | WS_CHILD, CRect(0, 0, 200, 200), CWnd::FromHandle(parent), 2));
    DisplayTable table(1);
    table[0].Add("等级");
    table[0].Add("一月");
    FillListFromTable(&list, table, nullptr, 0, true);
    EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount());
    EXPECT_EQ(0, list.GetItemCount());
    table.emplace_back();
    table[1].Add("高级");
    table[1].Add("10元");
    FillListFromTable(&list, table, nullptr, 0, true);
    EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount()) << "the old columns go first";
    EXPECT_EQ("10元", list.GetItemText(0, 1));
    EXPECT_EQ(LVIS_SELECTED, list.GetItemState(0, LVIS_SELECTED));
}

TEST_F(InfoServiceCombosTest, TextIsSetOrAppendedByMode) {
    CWnd* owner = CWnd::FromHandle(parent);
    ASSERT_TRUE(list.Create(LVS_REPORT | WS_CHILD, CRect(0, 0, 200, 200), owner, 3));
    SetOrAppendDlgItemText(owner, 3, "甲", 2);
    SetOrAppendDlgItemText(owner, 3, "乙", 2);
    SetOrAppendDlgItemText(owner, 3, "丙", 1);
    CString text;
    list.GetWindowText(text);
    EXPECT_EQ("甲\r\n乙丙", text);
    SetOrAppendDlgItemText(owner, 3, "丁", 0);
    list.GetWindowText(text);
    EXPECT_EQ("丁", text);
    SetOrAppendDlgItemText(owner, 99, "x", 0);
}

} // namespace
