// SAR(4,2,20) over 30 bars that rise, fall and rise again, against testdata/sar_4_2_20.csv (written
// by indicator_tables.py from the indicator's rules).
#include "common/formula/builtin_bars_fixture.h"

using namespace formula_testing;

namespace {

// Turns each table row into one day and evaluates the stop over them. Columns 0 and 1 hold the
// high and low, column 2 the expected stop and column 3 the direction, positive when rising.
class SarTest : public SeriesBuiltinTest {
protected:
    void SetUp() override {
        SeriesBuiltinTest::SetUp();
        table = ReadTable("sar_4_2_20.csv");
        std::vector<StockDay> days;
        for (size_t i = 0; i < table.size(); ++i) {
            StockDay day{};
            // Thirty rows starting on the 2nd end on the 31st, so adding the row index stays
            // within the month.
            day.date = 20260302 + static_cast<DWORD>(i);
            day.high = static_cast<LONG>(table[i][0]);
            day.low = static_cast<LONG>(table[i][1]);
            // The stop reads highs and lows only, so the midpoint merely fills the day.
            day.open = day.close = (day.high + day.low) / 2;
            day.volume = 100;
            days.push_back(day);
        }
        source = FromDays(days);
    }
    // The series of one call and the flag words of its elements.
    void CallSeries(const char* text, std::vector<double>& values, std::vector<LONG>& flags) {
        // Evaluates the root directly because Eval returns values without flags. Results are
        // appended, so callers pass empty vectors.
        CExpression formula;
        ASSERT_EQ(formula.Compile(text), 0) << text;
        CalcParam param;
        param.dataSource = source.get();
        EXPECT_EQ(formula.CalcNode(formula.root, &param), SeriesResult) << text;
        for (int i = 0; i < param.count; ++i) {
            values.push_back(param.series[i].value);
            flags.push_back(param.series[i].flags);
        }
    }

    std::vector<std::vector<double>> table;
    std::unique_ptr<CUODataSource> source;
};

TEST_F(SarTest, TwoReversalsAgainstTheTable) {
    ASSERT_EQ(table.size(), 30u);
    const std::vector<double> expected = TableColumn(table, 2);
    const std::vector<double> direction = TableColumn(table, 3);
    std::vector<double> values;
    std::vector<LONG> flags;
    CallSeries("SAR(4,2,20)", values, flags);
    ExpectSeriesClose(values, expected, "SAR");
    int reversals = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        // Bars before start bar 4 are never written and keep the missing value and default flags.
        if (i < 4) {
            EXPECT_EQ(flags[i], MissingValue) << i;
            continue;
        }
        EXPECT_EQ(flags[i], direction[i] > 0 ? 255 : 65280) << i;
        // Counting begins at bar 5, as bar 4 has no earlier direction to compare with.
        reversals += i > 4 && direction[i] != direction[i - 1];
    }
    EXPECT_EQ(reversals, 2) << "the table rises, falls and rises";
    // Eight steps on bars 5 to 12 make the reversal at bar 13 search the highs of bars 5 to 13.
    EXPECT_EQ(values[13], 129) << "the first reversal takes the highest high of the rising bars";
    EXPECT_EQ(values[24], 85) << "the second the lowest low of the falling ones";
}

TEST_F(SarTest, OneSidedFormsAreComplementary) {
    const std::vector<double> sar = Eval("X:SAR(4,2,20)", source.get());
    const std::vector<double> rise = Eval("X:SARRISE(4,2,20)", source.get());
    const std::vector<double> fall = Eval("X:SARFALL(4,2,20)", source.get());
    const std::vector<double> direction = TableColumn(table, 3);
    ASSERT_EQ(rise.size(), sar.size());
    ASSERT_EQ(fall.size(), sar.size());
    for (size_t i = 0; i < sar.size(); ++i) {
        if (i < 4) {
            EXPECT_EQ(rise[i], M);
            EXPECT_EQ(fall[i], M);
            continue;
        }
        EXPECT_EQ(direction[i] > 0 ? rise[i] : fall[i], sar[i]) << i;
        EXPECT_EQ(direction[i] > 0 ? fall[i] : rise[i], M) << i;
    }
    std::vector<double> values;
    std::vector<LONG> flags;
    // Only the two-sided form writes direction flags.
    CallSeries("SARRISE(4,2,20)", values, flags);
    for (LONG f : flags)
        EXPECT_EQ(f, MissingValue) << "the one-sided forms keep the standard flags";
}

TEST_F(SarTest, StartBars) {
    // The start is raised to 1 because the start bar needs a bar before it.
    const std::vector<double> early = Eval("X:SAR(0,2,20)", source.get());
    EXPECT_EQ(early[0], M) << "a start below 1 starts at bar 1";
    EXPECT_NE(early[1], M);
    // A fractional start has no start bar: bar 3 steps on from rest and reverses to its own high.
    const std::vector<double> fractional = Eval("X:SAR(2.5,2,20)", source.get());
    EXPECT_EQ(fractional[2], M);
    EXPECT_EQ(fractional[3], 111);
    // A start beyond the last bar leaves all bars missing.
    EXPECT_EQ(Eval("X:SAR(1000000000000,2,20)", source.get()), std::vector<double>(table.size(), M));
}

// A missing argument makes the call 0, with the display code -1 in ok.
TEST_F(SarTest, MissingArgumentsGiveZero) {
    EXPECT_EQ(Eval("X:SAR(4,2147483647,20)", source.get()), std::vector<double>(table.size(), 0));
    Tree tree;
    ExpressionNodeList args;
    args.GetArray() = {tree.Num(4), tree.Num(2), tree.Num(M)};
    CValue* value = nullptr;
    ASSERT_TRUE(m_tables[2]->Lookup("SAR", value));
    CExpression formula;
    CalcParam param;
    param.dataSource = source.get();
    // Starts at 1 so that the 0 expected below must come from the call.
    double out = 1;
    EXPECT_EQ(dynamic_cast<CFunExpresion*>(value)->Invoke(&formula, &args, &param, &out), -1);
    EXPECT_EQ(out, 0);
    // The argument check returns before a result series is made.
    EXPECT_EQ(param.series, nullptr);
}

} // namespace
