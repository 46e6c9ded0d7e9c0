/*
 * Evaluates interval statistics over short hand-made bar lists and checks each figure against a
 * value worked out by hand. Bound compiles a text, evaluates its root against the bound source and
 * returns the number. Status calls the table entry directly, because the date marker comes back as
 * the call's status and not in the value.
 */
#include "common/formula/builtin_bars_fixture.h"

using namespace formula_testing;

namespace {

class IntervalStatsTest : public SeriesBuiltinTest {
protected:
    // The value of text, evaluated as one expression of a formula bound to source.
    static double Bound(const char* text, CUODataSource* source) {
        // The formula is given the address of this local pointer, so it is declared before the
        // formula and destroyed after it.
        CUODataSource* bound = source;
        CExpression formula;
        formula.SetDataSourceLink(&bound);
        EXPECT_EQ(formula.Compile(text), 0) << text;
        CalcParam param;
        // Without a root the evaluation is skipped and -1 returned, so the test goes on to its
        // next case instead of through a null pointer.
        const double value = formula.root ? formula.CalcNode(formula.root, &param) : -1;
        EXPECT_EQ(param.series, nullptr) << text;
        return value;
    }
    // The status a direct call of the named entry leaves, and its value.
    int Status(const char* name, CUODataSource* source, double& value) {
        CUODataSource* bound = source;
        CExpression formula;
        formula.SetDataSourceLink(&bound);
        CValue* entry = nullptr;
        EXPECT_TRUE(m_tables[2]->Lookup(name, entry)) << name;
        auto* function = dynamic_cast<CFunExpresion*>(entry);
        CalcParam param;
        ExpressionNodeList none;
        // The empty argument list makes the statistic fall back to its default tail, which for the
        // two dates is all bars.
        return function ? function->Invoke(&formula, &none, &param, &value) : 0;
    }
};

TEST_F(IntervalStatsTest, TheBoundBarsAndTheirTail) {
    // Opens are closes - 1 below; highs and lows equal the closes.
    std::vector<StockDay> days;
    const LONG closes[] = {10, 11, 10, 12, 12, 13, 9, 20, 15, 16};
    for (int i = 0; i < 10; ++i) {
        StockDay day{};
        day.date = 20260302 + static_cast<DWORD>(i);
        day.close = day.high = day.low = closes[i];
        day.open = closes[i] - 1;
        day.volume = 100 * static_cast<DWORD>(i + 1);
        day.amount = 1;
        days.push_back(day);
    }
    // With this high missing, the highest high skips bar 7 and is 16 instead of 20, over all bars
    // as well as over the last three.
    days[7].high = MissingValue;
    auto source = FromDays(days);
    // A tail of 3 opens at bar 7 with 20 - 1 = 19 and closes at 16. 2+1 is not a written number,
    // so it takes the evaluating path to the same tail. A tail of 11 exceeds the ten bars and has
    // no open.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"BETWEENOPEN", 9},
        {"BETWEENCLOSE", 16},
        {"ZHANGDIEFUDU(3,0)", (16.0 - 19) * 100 / 19},
        {"ZHANGDIEFUDU(2+1,0)", (16.0 - 19) * 100 / 19},
        {"ZHANGDIEFUDU(11,0)", M},
        {"BETWEENHIGH", 16},
        {"BETWEENLOW", 9},
        {"ZHENGDANGFUDU(3,0)", (16.0 - 15) / 15 * 100},
        {"BETWEENVOL", 5500},
        {"BETWEENAMOUNT", 10},
        {"BETWEENBEGINDATE", 20260302},
        {"BETWEENENDDATE", 20260311},
        {"CENTERPRICE", M},
        {"HUANSHOULV(3,0)", M},
        {"BETWEENSHICHANGBILI", M},
    };
    for (const auto& c : cases) {
        const double value = Bound(c.text, source.get());
        if (c.expected == M)
            EXPECT_EQ(value, M) << c.text;
        else
            EXPECT_NEAR(value, c.expected, 1e-9) << c.text;
    }
    double date = 0;
    EXPECT_EQ(Status("BETWEENBEGINDATE", source.get(), date), -30000);
    EXPECT_EQ(date, 20260302);
    EXPECT_EQ(Status("BETWEENENDDATE", source.get(), date), -30000);
    EXPECT_EQ(date, 20260311);
}

TEST_F(IntervalStatsTest, StrengthOfTheCloses) {
    auto source = Closes({10, 11, 10, 12, 12});
    EXPECT_NEAR(Bound("QIANGDU(5,0,0)", source.get()), 50, 1e-9) << "up 3, down -1";
    auto gap = Closes({10, 11, kGap, 10, 12, 12});
    EXPECT_NEAR(Bound("QIANGDU(6,0,0)", gap.get()), 50, 1e-9) << "a missing close is skipped";
    // A tail of 5 over three bars starts at bar 0. No close moves, so the divisor would be 0 and
    // the answer is missing.
    auto flat = Closes({10, 10, 10});
    EXPECT_EQ(Bound("QIANGDU(5,0,0)", flat.get()), M);
    EXPECT_EQ(Bound("QIANGDU(5,0,0)", nullptr), M) << "no bound source";
}

TEST_F(IntervalStatsTest, VolumeRatiosNeedFiveEarlierBars) {
    // Bar 5 would need an average ending at bar 4, which counts as 0, so no ratio is left to
    // average.
    auto six = Closes({1, 1, 1, 1, 1, 1});
    EXPECT_EQ(Bound("LIANGBIFUDU(6,0)", six.get()), M);
    auto seven = Closes({1, 1, 1, 1, 1, 1, 1});
    EXPECT_NEAR(Bound("LIANGBIFUDU(7,0)", seven.get()), 1, 1e-9) << "bar 6 against bars 1 to 5";
}

} // namespace
