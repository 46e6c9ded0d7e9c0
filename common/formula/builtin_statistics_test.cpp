#include "common/formula/builtin_bars_fixture.h"

#include <cmath>

using namespace formula_testing;

namespace {

using StatisticsTest = SeriesBuiltinTest;

// Windows of 2, 4, 4 and 4, 4, 6: both sum to a mean off the integers by a third.
TEST_F(StatisticsTest, Dispersion) {
    auto source = Closes({2, 4, 4, 6});
    ExpectCasesClose(source.get(), {
                                       {"AVEDEV(C,3)", {M, M, 8 / 9.0, 8 / 9.0}},
                                       {"DEVSQ(C,3)", {M, M, 8 / 3.0, 8 / 3.0}},
                                       // (3 * 36 - 10^2) / (3 * 2) and (3 * 68 - 14^2) / (3 * 2).
                                       {"VAR(C,3)", {M, M, 4 / 3.0, 4 / 3.0}},
                                       {"VARP(C,3)", {M, M, 8 / 9.0, 8 / 9.0}},
                                       {"STD(C,3)", {M, M, std::sqrt(4 / 3.0), std::sqrt(4 / 3.0)}},
                                       {"STDP(C,3)", {M, M, std::sqrt(8 / 9.0), std::sqrt(8 / 9.0)}},
                                       {"VAR(C,0)", {M, M, M, M}},
                                       {"VAR(C,-2)", {M, M, M, M}},
                                       {"VAR(C,1000000000000)", {M, M, M, M}},
                                       {"VAR(2,3)", {M, M, M, M}},
                                       {"AVEDEV(C,1)", {M, M, M, M}},
                                       // N = 1 divides 0 by 0: no NaN reaches the line.
                                       {"VAR(C,1)", {M, M, M, M}},
                                       {"STD(C,1)", {M, M, M, M}},
                                       {"VARP(C,1)", {0, 0, 0, 0}},
                                   });
}

TEST_F(StatisticsTest, ZeroSumsAndConstantWindows) {
    auto source = Closes({3, 3, 3, -3, 3, 0});
    ExpectCasesClose(source.get(), {
                                       // A constant window has no deviation, a window summing to 0 no mean.
                                       {"AVEDEV(C,2)", {M, M, M, M, M, 1.5}},
                                       {"DEVSQ(C,2)", {M, 0, 0, M, M, 4.5}},
                                       {"VAR(C,2)", {M, 0, 0, M, M, 4.5}},
                                   });
}

// Three leading gaps: VAR's windows count the gaps in their period, STD's start after them.
TEST_F(StatisticsTest, StdStartsAfterTheLeadingGaps) {
    auto source = Closes({kGap, kGap, kGap, 2, 4, 4, 6});
    ExpectCasesClose(source.get(), {
                                       {"VAR(C,4)", {M, M, M, 1, 44 / 12.0, 44 / 12.0, 32 / 12.0}},
                                       {"STD(C,4)", {M, M, M, M, M, M, std::sqrt(32 / 12.0)}},
                                   });
}

TEST_F(StatisticsTest, RegressionOverBarIndexes) {
    auto line = Closes({10, 11, 12, 13, 14, 15, 16});
    ExpectCasesClose(line.get(), {
                                     {"FORCAST(C,5)", {M, M, M, M, 14, 15, 16}},
                                     {"FORCAST(5,C)", {M, M, M, M, 14, 15, 16}},
                                     {"SLOPE(C,5)", {M, M, M, M, 1, 1, 1}},
                                     // A period per bar: the bar whose period is 1 stays missing.
                                     {"FORCAST(C,IF(BARPOS=6,1,3))", {M, M, 12, 13, 14, M, 16}},
                                     {"SLOPE(C,IF(BARPOS=6,1,3))", {M, M, 1, 1, 1, M, 1}},
                                     {"FORCAST(C,1)", {M, M, M, M, M, M, M}},
                                     {"FORCAST(C,1000000000000)", {M, M, M, M, M, M, M}},
                                     {"FORCAST(2,3)", {M, M, M, M, M, M, M}},
                                 });
    // Squares: k = 0..2 gives b = (3*22 - 3*14) / (3*5 - 9) = 4 and a = 14/3 - 4.
    auto squares = Closes({1, 4, 9, 16});
    ExpectCasesClose(squares.get(), {
                                        {"FORCAST(C,3)", {M, M, 26 / 3.0, 47 / 3.0}},
                                        {"SLOPE(C,3)", {M, M, 4, 6}},
                                    });
    // A gap leaves its bar out of the sums but not out of the period.
    auto gap = Closes({1, kGap, 9, 16});
    ExpectCasesClose(gap.get(), {
                                    {"FORCAST(C,3)", {M, M, 9, 107 / 7.0}},
                                    {"SLOPE(C,3)", {M, M, 4.25, 73 / 14.0}},
                                });
}

TEST_F(StatisticsTest, LocalExtremesOfTheHighs) {
    auto source = Closes({1, 3, 2, 3, 1, 5});
    ExpectCases(source.get(), {
                                  {"WAVEPEAK(1)", {0, 1, 0, 1, 0, 1}},
                                  {"WAVEPEAK(BARPOS*0+1)", {0, 1, 0, 1, 0, 1}},
                                  // Bar 1 equals the highest high two bars on: equal does not count.
                                  {"WAVEPEAK(2)", {0, 1, 0, 0, 0, 1}},
                                  {"WAVEVALLEY(1)", {1, 0, 1, 0, 1, 0}},
                                  {"WAVEPEAK(0)", {1, 1, 1, 1, 1, 1}},
                                  {"WAVEPEAK(1000000000000)", {0, 0, 0, 0, 0, 1}},
                                  {"WAVEPEAK(2147483647)", {M, M, M, M, M, M}},
                              });
}

class TurningPointTest : public SeriesBuiltinTest {
protected:
    std::unique_ptr<CUODataSource> source = Closes({10, 20, 15, 14, 16});
};

TEST_F(TurningPointTest, ZigZagThroughTheTurningPoints) {
    // By 10 %: the dip to 14 is no point; the peak at bar 1 is found only when 16 rises off 14.
    ExpectSeriesClose(Eval("X:ZIGZAG(C,10,1)", source.get()), {10, 20, 20 - 4 / 3.0, 20 - 8 / 3.0, 16},
                      "10 %");
    ExpectCases(source.get(), {
                                  {"ZIGZAG(C,1.5,0)", {10, 20, 17, 14, 16}},
                                  {"ZIGZAG(C,2,0)", {10, 20, 17, 14, 16}},
                                  {"ZIGZAG(C,10,2)", {M, M, M, M, M}},
                                  {"ZIGZAG(C,2147483647,1)", {M, M, M, M, M}},
                                  {"ZIGZAG(7,10,1)", {7, 7, 7, 7, 7}},
                              });
    auto one = Closes({7});
    EXPECT_EQ(Eval("X:ZIGZAG(C,10,1)", one.get()), std::vector<double>{M});

    // Turning values are floats.
    auto tenths = Closes({101, 201, 150});
    const std::vector<double> line = Eval("X:ZIGZAG(C/10,10,1)", tenths.get());
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[0], static_cast<double>(10.1f));
    EXPECT_EQ(line[1], static_cast<double>(20.1f));
    EXPECT_EQ(line[2], 15);
}

