/*
 * Checks formulas that look back or ahead along the bars and the moving averages by evaluating
 * formula text over short close series and comparing every bar's result. Closes builds the data
 * source, Eval returns the values of one formula line, and ExpectCases runs a table of formulas
 * against a single source. Many cases pair a fixed period with the same period spelled per bar, as
 * in BARPOS*0+2, or give data and period in swapped order. Gaps in the closes show how each
 * function treats missing bars.
 */
#include "common/formula/builtin_bars_fixture.h"
#include "common/formula/seeded_random_test_support.h"

using namespace formula_testing;

namespace {

class ReferenceTest : public SeriesBuiltinTest {};

// BARPOS is 1 on the first bar, so BARPOS-1 equals the bar's index and each bar reaches back to
// the first close, 10. In REF(2,C) the series is still the data and the scalar the period. The
// nested REF gives a period that is itself missing on the first bar, and the result is missing
// there too.
TEST_F(ReferenceTest, RefShiftsByScalarOrPerBarPeriods) {
    auto source = Closes({10, 11, 12, 13, 14});
    ExpectCases(source.get(), {
                                  {"REF(C,0)", {10, 11, 12, 13, 14}},
                                  {"REF(C,1)", {M, 10, 11, 12, 13}},
                                  {"REF(C,-1)", {11, 12, 13, 14, M}},
                                  {"REF(C,7)", {M, M, M, M, M}},
                                  {"REF(2,C)", {M, M, 10, 11, 12}},
                                  {"REF(C,BARPOS-1)", {10, 10, 10, 10, 10}},
                                  {"REF(C,REF(BARPOS*0+1,1))", {M, 10, 11, 12, 13}},
                                  {"REF(C,2147483647)", {M, M, M, M, M}},
                              });
    EXPECT_EQ(Eval("X:REF(1,2)", source.get()), std::vector<double>(5, M)) << "two scalars";
}

// Reading past the last bar gives the last close, where REF gives missing. With 5-BARPOS the first
// bar looks 4 ahead and the last 0, so all land on 14. REFX(3,C) does not swap its arguments as
// REF does.
TEST_F(ReferenceTest, RefXReadsLaterBarsAndStopsAtTheEnds) {
    auto source = Closes({10, 11, 12, 13, 14});
    ExpectCases(source.get(), {
                                  {"REFX(C,1)", {11, 12, 13, 14, 14}},
                                  {"REFX(C,10)", {14, 14, 14, 14, 14}},
                                  // Before the first bar there is nothing to read.
                                  {"REFX(C,-1)", {M, 10, 11, 12, 13}},
                                  {"REFX(C,5-BARPOS)", {14, 14, 14, 14, 14}},
                                  {"REFX(3,C)", {M, M, M, M, M}},
                              });
}

TEST_F(ReferenceTest, BackSetMarksTheBarsBeforeATrueBar) {
    std::vector<LONG> closes(12, 1);
    closes[10] = 5;
    auto late = Closes(closes);
    // The true bar counts as one of the three, so bar 10 marks bars 8, 9 and 10.
    std::vector<double> expected(12, 0);
    expected[8] = expected[9] = expected[10] = 1;
    EXPECT_EQ(Eval("X:BACKSET(C>3,3)", late.get()), expected);

    auto early = Closes({1, 5, 1, 1});
    // A window of 3 ending at bar 1 would begin at bar -1. No bar is marked, and the true bar
    // itself becomes missing rather than 0.
    EXPECT_EQ(Eval("X:BACKSET(C>3,3)", early.get()), (std::vector<double>{0, M, 0, 0}))
        << "a window before the first bar marks nothing";
    EXPECT_EQ(Eval("X:BACKSET(C>3,0)", early.get()), (std::vector<double>{0, M, 0, 0}));

    // The windows cover bars 0-1, 2-3 and 3-4. Bar 3 lies in two of them and stays 1.
    auto pairs = Closes({1, 5, 1, 5, 5, 1});
    EXPECT_EQ(Eval("X:BACKSET(C>3,2)", pairs.get()), (std::vector<double>{1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(Eval("X:BACKSET(C>3,BARPOS*0+2)", pairs.get()), (std::vector<double>{1, 1, 1, 1, 1, 0}));
}

TEST_F(ReferenceTest, FilterBlanksTheBarsAfterASignal) {
    // With a fixed period of 2 the signal at bar 0 blanks bars 1 and 2, so the next one shows at
    // bar 3. The per-bar form of the same period blanks only one bar. The two answers differ on
    // purpose of the expectation, so don't merge their code paths. Period 1 passes the data
    // through instead of giving 1 and 0.
    auto source = Closes({5, 5, 5, 5, 5});
    ExpectCases(source.get(), {
                                  {"FILTER(C>3,2)", {1, 0, 0, 1, 0}},
                                  {"FILTER(C>3,BARPOS*0+2)", {1, 0, 1, 0, 1}},
                                  {"FILTER(2,C>3)", {1, 0, 0, 1, 0}},
                                  {"FILTER(C,1)", {5, 5, 5, 5, 5}},
                              });
    auto gaps = Closes({5, kGap, 0, 5});
    EXPECT_EQ(Eval("X:FILTER(C,1)", gaps.get()), (std::vector<double>{5, M, 0, 5}));
    EXPECT_EQ(Eval("X:FILTER(C,2)", gaps.get()), (std::vector<double>{1, 0, 0, 1}));
}

TEST_F(ReferenceTest, BarCounters) {
    // BARSLAST counts the true bar itself as 1 and is 0 before the first one, while BARSSINCE
    // starts at 0 on the first true bar and is not reset by the second at bar 7.
    auto source = Closes({1, 1, 1, 1, 1, 5, 1, 5});
    ExpectCases(source.get(), {
                                  {"BARSLAST(C>3)", {0, 0, 0, 0, 0, 1, 2, 1}},
                                  {"BARSSINCE(C>3)", {M, M, M, M, M, 0, 1, 2}},
                                  {"BARSCOUNT(C)", {1, 2, 3, 4, 5, 6, 7, 8}},
                                  {"BARSLAST(1)", {M, M, M, M, M, M, M, M}},
                              });
    // A gap answers missing and is left out of the counts, whereas a close of 0 is a present
    // value: BARSCOUNT goes 1, 2, 3 over bars 0, 2 and 4.
    auto gaps = Closes({0, kGap, 5, kGap, 0});
    ExpectCases(gaps.get(), {
                                {"BARSCOUNT(C)", {1, M, 2, M, 3}},
                                {"BARSLAST(C)", {0, M, 1, M, 2}},
                                {"BARSSINCE(C)", {M, M, 0, M, 1}},
                            });
}

TEST_F(ReferenceTest, BarPositions) {
    auto three = Closes({1, 2, 3});
    ExpectCases(three.get(), {
                                 {"BARSTATUS", {1, 0, 2}},
                                 {"CURRBARSCOUNT", {2, 1, 0}},
                                 {"TOTALBARSCOUNT", {2, 2, 2}},
                             });
    // A lone bar is both first and last; the first-bar code 1 wins over the last-bar code 2.
    auto one = Closes({7});
    EXPECT_EQ(Eval("X:BARSTATUS", one.get()), std::vector<double>{1});

    CExpression formula;
    ASSERT_EQ(formula.Compile("BARSTATUS"), 0);
    // A single-bar request returns the number itself for the bar in index. Indexes just outside
    // the three bars, 3 and -1, give missing.
    for (auto [index, expected] : {std::pair{0, 1.0}, {1, 0.0}, {2, 2.0}, {3, M}, {-1, M}}) {
        CalcParam single;
        single.dataSource = three.get();
        single.SetFlags(CalcSingleBar);
        single.index = index;
        EXPECT_EQ(formula.CalcNode(formula.root, &single), expected) << index;
    }
}

class MovingAverageTest : public SeriesBuiltinTest {};

TEST_F(MovingAverageTest, SimpleAverage) {
    // A whole window is needed before the first result: bar 4 is (10+12+14+16+18)/5 = 14. Periods
    // 0 and 1 both return the closes, and a per-bar period of BARPOS averages everything so far,
    // as (10+12+14)/3 = 12 at bar 2.
    auto source = Closes({10, 12, 14, 16, 18, 20});
    ExpectCases(source.get(), {
                                  {"MA(C,5)", {M, M, M, M, 14, 16}},
                                  {"MA(5,C)", {M, M, M, M, 14, 16}},
                                  {"MA(C,1)", {10, 12, 14, 16, 18, 20}},
                                  {"MA(C,0)", {10, 12, 14, 16, 18, 20}},
                                  // Bar 1 sums bars 0 and 1, later bars three bars; all over 2.5.
                                  {"MA(C,2.5)", {M, 22 / 2.5, 36 / 2.5, 42 / 2.5, 48 / 2.5, 54 / 2.5}},
                                  {"MA(C,BARPOS)", {10, 11, 12, 13, 14, 15}},
                                  {"MA(C,9)", {M, M, M, M, M, M}},
                              });
    // Bar 4 has only 20 in its window and still divides by 2, giving 10.
    auto late = Closes({kGap, kGap, 10, 20, kGap, 30});
    EXPECT_EQ(Eval("X:MA(C,2)", late.get()), (std::vector<double>{M, M, M, 15, 10, 15}))
        << "starts one period after the first close; a gap still counts in the divisor";
}

TEST_F(MovingAverageTest, AWindowGivesTheSameBitsWhereverAGapFallsOutsideIt) {
    // Sevenths round at every step, so a window summed in another order would show in the last bits.
    // A window's sum slides from one summed afresh every 64 bars, the first at the first whole window:
    // a gap changes the sums slid after it until the next fresh one. The stretches of windows far from
    // gaps are slid several at once, those near a gap one by one, with the same bits.
    std::vector<LONG> closes(1750);
    // The fixed seed makes the closes the same on every run; they lie between 1000 and 1996.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (LONG& close : closes) {
        formula_testing::NextSeededRandom(state);
        close = 1000 + static_cast<LONG>(state % 997);
    }
    auto whole = Closes(closes);
    std::vector<LONG> gapped = closes;
    gapped[300] = gapped[1001] = gapped[1650] = kGap;
    auto withGaps = Closes(gapped);
    for (int period : {5, 20, 60}) {
        const std::string text = "X:MA(C/7," + std::to_string(period) + ")";
        const std::vector<double> expected = Eval(text, whole.get());
        const std::vector<double> got = Eval(text, withGaps.get());
        ASSERT_EQ(got.size(), closes.size()) << text;
        int compared = 0;
        for (int i = period - 1; i < static_cast<int>(closes.size()); ++i) {
            // Finds the bar whose sum was taken afresh for the run holding bar i. With period 5
            // and i = 70 that is 4 + 66/64*64 = 68. The run then reads bars 64 to 131, and a gap
            // among them excludes the whole run from the comparison.
            const int fresh = period - 1 + (i - period + 1) / 64 * 64;
            const auto reaches = [&](int gap) { return gap > fresh - period && gap <= fresh + 63; };
            if (reaches(300) || reaches(1001) || reaches(1650))
                continue;
            ++compared;
            ASSERT_EQ(got[static_cast<size_t>(i)], expected[static_cast<size_t>(i)]) << text << " bar " << i;
        }
        // Keeps the skipping from emptying the test. At period 60 each gap rules out two runs of
        // 64, which leaves 1307 of 1691 bars.
        EXPECT_GT(compared, 1200) << text;
    }
}

TEST_F(MovingAverageTest, PeriodOneWritesValuesOnlyLikeEveryAverage) {
    auto source = Closes({10, 12, kGap, 16});
    // The flags are written straight into the source's own series, so a copy of whole elements
    // would carry them into the result.
    FormulaValue* closes = source->GetSeries(SeriesClose);
    for (int i = 0; i < 4; ++i)
        closes[i].flags = 0x0000FF;
    // The fixed period and the per-bar period answer alike: values copied, the colour flags left.
    for (const char* text : {"X:MA(C,1)", "X:MA(C,BARPOS*0+1)", "X:EMA(C,1)"}) {
        auto run = Calc(text, source.get());
        ASSERT_EQ(run->errors, 0) << text;
        ASSERT_EQ(run->lines.GetSize(), 1) << text;
        const CLineProperty* line = run->lines[0];
        ASSERT_EQ(line->count, 4) << text;
        for (int i = 0; i < line->count; ++i)
            EXPECT_EQ(line->series[i].flags, FormulaValue().flags) << text << " bar " << i;
    }
    EXPECT_EQ(Eval("X:MA(C,BARPOS*0+1)", source.get()), Eval("X:MA(C,1)", source.get()));
}

TEST_F(MovingAverageTest, ExponentialAverages) {
    // The first value seeds the average but its bar shows missing. EMA with period 3 weighs the
    // new close by a half: (10+11)/2 = 10.5, then (10.5+12)/2 = 11.25.
    auto source = Closes({10, 11, 12});
    ExpectCases(source.get(),
                {
                    {"EMA(C,3)", {M, 10.5, 11.25}},
                    {"EMA(C,BARPOS*0+3)", {M, 10.5, 11.25}},
                    // (r*(p-1)+2x)/p with p=4 from a first value of 12.5.
                    {"EXPMA(C,4)", {M, (12.5 * 3 + 22) / 4, ((12.5 * 3 + 22) / 4 * 3 + 24) / 4}},
                    {"MEMA(C,2)", {M, 10.5, 11.25}},
                    {"EMA(C,-1)", {M, M, M}},
                    {"EXPMA(C,0)", {M, M, M}},
                    {"MEMA(C,0)", {M, M, M}},
                    {"EMA(5,3)", {M, M, M}},
                });
    // The seed is the first present close, and the gap leaves the average untouched: (10+12)/2 =
    // 11 at bar 3.
    auto gaps = Closes({kGap, 10, kGap, 12});
    EXPECT_EQ(Eval("X:EMA(C,3)", gaps.get()), (std::vector<double>{M, M, M, 11}));
}

TEST_F(MovingAverageTest, WeightedAndDynamicAverages) {
    // SMA(C,2,1) and DMA(C,0.5) both weigh the new close by a half, but only DMA shows its first
    // bar. An SMA weight above its period, or a zero period, gives no values.
    auto source = Closes({10, 20, 30});
    ExpectCases(source.get(), {
                                  {"SMA(C,3,5)", {M, M, M}},
                                  {"SMA(C,0,0)", {M, M, M}},
                                  {"SMA(C,2,1)", {M, 15, 22.5}},
                                  {"DMA(C,0.5)", {10, 15, 22.5}},
                                  {"DMA(0.5,C)", {10, 15, 22.5}},
                                  {"DMA(C,C/C)", {10, 20, 30}},
                                  {"DMA(1,2)", {M, M, M}},
                              });
}

} // namespace
