// A trading-system test's signals for one stock, worked out on the stock's stored day bars.
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/formula_tables_fixture.h"

#include "common/config/user_path.h"
#include "common/formula/formula_driver.h"
#include "common/formula/formula_keys.h"
#include "common/formula/output_line.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_lookup.h"
#include "common/store/data_manager_base.h"
#include "common/store/local_data_path.h"
#include "common/tradetest/exch_calc_request.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// SetUp stores the bars under count 1 and unit 16, and the service turns this period into the
// count and unit it reads with, so the two must agree for the bars to be found.
constexpr int kDayPeriod = 6;

// The two searches agree inside the range and part only after the last bar: for 35 one gives 3,
// the number of bars, and the other gives -1.
TEST(TradeSignalDates, SearchesFindTheBarOnOrAfterADate) {
    const DWORD dates[] = {10, 20, 30};
    StockDay bars[3] = {};
    for (int i = 0; i < 3; ++i)
        bars[i].date = dates[i];
    const struct {
        DWORD date;
        int day;
        int firstDay;
    } cases[] = {{5, 0, 0}, {10, 0, 0}, {15, 1, 1}, {20, 1, 1}, {25, 2, 2}, {30, 2, 2}, {35, 3, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.day, CFormulaCalc::FindDayIndex(c.date, bars, 3)) << c.date;
        EXPECT_EQ(c.firstDay, CFormulaCalc::FindFirstDayIndex(c.date, bars, 3)) << c.date;
    }
    EXPECT_EQ(-1, CFormulaCalc::FindDayIndex(5, bars, 0));
    EXPECT_EQ(-1, CFormulaCalc::FindDayIndex(5, nullptr, 3));
    EXPECT_EQ(-1, CFormulaCalc::FindFirstDayIndex(5, bars, 0));

    // Minute stamps above 2^31 order as unsigned values.
    StockDay minutes[4] = {};
    // Read as signed 32-bit numbers these stamps would be negative and sort before 20240101, so
    // the expected 0 for that date would fail.
    const DWORD stamps[] = {3401050935u, 3401051000u, 3401060935u, 3401061500u};
    for (int i = 0; i < 4; ++i)
        minutes[i].date = stamps[i];
    EXPECT_EQ(2, CFormulaCalc::FindDayIndex(3401051500u, minutes, 4));
    EXPECT_EQ(2, CFormulaCalc::FindFirstDayIndex(3401051500u, minutes, 4));
    EXPECT_EQ(0, CFormulaCalc::FindFirstDayIndex(20240101u, minutes, 4));
    EXPECT_EQ(4, CFormulaCalc::FindDayIndex(3500000000u, minutes, 4));
}

// Stores thirty bars for one stock and puts a three-line trading system in the service's formula
// table. Tests change the prepared request, call CalcTradeSignals, and compare Signals with
// Expected, which evaluates the same formula through a data source of its own.
class TradeSignalsTest : public analysis_testing::FormulaTablesTest {
protected:
    void SetUp() override {
        FormulaTablesTest::SetUp();
        ResetUserPathCaches();
        ResetDataFolders();
        RegisterDemoMarkets();
        stock = FindStockByCode("600000", 0x1101, SearchByCode, FALSE);
        ASSERT_NE(stock, nullptr);
        // Thirty days with a saw-tooth close, so that every line moves.
        for (int i = 0; i < 30; ++i) {
            StockDay day{};
            day.date = static_cast<DWORD>(20240101 + i);
            day.open = 10000 + 100 * i;
            day.close = day.open + ((i % 3) - 1) * 150;
            day.high = day.open + 300;
            day.low = day.open - 300;
            day.volume = 1000 + static_cast<DWORD>(i);
            bars.push_back(day);
        }
        BarRequestBody body{};
        body.periodCount = 1;
        body.periodUnit = 16;
        body.code = stock->code;
        // The service reads from the local store, so the bars have to be saved there before a test
        // calls it.
        ASSERT_EQ(1, CDataManagerBase::SaveAfterCloseData(&body, bars.data(), static_cast<int>(bars.size())));

        table = new CMapVariabile;
        system = new CExpression;
        system->SetName("TSYS");
        system->kind = FormulaKindSystem;
        auto* n = new CNumericValue;
        n->SetCurrent(3);
        n->SetMaximum(100);
        // N is added before the text that reads it is compiled.
        system->AddParam("N", n);
        // The statement order fixes the line indexes that the tests use: B is 0, S is 1 and E is
        // 2.
        ASSERT_EQ(0, system->Compile("B:C>REF(C,1);S:MA(C,N);E:C-O;"));
        ASSERT_NE(nullptr, AddFormula(table, "TSYS", new CExpValue(system)));
        CFormulaCalc::SetFormulaTable(table);

        request.code = &stock->code;
        request.formula = system;
        request.period = kDayPeriod;
        request.startDate = 20240110;
        request.endDate = 20240125;
        // The room per series is set before Allocate. 64 is enough for all thirty bars.
        request.barCount = 64;
        ASSERT_TRUE(request.Allocate(0));
    }
    void TearDown() override {
        request.Release(0);
        // The service lets go of the table before the table is freed, so it is never left holding
        // a dead pointer.
        CFormulaCalc::SetFormulaTable(nullptr);
        CFormulaCalc::FreeCalcData();
        table = FreeSymbolTable(table, true);
        FreeAllBourseInfo();
        FormulaTablesTest::TearDown();
    }

