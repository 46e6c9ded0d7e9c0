// The formula-column calculator: which outputs of a formula become columns and how they look, the
// formulas it refuses, and the batches over instruments and blocks with their progress records,
// row flags and the owner's stop flag.
#include "lmr/chart/framework/chart_data_source.h"
#include "lmr/grid/financial_calc.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/settings/public_data.h"

#include "common/config/download_data_msg_param.h"
#include "common/formula/output_line.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

using kline_testing::FormulaEngine;

// A window that keeps the progress records it is sent and hands out its stop flag; it clears the
// flag after the running record of the row named by stopAfter.
class ProgressOwner : public CWnd {
public:
    // Plays the owner's part: the start record is answered with the address of the stop flag, the
    // others with 0. State and text are copied because the record belongs to the sender and is
    // gone after the call.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::DownloadDataMessage() && lParam != 0) {
            const auto* record = reinterpret_cast<const DownloadDataMsgParam*>(lParam);
            states.push_back(record->state);
            texts.emplace_back(record->text.GetString());
            // Runs inside the sender's call, so the batch finds the flag cleared as soon as its
            // record returns.
            if (record->state == 5 && record->current == stopAfter)
                stop = 0;
            return record->state == 0 ? reinterpret_cast<LRESULT>(&stop) : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<LONG> states;
    std::vector<std::string> texts;
    // The calculator sets this back to 1 when a batch starts, so one owner can serve several
    // batches.
    std::atomic<int> stop{1};
    // Running records count from 0, so -1 matches none of them and the batch runs to its end.
    LONG stopAfter = -1;
};

// A calculator that keeps what it tells its table.
class RecordingCalc : public CFinancialCalc {
public:
    explicit RecordingCalc(CWnd* owner) : CFinancialCalc(owner) {}
    // Keeps true for a report with lines and false for the null that withdraws them.
    void OnLinesChanged(CLinePropertyArray* lines) override { lineReports.push_back(lines != nullptr); }
    // The opening and closing calls come with index -1 and leave their flags; the calls between
    // them leave the output's name and, when there is a row, its block name.
    int OnOutput(int index, CLineProperty* line, FinanceRowRecord* row, int*, int flags) override {
        if (index < 0) {
            rowFlags.push_back(flags);
        } else {
            outputs.emplace_back(line->name.GetString());
            if (row != nullptr)
                rowNames.emplace_back(row->name, strnlen(row->name, sizeof row->name));
        }
        return 0;
    }
    std::vector<bool> lineReports;
    std::vector<int> rowFlags;
    std::vector<std::string> outputs;
    std::vector<std::string> rowNames;
};

// Gives the table one row that is also its fixed row, so it starts with a header and no data.
void ApplyTableUpdate(CUOGridTable& table, TableUpdateParam& update) {
    update.flags = kTableUpdateColumns;
    update.rowCount = 1;
    update.fixedRowCount = 1;
    table.ApplyTableUpdate(&update);
}

class FinancialCalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        ASSERT_TRUE(owner.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        // One statement of each sort: A is drawn, B with ":=" is only computed, and REFLINE is
        // drawn but held back from the columns.
        ASSERT_NE(engine.Register("FIN", "A:CLOSE;B:=OPEN;REFLINE:20,80;"), nullptr);
    }
    void TearDown() override { owner.DestroyWindow(); }

    static std::vector<StockUserInfo> Stocks(int n) {
        std::vector<StockUserInfo> stocks(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            stocks[static_cast<size_t>(i)].code.market = 0x1101;
            // Gives "600000", "600001" and so on. Six bytes are copied, so the codes stay distinct
            // for up to ten stocks.
            const std::string code = "60000" + std::to_string(i);
            std::memcpy(stocks[static_cast<size_t>(i)].code.code, code.data(), 6);
        }
        return stocks;
    }
    // The pointers lead into the caller's vector, which has to outlive the batch and must not grow
    // meanwhile.
    static std::vector<const StockUserInfo*> Pointers(const std::vector<StockUserInfo>& stocks) {
        std::vector<const StockUserInfo*> pointers;
        for (const StockUserInfo& stock : stocks)
            pointers.push_back(&stock);
        return pointers;
    }

    FormulaEngine engine;
    ProgressOwner owner;
};

