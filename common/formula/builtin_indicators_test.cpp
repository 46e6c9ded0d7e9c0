/*
 * Checks the special averages, prior-window extremes and counters on short close series whose
 * answers can be worked out by hand, and the entries that compute nothing. Most checks evaluate a
 * formula against a source and compare every bar, with M for missing and kGap for a bar without a
 * close. Where one function has two code paths, one for a single period and one for a period per
 * bar, BARPOS*0+n turns the number n into a series and so reaches the second. The last tests call
 * table entries directly, to pass an argument list that is null.
 */
#include "common/formula/builtin_bars_fixture.h"

#include <cmath>
#include <random>

using namespace formula_testing;

namespace {

class SpecialAverageTest : public SeriesBuiltinTest {
protected:
    // Null when the name is not in the table or stands for something other than a function, so
    // callers can tell a missing entry from a failing one.
    CFunExpresion* Entry(const char* name) {
        CValue* value = nullptr;
        return m_tables[2]->Lookup(name, value) ? dynamic_cast<CFunExpresion*>(value) : nullptr;
    }
};

TEST_F(SpecialAverageTest, WeightedAverage) {
    // The gap at bar 4 blanks each window that touches it: with period 3 that is bars 4 and 5,
    // with period 1 bar 4 alone.
    auto source = Closes({1, 2, 4, 8, kGap, 16});
    ExpectCasesClose(source.get(), {
                                       // (1 + 2*2 + 3*4) / 6; a window holding the gap stays missing.
                                       {"EMA2(C,3)", {M, M, 17 / 6.0, 34 / 6.0, M, M}},
                                       {"EMA2(C,1)", {1, 2, 4, 8, M, 16}},
                                       // A single period counts from 2.5 - 1 bars, a per-bar one from 2 - 1.
                                       {"EMA2(C,2.5)", {M, M, 10 / 3.0, 20 / 3.0, M, M}},
                                       {"EMA2(C,BARPOS*0+2)", {M, 5 / 3.0, 10 / 3.0, 20 / 3.0, M, M}},
                                       {"EMA2(C,0)", {M, M, M, M, M, M}},
                                       {"EMA2(5,3)", {M, M, M, M, M, M}},
                                       // A period far beyond the bars: nothing to weigh, and no deep calls.
                                       {"EMA2(C,500000)", {M, M, M, M, M, M}},
                                   });
}

TEST_F(SpecialAverageTest, PriorWindowExtremes) {
    auto source = Closes({5, 3, 7, kGap, 7, 2, 6});
    // The values HV and LV start from: the smallest normal positive double and the largest finite
    // one. They remain in the result wherever no earlier bar in the window beats them.
    const double low = 2.2250738585072014e-308;
    const double high = 1.7976931348623157e308;
    // The current bar is never part of its own window, so bar 0 keeps the start value for each
    // period over the series. A bar that is itself a gap stays missing, while a gap inside the
    // window is skipped. Period -1 reaches back over all earlier bars: at bar 5 LV finds the 3 of
    // bar 1, which period 3 no longer sees.
    ExpectCases(source.get(), {
                                  // Bar 5 takes bars 2 to 4, bar 6 bars 3 to 5.
                                  {"HV(C,3)", {low, 5, 5, M, 7, 7, 7}},
                                  {"LV(C,3)", {high, 5, 3, M, 3, 7, 2}},
                                  {"HV(C,0)", {low, low, low, M, low, low, low}},
                                  {"HV(C,-1)", {low, 5, 5, M, 7, 7, 7}},
                                  {"LV(C,-1)", {high, 5, 3, M, 3, 3, 2}},
                                  {"HV(C,-2)", {low, low, low, M, low, low, low}},
                                  {"HV(C,1000000000000)", {low, 5, 5, M, 7, 7, 7}},
                                  {"HV(4,3)", {4, 4, 4, 4, 4, 4, 4}},
                              });
    auto negative = Closes({-5, -3});
    EXPECT_EQ(Eval("X:HV(C,2)", negative.get()), (std::vector<double>{low, low}))
        << "the start value is above every negative price";
}

// The sliding forms of one period must agree with the bar-by-bar scan of a period series.
TEST_F(SpecialAverageTest, SlidingExtremesMatchTheScan) {
    // The fixed seed gives the same bars on every run.
    std::mt19937 random(11);
    std::vector<LONG> closes(200);
    for (LONG& close : closes)
        close = random() % 8 == 0 ? kGap : static_cast<LONG>(random() % 15) - 3;
    // About one bar in eight is a gap, and the rest lie between -3 and 11. So narrow a range
    // brings many equal closes, as well as values of zero and below that cannot beat HV's start
    // value.
    auto source = Closes(closes);
    for (const char* name : {"HV", "LV"}) {
        for (int period : {0, 1, 2, 3, 7, 40, -1, -2}) {
            const std::string scalar = std::string("X:") + name + "(C," + std::to_string(period) + ")";
            // The parentheses keep a negative period a single operand: BARPOS*0+(-1).
            const std::string series =
                std::string("X:") + name + "(C,BARPOS*0+(" + std::to_string(period) + "))";
            EXPECT_EQ(Eval(scalar, source.get()), Eval(series, source.get())) << scalar;
        }
    }
}

TEST_F(SpecialAverageTest, RegressionOneBarAhead) {
    auto line = Closes({10, 11, 12, 13, 14, 15, 16});
    // On a straight line the value one bar ahead is the next close: bars 0 to 4 close at 10 to 14
    // and give 15. Period 1 has no slope, and a period longer than the series is passed over
    // before any window is summed.
    ExpectCasesClose(line.get(), {
                                     {"TSMA(C,5)", {M, M, M, M, 15, 16, 17}},
                                     {"TSMA(C,2)", {M, 12, 13, 14, 15, 16, 17}},
                                     {"TSMA(C,1)", {M, M, M, M, M, M, M}},
                                     {"TSMA(C,1000000000000)", {M, M, M, M, M, M, M}},
                                 });
    auto squares = Closes({1, 4, 9, 16});
    // Closes 1, 4, 9 have mean 14/3 at bar 1 and slope 4, so bar 3 is put at 14/3 + 2 * 4 = 38/3,
    // not at the true 16.
    ExpectCasesClose(squares.get(), {{"TSMA(C,3)", {M, M, 38 / 3.0, 65 / 3.0}}});
    // The count divided by is the period as given: with 2.5 over bars 1 and 2, b = 37/7 and a = 20/7.
    auto three = Closes({10, 11, 12});
    ExpectCasesClose(three.get(), {{"TSMA(C,2.5)", {M, M, 131 / 7.0}}});
}

TEST_F(SpecialAverageTest, TriangularAverage) {
    auto source = Closes({2, 4, 6, 8, 10, 12});
    ExpectCasesClose(source.get(), {
                                       // MA(C,2) is 3, 5, 7, 9, 11 from bar 1; its MA over 3 from bar 3.
                                       {"TRMA(C,4)", {M, M, M, 5, 7, 9}},
                                       // A per-bar period starts at once: bar 2 averages M, 3 and 5 over 3.
                                       {"TRMA(C,BARPOS*0+4)", {M, M, 8 / 3.0, 5, 7, 9}},
                                       {"TRMA(C,1)", {2, 4, 6, 8, 10, 12}},
                                       {"TRMA(5,C)", {M, M, M, M, M, M}},
                                   });
    auto gaps = Closes({3, 5, kGap, 8, 13, 21, 34, 55});
    // The pairs spell out how a period splits: 4 into 2 and 3, 5 into 3 and 3, 7 into 4 and 4.
    // Period 2 splits into 1 and 2, and since a pass of 1 copies its input, a single MA remains.
    for (auto [trma, ma] : {std::pair{"X:TRMA(C,4)", "X:MA(MA(C,2),3)"},
                            {"X:TRMA(C,5)", "X:MA(MA(C,3),3)"},
                            {"X:TRMA(C,7)", "X:MA(MA(C,4),4)"},
                            {"X:TRMA(C,2)", "X:MA(C,2)"}}) {
        // MA slides its window sums, TRMA sums each window afresh: equal within the sliding's rounding.
        const std::vector<double> triangular = Eval(trma, gaps.get());
        const std::vector<double> twice = Eval(ma, gaps.get());
        ASSERT_EQ(triangular.size(), twice.size()) << trma;
        // The tolerance scales with the expected value. M compares as an ordinary number, so bars
        // missing on both sides differ by 0 and pass.
        for (size_t i = 0; i < twice.size(); ++i)
            EXPECT_NEAR(triangular[i], twice[i], 1e-12 * std::fabs(twice[i])) << trma << " bar " << i;
    }
}

TEST_F(SpecialAverageTest, BarsLastCount) {
    auto five = FiveBars();
    // A constant that holds counts up over all bars of the source, whereas a constant 0 leaves the
    // line missing instead of giving zeros.
    ExpectCases(five.get(), {
                                {"BARSLASTCOUNT(C>O)", {1, 0, 0, 1, 0}},
                                {"BARSLASTCOUNT(1)", {1, 2, 3, 4, 5}},
                                {"BARSLASTCOUNT(0)", {M, M, M, M, M}},
                            });
    // The gap at bar 2 gets no count but does not end the run, so bar 3 continues with 3; the 0 at
    // bar 4 ends it and bar 5 starts again at 1.
    auto gaps = Closes({1, 1, kGap, 1, 0, 1});
    EXPECT_EQ(Eval("X:BARSLASTCOUNT(C)", gaps.get()), (std::vector<double>{1, 2, M, 3, 0, 1}));
}

TEST_F(SpecialAverageTest, EntriesThatComputeNothing) {
    auto source = Closes({1, 2});
    ExpectCases(source.get(), {
                                  {"COST(C)", {0, 0}},
                                  {"HLTCH(1,2,3,4)", {M, M}},
                                  {"HLTHBQ(1,2,3,4)", {M, M}},
                                  {"BUYSELL(1,2,3,4)", {M, M}},
                                  {"CM(1,2,3,4,5,6)+1", {1610612736, 1610612736}},
                              });
    // CM on its own answers "computed" without a series: the line is left empty.
    auto run = Calc("X:CM(1,2,3,4,5,6);", source.get());
    ASSERT_EQ(run->errors, 0);
    for (double v : run->Line("X"))
        EXPECT_EQ(v, M);

    CExpression formula;
    CalcParam param;
    // Set to 1 so that the 0 checked below proves COST wrote its answer. COST reports -1 even for
    // a null argument list, unlike the functions in the next test.
    double out = 1;
    EXPECT_EQ(Entry("COST")->Invoke(&formula, nullptr, &param, &out), -1);
    EXPECT_EQ(out, 0);
}

// Every function that takes arguments answers an empty argument list with 0 in ok, so the call is
// missing whatever it returned.
TEST_F(SpecialAverageTest, NullArgumentListsAreEmptyCalls) {
    auto source = Closes({1, 2});
    const char* names[] = {
        "BETWEEN",    "CROSSDOWN", "CROSS",  "EVERY",         "EXIST", "IF",      "LONGCROSS", "VALUEWHEN",
        "UPNDAY",     "DOWNNDAY",  "NDAY",   "LAST",          "IFN",   "IFELSE",  "ABS",       "ACOS",
        "CEILING",    "LN",        "MAX",    "MIN",           "MOD",   "NOT",     "POW",       "RANGE",
        "REVERSE",    "ROUND2",    "RAND",   "AVEDEV",        "DEVSQ", "FORCAST", "PEAK",      "STD",
        "TROUGHBARS", "WAVEPEAK",  "ZIGZAG", "BARSLASTCOUNT", "EMA2",  "HV",      "SAR",       "SARRISE",
        "TRMA",       "TSMA",      "WINNER"};
    CExpression formula;
    for (const char* name : names) {
        CFunExpresion* entry = Entry(name);
        ASSERT_NE(entry, nullptr) << name;
        // A new param for each name, so a series made by one entry cannot show up in the check of
        // the next.
        CalcParam param;
        param.dataSource = source.get();
        double out = 0;
        EXPECT_EQ(entry->Invoke(&formula, nullptr, &param, &out), 0) << name;
        // No result series may have been made either; the number in out is left unchecked because
        // ok is 0.
        EXPECT_EQ(param.series, nullptr) << name;
    }
}

} // namespace