    // The formula's lines over the first count bars, worked out apart from the service.
    std::vector<std::vector<double>> Expected(int count) {
        CUODataSource source;
        std::vector<StockDay> copy(bars.begin(), bars.begin() + count);
        source.RequestSeries(copy.data(), count, 1, 1, 0, GetPriceUnit(stock->code.market),
                             static_cast<SHORT>(GetPriceDecimals(&stock->code)), FALSE);
        CLinePropertyArray lines;
        EXPECT_EQ(3, CalcFormulaLines(system, &source, lines));
        std::vector<std::vector<double>> values;
        for (INT_PTR l = 0; l < lines.GetSize(); ++l) {
            values.emplace_back();
            for (int i = 0; i < count; ++i)
                values.back().push_back(lines[l]->series[i].value);
        }
        FreeFormulaLines(lines);
        return values;
    }
    // A slot that received no series gives an empty vector.
    std::vector<double> Signals(int which) {
        std::vector<double> values;
        for (int i = 0; i < request.signals->counts[which]; ++i)
            values.push_back(request.signals->lines[which][i].value);
        return values;
    }
    static std::vector<double> From(const std::vector<double>& line, int first) {
        return std::vector<double>(line.begin() + first, line.end());
    }

    StockUserInfo* stock = nullptr;
    std::vector<StockDay> bars;
    CMapVariabile* table = nullptr;
    CExpression* system = nullptr;
    TExchCalcRequest request;
};

// Lower-case "b" and "e" must find B and E.
TEST_F(TradeSignalsTest, SeriesStartAtTheFirstBarOfTheInterval) {
    request.lineName1 = "b";
    request.lineName2 = "S";
    request.lineName3 = "e";
    ASSERT_EQ(0, CFormulaCalc::CalcTradeSignals(&request));
    // 10 January is bar 9; 25 January, bar 24, is the last bar evaluated.
    const auto expected = Expected(25);
    ASSERT_NE(nullptr, request.dayRecords);
    EXPECT_EQ(20240110u, request.dayRecords->date);
    // With 25 bars kept and the start at bar 9, 25 - 9 gives 16.
    EXPECT_EQ(16, request.dayRecordCount) << "bars 9 to 24, one per signal value";
    for (int which = 0; which < 3; ++which)
        EXPECT_EQ(From(expected[static_cast<size_t>(which)], 9), Signals(which)) << which;
}

