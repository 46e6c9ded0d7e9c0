// The trading-system test of the formula library asks the program, stock by stock, for the signals of
// a trading system: "Compile Data" 66 with the request to the program's main window, as the library's
// test driver sends it. The program, offline over the demo market's store as it ships, answers from the
// stock's stored day bars with its own formula table, and hands back as many bars as signal values
// for the driver to walk.
#include "lmr/runners/indicator_ranking_road_test_support.h"

#include "lmr/analysis/program_selection_sources.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/value_kinds.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "common/tradetest/exch_calc_request.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDayPeriod = 6;

class TradingSystemSignalsRoadTest : public runners_testing::IndicatorRankingRoadTest {
protected:
    // The shipped trading system of that name, as the library's test holds it.
    static CExpression* ShippedTradingSystem(const char* name) {
        CValue* entry = nullptr;
        CMapVariabile* table = ProgramFormulaTable();
        if (table == nullptr || !LookupFormula(table, name, FormulaKindSystem, entry) || entry == nullptr)
            return nullptr;
        entry->Compile();
        return entry->GetCompiledExpression();
    }
    // The request sent to the program's main window, the library's host since the program's start,
    // which hands it to the page frame the user is in.
    static LRESULT AskTheProgram(TExchCalcRequest& request) {
        CWnd* main = AfxGetMainWnd();
        return main != nullptr ? main->SendMessage(messages::CompileDataMessage(), compile_code::Calculate,
                                                   reinterpret_cast<LPARAM>(&request))
                               : -1;
    }
};

TEST_F(TradingSystemSignalsRoadTest, ATestBeforeAnyReportGetsTheStocksSignalsAndTheBarsToWalk) {
    const StockUserInfo* stock = runners_testing::ShownPage()->GetCurrentStock(0);
    ASSERT_NE(stock, nullptr);
    TExchCalcRequest request;
    request.formula = ShippedTradingSystem("MA_SYS");
    ASSERT_NE(request.formula, nullptr) << "the shipped trading systems hold MA_SYS";
    request.code = &stock->code;
    request.period = kDayPeriod;
    request.startDate = 19900101;
    request.endDate = 20991231;
    request.lineName1 = "ENTERLONG";
    request.lineName3 = "EXITLONG";
    request.barCount = 100000;
    ASSERT_TRUE(request.Allocate(0));

    // No analysis report has run: the program's own formulas answer all the same.
    ASSERT_EQ(0, AskTheProgram(request));
    ASSERT_NE(request.dayRecords, nullptr);
    EXPECT_GT(request.signals->counts[0], 20);
    EXPECT_EQ(request.signals->counts[0], request.signals->counts[2]);
    EXPECT_EQ(0, request.signals->counts[1]);
    // The driver walks one bar per signal value, from the first bar of the interval, in date order.
    ASSERT_EQ(request.signals->counts[0], request.dayRecordCount);
    for (int i = 1; i < request.dayRecordCount; ++i)
        ASSERT_LT(request.dayRecords[i - 1].date, request.dayRecords[i].date) << i;

    // A later start hands back the bars from the first one on or after it.
    const DWORD later = request.dayRecords[10].date;
    const int before = request.dayRecordCount;
    request.startDate = static_cast<int>(later);
    request.Clear();
    ASSERT_TRUE(request.Allocate(0));
    ASSERT_EQ(0, AskTheProgram(request));
    EXPECT_EQ(later, request.dayRecords[0].date);
    EXPECT_EQ(before - 10, request.dayRecordCount);
    EXPECT_EQ(request.dayRecordCount, request.signals->counts[0]);
}

} // namespace
