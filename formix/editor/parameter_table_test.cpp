#include "formix/editor/editor_test_support.h"
#include "formix/editor/parameter_table.h"

#include "common/controls/control_colors.h"
#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/tradetest/tradetest_test_support.h"

#include "platform/window/paint_api.h"

namespace {

using editor_testing::EditorWindowTest;

class ParameterTableTest : public EditorWindowTest {
protected:
    CGridCtrl& MakeTable(int rows = 100) {
        MakeGrid(0, 0);
        EXPECT_TRUE(SetupParameterTable(*grid, rows));
        return *grid;
    }
    static void AddParameter(CExpression& formula, LPCSTR name, double minimum, double maximum,
                             double current, double step) {
        formula.AddParam(name, tradetest_testing::FormulaParameter(current, minimum, maximum, step));
    }
    void Row(int row, const char* name, const char* minimum, const char* maximum, const char* current,
             const char* step) {
        const char* texts[] = {name, minimum, maximum, current, step};
        for (int column = kParamName; column <= kParamStep; ++column)
            grid->SetItemText(row, column, texts[column - kParamName]);
    }
    std::vector<std::string> RowTexts(int row) {
        std::vector<std::string> texts;
        for (int column = 0; column <= kParamStep; ++column)
            texts.push_back(grid->GetItemText(row, column).GetString());
        return texts;
    }
    // Name=current[minimum,maximum]/step of each parameter in order.
    static std::vector<std::string> Parameters(CExpression& formula) {
        std::vector<std::string> out;
        CMapVariabile* params = formula.GetParamMap();
        for (INT_PTR i = 0; params && i < params->GetOrderCount(); ++i) {
            auto* value = static_cast<CNumericValue*>(params->GetOrderAt(i));
            char line[200];
            std::snprintf(line, sizeof line, "%s=%g[%g,%g]/%g", value->name.GetString(), value->GetValue(),
                          value->GetMinimum(), value->GetMaximum(), value->GetStep());
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(ParameterTableTest, TheTableHasItsHeaderNumberedRowsAndEmptyCells) {
    MakeTable();
    EXPECT_EQ(grid->GetRowCount(), 101);
    EXPECT_EQ(grid->GetColumnCount(), 6);
    EXPECT_EQ(grid->GetFixedRowCount(), 1);
    EXPECT_EQ(grid->GetFixedColumnCount(), 1);
    EXPECT_EQ(RowTexts(0), (std::vector<std::string>{"", "参数名", "最小", "最大", "当前值", "步长"}));
    EXPECT_EQ(RowTexts(100), (std::vector<std::string>{"100", "", "", "", "", ""}));
    EXPECT_TRUE(grid->GetItemFormat(0, 1) & DT_WORDBREAK);
    EXPECT_TRUE(grid->GetItemFormat(7, 0) & DT_RIGHT);
    EXPECT_TRUE(grid->GetItemFormat(7, 3) & DT_CENTER);
    EXPECT_LT(grid->GetRowHeight(0), 40);
    EXPECT_GT(grid->GetRowHeight(0), 5);
}

TEST_F(ParameterTableTest, DataCellsTakeTheSecondControlColourUnlessTheyHaveTheirOwn) {
    GetControlColorTable().entries[1].crBack = platform::testing::kGreen;
    MakeTable(5);
    RunUntilIdle();
    CRect cell;
    ASSERT_TRUE(grid->GetCellRect(2, kParamCurrent, cell));
    EXPECT_EQ(platform::WindowPixel(grid->m_hWnd, {cell.left + 3, cell.top + 3}), platform::testing::kGreen);
    GetControlColorTable().ResetToSystemColours();
}

TEST_F(ParameterTableTest, AFormulasParametersFillTheRowsAndReadBackInRowOrder) {
    MakeTable();
    CExpression shown;
    AddParameter(shown, "N", 1, 100, 12.5, 1);
    AddParameter(shown, "M", 2, 3, 3, 0.25);
    FillParameters(*grid, &shown, FALSE);
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"1", "N", "1", "100", "12.5", "1"}));
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"2", "M", "2", "3", "3", "0.25"}));
    EXPECT_EQ(RowTexts(3)[1], "");

    // A row without a name is no parameter; a cell that is no number reads as 0 (a step of 0 reads
    // as 1); names go upper case.
    Row(3, "", "1", "2", "3", "4");
    Row(4, "len", " 5 ", "abc", "7", "");
    CExpression built;
    ReadParametersInto(*grid, &built);
    EXPECT_EQ(Parameters(built),
              (std::vector<std::string>{"N=12.5[1,100]/1", "M=3[2,3]/0.25", "LEN=7[5,0]/1"}));

    // Filling anew clears what was there.
    CExpression other;
    AddParameter(other, "P", 0, 1, 1, 1);
    FillParameters(*grid, &other, FALSE);
    EXPECT_EQ(RowTexts(1)[1], "P");
    EXPECT_EQ(RowTexts(2)[1], "");
    EXPECT_EQ(RowTexts(4)[1], "");

    // No formula, no append: every data cell empty, the row numbers stay.
    FillParameters(*grid, nullptr, FALSE);
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"1", "", "", "", "", ""}));
}

TEST_F(ParameterTableTest, AnotherFormulasParametersAreAppendedAfterTheLastNamedRow) {
    MakeTable();
    Row(1, "A", "0", "1", "1", "1");
    Row(2, "B", "0", "1", "1", "1");
    CExpression body;
    AddParameter(body, "C", 0, 9, 4, 1);
    FillParameters(*grid, &body, TRUE);
    EXPECT_EQ(RowTexts(1)[1], "A");
    EXPECT_EQ(RowTexts(2)[1], "B");
    EXPECT_EQ(RowTexts(3), (std::vector<std::string>{"3", "C", "0", "9", "4", "1"}));
}

TEST_F(ParameterTableTest, AFormulaWithMoreParametersThanRowsShowsTheFirstHundred) {
    MakeTable();
    CExpression many;
    for (int i = 1; i <= 120; ++i)
        AddParameter(many, ("P" + std::to_string(i)).c_str(), 0, 200, i, 1);
    FillParameters(*grid, &many, FALSE);
    EXPECT_EQ(RowTexts(100)[1], "P100");
    EXPECT_EQ(RowTexts(100)[4], "100");
    CExpression read;
    ReadParametersInto(*grid, &read);
    EXPECT_EQ(read.GetParamCount(), 100);
}

TEST_F(ParameterTableTest, NumbersReadFromAnyTextAreFinite) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"12.500000", 12.5}, {"abc", 0}, {"", 0},           {"1e300", 1e300}, {"inf", 0},
                          {"-inf", 0},         {"nan", 0}, {"-3.25x", -3.25}, {"1e999", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ParameterNumber(c.text), c.value) << c.text;
    EXPECT_EQ(ParameterText(12.5), "12.5");
    EXPECT_EQ(ParameterText(3), "3");
    EXPECT_EQ(ParameterText(-0.125), "-0.125");
    EXPECT_EQ(ParameterText(0), "0");
}

TEST_F(ParameterTableTest, AValueOutsideItsRangeIsAcceptedByTheTable) {
    MakeTable(3);
    Row(1, "N", "1", "10", "50", "1");
    CExpression read;
    ReadParametersInto(*grid, &read);
    EXPECT_EQ(Parameters(read), (std::vector<std::string>{"N=50[1,10]/1"}));
}

} // namespace