TEST_F(FinancialCalcTest, OnlyDrawnOutputsOtherThanReferenceLinesBecomeColumns) {
    RecordingCalc calc(&owner);
    ASSERT_EQ(calc.SetFormula("FIN", FormulaKindIndicator), 1);
    // Binding withdraws the old lines first and then reports the new ones.
    EXPECT_EQ(calc.lineReports, (std::vector<bool>{false, true}));
    // There is a line for each statement, drawn or not, so the index of a line is that of its
    // statement.
    ASSERT_EQ(calc.GetLineCount(), 3);
    EXPECT_TRUE(calc.GetLine(0)->TestDrawFlag(CFinancialCalc::kDrawn));
    EXPECT_EQ(calc.GetLine(0)->name, CString("A"));
    EXPECT_FALSE(calc.GetLine(1)->TestDrawFlag(CFinancialCalc::kDrawn));
    EXPECT_FALSE(calc.GetLine(2)->TestDrawFlag(CFinancialCalc::kDrawn)) << "REFLINE is never a column";
    EXPECT_EQ(calc.GetLine(0)->style.colour, GetPublicData()->GetColorPropertyAt(0)->colour)
        << "an output without a colour takes the palette's next";
    EXPECT_EQ(calc.GetLine(3), nullptr);
    EXPECT_EQ(calc.FormulaFlags() & 0xFF, FormulaKindIndicator);
    EXPECT_TRUE(calc.FormulaFlags() & CFinancialCalc::kIndicatorFormula);
}

TEST_F(FinancialCalcTest, FormulasThatCannotGiveColumnsAreRefused) {
    // A valid formula whose only statement is not drawn: it is found, unlike NOSUCH, and still
    // refused.
    ASSERT_NE(engine.Register("QUIET", "X:=CLOSE;"), nullptr);
    struct Case {
        const char* name;
        BYTE kind;
    };
    for (const Case& c : {Case{"", FormulaKindIndicator}, Case{"FIN", 3},
                          Case{"NOSUCH", FormulaKindIndicator}, Case{"QUIET", FormulaKindIndicator}}) {
        RecordingCalc calc(&owner);
        EXPECT_EQ(calc.SetFormula(c.name, c.kind), 0) << c.name << " " << int(c.kind);
        // One withdrawal and no second report: after a refusal the table is left without lines.
        EXPECT_EQ(calc.lineReports, std::vector<bool>{false}) << c.name;
    }
}

TEST_F(FinancialCalcTest, ABatchReportsItsProgressAndMarksItsFirstAndLastRows) {
    struct Case {
        int count;
        std::vector<int> rowFlags;
        std::vector<LONG> states;
    };
    // With three stocks the opening call carries 0x10 + 0x2 and the closing one 0x10 + 0x4, and
    // the middle row makes neither. A single stock is first and last, so both calls carry 0x16.
    for (const Case& c : {Case{3, {0x12, 0x14}, {0, 5, 5, 5, 2}}, Case{1, {0x16, 0x16}, {0, 5, 2}}}) {
        RecordingCalc calc(&owner);
        // The owner is shared by both cases, so the records of the first are dropped before the
        // second.
        owner.states.clear();
        ASSERT_EQ(calc.SetFormula("FIN", FormulaKindIndicator), 1);
        const std::vector<StockUserInfo> stocks = Stocks(c.count);
        calc.EvaluateStocks(Pointers(stocks), nullptr);
        EXPECT_EQ(calc.rowFlags, c.rowFlags) << c.count;
        EXPECT_EQ(owner.states, c.states) << c.count;
        EXPECT_EQ(calc.outputs.size(), static_cast<size_t>(c.count)) << "one drawn output a row";
    }
}