TEST_F(TradeSignalsTest, LineNamesChooseTheStoredSeries) {
    const auto expected = Expected(25);
    // The last column names, for each slot, the line of Expected it should hold, with -1 for a
    // slot that stays empty.
    const struct {
        const char* what;
        const char* names[3];
        int result;
        int lines[3];
    } cases[] = {
        {"an empty first name takes the last statement", {"", "", ""}, 0, {2, -1, -1}},
        {"an empty second and a present third", {"B", "", "S"}, 0, {0, -1, 1}},
        {"comparison values are no lines", {"S", "5", "B"}, 0, {1, -1, 0}},
        {"a first name the formula lacks", {"X", "S", ""}, 103, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        // Each case starts with cleared arrays, so a series from the case before cannot turn up in
        // a slot that should be empty.
        request.Clear();
        ASSERT_TRUE(request.Allocate(0));
        request.lineName1 = c.names[0];
        request.lineName2 = c.names[1];
        request.lineName3 = c.names[2];
        EXPECT_EQ(c.result, CFormulaCalc::CalcTradeSignals(&request)) << c.what;
        for (int which = 0; which < 3; ++which) {
            const int line = c.lines[which];
            EXPECT_EQ(line < 0 ? std::vector<double>() : From(expected[static_cast<size_t>(line)], 9), Signals(which))
                << c.what << " " << which;
        }
    }
}

TEST_F(TradeSignalsTest, RefusalsAndMissingData) {
    request.lineName1 = "B";
    EXPECT_EQ(101, CFormulaCalc::CalcTradeSignals(nullptr));
    const struct {
        const char* what;
        int period;
        LONG endDate;
        const char* code;
        int result;
    } cases[] = {
        {"a period the table lacks", 17, 20240125, "600000", 101},
        {"no period", 0, 20240125, "600000", 101},
        {"a stock without bars", kDayPeriod, 20240125, "600036", 100},
        {"an interval ending at the first bar", kDayPeriod, 20231201, "600000", 100},
        {"an end after every bar keeps them all", kDayPeriod, 20250101, "600000", 0},
    };
    // The loop writes into the shared request, so the checks after it inherit the last case's
    // period and its end date of 20250101.
    for (const auto& c : cases) {
        request.period = c.period;
        request.endDate = c.endDate;
        StockUserInfo* asked = FindStockByCode(c.code, 0x1101, SearchByCode, FALSE);
        ASSERT_NE(asked, nullptr);
        request.code = &asked->code;
        EXPECT_EQ(c.result, CFormulaCalc::CalcTradeSignals(&request)) << c.what;
    }
    // The end date lies after all 30 bars, so none is cut, and 30 - 9 leaves 21.
    EXPECT_EQ(21, request.signals->counts[0]) << "bars 9 to 29";
    // A stock of one bar evaluates a single bar, which is not enough.
    StockUserInfo* single = FindStockByCode("600036", 0x1101, SearchByCode, FALSE);
    BarRequestBody body{};
    body.periodCount = 1;
    body.periodUnit = 16;
    body.code = single->code;
    ASSERT_EQ(1, CDataManagerBase::SaveAfterCloseData(&body, bars.data(), 1));
    // The inherited end date lies after the single bar, so the end index is 1 and the call gets
    // past the check for missing bars. The evaluation then ends at bar index 0, which gives 103
    // and not 100.
    request.code = &single->code;
    EXPECT_EQ(103, CFormulaCalc::CalcTradeSignals(&request));
    // A start date after every bar hands the whole evaluated range back.
    request.startDate = 20250101;
    request.endDate = 20240105;
    request.code = &stock->code;
    EXPECT_EQ(0, CFormulaCalc::CalcTradeSignals(&request));
    EXPECT_EQ(5, request.signals->counts[0]);
    // Series beyond the arrays' room are refused.
    request.startDate = 20240101;
    request.endDate = 20250101;
    request.Clear();
    // All thirty bars are now in the interval, but the arrays have room for ten.
    request.barCount = 10;
    ASSERT_TRUE(request.Allocate(0));
    EXPECT_EQ(1, CFormulaCalc::CalcTradeSignals(&request));
}

// At bar 9 the three-day average of the stored closes is 10800 and the five-day one 10700, so the
// two values of N give series that can be told apart.
TEST_F(TradeSignalsTest, ACombinationIsUsedForOneAnswerOnly) {
    request.lineName1 = "S";
    const double combination[] = {5};
    request.paramValues = combination;
    request.paramCount = 1;
    ASSERT_EQ(0, CFormulaCalc::CalcTradeSignals(&request));
    const std::vector<double> withFive = Signals(0);
    // The formula keeps its own value, 3, and evaluated with 5 it gives the series handed back.
    auto* n = dynamic_cast<CNumericValue*>(system->GetParamMap()->GetOrderAt(0));
    ASSERT_NE(nullptr, n);
    // Shows that the value was put back after the call.
    EXPECT_EQ(3, n->GetValue(nullptr));
    n->SetCurrent(5);
    // Expected reads the formula itself, so N is set to 5 by hand here and must return to 3 before
    // the comparisons that follow.
    EXPECT_EQ(From(Expected(25)[1], 9), withFive);
    n->SetCurrent(3);
    // Rules out that the combination was ignored, in which case both series would be the same.
    EXPECT_NE(From(Expected(25)[1], 9), withFive);
    // A count that does not match the parameters changes nothing.
    request.paramCount = 2;
    // Clearing first makes sure that the last comparison sees a new series and not the one worked
    // out with 5.
    request.Clear();
    ASSERT_TRUE(request.Allocate(0));
    ASSERT_EQ(0, CFormulaCalc::CalcTradeSignals(&request));
    EXPECT_EQ(From(Expected(25)[1], 9), Signals(0));
}

} // namespace
