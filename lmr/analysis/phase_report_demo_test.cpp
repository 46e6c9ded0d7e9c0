// The interval report over the demo market ranked by turnover: the kind's measure comes first and
// orders the rows; a click on its header turns the order, and the next run keeps the turned order.
#include "lmr/analysis/analysis_demo_test_support.h"
#include "lmr/analysis/grid_phase_report.h"
#include "lmr/tables/command_ids.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/value_kinds.h"

namespace analysis_testing {
namespace {

constexpr int kByTurnover = 29914;

// Both tests wait with ServeUntil on progressClosed before they read the report, because the rows
// and their order are there to check only once a run has ended.
class PhaseDemoTest : public ReportDemoTest<CGridPhaseReport> {
protected:
    void SetUp() override {
        ReportDemoTest::SetUp();
        PlaceNewReport();
    }
    // The stored numbers of the column down the rows.
    std::vector<double> ColumnDown(int id) {
        // Values come in the order of the code list, so a sort check on them is a check of the row
        // order. Null entries are skipped, which can make the result shorter than the list.
        std::vector<double> values;
        for (INT_PTR i = 0; i < report->GetCodeList().GetSize(); ++i)
            if (StockUserInfo* stock = report->GetCodeList()[i])
                values.push_back(Stored(*report, stock, id));
        return values;
    }
};

TEST_F(PhaseDemoTest, TurnoverLeadsAndAClickedOrderStays) {
    StockArea shanghaiA{"上证A股", 0x1101};
    CArray<StockArea*, StockArea*> ranges;
    ranges.Add(&shanghaiA);
    PhaseSortRequest request{kDemoTradeDate, 20231206, kByTurnover, 0, &ranges, nullptr};
    EXPECT_EQ(1, report->ApplyRequest(&request));
    // The count goes on over the runs of one test: the first run is awaited with 1, the second
    // below with 2.
    ServeUntil([this] { return progressClosed >= 1; });
    ASSERT_EQ(std::vector<int>{1}, frame->started);
    EXPECT_EQ(CalcJobParam{}.flags | kCalcJobWithProgress | kCalcJobInterval, report->Job().flags);

    const int turnover = report->FindColumnIdByCaption("换手(%)");
    ASSERT_GT(turnover, 0);
    const int first = report->GetColumnIndexById(static_cast<WORD>(turnover));
    EXPECT_EQ(report->GetFixedColumnCount(), first) << "the kind's measure comes first";
    std::vector<double> down = ColumnDown(turnover);
    // An empty or one-row column counts as sorted, so the order checks mean something only with
    // enough rows.
    ASSERT_GT(down.size(), 5u);
    // Read from the last row up, a descending column ascends; equal neighbours pass.
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend())) << "descending";
    // Rules out a column of one repeated value, which would pass as descending and as ascending
    // alike.
    EXPECT_GT(down.front(), down.back());

    // The cell takes the column's position, not its id; row 0 is the header.
    ASSERT_TRUE(report->OnFixedRowClick(CCellID(0, first), -1));
    down = ColumnDown(turnover);
    EXPECT_TRUE(std::is_sorted(down.begin(), down.end())) << "ascending after the click";

    // Started without a new ApplyRequest, so the ascending order can only come from what the
    // report kept after the click.
    report->StartCalc();
    ServeUntil([this] { return progressClosed >= 2; });
    down = ColumnDown(turnover);
    EXPECT_TRUE(std::is_sorted(down.begin(), down.end())) << "the next run keeps the order";
}

TEST_F(PhaseDemoTest, AConditionKindLeadsWithTheConditionsFirstOutputLine) {
    auto* formula = new CExpression;
    formula->SetName("RISEN");
    formula->kind = FormulaKindCondition;
    // GAIN is the change in percent against the close five bars back: from 10.00 to 11.00 it gives
    // 10. FLAT is 0 for every instrument, so it could not produce the strict descent checked at
    // the end.
    ASSERT_EQ(0, formula->Compile("GAIN:(C-REF(C,5))/REF(C,5)*100;FLAT:0;"));
    ASSERT_NE(nullptr, AddFormula(tables[kFormulaTable], "RISEN", new CExpValue(formula)));
    StockArea shanghaiA{"上证A股", 0x1101};
    CArray<StockArea*, StockArea*> ranges;
    ranges.Add(&shanghaiA);
    PhaseSortRequest request{kDemoTradeDate, 20231206, kIntervalByConditionCommand, 0, &ranges, formula};
    EXPECT_EQ(1, report->ApplyRequest(&request));
    ServeUntil([this] { return progressClosed >= 1; });

    // The captions join the formula's name and the output line's name with a dot.
    const int gain = report->FindColumnIdByCaption("RISEN.GAIN");
    const int flat = report->FindColumnIdByCaption("RISEN.FLAT");
    ASSERT_GT(gain, 0);
    ASSERT_GT(flat, 0);
    // The condition's lines come first, in their order, the interval's columns after them.
    const int first = report->GetFixedColumnCount();
    EXPECT_EQ(first, report->GetColumnIndexById(static_cast<WORD>(gain)));
    EXPECT_EQ(first + 1, report->GetColumnIndexById(static_cast<WORD>(flat)));
    EXPECT_EQ(CString("RISEN.GAIN"), report->GetColumns()[first]->text);
    // The column right after the two lines is the opening price, so nothing stands between them
    // and the interval's own columns.
    EXPECT_EQ(report->FindColumnIdByCaption("开盘价"), report->GetColumns()[first + 2]->GetColumnId());
    // The rows descend by the first line.
    const std::vector<double> down = ColumnDown(gain);
    ASSERT_GT(down.size(), 5u);
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    EXPECT_GT(down.front(), down.back());
}

} // namespace
} // namespace analysis_testing
