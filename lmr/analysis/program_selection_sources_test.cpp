// What a selection run reads in the program: bars of the local store cut at the run's end date and
// made into the condition's period, and the instruments of the markets of a picking range.
#include "lmr/analysis/program_selection_sources.h"

#include "common/config/user_path.h"
#include "common/formula/formula_definition.h"
#include "common/formula/stock_area.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/store/data_extraction.h"
#include "common/store/data_manager_base.h"
#include "common/store/local_data_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProgramSelectionSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        ResetDataFolders();
        RegisterDemoMarkets();
        // The lookup finds the instrument only among registered markets, so it comes after
        // RegisterDemoMarkets.
        stock = FindStockByCode("600000", 0x1101, SearchByCode, FALSE);
        ASSERT_NE(stock, nullptr);
    }
    void TearDown() override { FreeAllBourseInfo(); }

    // Writes one bar per stamp as a base file of the unit (multiple 1) for the fixture's
    // instrument. A failed assertion here leaves only this helper; the test itself goes on.
    void Store(SHORT unit, const std::vector<DWORD>& stamps) {
        std::vector<StockDay> bars(stamps.size());
        for (size_t i = 0; i < stamps.size(); ++i) {
            bars[i].date = stamps[i];
            bars[i].open = bars[i].high = bars[i].low = bars[i].close = static_cast<LONG>(1000 + i);
        }
        BarRequestBody body{};
        body.periodCount = 1;
        body.periodUnit = static_cast<WORD>(unit);
        body.code = stock->code;
        ASSERT_EQ(CDataManagerBase::SaveAfterCloseData(&body, bars.data(), static_cast<int>(bars.size())), 1);
    }

    StockUserInfo* stock = nullptr;
};

TEST_F(ProgramSelectionSourcesTest, BarsAreTheStoredOnesUpToTheEndDateInTheConditionsPeriod) {
    // Ten trading days from Monday 1 January 2024, and five-minute bars of two days.
    std::vector<DWORD> days;
    // Adding 1 to a YYYYMMDD number gives the next day only within a month, which holds for 1 to
    // 10 January.
    for (DWORD day = 20240101; day <= 20240110; ++day)
        days.push_back(day);
    Store(kBasePeriodDay, days);
    // Minute stamps count years from 1990: 5 January 2024, 09:35 is 34 * 100000000 + 105 * 10000 +
    // 935 = 3401050935. The end date 20240105 cuts at 3401052359, which keeps the first two bars
    // and drops the one of 6 January.
    Store(kBasePeriodMinute5, {3401050935u, 3401051500u, 3401060935u});

    // Only day and five-minute base files are stored, so weeks and months have to be combined from
    // the day bars. An end date before the first bar leaves the list empty, which LoadBars reports
    // as false, just like a period missing from its table.
    const struct {
        const char* what;
        WORD period;
        LONG endDate;
        bool loaded;
        size_t count;
        DWORD lastStamp;
    } cases[] = {
        {"every day", PeriodDay, 0, true, 10, 20240110},
        {"days up to the end date", PeriodDay, 20240105, true, 5, 20240105},
        {"an end date before the first bar", PeriodDay, 20231231, false, 0, 0},
        {"weeks", PeriodWeek, 0, true, 2, 20240110},
        {"months", PeriodMonth, 0, true, 1, 20240110},
        {"five minutes of the end date's day", PeriodMinute5, 20240105, true, 2, 3401051500u},
        {"ticks have no bar file", PeriodTicks, 0, false, 0, 0},
        {"nor have several days", PeriodMultiDay, 0, false, 0, 0},
    };
    LocalStoreBars source;
    for (const auto& c : cases) {
        // The list starts with one blank bar, so the cases expecting 0 also show that LoadBars
        // clears it when it fails.
        std::vector<StockDay> bars{StockDay{}};
        EXPECT_EQ(source.LoadBars(*stock, c.period, c.endDate, bars), c.loaded) << c.what;
        ASSERT_EQ(bars.size(), c.count) << c.what;
        if (!bars.empty()) {
            EXPECT_EQ(bars.back().date, c.lastStamp) << c.what;
        }
    }

    // Of the same market as the fixture's instrument, but Store wrote nothing for it, so neither a
    // file nor a base file is found.
    StockUserInfo* other = FindStockByCode("600036", 0x1101, SearchByCode, FALSE);
    ASSERT_NE(other, nullptr);
    std::vector<StockDay> bars;
    EXPECT_FALSE(source.LoadBars(*other, PeriodDay, 0, bars)) << "an instrument without a bar file";
}

TEST_F(ProgramSelectionSourcesTest, ARangeGivesTheInstrumentsOfExactlyItsMarketsOnce) {
    StockArea shanghaiA{"上证A股", 0x1101};
    StockArea shenzhenA{"深证A股", 0x1201};
    // Differs from the A shares' word only in the last digit: CollectRangeStocks compares the
    // whole market word of each instrument, so the two never mix.
    StockArea shanghaiIndexes{"上证指数", 0x1100};
    StockArea unknown{"无此市场", 0x7701};
    const struct {
        const char* what;
        std::vector<StockArea*> areas;
        // The second case adds up because the two markets share no instrument; in the third, the
        // set of instruments already seen drops the repeats.
        size_t count;
    } cases[] = {
        {"one market", {&shanghaiA}, 7},
        {"two markets", {&shanghaiA, &shenzhenA}, 7 + DemoShenzhenKinds()[1].stocks.size()},
        {"a market named twice counts once", {&shanghaiA, &shanghaiA}, 7},
        {"the indexes are a market of their own", {&shanghaiIndexes}, 3},
        {"a market nobody knows", {&unknown}, 0},
    };
    for (const auto& c : cases) {
        CArray<StockArea*, StockArea*> range;
        for (StockArea* area : c.areas)
            range.Add(area);
        const std::vector<StockUserInfo*> stocks = CollectRangeStocks(range);
        EXPECT_EQ(stocks.size(), c.count) << c.what;
        // The count alone could be right with the wrong instruments, so each one's market must
        // also match one of the areas asked for.
        for (const StockUserInfo* s : stocks) {
            bool inRange = false;
            for (const StockArea* area : c.areas)
                inRange = inRange || s->code.market == static_cast<WORD>(area->code);
            EXPECT_TRUE(inRange) << c.what;
        }
    }
}

} // namespace
