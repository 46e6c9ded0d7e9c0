#include "common/formula/builtin_bars_fixture.h"

using namespace formula_testing;

namespace {

class CrossingTest : public SeriesBuiltinTest {};

TEST_F(CrossingTest, CrossingsAreStrictAndStartAfterTheFirstValidBar) {
    // 6 - C is above C while C is below 3.
    auto source = Closes({1, 3, 2, 2, 4, 1, kGap, 5});
    ExpectCases(source.get(), {
                                  // Touching 2 at bars 2 and 3 is no crossing.
                                  {"CROSS(C,2)", {M, 1, 0, 0, 0, 0, M, M}},
                                  {"CROSSUP(C,2)", {M, 1, 0, 0, 0, 0, M, M}},
                                  {"CROSS(C,6-C)", {M, 0, 0, 0, 1, 0, M, M}},
                                  {"CROSSDOWN(C,6-C)", {M, 0, 0, 0, 0, 1, M, M}},
                                  {"CROSS(1,2)", {M, M, M, M, M, M, M, M}},
                              });
    EXPECT_EQ(Eval("X:CROSSDOWN(C,6-C)", source.get()), Eval("X:CROSS(6-C,C)", source.get()));
    EXPECT_EQ(Eval("X:CROSSDOWN(C,2)", source.get()), Eval("X:CROSS(2,C)", source.get()));
    auto late = Closes({kGap, kGap, 1, 3});
    EXPECT_EQ(Eval("X:CROSS(C,2)", late.get()), (std::vector<double>{M, M, M, 1}));
}

TEST_F(CrossingTest, LongCrossCountsTheBarsBelow) {
    auto source = Closes({1, 2, 4, 1, 4, 3, 4, kGap, 1, 4});
    ExpectCases(source.get(), {
                                  {"LONGCROSS(C,3,2)", {0, 0, 1, 0, 1, 0, 0, M, 0, 1}},
                                  {"LONGCROSS(C,3,3)", {0, 0, 1, 0, 0, 0, 0, M, 0, 0}},
                                  // N = 1: every bar above, whatever came before; the equal bar 5 resets.
                                  {"LONGCROSS(C,3,1)", {0, 0, 1, 0, 1, 0, 1, M, 0, 1}},
                                  {"LONGCROSS(3,C,1)", {M, M, M, M, M, M, M, M, M, M}},
                              });
    auto gap = Closes({1, kGap, 1, 4});
    EXPECT_EQ(Eval("X:LONGCROSS(C,3,3)", gap.get()), (std::vector<double>{0, M, 0, 0}))
        << "the gap starts the count below again";
}

TEST_F(CrossingTest, RunsTreatMissingBarsTheirOwnWay) {
    auto flags = Closes({1, 1, kGap, 1, 0, 1});
    ExpectCases(flags.get(), {
                                 // The missing bar neither ends nor extends the run.
                                 {"EVERY(C,3)", {0, 0, M, 1, 0, 0}},
                                 {"EVERY(C,2.5)", {0, 0, M, 1, 0, 0}},
                                 {"EVERY(C,2)", {0, 1, M, 1, 0, 0}},
                                 {"EVERY(1,2)", {M, M, M, M, M, M}},
                             });
    auto rising = Closes({1, 2, 3, kGap, 4, 5, 6});
    ExpectCases(rising.get(), {
                                  // Two series: a missing bar is 0 and starts again.
                                  {"NDAY(C,REF(C,1),2)", {0, 0, 1, 0, 0, 0, 1}},
                                  // One series: the gap is compared as the number it is.
                                  {"NDAY(C,1.5,2)", {0, 0, 1, 1, 1, 1, 1}},
                                  {"NDAY(2,1,3)", {1, 1, 1, 1, 1, 1, 1}},
                                  {"NDAY(C,1,0)", {M, M, M, M, M, M, M}},
                                  {"UPNDAY(C,2)", {0, 0, 1, 1, 0, 0, 1}},
                                  {"DOWNNDAY(C,1)", {0, 0, 0, 0, 1, 0, 0}},
                                  {"UPNDAY(5,2)", {0, 0, 0, 0, 0, 0, 0}},
                                  {"UPNDAY(C,0)", {M, M, M, M, M, M, M}},
                              });
}

TEST_F(CrossingTest, ExistCountsOnlyTheValueOneOnEarlierBars) {
    auto source = Closes({2, 0, 0, 1, 0, 0, 0, kGap, 0});
    ExpectCases(source.get(), {
                                  {"EXIST(C,3)", {1, 0, 0, 1, 1, 1, 0, M, 0}},
                                  {"EXIST(C,0)", {1, 0, 0, 1, 0, 0, 0, M, 0}},
                                  {"EXIST(C,100)", {1, 0, 0, 1, 1, 1, 1, M, 1}},
                                  {"EXIST(C,BARPOS*0+3)", {1, 0, 0, 1, 1, 1, 0, M, 0}},
                                  {"EXIST(C,1000000000000)", {1, 0, 0, 1, 1, 1, 1, M, 1}},
                              });
}

TEST_F(CrossingTest, LastLooksAtTheWindowBeforeTheCurrentBar) {
    auto source = Closes({1, 1, 0, 1, 1, 1, kGap, 1, 1, 1});
    ExpectCases(source.get(), {
                                  // Bars i-3 to i-1; a gap after a held bar still holds.
                                  {"LAST(C,3,0)", {0, 0, 0, 0, 0, 0, 0, 1, 1, 0}},
                                  {"LAST(C,BARPOS*0+3,0)", {0, 0, 0, 0, 0, 0, 0, 1, 1, 0}},
                                  {"LAST(C,2,1)", {0, 0, 1, 1, 0, 1, 0, 1, 0, 1}},
                                  // A window reaching past the last bar ends there as at a gap.
                                  {"LAST(C,1,-5)", {0, 0, 0, 0, 1, 1, 0, 0, 1, 1}},
                                  {"LAST(C,C,C)", {M, M, M, M, M, M, M, M, M, M}},
                                  {"LAST(5,3,0)", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
                                  {"LAST(0,3,0)", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                  {"LAST(C,1000000000000,0)", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                              });
}

// Plain bounds the wrong way round answer the number 0 and leave an all-missing series behind, which
// the caller still frees (the fixture counts every series).
TEST_F(CrossingTest, LastWithReversedBoundsIsZero) {
    auto source = Closes({1, 1, 1});
    CExpression formula;
    ASSERT_EQ(formula.Compile("LAST(C,1,5)"), 0);
    CalcParam param;
    param.dataSource = source.get();
    EXPECT_EQ(formula.CalcNode(formula.root, &param), 0);
    EXPECT_EQ(Values(param.series, param.count), (std::vector<double>{M, M, M}));
}

TEST_F(CrossingTest, ValueWhenHoldsTheLatestHit) {
    auto source = Closes({0, 5, 0, kGap, 7, 0});
    ExpectCases(source.get(), {
                                  {"VALUEWHEN(C,C*10)", {M, 50, 50, M, 70, 70}},
                                  {"VALUEWHEN(1,C)", {0, 5, 0, M, 7, 0}},
                                  {"VALUEWHEN(0,C)", {M, M, M, M, M, M}},
                                  // A plain X holds from the first true bar on.
                                  {"VALUEWHEN(C,9)", {M, 9, 9, M, 9, 9}},
                                  {"VALUEWHEN(2,3)", {3, 3, 3, 3, 3, 3}},
                                  {"VALUEWHEN(0,3)", {M, M, M, M, M, M}},
                              });
}

} // namespace
