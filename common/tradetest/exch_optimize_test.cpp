#include "common/tradetest/exch_optimize.h"

#include "common/formula/formula_definition.h"
#include "common/formula/value_kinds.h"
#include "common/tradetest/tradetest_test_support.h"

#include <cstring>

namespace {

using tradetest_testing::ArchiveBytes;
using tradetest_testing::LoadArchive;
using tradetest_testing::SetStepping;

TExchOptimizeRange MakeRange(double minValue, double maxValue, double step) {
    TExchOptimizeRange range;
    SetStepping(range, minValue, maxValue, step);
    return range;
}

// Ranges in order, chosen where the flag is 'y'.
TExchOptimize MakeOptimize(std::vector<TExchOptimizeRange> ranges, const char* flags) {
    TExchOptimize optimize;
    optimize.Reserve(static_cast<int>(ranges.size()));
    for (size_t i = 0; i < ranges.size(); ++i) {
        optimize.ranges[i] = ranges[i];
        optimize.selected[i] = flags[i];
    }
    optimize.count = static_cast<int>(ranges.size());
    return optimize;
}

TEST(ExchOptimizeRangeTest, StepCountAndValues) {
    EXPECT_EQ(MakeRange(5, 5, 3).StepCount(), 1);
    const TExchOptimizeRange thirds = MakeRange(0, 10, 3);
    EXPECT_EQ(thirds.StepCount(), 4);
    EXPECT_EQ(thirds.ValueAt(3), 9);
    EXPECT_EQ(thirds.ValueAt(5), 10); // capped at the maximum
    EXPECT_EQ(thirds.ValueAt(-1), 0);
    EXPECT_EQ(MakeRange(1, 4, 0).StepCount(), 4); // a step of 0 counts as 1
    EXPECT_EQ(MakeRange(0, 1e300, 1).StepCount(), 0);
}

TEST(ExchOptimizeTest, CombinationsAreMixedRadixWithTheLastChosenFastest) {
    const TExchOptimize optimize = MakeOptimize({MakeRange(1, 3, 1), MakeRange(10, 20, 5)}, "yy");
    ASSERT_EQ(optimize.CombinationCount(), 9);
    double values[2] = {0, 0};
    ASSERT_EQ(optimize.Decode(5, values, 2), 1);
    EXPECT_EQ(values[0], 2);
    EXPECT_EQ(values[1], 20);
    ASSERT_EQ(optimize.Decode(8, values, 2), 1);
    EXPECT_EQ(values[0], 3);
    EXPECT_EQ(values[1], 20);
    // Every digit is written, leading zeros too.
    ASSERT_EQ(optimize.Decode(1, values, 2), 1);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 15);
    EXPECT_EQ(optimize.Decode(9, values, 2), 0);
    EXPECT_EQ(optimize.Decode(-1, values, 2), 0);
    EXPECT_EQ(optimize.Decode(0, nullptr, 2), 0);
}

TEST(ExchOptimizeTest, OnlyChosenParametersChange) {
    const TExchOptimize optimize =
        MakeOptimize({MakeRange(1, 3, 1), MakeRange(10, 20, 5), MakeRange(0, 1, 1)}, "nyn");
    EXPECT_EQ(optimize.SelectedCount(), 1);
    EXPECT_EQ(optimize.SelectedIndex(0), 1);
    EXPECT_EQ(optimize.SelectedIndex(1), -1);
    EXPECT_EQ(optimize.CombinationCount(), 3);
    double values[3] = {7, 7, 7};
    ASSERT_EQ(optimize.Decode(2, values, 3), 1);
    EXPECT_EQ(values[0], 7);
    EXPECT_EQ(values[1], 20);
    EXPECT_EQ(values[2], 7);
    EXPECT_EQ(MakeOptimize({MakeRange(1, 3, 1)}, "n").CombinationCount(), 0);
    EXPECT_EQ(TExchOptimize().CombinationCount(), 0);
}

