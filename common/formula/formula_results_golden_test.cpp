// The exact results of the common indicators, a block formula, a drawing formula and a stock-selection
// formula over one generated series, against testdata/formula_results.txt: every element's value
// bits and flag word. It guards the evaluator's speed work: results stay bit for bit, except window
// sums, which may slide instead of summing every window afresh and are compared within a relative
// 1e-12 (their flags still exactly).
//
// After a deliberate change of results, rewrite the file and review its difference:
//   LMR_WRITE_FORMULA_RESULTS=1 build/test/tests/common_formula_test --gtest_filter='FormulaResultsGolden*'
#include "common/formula/formula_engine_fixture.h"
#include "common/formula/seeded_random_test_support.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace formula_testing;

namespace {

struct GoldenFormula {
    const char* key;
    const char* text;
    // Holds moving sums (MA, STD): compared within the sliding-sum allowance.
    bool windowSums;
};

// The flag covers a whole formula, so PICK's XG and SCORE lines get the allowance too, while
// formulas without MA or STD must match bit for bit. Lines are matched with the file by position,
// so adding, dropping or reordering an entry calls for a rewritten file. In BLOCKS the loop skips
// I = 3 and leaves S at 1+2+4+5 = 12, so X is CLOSE*12 or OPEN-12.
const GoldenFormula kGoldenFormulas[] = {
    {"MA", "M5:MA(CLOSE,5);M20:MA(CLOSE,20);MV:MA(VOL,10);", true},
    {"EMA", "E12:EMA(CLOSE,12);E50:EMA(CLOSE,50);", false},
    {"SMA", "S:SMA(CLOSE,6,1);", false},
    {"DMA", "D:DMA(CLOSE,0.2);", false},
    {"MACD", "DIF:EMA(CLOSE,12)-EMA(CLOSE,26);DEA:EMA(DIF,9);MACD:(DIF-DEA)*2,COLORSTICK;", false},
    {"KDJ", "RSV:=(CLOSE-LLV(LOW,9))/(HHV(HIGH,9)-LLV(LOW,9))*100;K:SMA(RSV,3,1);D:SMA(K,3,1);J:3*K-2*D;",
     false},
    {"RSI", "LC:=REF(CLOSE,1);RSI:SMA(MAX(CLOSE-LC,0),6,1)/SMA(ABS(CLOSE-LC),6,1)*100;", false},
    {"BOLL", "MID:MA(CLOSE,20);UPPER:MID+2*STD(CLOSE,20);LOWER:MID-2*STD(CLOSE,20);", true},
    {"SAR", "S:SAR(10,2,20);", false},
    {"BLOCKS",
     "S:=0;I:=0;WHILE(I<5){I:=I+1;IF(I=3){CONTINUE;}S:=S+I;}"
     "X:IF(CLOSE>OPEN,CLOSE*S,OPEN-S);Y:IFELSE(X>REF(X,1),1,-1);",
     false},
    {"DRAW",
     "DT:DRAWTEXT(CROSS(EMA(CLOSE,5),EMA(CLOSE,10)),LOW,'UP');"
     "SK:STICKLINE(CLOSE>OPEN,CLOSE,OPEN,3,0);PL:PARTLINE(CLOSE>OPEN,CLOSE);",
     false},
    {"PICK",
     "MA5:=MA(CLOSE,5);MA10:=MA(CLOSE,10);MA20:=MA(CLOSE,20);MA60:=MA(CLOSE,60);"
     "DIF:=EMA(CLOSE,12)-EMA(CLOSE,26);DEA:=EMA(DIF,9);BAR:=(DIF-DEA)*2;LC:=REF(CLOSE,1);"
     "RSI:=SMA(MAX(CLOSE-LC,0),6,1)/SMA(ABS(CLOSE-LC),6,1)*100;VR:=VOL/MA(VOL,5);"
     "UP:=CLOSE>MA20;TREND:=MA20>REF(MA20,1);GOLD:=CROSS(MA5,MA10);MGOLD:=COUNT(CROSS(DIF,DEA),5)>=1;"
     "STRONG:=COUNT(CLOSE>LC,10)>=5;RSIOK:=RSI>40 AND RSI<90;VOLOK:=VR>0.8;ABOVE:=CLOSE>MA60 OR BAR>0;"
     "MOM:=CLOSE>REF(CLOSE,5);"
     "XG:UP AND TREND AND (GOLD OR MGOLD) AND STRONG AND RSIOK AND VOLOK AND ABOVE AND MOM;"
     "SCORE:RSI+VR+BAR;",
     true},
};

// 240 day bars of a seeded walk in hundredths, with a flat stretch and a gap down.
std::vector<StockDay> GoldenBars() {
    std::vector<StockDay> days(240);
    uint64_t state = 0x9E3779B97F4A7C15ull;
    LONG close = 1250;
    for (size_t i = 0; i < days.size(); ++i) {
        // The call advances state on flat bars too, and the fields below draw on different bits of
        // that one number.
        formula_testing::NextSeededRandom(state);
        // Bars 100 to 109 repeat the previous close. On the others the close moves by -30 to 30,
        // and the result of that step is held at 100 or above.
        if (i < 100 || i >= 110)
            close = std::max<LONG>(100, close + static_cast<LONG>(state % 61) - 30);
        if (i == 150)
            close -= 200;
        StockDay& day = days[i];
        // A rising number rather than a calendar day: bar 31 gets 20240132.
        day.date = static_cast<DWORD>(20240101 + i);
        day.open = close + static_cast<LONG>(state >> 40) % 21 - 10;
        day.high = std::max(day.open, close) + static_cast<LONG>(state >> 20) % 15;
        day.low = std::min(day.open, close) - static_cast<LONG>(state >> 30) % 15;
        day.close = close;
        day.volume = 5000 + static_cast<DWORD>(state % 20000);
        // The product fits 32 bits: the volume is at most 24999 and the close cannot pass 1250 +
        // 240*30 = 8450, which gives about 211 million.
        day.amount = static_cast<LONG>(day.volume) * close / 10;
    }
    return days;
}

// Values are kept as bit patterns, so comparing them tells 0.0 from -0.0 and accepts a NaN that
// has the same bits.
struct LineBits {
    std::string key;
    std::vector<std::pair<uint64_t, uint32_t>> elements;
};

uint64_t DoubleBits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double BitsDouble(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string GoldenPath() {
    return std::string(LMR_FORMULA_TESTDATA) + "/formula_results.txt";
}

// One line of text per output line: "<formula>.<line>" then value-bits:flags per element.
std::vector<LineBits> ReadGolden() {
    // A file that cannot be opened yields no lines, and the size check in the test then fails.
    std::vector<LineBits> lines;
    std::ifstream file(GoldenPath());
    std::string text;
    while (std::getline(file, text)) {
        std::istringstream fields(text);
        LineBits line;
        fields >> line.key;
        std::string element;
        while (fields >> element) {
            const size_t colon = element.find(':');
            // Both halves are hexadecimal: 3ff0000000000000:00000001 is the value 1.0 with flag
            // word 1.
            line.elements.emplace_back(
                std::strtoull(element.substr(0, colon).c_str(), nullptr, 16),
                static_cast<uint32_t>(std::strtoul(element.c_str() + colon + 1, nullptr, 16)));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void WriteGolden(const std::vector<LineBits>& lines) {
    std::ofstream file(GoldenPath(), std::ios::trunc);
    for (const LineBits& line : lines) {
        file << line.key;
        // An element takes 26 characters (space, 16 digits, colon, 8 digits) plus the terminator.
        char element[40];
        for (const auto& [bits, flags] : line.elements) {
            std::snprintf(element, sizeof element, " %016" PRIx64 ":%08" PRIx32, bits, flags);
            file << element;
        }
        file << '\n';
    }
}

bool WithinSlidingAllowance(double expected, double actual) {
    if (DoubleBits(expected) == DoubleBits(actual))
        return true;
    // Once the bits differ, a missing value on either side is a failure, so the missing marker
    // cannot pass as a number close to another.
    if (IsMissing(expected) || IsMissing(actual))
        return false;
    // The allowance scales with the expected value: for 12.5 it is 1.25e-11. For an expected 0 it
    // is 0 as well, and a NaN fails because its comparison is false.
    return std::fabs(expected - actual) <= 1e-12 * std::fabs(expected);
}

class FormulaResultsGoldenTest : public FormulaEngineTest {};

TEST_F(FormulaResultsGoldenTest, EveryElementKeepsItsValueAndFlags) {
    std::vector<StockDay> days = GoldenBars();
    CUODataSource source;
    source.RequestSeries(days.data(), static_cast<int>(days.size()), 1, 1, 0, 100, 2, FALSE);

    std::vector<LineBits> actual;
    // Runs parallel to actual with one entry per output line, because a formula may yield several
    // lines.
    std::vector<bool> windowSums;
    for (const GoldenFormula& formula : kGoldenFormulas) {
        auto run = Calc(formula.text, &source);
        ASSERT_EQ(run->errors, 0) << formula.key;
        for (INT_PTR i = 0; i < run->lines.GetSize(); ++i) {
            const CLineProperty* line = run->lines[i];
            LineBits bits{std::string(formula.key) + "." + line->name.GetString(), {}};
            for (int e = 0; e < line->count; ++e)
                bits.elements.emplace_back(DoubleBits(line->series[e].value),
                                           static_cast<uint32_t>(line->series[e].flags));
            actual.push_back(std::move(bits));
            windowSums.push_back(formula.windowSums);
        }
    }
    // The variable counts as set whatever its value, even 0. Writing comes before the file is
    // read, so this can also create a missing file, and the test is skipped because nothing was
    // compared.
    if (std::getenv("LMR_WRITE_FORMULA_RESULTS")) {
        WriteGolden(actual);
        GTEST_SKIP() << "rewrote " << GoldenPath();
    }

    const std::vector<LineBits> expected = ReadGolden();
    // Line counts, keys and element counts are asserted before the elements are indexed, since one
    // index walks both sides.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t l = 0; l < actual.size(); ++l) {
        SCOPED_TRACE(actual[l].key);
        ASSERT_EQ(expected[l].key, actual[l].key);
        ASSERT_EQ(expected[l].elements.size(), actual[l].elements.size());
        int differing = 0;
        // Stops after five differing elements, so one broken line does not flood the report and
        // the next line is still checked.
        for (size_t e = 0; e < actual[l].elements.size() && differing < 5; ++e) {
            const auto& [wantBits, wantFlags] = expected[l].elements[e];
            const auto& [gotBits, gotFlags] = actual[l].elements[e];
            const bool valueKept = windowSums[l]
                                       ? WithinSlidingAllowance(BitsDouble(wantBits), BitsDouble(gotBits))
                                       : wantBits == gotBits;
            // Flags must match exactly even for window sums; the allowance applies to the value
            // alone.
            if (!valueKept || wantFlags != gotFlags) {
                ++differing;
                ADD_FAILURE() << "element " << e << ": expected " << BitsDouble(wantBits) << " flags "
                              << wantFlags << ", got " << BitsDouble(gotBits) << " flags " << gotFlags;
            }
        }
    }
}

} // namespace
