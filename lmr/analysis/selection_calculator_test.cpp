// The program's calculators as the page frame meets them: the alarm worker hands each hit to the
// frame's window and drops an alarm the frame does not keep watching; the result report made in a
// window shows the instruments it is given.
#include "lmr/analysis/selection_calculator.h"

#include "lmr/analysis/analysis_grid_test_support.h"
#include "lmr/analysis/formula_tables_fixture.h"
#include "lmr/analysis/grid_sel_stock_result.h"
#include "lmr/analysis/selection_test_support.h"
#include "lmr/analysis/sent_message_wait.h"
#include "lmr/grid/column_dictionary.h"

#include "common/formula/alarm_records.h"
#include "common/formula/formula_definition.h"
#include "common/formula/stock_area.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using analysis_testing::CloseLineFormulas;
using analysis_testing::FiveBars;

// The page frame's stand-in: alarm 0 is watched on, the others are not.
struct Hit {
    // Position of the alarm in the vector given to StartAlarms; the relay uses the same index to
    // find the record to switch off.
    long alarm;
    std::string code;
};
// A window procedure has no access to the fixture, so hits gather in a global that SetUp empties
// for each test.
std::vector<Hit> g_hits;
LRESULT CALLBACK HitWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != messages::CompileDataMessage() || wParam != 27)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const auto* hit = reinterpret_cast<const AlarmDisplayData*>(lParam);
    // The display data lives on the relay's stack only while SendMessage runs, so the hit is
    // copied. Exactly six characters are taken, with no need of a terminator.
    g_hits.push_back({hit->alarmIndex, std::string(hit->code.code, 6)});
    // 8 is the bit the relay tests as kKeepWatching; an answer of 0 makes it clear the record's
    // active flag.
    return hit->alarmIndex == 0 ? 8 : 0;
}

class CalculatorServicesTest : public analysis_testing::FormulaTablesTest {
protected:
    void SetUp() override {
        FormulaTablesTest::SetUp();
        g_hits.clear();
        formulas = std::make_unique<CloseLineFormulas>();
        // With no range callback AreaCodeList gives an empty list; the alarm and grid tests don't
        // need one.
        calculator = std::make_unique<SelectionCalculator>(bars, *formulas, nullptr);
        analysis_testing::SetCloseAboveFourAlarm(condition, request);
        std::memcpy(stock.code.code, "600036", 6);
        stock.code.market = 0x1101;
    }
    void TearDown() override {
        // The calculator goes first: it holds a reference to the formulas, and its destructor ends
        // runs that may still use them.
        calculator.reset();
        formulas.reset();
        // Made by the first report grid.
        FreeColumnDictionary();
        FormulaTablesTest::TearDown();
    }
    // Every record made here points at the fixture's one request and one stock, so two alarms
    // differ only by their place in the set.
    AlarmCalcData Alarm() {
        AlarmCalcData alarm;
        alarm.request = &request;
        alarm.instruments = {&stock};
        alarm.active = 1;
        return alarm;
    }

    FiveBars bars;
    std::unique_ptr<CloseLineFormulas> formulas;
    std::unique_ptr<SelectionCalculator> calculator;
    SingleSelCondition condition;
    StockPickRequest request;
    StockUserInfo stock;
};

TEST_F(CalculatorServicesTest, AlarmHitsReachTheFrameWhichKeepsOnlyTheAlarmsItWatches) {
    HWND window = platform::testing::CreateHiddenLoggingWindow("AlarmHitWindow", HitWindowProc);
    AlarmCalcData watched = Alarm();
    AlarmCalcData once = Alarm();
    const std::vector<AlarmCalcData*> set = {&watched, &once};
    EXPECT_EQ(calculator->StartAlarms(set, window), 1);
    // The worker's SendMessage blocks until this thread handles it, so the test has to serve sent
    // messages while it waits.
    ServeSentMessagesUntil([&] { return g_hits.size() >= 2; });
    calculator->StopAlarms();
    // At least two rather than exactly two: alarm 0 stays active and may hit again before the
    // stop.
    ASSERT_GE(g_hits.size(), 2u);
    EXPECT_EQ(g_hits[0].alarm, 0);
    EXPECT_EQ(g_hits[0].code, "600036");
    EXPECT_EQ(g_hits[1].alarm, 1);
    EXPECT_EQ(watched.active, 1);
    EXPECT_EQ(once.active, 0) << "taken out of the passes";
    const size_t stopped = g_hits.size();
    // A second stop finds no run left and must bring no further hit.
    calculator->StopAlarms();
    EXPECT_EQ(g_hits.size(), stopped);
    ::DestroyWindow(window);
}

TEST_F(CalculatorServicesTest, TheResultReportInAWindowShowsTheInstrumentsGiven) {
    platform::testing::RegisterLoggingClass("ReportPlace");
    CWnd place;
    ASSERT_TRUE(place.CreateEx(0, "ReportPlace", "", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    HWND grid = calculator->CreateSelectionGrid(&place, CRect(0, 0, 300, 200));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(grid), 1001);
    // The permanent handle map gives back the C++ object behind the window, the same lookup
    // ShowSelectionStocks relies on.
    auto* report = dynamic_cast<CGridSelStockResult*>(CWnd::FromHandlePermanent(grid));
    ASSERT_NE(report, nullptr);
    StockUserInfo other;
    std::memcpy(other.code.code, "000001", 6);
    CArray<StockUserInfo*, StockUserInfo*> stocks;
    stocks.Add(&stock);
    stocks.Add(&other);
    calculator->ShowSelectionStocks(grid, stocks);
    EXPECT_EQ(GridRowInstruments(*report), (std::vector<StockUserInfo*>{&stock, &other}));
    stocks.RemoveAt(0);
    calculator->ShowSelectionStocks(grid, stocks);
    EXPECT_EQ(report->GetCodeList()[report->GetCodeList().GetSize() - 1], &other);
    // Destroying the parent destroys the child grid, whose PostNcDestroy deletes the object, so
    // report must not be used after this.
    place.DestroyWindow();
    EXPECT_FALSE(::IsWindow(grid)) << "the report goes with its window";
}

} // namespace

namespace {

TEST_F(CalculatorServicesTest, TheRangesInstrumentsAreTheCalculatorsOwnListUntilTheNextAsk) {
    StockUserInfo first;
    StockUserInfo second;
    std::vector<const CArray<StockArea*, StockArea*>*> asked;
    SelectionCalculator ranged(bars, *formulas, [&](const CArray<StockArea*, StockArea*>& range) {
        asked.push_back(&range);
        return range.GetSize() > 0 ? std::vector<StockUserInfo*>{&first, &second}
                                   : std::vector<StockUserInfo*>{};
    });
    StockArea market{"上证A股", 0x1101};
    CArray<StockArea*, StockArea*> ranges;
    ranges.Add(&market);
    // The pointer leads to a member of the calculator: it stays valid as long as ranged lives, but
    // the next call replaces the contents.
    const CArray<StockUserInfo*, StockUserInfo*>* list = ranged.AreaCodeList(ranges);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetSize(), 2);
    EXPECT_EQ((*list)[0], &first);
    EXPECT_EQ((*list)[1], &second);
    CArray<StockArea*, StockArea*> none;
    EXPECT_EQ(ranged.AreaCodeList(none), list) << "the same list, refilled";
    EXPECT_EQ(list->GetSize(), 0);
    // Both calls reached the callback, the empty range included: nothing is cached between asks.
    EXPECT_EQ(asked.size(), 2u);
}

} // namespace
