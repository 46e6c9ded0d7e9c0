// The calculation service's job check, its code list and its process-wide data.
#include "lmr/analysis/formula_calc.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The service state outlives a single test, so TearDown clears the job and the code list. The list
// is emptied before the markets are freed, since it may point at their stocks.
class FormulaCalcJobsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDemoMarkets(); }
    void TearDown() override {
        CFormulaCalc::SetJob(nullptr);
        CFormulaCalc::CodeList().RemoveAll();
        FreeAllBourseInfo();
    }
};

// Each row breaks or meets one condition of PrepareJob. The rows with progress flags leave out
// ranges, codes or both and still expect 1, which fails if the flags are looked at later.
TEST_F(FormulaCalcJobsTest, FlagsAreLookedAtBeforeRangesAndCodes) {
    CArray<StockArea*, StockArea*> ranges;
    StockUserInfo someone{};
    const struct {
        const char* what;
        bool withJob;
        WORD flags;
        bool withRanges;
        bool withCodes;
        int expected;
    } cases[] = {
        {"no job, even with a full list", false, 0, true, true, -1},
        {"an analysis job without ranges", true, 0x0400, false, false, 1},
        {"a block report job", true, 0x2000, false, false, 1},
        {"the two further progress kinds", true, 0x8000, false, false, 1},
        {"", true, 0x4000, false, true, 1},
        {"exact ex-rights alone asks for no dialog", true, 0x0020, true, true, 0},
        {"no ranges", true, 0, false, true, -1},
        {"an empty code list", true, 0, true, false, -2},
        {"a job ready to go", true, 0, true, true, 0},
    };
    for (const auto& c : cases) {
        // The job lives for one round only. The next SetJob replaces the pointer, and TearDown
        // clears the last one.
        CalcJobParam job{};
        job.flags = c.flags;
        job.ranges = c.withRanges ? &ranges : nullptr;
        CFormulaCalc::SetJob(c.withJob ? &job : nullptr);
        CFormulaCalc::CodeList().RemoveAll();
        if (c.withCodes)
            CFormulaCalc::CodeList().Add(&someone);
        EXPECT_EQ(c.expected, CFormulaCalc::PrepareJob()) << c.what << " " << c.flags;
    }
    // With nothing started the answer is -1, and asking again does not change it.
    EXPECT_EQ(-1, CFormulaCalc::StopPicker());
    EXPECT_EQ(-1, CFormulaCalc::StopPicker());
}

// Ranges overlap on purpose: one Shanghai code comes before its whole kind, and the Shenzhen kind
// is given twice.
TEST_F(FormulaCalcJobsTest, TheCodeListHoldsEachInstrumentOnceInTheOrderFirstMet) {
    StockArea shanghaiA{"上证A股", 0x1101};
    StockArea shenzhenA{"深证A股", 0x1201};
    // One code of the Shanghai kind, met again with it; a code no market holds adds nothing.
    StockArea oneCode{DemoShanghaiKinds()[1].stocks[0].code.c_str(), -2};
    StockArea unknownCode{"999999", -2};
    CArray<StockArea*, StockArea*> ranges;
    ranges.Add(&shenzhenA);
    ranges.Add(&oneCode);
    ranges.Add(&unknownCode);
    ranges.Add(&shanghaiA);
    ranges.Add(&shenzhenA);
    // A stock already on the list shows that building replaces the old contents.
    StockUserInfo leftOver{};
    CFormulaCalc::CodeList().Add(&leftOver);
    BuildAreaCodeList(&ranges);
    const auto& list = CFormulaCalc::CodeList();
    const INT_PTR shenzhenCount = static_cast<INT_PTR>(DemoShenzhenKinds()[1].stocks.size());
    // The Shenzhen stocks count once although their range comes twice. The other 7 are the single
    // Shanghai code and the rest of its kind, and the unknown code adds none.
    ASSERT_EQ(shenzhenCount + 7, list.GetSize());
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        EXPECT_EQ(i < shenzhenCount ? 0x1201 : 0x1101, list[i]->code.market) << i;
    // The single code keeps the place where it was first met, directly after the Shenzhen stocks,
    // when its whole kind follows.
    EXPECT_EQ(std::string(list[shenzhenCount]->code.code, 6), DemoShanghaiKinds()[1].stocks[0].code);

    BuildAreaCodeList(nullptr);
    EXPECT_EQ(0, CFormulaCalc::CodeList().GetSize());
}

TEST_F(FormulaCalcJobsTest, CalculationDataAreMadeOnceAndFreedOnce) {
    // Frees whatever an earlier user of the process-wide data left, so the test starts from null
    // pointers.
    CFormulaCalc::FreeCalcData();
    EXPECT_EQ(nullptr, CFormulaCalc::Reader());
    EXPECT_EQ(1, CFormulaCalc::InitCalcData());
    CDataManagerBase* reader = CFormulaCalc::Reader();
    CUODataSource* source = CFormulaCalc::SharedDataSource();
    ASSERT_NE(nullptr, reader);
    ASSERT_NE(nullptr, source);
    // The second call must keep both objects; the pointers are compared to show that neither was
    // made anew.
    EXPECT_EQ(1, CFormulaCalc::InitCalcData());
    EXPECT_EQ(reader, CFormulaCalc::Reader());
    EXPECT_EQ(source, CFormulaCalc::SharedDataSource());
    CFormulaCalc::FreeCalcData();
    EXPECT_EQ(nullptr, CFormulaCalc::Reader());
    EXPECT_EQ(nullptr, CFormulaCalc::SharedDataSource());
}

} // namespace
