/*
 * Checks the exact texts of comparisons, periods, single conditions and combined requests, and the
 * filling of a drop-down list. The first two tests need no formula; the others share a fixture
 * that installs a global formula table holding one indicator named MACD with the parameters 12, 26
 * and 9. That table is what puts the bracketed numbers into the expected lines, so a change to the
 * fixture's values changes those texts too.
 */
#include "common/formula/condition_texts.h"
#include "common/formula/formula_definition.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/window/control_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SelCompare MakeTextCompare(BYTE kind, LPCSTR first, LPCSTR second) {
    SelCompare compare;
    compare.kind = kind;
    compare.operand1 = first;
    compare.operand2 = second;
    return compare;
}

TEST(ConditionTexts, EveryComparisonKindDescribes) {
    // Covers the six named kinds, the two period kinds and two unknown ones. In the row for kind 7
    // the period count 3.9 is cut to 3 while 1.20 only loses its trailing zero; kinds 8 and 255
    // give an empty text although both operands are filled.
    const struct {
        BYTE kind;
        const char* first;
        const char* second;
        std::string text;
    } cases[] = {
        {0, "10.50", "", "大于10.5"},
        {1, "3.000", "", "小于3"},
        {2, "7", "", "等于7"},
        {3, "10.50", "20.00", "介于10.5与20之间"},
        {4, "0.10", "", "上穿0.1"},
        {5, "-2.50", "", "下破-2.5"},
        {6, "5", "10.0", "5周期后上穿10"},
        {7, "3.9", "1.20", "3周期后下破1.2"},
        {8, "1", "2", ""},
        {255, "1", "2", ""},
    };
    for (const auto& c : cases) {
        const SelCompare compare = MakeTextCompare(c.kind, c.first, c.second);
        // The kind is printed as an int because a BYTE would appear in the failure message as a
        // character.
        EXPECT_EQ(std::string(DescribeCompare(&compare)), c.text) << int(c.kind);
    }
    EXPECT_EQ(std::string(DescribeCompare(nullptr)), "");
}

TEST(ConditionTexts, PeriodCodesAndNamesConvertBothWays) {
    EXPECT_EQ(PeriodCodeFromName("周线"), 7);
    EXPECT_EQ(PeriodCodeFromName("1分钟线"), 1);
    EXPECT_EQ(PeriodCodeFromName("多日线"), 9);
    // A name that is not in the list, like a null one, falls back to the code of day bars.
    EXPECT_EQ(PeriodCodeFromName("年线"), 6);
    EXPECT_EQ(PeriodCodeFromName(nullptr), 6);
    for (int code = 1; code <= 9; ++code) {
        // Starts at a value that neither a known nor an unknown code produces, so the check fails
        // if the index is not written.
        int index = -5;
        const CString name = PeriodNameFromCode(code, &index);
        EXPECT_EQ(index, code - 1);
        EXPECT_EQ(PeriodCodeFromName(name), code);
    }
    // The codes next to the valid range on both sides, and a negative one. index starts at 0, a
    // valid list position, so -1 can only come from the call.
    for (int code : {0, 10, -1}) {
        int index = 0;
        EXPECT_EQ(std::string(PeriodNameFromCode(code, &index)), "");
        EXPECT_EQ(index, -1);
    }
    int count = 0;
    const LPCSTR* names = GetCompareKindNames(count);
    ASSERT_EQ(count, 6);
    EXPECT_EQ(std::string(names[5]), "下破");
}

class ConditionTextFormulaTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        auto* formula = new CExpression(nullptr, nullptr, nullptr);
        formula->kind = FormulaKindIndicator;
        formula->name = "MACD";
        for (double v : {12.0, 26.0, 9.0}) {
            auto* param = new CNumericValue;
            param->SetCurrent(v);
            CString name;
            // Gives the parameters distinct names, P12, P26 and P9; their order of adding is the
            // order in which the values are expected in the text.
            name.Format("P%d", static_cast<int>(v));
            formula->AddParam(name, param);
        }
        // Stored under the formula's full name, and as an indicator only: looking up MACD for the
        // condition types 2, 4 and 8 finds nothing, so those lines are expected without
        // parameters.
        formulas.SetAt(formula->GetFullName(), new CExpValue(formula));
        CMapVariabile* tables[3] = {&formulas, nullptr, nullptr};
        SetGlobalTables(tables);
    }
    void TearDown() override {
        CMapVariabile* none[3] = {nullptr, nullptr, nullptr};
        // The global tables are cleared before the entries are freed, so no lookup can reach a
        // freed formula through them.
        SetGlobalTables(none);
        FreeSymbolTable(&formulas, false);
    }
    CMapVariabile formulas;
};

