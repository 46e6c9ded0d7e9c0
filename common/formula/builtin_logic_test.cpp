/*
 * Checks the builtins that choose between values, test bounds or classify a bar, on series short
 * enough to work out by hand. ExpectCases compares one expected value per bar, while AtBar asks
 * for a single bar, so both kinds of request are covered. M stands for a missing answer, and
 * 2147483647 inside a formula is the plain number that reads as missing.
 */
#include "common/formula/builtin_bars_fixture.h"

using namespace formula_testing;

namespace {

class LogicTest : public SeriesBuiltinTest {};

// Closes 1, 0, gap, 3, 0: a true bar, a false bar, a missing one, and again.
TEST_F(LogicTest, ChoicesTreatAMissingConditionEachTheirOwnWay) {
    auto source = Closes({1, 0, kGap, 3, 0});
    // In IF(C,C*10,C+100) the gap counts as false and picks C+100, itself missing there, so the
    // bar is M although IF(C,10,20) gives 20. IFELSE(C,2147483647,C+1) is M where C is 1 or 3, and
    // 0 + 1 = 1 where C is 0.
    ExpectCases(source.get(), {
                                  {"IF(C,10,20)", {10, 20, 20, 10, 20}},
                                  {"IFN(C,10,20)", {20, 10, 10, 20, 10}},
                                  {"IFELSE(C,10,20)", {10, 20, M, 10, 20}},
                                  {"IF(C,C*10,C+100)", {10, 100, M, 30, 100}},
                                  // A plain missing condition is false for IF, chooses A for IFN.
                                  {"IF(2147483647,C,7)", {7, 7, 7, 7, 7}},
                                  {"IFN(2147483647,C,7)", {1, 0, M, 3, 0}},
                                  {"IFELSE(2147483647,C,7)", {M, M, M, M, M}},
                                  {"IF(0,C,C*2)", {2, 0, M, 6, 0}},
                                  // IFELSE: a missing series branch spoils its bar whichever branch is
                                  // chosen; a missing plain branch only the bars that choose it.
                                  {"IFELSE(0,C,5)", {5, 5, M, 5, 5}},
                                  {"IFELSE(C,2147483647,C+1)", {M, 1, M, M, 1}},
                                  {"IF(1,2,3)", {2, 2, 2, 2, 2}},
                              });
}

TEST_F(LogicTest, ChoicesAnswerASingleBar) {
    auto source = Closes({1, 0, kGap, 3, 0});
    struct {
        const char* text;
        LONG bar;
        double expected;
    } cases[] = {
        {"IF(C,10,20)", 0, 10},   {"IF(C,10,20)", 2, 20},    {"IFN(C,10,20)", 2, 10},
        {"IFN(C,10,20)", 3, 20},  {"IFELSE(C,10,20)", 2, M}, {"IFELSE(C,10,20)", 1, 20},
        {"IFELSE(C,C,20)", 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AtBar(c.text, source.get(), c.bar), c.expected) << c.text << " at " << c.bar;
    // CROSS has no single-bar form: its series stands for its element at the bar.
    auto rising = Closes({1, 3, 2, 4});
    // The close rises from 1 to 3 at bar 1, so it crosses 2 there; at bar 2 it falls back. Bar 0
    // has no earlier bar, and IF takes that missing condition as false.
    EXPECT_EQ(AtBar("IF(CROSS(C,2),10,20)", rising.get(), 1), 10);
    EXPECT_EQ(AtBar("IF(CROSS(C,2),10,20)", rising.get(), 2), 20);
    EXPECT_EQ(AtBar("IF(CROSS(C,2),10,20)", rising.get(), 0), 20) << "missing at bar 0";
    EXPECT_EQ(AtBar("MAX(CROSS(C,2),C)", rising.get(), 3), 4);
}

TEST_F(LogicTest, BoundsTests) {
    auto source = Closes({1, 0, kGap, 3, 0});
    // BETWEEN includes both ends, so 1 and 3 pass 1 to 3; RANGE excludes them, so 3 fails 0 to 3.
    // Reversed bounds are not swapped: 5 fails 6 to 4. A plain argument to NOT gives M.
    ExpectCases(source.get(), {
                                  {"BETWEEN(5,5,5)", {1, 1, 1, 1, 1}},
                                  {"BETWEEN(5,6,4)", {0, 0, 0, 0, 0}},
                                  {"BETWEEN(C,1,3)", {1, 0, M, 1, 0}},
                                  {"BETWEEN(2,1,C)", {0, 0, M, 1, 0}},
                                  {"BETWEEN(C,2147483647,3)", {M, M, M, M, M}},
                                  {"RANGE(C,0,3)", {1, 0, M, 0, 0}},
                                  {"RANGE(5,5,6)", {0, 0, 0, 0, 0}},
                                  {"NOT(C)", {0, 1, M, 0, 1}},
                                  {"NOT(0)", {M, M, M, M, M}},
                              });
}

TEST_F(LogicTest, BarTests) {
    auto source = FiveBars();
    ExpectCases(source.get(), {
                                  {"ISUP", {1, 0, 0, 1, 0}},
                                  {"ISDOWN", {0, 1, 0, 0, 1}},
                                  {"ISEQUAL", {0, 0, 1, 0, 0}},
                                  {"ISLASTBAR", {0, 0, 0, 0, 1}},
                              });
    EXPECT_EQ(AtBar("ISUP", source.get(), 3), 1);
    EXPECT_EQ(AtBar("ISDOWN", source.get(), 3), 0);
    EXPECT_EQ(AtBar("ISEQUAL", source.get(), 2), 1);
    // Five bars are numbered 0 to 4, so 5 and -1 lie just past either end.
    EXPECT_EQ(AtBar("ISUP", source.get(), 5), M);
    EXPECT_EQ(AtBar("ISUP", source.get(), -1), M);

    // The first bar must also count as the last when it stands alone.
    auto one = Closes({7});
    EXPECT_EQ(Eval("X:ISLASTBAR", one.get()), std::vector<double>{1});
}

TEST_F(LogicTest, NoBarsGiveMissing) {
    auto empty = Closes({});
    for (const char* text : {"ISUP", "ISLASTBAR", "NOT(C)"})
        EXPECT_EQ(WholeAnswer(text, empty.get()), M) << text;
}

} // namespace