// Gaps are no prices: the line starts at the first present bar and ends at the last one.
TEST_F(TurningPointTest, ZigZagPassesGapsBy) {
    auto gaps = Closes({kGap, 10, 20, kGap, 15, 14, 16, kGap});
    ExpectCases(gaps.get(), {
                                {"ZIGZAG(C,10,1)", {M, 10, 20, 19, 18, 17, 16, M}},
                                {"ZIGZAG(C,1.5,0)", {M, 10, 20, 18, 16, 14, 16, M}},
                            });
}

TEST_F(TurningPointTest, PeaksAndTroughs) {
    ExpectCases(source.get(), {
                                  // By 1.5: peaks at bars 1 and 4 (the end point follows a trough).
                                  {"PEAK(C,1.5,1,0)", {M, 20, 20, 20, 16}},
                                  {"PEAKBARS(C,1.5,1,0)", {M, 0, 1, 2, 0}},
                                  {"PEAK(C,1.5,2,0)", {M, M, M, M, 20}},
                                  {"PEAKBARS(C,1.5,2,0)", {M, M, M, M, 3}},
                                  {"PEAK(C,1.5,0,0)", {M, 20, 20, 20, 16}},
                                  {"PEAK(C,1.5,-2,0)", {M, M, M, M, 20}},
                                  {"PEAK(C,1.5,2.7,0)", {M, M, M, M, 20}},
                                  {"TROUGH(C,1.5,1,0)", {10, 10, 10, 14, 14}},
                                  {"TROUGHBARS(C,1.5,1,0)", {0, 1, 2, 0, 1}},
                                  // By 2 the end point follows the trough at 14 and counts as one.
                                  {"TROUGH(C,2,1,0)", {10, 10, 10, 14, 16}},
                                  {"TROUGHBARS(C,2,1,0)", {0, 1, 2, 0, 0}},
                                  {"TROUGH(C,2,2,0)", {M, M, M, 10, 14}},
                                  {"PEAK(C,10,1,1)", {M, 20, 20, 20, 20}},
                                  {"PEAKBARS(C,10,1,1)", {M, 0, 1, 2, 3}},
                                  {"PEAK(C,10,5,1)", {M, M, M, M, M}},
                                  {"PEAK(C,10,1,2)", {M, M, M, M, M}},
                                  {"PEAK(C,10,1000000000000,1)", {M, M, M, M, M}},
                                  {"PEAK(C,10,-1000000000000,1)", {M, M, M, M, M}},
                              });
}

} // namespace