TEST_F(ConditionTextFormulaTest, ConditionTypesDescribeWithPeriodFormulaAndParameters) {
    SingleSelCondition condition;
    condition.formulaName = "MACD";
    condition.period = 6;
    condition.lineName = "DIF";
    condition.compare = MakeTextCompare(4, "0.00", "");
    // Type 1 appears with and without a prefix, since a null prefix empties its line, while an
    // empty prefix in the row for type 8 still gives the period and the formula name. Type 18
    // ignores the prefix.
    const struct {
        LONG type;
        const char* prefix;
        std::string text;
    } cases[] = {
        {1, "A", "[日线]A:MACD(12,26,9)指标线DIF上穿0"},
        {1, nullptr, ""},
        {2, "B", "[日线]B:MACD"},
        {4, "C", "[日线]C:MACD"},
        {8, "", "[日线]:MACD"},
        {18, nullptr, "MACD:[DIF]上穿0"},
        {17, "X", ""},
        {LowestValue, "X", ""},
    };
    for (const auto& c : cases) {
        condition.type = c.type;
        EXPECT_EQ(std::string(condition.DescribeCondition(c.prefix)), c.text) << c.type;
    }
    condition.type = 1;
    // A period code outside 1 to 9 leaves the brackets empty but keeps the rest of the line.
    condition.period = 12;
    EXPECT_EQ(std::string(condition.DescribeCondition("A")), "[]A:MACD(12,26,9)指标线DIF上穿0");
}

TEST_F(ConditionTextFormulaTest, PickRequestsDescribeTheirConditionsWithKindNames) {
    auto* macd = new SingleSelCondition;
    macd->formulaName = "MACD";
    macd->type = 1;
    macd->period = 6;
    macd->lineName = "DIF";
    macd->compare = MakeTextCompare(4, "0.00", "");
    auto* field = new SingleSelCondition;
    field->formulaName = "财务";
    field->type = 18;
    field->lineName = "50005";
    field->compare = MakeTextCompare(0, "1.50", "");
    auto* group = new UnionSelConditionSub;
    group->name = "下列条件同时成立";
    group->conditions.Add(macd);
    // The null between the two conditions must not use up a number: the second real condition is
    // expected as 1.2. The null group added below is skipped likewise, so the real group is number
    // 1.
    group->conditions.Add(nullptr);
    group->conditions.Add(field);
    UnionSelCondition combined;
    combined.subs.Add(nullptr);
    combined.subs.Add(group);

    StockPickRequest request;
    request.options = PickCombinedCondition;
    request.combined = &combined;
    EXPECT_EQ(
        std::string(DescribePickCondition(request)),
        "1.下列条件同时成立\r\n1.1[日线]技术指标:MACD(12,26,9)指标线DIF上穿0\r\n1.2财务:[50005]大于1.5\r\n");
    // The additional alarm bit must not change which condition is described.
    request.options = PickSingleCondition | PickByAlarm;
    request.single = macd;
    EXPECT_EQ(std::string(DescribePickCondition(request)), "[日线]技术指标:MACD(12,26,9)指标线DIF上穿0");
    // Both condition pointers are still set here, so the empty text shows that options alone
    // decides.
    request.options = 0;
    EXPECT_EQ(std::string(DescribePickCondition(request)), "");
    EXPECT_EQ(std::string(DescribeUnionCondition(nullptr)), "");
    EXPECT_EQ(std::string(DescribeSelCondition(nullptr)), "");

    const struct {
        LONG type;
        const char* name;
    } kinds[] = {{2, "条件选股"}, {4, "交易系统"}, {8, "五彩Ｋ线"}};
    for (const auto& k : kinds)
        EXPECT_EQ(std::string(ConditionKindName(k.type)), k.name) << k.type;
    EXPECT_EQ(ConditionKindName(17), nullptr);
}

TEST_F(ConditionTextFormulaTest, PeriodListFillsADropDown) {
    HWND owner =
        CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND combo = CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 200, owner,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(combo, nullptr);
    FillPeriodNames(combo);
    // The null call must add nothing, so the count checked next stays at nine.
    FillPeriodNames(nullptr);
    ASSERT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 9);
    char text[32] = {};
    // List position 5 belongs to code 6, the day bars.
    SendMessage(combo, CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::string(text), "日线");
    // Destroying the owner also destroys the combo box, which is its child window.
    DestroyWindow(owner);
}

} // namespace
