/*
 * Checks the maths builtins on plain numbers, on a series, at single bars, without bars and under
 * a fixed clock. The same function may answer differently by form, so a case belongs to the test
 * for its form: ABS(-3) is missing as a whole answer but 3 at a single bar. Expected values are
 * compared exactly except for the two logarithm results.
 */
#include "common/formula/builtin_bars_fixture.h"
#include "platform/testing/fake_clock.h"

#include <cstdint>

using namespace formula_testing;

namespace {

class MathsTest : public SeriesBuiltinTest {
protected:
    // The value of a formula whose answer is one number, read at the last bar.
    double Number(const std::string& text) {
        // An empty line reads as -1 rather than M, so a case expecting a missing answer fails when
        // the formula yields nothing.
        const std::vector<double> line = Eval("X:" + text, source.get());
        return line.empty() ? -1 : line.back();
    }
    // The closes cover a negative, a zero, a gap and two positives; having bars also lets the
    // functions that require them compute plain numbers.
    std::unique_ptr<CUODataSource> source = Closes({-3, 0, kGap, 4, 100});
};

TEST_F(MathsTest, PlainNumbers) {
    // ROUND adds 0.5000001 before truncating: 2.49999995 passes 3 and gives 3, but 2.4999998
    // reaches only 2.9999999 and gives 2. CEILING(6,2) is (floor(6/2) + 1) * 2 = 8, since an exact
    // multiple moves on a step. POW truncates its exponent, so POW(4,0.5) is 4^0 = 1. Two plain
    // operands are both tested for missing, hence M for MAX(2,2147483647).
    struct {
        const char* text;
        double expected;
    } cases[] = {
        // Series only: a plain argument has no answer outside a single-bar request.
        {"ABS(-3)", M},
        {"SGN(-4)", M},
        {"REVERSE(5)", M},
        {"SIGN(-4)", -1},
        {"SIGN(0)", 0},
        {"SQRT(0)", M},
        {"SQRT(6.25)", 2.5},
        {"LN(0)", M},
        {"LOG(-1)", M},
        {"ACOS(1.0000001)", M},
        {"ASIN(-1)", -1.5707963267948966},
        {"COS(0)", 1},
        {"SQUARE(-1.5)", 2.25},
        {"FLOOR(-2.5)", -3},
        {"INTPART(-2.5)", -2},
        {"FRACPART(-2.5)", -0.5},
        {"ROUND(2.5)", 3},
        {"ROUND(-2.5)", -3},
        {"ROUND(2.49999995)", 3},
        {"ROUND(2.4999998)", 2},
        {"ROUND2(1.23456,2)", 1.23},
        {"ROUND2(1.23456,-1)", M},
        // x * 10^6 is beyond the 64-bit range: x comes back.
        {"ROUND2(12345678901234.5,6)", 12345678901234.5},
        {"MOD(-7,3)", -1},
        {"MOD(7.9,3.9)", 1},
        {"MOD(7,0.5)", M},
        {"MOD(7,0)", M},
        {"MOD(5000000000,3)", 2},
        {"FLOOR(3000000000.5)", 3000000000},
        {"INTPART(-3000000000.5)", -3000000000},
        {"FRACPART(3000000000.25)", 0.25},
        {"CEILING(6,2)", 8},
        {"CEILING(7,2)", 8},
        {"CEILING(0,2)", 2},
        {"CEILING(-6,2)", -6},
        {"CEILING(-7,2)", -6},
        {"CEILING(-1,2)", 0},
        {"CEILING(-7,-2)", -8},
        {"CEILING(5,-2)", M},
        {"CEILING(5,0)", M},
        {"MAX(2,3)", 3},
        {"MIN(2,3)", 2},
        {"MAX(2,2147483647)", M},
        {"POW(4,0.5)", 1},
        {"POW(2,2.9)", 4},
        // Infinities never reach a result.
        {"POW(0,-1)", M},
        {"EXP(1000)", M},
        {"EXP(0)", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Number(c.text), c.expected) << c.text;
    // The divisor of LOG is slightly above ln 10 and that of LN slightly below 1, so the results
    // fall just under 2 and just over the true logarithm.
    EXPECT_DOUBLE_EQ(Number("LOG(100)"), 1.9999999722264892);
    EXPECT_DOUBLE_EQ(Number("LN(100)"), 4.605173283670418);
}

TEST_F(MathsTest, SeriesElementByElement) {
    // MOD takes the sign of its first operand, so 10 against -3 gives 1. BARPOS-2 runs -1, 0, 1,
    // 2, 3: the negative count leaves bar 0 missing. ROUND2(C/8,1) turns -0.375 into -3.75, then
    // -4.2500001, truncated to -4 and so -0.4.
    ExpectCases(source.get(), {
                                  {"ABS(C)", {3, 0, M, 4, 100}},
                                  {"SGN(C)", {-1, 0, M, 1, 1}},
                                  {"REVERSE(C)", {3, 0, M, -4, -100}},
                                  {"SQRT(C)", {M, M, M, 2, 10}},
                                  {"SQUARE(C)", {9, 0, M, 16, 10000}},
                                  {"POW(C,2)", {9, 0, M, 16, 10000}},
                                  {"POW(C,0.5)", {1, 1, M, 1, 1}},
                                  {"POW(C,C)", {M, M, M, M, M}},
                                  {"MOD(C,3)", {0, 0, M, 1, 1}},
                                  {"MOD(10,C)", {1, M, M, 2, 10}},
                                  {"CEILING(C,2)", {-2, 2, M, 6, 102}},
                                  {"MAX(C,1)", {1, 1, M, 4, 100}},
                                  {"MIN(C,0-C)", {-3, 0, M, -4, -100}},
                                  // A plain missing operand is a number to MAX and MIN.
                                  {"MAX(C,2147483647)", {M, M, M, M, M}},
                                  {"MIN(C,2147483647)", {-3, 0, M, 4, 100}},
                                  {"ROUND2(C/8,1)", {-0.4, 0, M, 0.5, 12.5}},
                                  {"ROUND2(C/8,6)", {-0.375, 0, M, 0.5, 12.5}},
                                  {"ROUND2(C/8,-1)", {M, M, M, M, M}},
                                  {"ROUND2(C/8,BARPOS-2)", {M, 0, M, 0.5, 12.5}},
                              });
}

TEST_F(MathsTest, SingleBarRequests) {
    EXPECT_EQ(AtBar("ABS(-3)", source.get(), 0), 3);
    EXPECT_EQ(AtBar("ABS(C)", source.get(), 0), 3);
    EXPECT_EQ(AtBar("ABS(C)", source.get(), 2), M);
    EXPECT_EQ(AtBar("MAX(C,1)", source.get(), 0), 1);
    // At a single bar both operands are tested for missing, so the gap gives M instead of the
    // plain 1.
    EXPECT_EQ(AtBar("MIN(C,1)", source.get(), 2), M);
    EXPECT_EQ(AtBar("MOD(C,3)", source.get(), 3), 1);
}

TEST_F(MathsTest, TheFunctionsThatNeedBars) {
    auto empty = Closes({});
    for (const char* text : {"COS(0)", "SQRT(4)", "SGN(C)", "POW(2,2)"})
        EXPECT_EQ(WholeAnswer(text, empty.get()), M) << text;
    // SQUARE does not require bars, unlike the functions above, so it still computes.
    EXPECT_EQ(WholeAnswer("SQUARE(3)", empty.get()), 9);
}

// The generator is seeded from the clock's millisecond before every value.
TEST_F(MathsTest, RandomNumbers) {
    // The fake clock must stand before the millisecond is read, so that the test and RAND seed
    // from the same instant.
    platform::testing::FakeClock clock;
    const auto millis = static_cast<uint32_t>(platform::Clock().NowMicros() / 1000);
    const uint32_t state = millis * 214013u + 2531011u;
    const double draw = (state >> 16) & 0x7FFF;
    EXPECT_EQ(Number("RAND(100)"), std::fmod(draw, 100) + 1);
    // The draw is never negative, so the remainder by -7 equals that by 7.
    EXPECT_EQ(Number("RAND(-7)"), std::fmod(draw, 7) + 1);
    // A draw is at most 32767, so a range of 100000 leaves it whole.
    EXPECT_EQ(Number("RAND(100000)"), draw + 1);
    EXPECT_EQ(Number("RAND(100)-RAND(100)"), 0) << "drawn in the same millisecond";
    EXPECT_EQ(Number("RAND(0)"), M);
    EXPECT_EQ(Number("RAND(2147483647)"), M);
    // The ranges are 7, 10, missing, 14 and 110, and reseeding before each element gives them all
    // the same draw.
    EXPECT_EQ(Eval("X:RAND(C+10)", source.get()),
              (std::vector<double>{std::fmod(draw, 7) + 1, std::fmod(draw, 10) + 1, M,
                                   std::fmod(draw, 14) + 1, std::fmod(draw, 110) + 1}));
    // One step moves the clock to the next millisecond, and so to a new seed. A range of 32768
    // keeps the full draw visible.
    clock.Advance(1);
    const uint32_t later = (millis + 1) * 214013u + 2531011u;
    EXPECT_EQ(Number("RAND(32768)"), ((later >> 16) & 0x7FFF) + 1);
}

} // namespace
