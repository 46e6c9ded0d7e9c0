// A stock selection over the demo market reported to the selection result grid: the picks become
// its rows, the status counts them with their rate, and the named block gets them once.
#include "lmr/analysis/analysis_demo_test_support.h"
#include "lmr/analysis/grid_sel_stock_result.h"
#include "lmr/analysis/program_selection_sources.h"
#include "lmr/analysis/selection_evaluator.h"
#include "lmr/analysis/stock_selection.h"
#include "lmr/grid/block_file_test_support.h"

#include "common/config/block_file.h"
#include "common/formula/condition_texts.h"
#include "common/formula/formula_definition.h"

namespace analysis_testing {
namespace {

class ConditionFormula : public SelectionFormulas {
public:
    CExpression* FindFormula(const CString&) override { return &formula; }
    CExpression formula;
};

class SelectionDemoTest : public AnalysisDemoTest {};

TEST_F(SelectionDemoTest, PicksBecomeRowsAndTheNamedBlockOnce) {
    CGridSelStockResult grid;
    Place(grid);
    StockArea shanghaiA{"上证A股", 0x1101};
    CArray<StockArea*, StockArea*> ranges;
    ranges.Add(&shanghaiA);
    CString blockName = "演示选股";
    CalcJobParam job{};
    job.ranges = &ranges;
    job.blockName = &blockName;
    job.endDate = kDemoTradeDate;
    ASSERT_NE(0, grid.OnCompileData(29865, reinterpret_cast<LPARAM>(&job)));

    ConditionFormula formulas;
    ASSERT_EQ(0, formulas.formula.Compile("XG:C>O;"));
    SingleSelCondition condition;
    condition.formulaName = "XG";
    condition.type = 2;
    StockPickRequest request;
    request.options = PickSingleCondition;
    request.range = &ranges;
    request.single = &condition;
    request.endDate = kDemoTradeDate;
    LocalStoreBars bars;
    const std::vector<StockUserInfo*> stocks = CollectRangeStocks(ranges);
    StockSelectionRun run(request, stocks, bars, formulas, grid.m_hWnd);
    run.RunStockSelection();

    // The picks worked out by hand: the last bar closed above its open.
    std::vector<std::string> expected;
    for (StockUserInfo* stock : stocks) {
        const int instrument = model.Find(stock->code.market, std::string(stock->code.code, 6));
        ASSERT_GE(instrument, 0);
        const std::vector<StockDay> days = BarsUpTo(instrument, kDemoTradeDate);
        if (!days.empty() && days.back().close > days.back().open)
            expected.emplace_back(stock->code.code, 6);
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), stocks.size());
    std::vector<std::string> rows;
    for (INT_PTR i = 0; i < grid.GetCodeList().GetSize(); ++i)
        if (StockUserInfo* stock = grid.GetCodeList()[i])
            rows.emplace_back(stock->code.code, 6);
    std::vector<std::string> sortedRows = rows;
    std::sort(sortedRows.begin(), sortedRows.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, sortedRows);

    CString status;
    status.Format(
        "定制选股,共选中 %i 个，选中率 %i%s。 ", static_cast<int>(expected.size()),
        static_cast<int>(static_cast<double>(expected.size()) / static_cast<double>(stocks.size()) * 100),
        "%");
    EXPECT_EQ(status, titles[CGridReportAnalysisBase::kStatusTextItem]);

    std::vector<std::string> blockCodes = BlockFileCodes("演示选股");
    std::sort(blockCodes.begin(), blockCodes.end());
    EXPECT_EQ(expected, blockCodes) << "the picks, once";
    grid.DestroyWindow();
}

// The picking window writes the period as its place in the period list ("日线" is 6): the day bars
// are read for it as for the day's period word, and every period of the list reads its bars.
TEST_F(SelectionDemoTest, APeriodFromThePickingWindowsListReadsItsBars) {
    StockArea shanghaiA{"上证A股", 0x1101};
    CArray<StockArea*, StockArea*> ranges;
    ranges.Add(&shanghaiA);
    const std::vector<StockUserInfo*> stocks = CollectRangeStocks(ranges);
    ASSERT_FALSE(stocks.empty());
    LocalStoreBars bars;
    std::vector<StockDay> byWord, byCode;
    ASSERT_TRUE(bars.LoadBars(*stocks[0], PeriodDay, kDemoTradeDate, byWord));
    ASSERT_TRUE(bars.LoadBars(*stocks[0], PeriodCodeFromName("日线"), kDemoTradeDate, byCode));
    ASSERT_EQ(byWord.size(), byCode.size());
    EXPECT_EQ(byWord.back().date, byCode.back().date);
    for (const char* name : {"5分钟线", "周线", "月线"}) {
        std::vector<StockDay> read;
        EXPECT_TRUE(bars.LoadBars(*stocks[0], PeriodCodeFromName(name), kDemoTradeDate, read)) << name;
    }

    // A run with the window's condition picks what the day's period word picks.
    ConditionFormula formulas;
    ASSERT_EQ(0, formulas.formula.Compile("XG:C>O;"));
    auto picks = [&](WORD period) {
        SingleSelCondition condition;
        condition.formulaName = "XG";
        condition.type = 2;
        condition.period = period;
        StockPickRequest request;
        request.options = PickSingleCondition;
        request.single = &condition;
        SelectionEvaluator evaluator;
        EXPECT_TRUE(evaluator.Prepare(request, formulas));
        int picked = 0;
        for (StockUserInfo* stock : stocks) {
            double value = 0;
            picked += evaluator.Picks(*stock, bars, kDemoTradeDate, value);
        }
        return picked;
    };
    const int byDayWord = picks(PeriodDay);
    EXPECT_GT(byDayWord, 0);
    EXPECT_EQ(byDayWord, picks(static_cast<WORD>(PeriodCodeFromName("日线"))));
}

} // namespace
} // namespace analysis_testing
