/*
 * Runs window formulas over short close series and compares the answers by bar with hand-worked
 * figures or with a second way of computing them. The closes hold gaps (kGap) and ties because the
 * functions part ways there: some pass over a gap, some answer missing (M), some count it. A
 * period written as BARPOS*0+n has the same value at every bar but is a series, so it takes the
 * bar-by-bar form instead of the scalar one.
 */
#include "common/formula/builtin_bars_fixture.h"

#include <random>

using namespace formula_testing;

namespace {

class WindowStatsTest : public SeriesBuiltinTest {};

// SUM lets a gap add nothing and accepts a window cut short by the first bar: SUM(C,2) is 1, 1+2,
// 2, 4, 4+8, 8+16. COUNT(C,2) stays missing until two bars exist. Period 1 depends on the form:
// the scalar gives a running count from the first bar, the series gives the same row as period 2.
TEST_F(WindowStatsTest, SumsAndCounts) {
    auto source = Closes({1, 2, kGap, 4, 8, 16});
    ExpectCases(source.get(), {
                                  {"SUM(C,0)", {1, 3, 3, 7, 15, 31}},
                                  {"SUM(C,5)", {1, 3, 3, 7, 15, 30}},
                                  {"SUM(C,2)", {1, 3, 2, 4, 12, 24}},
                                  {"SUM(C,-1)", {M, M, M, M, M, M}},
                                  {"SUM(C,BARPOS*0+2)", {1, 3, 2, 4, 12, 24}},
                                  {"SUM(2,BARPOS*0+3)", {2, 4, 6, 6, 6, 6}},
                                  {"SUM(-2,BARPOS*0+3)", {M, M, M, M, M, M}},
                                  {"SUM(3,0)", {3, 6, 9, 12, 15, 18}},
                                  {"SUM(3,2)", {3, 6, 6, 6, 6, 6}},
                                  {"COUNT(C,2)", {M, 2, 1, 1, 2, 2}},
                                  {"COUNT(C,1)", {1, 2, 2, 3, 4, 5}},
                                  {"COUNT(C,BARPOS*0+1)", {M, 2, 1, 1, 2, 2}},
                                  {"COUNT(2,C)", {M, 2, 1, 1, 2, 2}},
                              });
}

// HHV is missing while a gap lies in its window (bars 2 to 4 with period 3), but LLV passes over
// it. The BARS forms pass over it too, and a tie goes to the older bar: at bar 5 the window is 2,
// 7, 7 and HHVBARS gives 1, not 0.
TEST_F(WindowStatsTest, HighestAndLowest) {
    auto source = Closes({5, 3, kGap, 2, 7, 7, 1});
    ExpectCases(source.get(), {
                                  {"HHV(C,3)", {5, 5, M, M, M, 7, 7}},
                                  {"LLV(C,3)", {5, 3, 3, 2, 2, 2, 1}},
                                  {"HHV(C,0)", {5, 5, M, M, M, M, M}},
                                  {"LLV(C,0)", {5, 3, 3, 2, 2, 2, 1}},
                                  {"HHVBARS(C,3)", {M, M, 2, 2, 0, 1, 2}},
                                  {"LLVBARS(C,3)", {M, M, 1, 0, 1, 2, 0}},
                                  {"HHVBARS(C,0)", {0, 1, 2, 3, 0, 1, 2}},
                                  {"HHV(3,C)", {5, 5, M, M, M, 7, 7}},
                              });
}

// The sliding forms (one scalar period) must agree with the bar-by-bar forms (a period series).
TEST_F(WindowStatsTest, SlidingWindowsMatchTheDirectWalk) {
    // The fixed seed repeats the same closes on every run, and values below 20 make ties frequent.
    std::mt19937 random(7);
    std::vector<LONG> closes(300);
    for (size_t i = 0; i < closes.size(); ++i)
        closes[i] = random() % 9 == 0 ? kGap : static_cast<LONG>(random() % 20);
    // A number here keeps the series from starting with a gap.
    closes[0] = 3;
    auto source = Closes(closes);
    for (const char* name : {"HHV", "LLV", "HHVBARS", "LLVBARS"}) {
        for (int period : {0, 1, 2, 3, 7, 40}) {
            const std::string scalar = std::string("X:") + name + "(C," + std::to_string(period) + ")";
            const std::string series =
                std::string("X:") + name + "(C,BARPOS*0+" + std::to_string(period) + ")";
            EXPECT_EQ(Eval(scalar, source.get()), Eval(series, source.get())) << scalar;
        }
    }
}

// SUMBARS goes back until the sum reaches the target and counts only bars with a value: at bar 3,
// 300+500+400 passes 1000 and gives 3. Equality is enough: BARPOS*200 is 800 there, and 300+500
// gives 2. MULAR is 0 until its window is full, and 1 for period 0.
TEST_F(WindowStatsTest, SumBarsAndProducts) {
    auto source = Closes({400, 500, kGap, 300, 900});
    ExpectCases(source.get(), {
                                  {"SUMBARS(C,1000)", {M, M, M, 3, 2}},
                                  {"SUMBARS(C,BARPOS*200)", {1, 1, 2, 2, 2}},
                                  {"MULAR(C,3)", {0, 0, 400 * 500.0, 500 * 300.0, 300 * 900.0}},
                                  {"MULAR(C,0)", {1, 1, 1, 1, 1}},
                                  {"MULAR(2,3)", {0, 0, 8, 8, 8}},
                              });
}

TEST_F(WindowStatsTest, Ranges) {
    auto rising = Closes({1, 2, 3, 4, 5});
    ExpectCases(rising.get(), {
                                  {"TOPRANGE(C)", {0, 1, 2, 3, 4}},
                                  {"LOWRANGE(C)", {0, 0, 0, 0, 0}},
                                  {"TOPRANGE(3)", {0, 0, 0, 0, 0}},
                              });
    // A tie extends TOPRANGE but stops LOWRANGE, as the second 3 shows with 1 and 0. A gap does
    // the reverse: the 4 after it gets 0 from TOPRANGE and 1 from LOWRANGE.
    auto mixed = Closes({5, 3, 3, kGap, 4, 1});
    ExpectCases(mixed.get(), {
                                 {"TOPRANGE(C)", {0, 0, 1, 0, 0, 0}},
                                 {"LOWRANGE(C)", {0, 1, 0, 0, 1, 5}},
                             });
}

TEST_F(WindowStatsTest, RankedValues) {
    std::vector<LONG> closes = {4, 9, 2, 7, 7, 3, 8, 1, 6, 5, 5, 2};
    auto source = Closes(closes);
    EXPECT_EQ(Eval("X:FINDHIGH(C,0,5,1)", source.get()), Eval("X:HHV(C,5)", source.get()));
    EXPECT_EQ(Eval("X:FINDLOW(C,0,5,1)", source.get()), Eval("X:LLV(C,5)", source.get()));
    // A rank beyond the window's five bars has no answer at any bar, and neither has rank 0 below.
    EXPECT_EQ(Eval("X:FINDHIGH(C,0,5,6)", source.get()), std::vector<double>(closes.size(), M));
    // The second highest of the three bars ending two bars back.
    std::vector<double> second(closes.size(), M);
    // Bar 3 sees only bars 0 and 1, the values 4 and 9, so its second highest is 4. Bar 2 sees a
    // single bar and stays missing.
    second[3] = 4;
    for (size_t i = 4; i < closes.size(); ++i) {
        // The end iterator is exclusive, so the window holds bars i-4 to i-2; for i = 4 that is 4,
        // 9, 2.
        std::vector<LONG> window(closes.begin() + static_cast<long>(i) - 4,
                                 closes.begin() + static_cast<long>(i) - 1);
        std::sort(window.rbegin(), window.rend());
        second[i] = window[1];
    }
    EXPECT_EQ(Eval("X:FINDHIGH(C,2,3,2)", source.get()), second);
    // At bar 10 the window is bars 6 to 8, which lie 2 to 4 bars back.
    const double bars = Eval("X:FINDHIGHBARS(C,2,3,1)", source.get())[10];
    EXPECT_TRUE(bars >= 2 && bars <= 4) << bars;
    EXPECT_EQ(Eval("X:FINDLOWBARS(C,0,3,1)", source.get())[9], 2) << "bar 7 holds the 1";
    EXPECT_EQ(Eval("X:FINDHIGH(C,-2,3,1)", source.get()).back(), M) << "a window past the last bar";
    EXPECT_EQ(Eval("X:FINDHIGH(C,0,5,0)", source.get()), std::vector<double>(closes.size(), M));
}

} // namespace