TEST(ExchOptimizeTest, ProductsBeyondThirtyTwoBitsAreNotValid) {
    const TExchOptimize optimize =
        MakeOptimize({MakeRange(0, 99999, 1), MakeRange(0, 99999, 1), MakeRange(0, 1, 1)}, "yyy");
    EXPECT_EQ(optimize.CombinationCount(), 0);
    double values[3] = {};
    EXPECT_EQ(optimize.Decode(0, values, 3), 0);
}

TEST(ExchOptimizeTest, InitFromFormulaNarrowsWideRanges) {
    CExpression formula;
    formula.AddParam("SHORT", tradetest_testing::FormulaParameter(2, 1, 100, 0.5));
    formula.AddParam("LONG", tradetest_testing::FormulaParameter(3, 1, 5, 0.5));
    formula.AddParam("FLAT", tradetest_testing::FormulaParameter(3, 1, 50, 0));
    TExchOptimize optimize;
    ASSERT_EQ(optimize.InitFromFormula(&formula, true), 1);
    ASSERT_EQ(optimize.count, 3);
    EXPECT_STREQ(optimize.ranges[0].name, "SHORT");
    EXPECT_EQ(optimize.ranges[0].minValue, 1);
    EXPECT_EQ(optimize.ranges[0].maxValue, 7);
    EXPECT_EQ(optimize.ranges[0].step, 1);
    EXPECT_EQ(optimize.ranges[1].minValue, 1);
    EXPECT_EQ(optimize.ranges[1].maxValue, 5);
    EXPECT_EQ(optimize.ranges[1].step, 0.5);
    EXPECT_EQ(optimize.SelectedCount(), 3);

    ASSERT_EQ(optimize.InitFromFormula(&formula, false), 1);
    EXPECT_EQ(optimize.SelectedCount(), 0);
    EXPECT_EQ(optimize.ranges[2].step, 4.9); // a tenth of the range
    EXPECT_EQ(optimize.InitFromFormula(nullptr, true), 0);
}

TEST(ExchOptimizeTest, StreamRoundTripsAndRefusesImpossibleSizes) {
    TExchOptimize optimize = MakeOptimize({MakeRange(1, 3, 1), MakeRange(10, 20, 5)}, "ny");
    std::strcpy(optimize.ranges[1].name, "LONG");
    const std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { optimize.Serialize(ar); });
    TExchOptimize loaded;
    ASSERT_TRUE(LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(loaded.count, 2);
    EXPECT_STREQ(loaded.ranges[1].name, "LONG");
    EXPECT_TRUE(loaded.IsSelected(1));
    EXPECT_FALSE(loaded.IsSelected(0));
    EXPECT_EQ(ArchiveBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);

    // count 3 above capacity 2: the ranges are read and dropped.
    std::vector<BYTE> over;
    tradetest_testing::AppendLittleEndian(over, 3);
    tradetest_testing::AppendLittleEndian(over, 2);
    const std::vector<BYTE> range = ArchiveBytes([&](CArchive& ar) { MakeRange(1, 2, 1).Serialize(ar); });
    for (int i = 0; i < 3; ++i)
        over.insert(over.end(), range.begin(), range.end());
    over.insert(over.end(), {2, 'y', 'y'});
    ASSERT_TRUE(LoadArchive(over, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(loaded.count, 0);
    EXPECT_EQ(loaded.capacity, 2);

    // A capacity that no byte of the stream backs is not reserved.
    std::vector<BYTE> huge;
    tradetest_testing::AppendLittleEndian(huge, 0);
    tradetest_testing::AppendLittleEndian(huge, 0x40000000);
    huge.push_back(0);
    ASSERT_TRUE(LoadArchive(huge, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_FALSE(loaded.IsValid());

    // A stored name keeps at most 63 characters.
    std::vector<BYTE> longName;
    tradetest_testing::AppendLittleEndian(longName, 1);
    tradetest_testing::AppendLittleEndian(longName, 1);
    longName.push_back(100);
    longName.insert(longName.end(), 100, 'N');
    for (double v : {1.0, 2.0, 1.0})
        tradetest_testing::AppendLittleEndian(longName, v);
    longName.insert(longName.end(), {1, 'y'});
    ASSERT_TRUE(LoadArchive(longName, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(std::strlen(loaded.ranges[0].name), 63u);
}

} // namespace