TEST_F(FinancialCalcTest, ClearingTheStopFlagEndsTheBatchAfterTheRowInHand) {
    RecordingCalc calc(&owner);
    ASSERT_EQ(calc.SetFormula("FIN", FormulaKindIndicator), 1);
    // Names the first row by its index. Its output has already been delivered when the record
    // arrives, so one output is kept out of four stocks, and the closing record 2 still follows.
    owner.stopAfter = 0;
    const std::vector<StockUserInfo> stocks = Stocks(4);
    calc.EvaluateStocks(Pointers(stocks), nullptr);
    EXPECT_EQ(owner.states, (std::vector<LONG>{0, 5, 2}));
    EXPECT_EQ(calc.outputs.size(), 1u);
}

TEST_F(FinancialCalcTest, BlockBatchesNameEachRowAndSkipEmptyNames) {
    RecordingCalc calc(&owner);
    ASSERT_EQ(calc.SetFormula("FIN", FormulaKindIndicator), 1);
    CStringArray names;
    names.Add("银行");
    names.Add("");
    // These 19 characters take two bytes or more each, so at least 38 bytes meet a field of 32.
    // The name is the last of the three, after an empty one that gives no row.
    names.Add("一个名字很长很长很长很长很长很长的板块");
    calc.EvaluateBlocks(names, nullptr);
    ASSERT_EQ(calc.rowNames.size(), 2u);
    EXPECT_EQ(calc.rowNames[0], "银行");
    EXPECT_EQ(calc.rowNames[1].size(), 32u) << "the name field holds 32 bytes";
    EXPECT_EQ(owner.states.front(), 0);
    EXPECT_EQ(owner.states.back(), 2);
    // Entry 0 is the empty text of the start record, so the first block's name stands at 1.
    EXPECT_EQ(owner.texts[1], "银行");
}

TEST_F(FinancialCalcTest, ATableShowsEachDrawnOutputAsAColumnWithTheNewestValueFirst) {
    // The grid deletes itself when its window goes.
    auto* grid = new CUOGridTable;
    CUOGridTable& table = *grid;
    ASSERT_NE(0, table.Create(RECT{0, 0, 400, 300}, &owner, 101));
    table.AddColumn(10047);
    TableUpdateParam columns;
    ApplyTableUpdate(table, columns);
    // Binding the formula is enough to insert the column; no row has been evaluated yet.
    ASSERT_EQ(table.SetFormula("FIN", FormulaKindIndicator), 1);
    const int column = table.GetColumnIndexById(CFinancialCalc::kFirstFormulaColumn);
    ASSERT_GE(column, 0);
    EXPECT_EQ(table.GetItemText(0, column), CString("A"));
    EXPECT_LT(table.GetColumnIndexById(CFinancialCalc::kFirstFormulaColumn + 1), 0) << "B is not drawn";
    std::vector<StockDay> bars = kline_testing::SeededBars(5);
    // The bars go straight into the table's data source, so the evaluation below can pass a null
    // stock and still has data to work on.
    LoadBarSource(table.DataSource(), bars.data(), static_cast<int>(bars.size()));
    table.Evaluate(nullptr, nullptr, CFinancialCalc::kSingleRow);
    // One header row and five bars.
    ASSERT_EQ(table.GetRowCount(), 6);
    const CLineProperty* line = table.GetLine(0);
    ASSERT_EQ(line->count, 5);
    // Row r shows series[5 - r]: row 1 has the newest value, series[4], and row 5 the oldest,
    // series[0].
    EXPECT_EQ(table.GetItemText(1, column), line->FormatValue(line->series[4]))
        << "the last value under the header";
    EXPECT_EQ(table.GetItemText(5, column), line->FormatValue(line->series[0]));
    // This also frees the grid, so neither table nor line may be used afterwards and no delete
    // follows.
    table.DestroyWindow();
}

} // namespace
