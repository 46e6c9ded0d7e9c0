// The common indicators written as users write them, against values worked out by hand.
#include "common/formula/builtin_bars_fixture.h"

using namespace formula_testing;

namespace {

// Holds eight bars, one per close, with the high one above and the low one below it. That fixed
// spread keeps the high-low range of kdj at 2 or more, so its division never meets zero.
class IndicatorTest : public SeriesBuiltinTest {
protected:
    void SetUp() override {
        SeriesBuiltinTest::SetUp();
        std::vector<StockDay> days;
        const LONG closes[] = {10, 11, 12, 11, 13, 14, 13, 15};
        for (size_t i = 0; i < std::size(closes); ++i) {
            StockDay day{};
            day.date = 20260302 + static_cast<DWORD>(i);
            day.open = day.close = closes[i];
            day.high = closes[i] + 1;
            day.low = closes[i] - 1;
            day.volume = 100;
            days.push_back(day);
        }
        source = FromDays(days);
    }
    std::unique_ptr<CUODataSource> source;
};

// Each indicator's lines to 1e-9.
TEST_F(IndicatorTest, CommonIndicatorsGiveTheirHandWorkedLines) {
    // One output line of a formula, looked up by name, with a value for each of the eight bars; M
    // marks the bars before the line starts.
    struct Line {
        const char* name;
        std::vector<double> expected;
    };
    // The macd case shows how each smoothing starts a bar later: DIF begins at bar 1, DEA at bar 2
    // with (0.266667 + 2 * 0.515556) / 3 = 0.432593. In kdj the extremes already answer on short
    // windows, so RSV is 50 at bar 0 and 66.67 at bar 1, and K starts with (66.67 + 2 * 50) / 3 =
    // 55.56.
    const struct {
        const char* name;
        const char* formula;
        std::vector<Line> lines;
    } cases[] = {
        {"moving average", "MA3:MA(CLOSE,3);", {{"MA3", {M, M, 11, 34 / 3.0, 12, 38 / 3.0, 40 / 3.0, 14}}}},
        {"macd",
         "DIF:EMA(CLOSE,2)-EMA(CLOSE,4);DEA:EMA(DIF,2);MACD:(DIF-DEA)*2;",
         {{"DIF",
           {M, 0.266666666667, 0.515555555556, 0.161185185185, 0.580661728395, 0.776380576132, 0.341822858711,
            0.697091886237}},
          {"DEA",
           {M, M, 0.432592592593, 0.251654320988, 0.470992592593, 0.674584581619, 0.452743433013,
            0.615642401829}},
          {"MACD",
           {M, M, 0.165925925926, -0.180938271605, 0.219338271605, 0.203591989026, -0.221841148605,
            0.162898968816}}}},
        {"kdj",
         "RSV:=(CLOSE-LLV(LOW,3))/(HHV(HIGH,3)-LLV(LOW,3))*100;"
         "K:SMA(RSV,3,1);D:SMA(K,3,1);J:3*K-2*D;",
         {{"K",
           {M, 55.555555555556, 62.037037037037, 52.469135802469, 59.979423868313, 66.652949245542,
            55.546410608139, 62.030940405426}},
          {"D",
           {M, M, 57.716049382716, 55.9670781893, 57.304526748971, 60.420667581161, 58.795915256821,
            59.874256973022}},
          {"J",
           {M, M, 70.679012345679, 45.473251028807, 65.329218106996, 79.117512574303, 49.047401310776,
            66.344307270233}}}},
        // Gains 1, 1, 0, 2, 1, 0, 2 over moves 1, 1, 1, 2, 1, 1, 2, each smoothed from bar 1 by (x + 2r) / 3.
        {"rsi",
         "LC:=REF(CLOSE,1);RSI:SMA(MAX(CLOSE-LC,0),3,1)/SMA(ABS(CLOSE-LC),3,1)*100;",
         {{"RSI", {M, M, 100, 200 / 3.0, 250 / 3.0, 87.878787878788, 62.365591397849, 79.885057471264}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = Calc(c.formula, source.get());
        // Stops at a formula that failed, before its lines are looked up.
        ASSERT_EQ(run->errors, 0);
        for (const Line& line : c.lines)
            ExpectSeriesNear(run->Line(line.name), line.expected, line.name);
    }
}

TEST_F(IndicatorTest, Boll) {
    auto run = Calc("MID:MA(CLOSE,3);UPPER:MID+2*STD(CLOSE,3);LOWER:MID-2*STD(CLOSE,3);", source.get());
    // The divisor is the count less one: closes 11, 13, 14 at bar 5 have squared deviations
    // summing to 42 / 9, and half of that is 14 / 6. Dividing by three would narrow both bands.
    ASSERT_EQ(run->errors, 0);
    // Sample deviations of the windows: 1, sqrt(1/3), 1, sqrt(14/6), sqrt(1/3), 1.
    const double third = std::sqrt(1 / 3.0);
    ExpectSeriesClose(
        run->Line("UPPER"),
        {M, M, 13, 34 / 3.0 + 2 * third, 14, 38 / 3.0 + 2 * std::sqrt(14 / 6.0), 40 / 3.0 + 2 * third, 16},
        "UPPER");
    ExpectSeriesClose(
        run->Line("LOWER"),
        {M, M, 9, 34 / 3.0 - 2 * third, 10, 38 / 3.0 - 2 * std::sqrt(14 / 6.0), 40 / 3.0 - 2 * third, 12},
        "LOWER");
}

TEST_F(IndicatorTest, GoldenCrossSignal) {
    // Bar 2 stays missing although its average exists, because a cross also needs the bar before.
    // Bar 5 is 0 since the close was already above the average at bar 4.
    auto run = Calc("X:CROSS(CLOSE,MA(CLOSE,3));", source.get());
    ASSERT_EQ(run->errors, 0);
    // MA3 from bar 2: 11, 34/3, 12, 38/3, 40/3, 14; the close rises through it at bars 4 and 7.
    EXPECT_EQ(run->Line("X"), (std::vector<double>{M, M, M, 0, 1, 0, 0, 1}));
}

} // namespace
