// WINNER over six bars against testdata/winner.csv (written by indicator_tables.py from the chip
// distribution's rules in 32-bit floats). Bar 3 turns over the whole capital.
#include "common/formula/builtin_bars_fixture.h"

using namespace formula_testing;

namespace {

class WinnerTest : public SeriesBuiltinTest {
protected:
    // Bars of high, low, volume and close, with a circulating capital of capital shares.
    static std::unique_ptr<CUODataSource> Chips(const std::vector<std::vector<double>>& bars, float capital) {
        std::vector<StockDay> days;
        for (size_t i = 0; i < bars.size(); ++i) {
            StockDay day{};
            day.date = 20260302 + static_cast<DWORD>(i);
            day.high = static_cast<LONG>(bars[i][0]);
            day.low = static_cast<LONG>(bars[i][1]);
            day.volume = static_cast<DWORD>(bars[i][2]);
            day.open = day.close = static_cast<LONG>(bars[i][3]);
            days.push_back(day);
        }
        auto source = FromDays(days);
        source->financeRecord.valid = 1;
        // The capital figure is kept in hundreds of shares.
        source->financeRecord.figures[8] = capital / 100;
        return source;
    }
    std::vector<std::vector<double>> table = ReadTable("winner.csv");
};

TEST_F(WinnerTest, AgainstTheTable) {
    ASSERT_EQ(table.size(), 6u);
    auto source = Chips(table, 10000);
    EXPECT_EQ(Eval("X:VOL", source.get()), TableColumn(table, 2));
    const std::vector<double> winner = Eval("X:WINNER(C)", source.get());
    const std::vector<double> expected = TableColumn(table, 4);
    ASSERT_EQ(winner.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(winner[i], expected[i], 1e-12 * std::fabs(expected[i])) << i;
    EXPECT_NEAR(winner[3], 0.01, 1e-6) << "only bar 3's range is left: its lowest of 100 buckets";
}

TEST_F(WinnerTest, PricesOutsideTheRange) {
    auto source = Chips(table, 10000);
    ExpectCases(source.get(), {
                                  {"WINNER(100)", {1, 1, 1, 1, 1, 1}},
                                  {"WINNER(5)", {0, 0, 0, 0, 0, 0}},
                              });
    const std::vector<double> twelve = Eval("X:WINNER(12)", source.get());
    EXPECT_EQ(twelve[0], 1) << "bar 0's high holds the whole of bar 0's range";
    EXPECT_EQ(twelve[1], table[1][4]) << "12 is bar 1's own price";
    const std::vector<double> gap = Eval("X:WINNER(IF(BARPOS=2,2147483647,C))", source.get());
    EXPECT_EQ(gap[1], M) << "a missing price has no share";
    EXPECT_NE(gap[0], M);
}

TEST_F(WinnerTest, NoCapitalNoDistribution) {
    auto index = Chips(table, 0);
    EXPECT_EQ(Eval("X:WINNER(C)", index.get()), std::vector<double>(6, M));
    auto unknown = Chips(table, 10000);
    unknown->financeRecord.valid = 0;
    EXPECT_EQ(Eval("X:WINNER(C)", unknown.get()), std::vector<double>(6, M));
}

// A negative low from a bad file falls below the grid's floor and its range reaches past the top
// of the row: each update keeps to the row.
TEST_F(WinnerTest, RangesBeyondTheGridStayInside) {
    auto source = Chips({{10, -5, 3000, 4}, {9, 1, 2000, 9}, {200, -300, 5000, 150}}, 10000);
    for (double v : Eval("X:WINNER(C)", source.get())) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
}

} // namespace
