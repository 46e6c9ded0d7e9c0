/*
 * Runs a moving-average trading system, compiled from formula text, through the driver and checks
 * its deals against an independent loop written by hand. HandDeals takes its averages from
 * HandAverage and its crossings from HandCross and keeps its own cash, while DriverDeals turns the
 * driver's deal flow into the same text form, so a test compares two lists of strings. The fixture
 * owns the formula, the host window, the host and the driver. A test first adds its instruments
 * and sets any optimisation ranges, then calls RunToEnd, which passes the instruments to the
 * driver and serves notifications until the run ends.
 */
#include "formix/systest/exch_formula_host_test_support.h"
#include "formix/systest/exch_test_support.h"

#include "common/formula/builtin_functions.h"
#include "common/formula/formula_tables_test_support.h"
#include "common/formula/formula_test_util.h"

#include <cmath>
#include <cstdlib>

namespace {

using systest_testing::FormulaHostWindow;
using systest_testing::SwingingBars;

// MA(C,n) summed window by window, as the built-in does; missing (NAN) before the window fills.
std::vector<double> HandAverage(const std::vector<StockDay>& bars, int n) {
    std::vector<double> out(bars.size(), NAN);
    // With n = 5 the first average stands at bar 4, over bars 0 to 4. With fewer bars than n the
    // loop never starts and every value stays missing.
    for (size_t i = static_cast<size_t>(n - 1); i < bars.size(); ++i) {
        double sum = 0;
        for (size_t j = i + 1 - static_cast<size_t>(n); j <= i; ++j)
            sum += bars[j].close;
        out[i] = sum / n;
    }
    return out;
}

// Both comparisons are strict, so going from equal to above is no crossing. The previous bar needs
// both averages: a slow period of 10 has its first value at bar 9, so the earliest crossing is at
// bar 10. Testing i first keeps i - 1 from wrapping at bar 0.
bool HandCross(const std::vector<double>& a, const std::vector<double>& b, size_t i) {
    return i >= 1 && !std::isnan(a[i - 1]) && !std::isnan(b[i - 1]) && a[i - 1] < b[i - 1] && a[i] > b[i];
}

// The deals of an all-money trading system that buys when the fast average crosses above the slow
// one and sells when it crosses back, closing what is held at the last bar: type, bar, shares.
std::vector<std::string> HandDeals(const std::vector<StockDay>& bars, int fast, int slow) {
    const std::vector<double> f = HandAverage(bars, fast);
    const std::vector<double> s = HandAverage(bars, slow);
    const double fee = 0.0035;
    double cash = 100000;
    double cost = 0;
    int held = 0;
    bool holding = false;
    bool bought = false;
    std::vector<std::string> deals;
    const auto add = [&](int type, size_t k, int shares) {
        deals.push_back(std::to_string(type) + " " + std::to_string(k) + " " + std::to_string(shares));
    };
    const auto sell = [&](int type, size_t k) {
        const double price = bars[k].close / 100.0;
        if (held > 0) {
            add(type, k, held);
            cash += price * held * (1 - fee);
        }
        held = 0;
        cost = 0;
        holding = false;
    };
    for (size_t k = 0; k < bars.size(); ++k) {
        const double price = bars[k].close / 100.0;
        if (HandCross(f, s, k) && (1 - fee) * cash >= price * 100) {
            // Two upward crossings can follow each other with none back between them, as above,
            // equal, below never crosses strictly. The flag keeps the second from buying again
            // until a crossing back clears it.
            if (!bought) {
                bought = true;
                // Whole lots of 100: 100000 in cash at 10.00 gives 99650 / 10 = 9965, so 9900
                // shares. They cost 99000 x 1.0035 = 99346.50, so the fee still fits into the
                // cash.
                const int shares = static_cast<int>(std::floor((1 - fee) * cash / price)) / 100 * 100;
                if (shares > 0) {
                    add(100, k, shares);
                    cash -= price * shares * (1 + fee);
                    cost += price * shares;
                    held += shares;
                }
            }
            holding = true;
        }
        if (HandCross(s, f, k)) {
            bought = false;
            if (holding)
                sell(3, k);
        }
    }
    // A crossing back on the last bar has already cleared holding, so the position is not closed
    // twice. Without bars holding is false and size() - 1 is never reached.
    if (holding)
        sell(8, bars.size() - 1);
    (void)cost;
    return deals;
}

class ExchEndToEndTest : public formula_testing::CountingHostTest {
protected:
    void SetUp() override {
        CountingHostTest::SetUp();
        // These values are process-wide, so they are reset here and again in TearDown to keep one
        // test's run out of the next.
        ExchValues() = ExchEngineValues();
        formula_testing::InstallFormulaTables(tables, formula_testing::TableContents::Builtins);
        system = std::make_unique<CExpression>();
        system->SetName("MACROSS");
        system->kind = FormulaKindSystem;
        system->AddParam("FAST", tradetest_testing::FormulaParameter(5, 2, 20, 1));
        system->AddParam("SLOW", tradetest_testing::FormulaParameter(10, 5, 60, 1));
        ASSERT_EQ(
            system->Compile("ENTERLONG:CROSS(MA(C,FAST),MA(C,SLOW));EXITLONG:CROSS(MA(C,SLOW),MA(C,FAST));"),
            0);
        hostWindow = std::make_unique<FormulaHostWindow>();
        host = std::make_unique<CompileDataHost>(hostWindow->hwnd);
        driver = std::make_unique<CExchCalcMain>(*host, "");
        driver->Notifier().window = recorder.hwnd;
        driver->Notifier().message = systest_testing::NotifyRecorder::kMessage;
        TExchExp exp;
        exp.formula = system.get();
        driver->SetParam(exp);
        TExchBuy buy;
        // More than the 300 or 250 bars the tests add, because the hand loop trades over the whole
        // series.
        buy.barCount = 400;
        buy.compare.kind = 8;
        buy.lineName = EXCH_FIRST_LINE_NAME;
        buy.compare.operand1 = "EXITLONG";
        driver->SetParam(buy);
        TExchSell sell;
        // The hand loop sells only on a crossing back or at the last bar, so a close after a
        // number of periods would make the lists differ.
        sell.closeAfterEnabled = 0;
        driver->SetParam(sell);
    }
    void TearDown() override {
        // Released in reverse order of creation: the driver was given a plain pointer to the
        // formula and built on the host, which uses the window's handle.
        driver.reset();
        host.reset();
        hostWindow.reset();
        system.reset();
        formula_testing::RemoveFormulaTables(tables);
        ExchValues() = ExchEngineValues();
        CountingHostTest::TearDown();
    }
    void RunToEnd() {
        TExchModel model;
        for (auto& entry : hostWindow->entries)
            model.stocks.Add(&entry->info);
        driver->SetParam(model);
        recorder.log.clear();
        ASSERT_EQ(driver->Start(), 0);
        recorder.ServeUntilEnded();
    }
    std::vector<std::string> DriverDeals(const TExchCaclResult& result, int instrument) const {
        std::vector<std::string> deals;
        const TDealFlowStock* flow = result.dealFlows.At(instrument);
        for (int i = 0; flow && i < flow->DealCount(); ++i) {
            const TDealFlowItem& d = *flow->DealAt(i);
            // The bar number is the distance from the first bar's date, matching the index k in
            // HandDeals.
            deals.push_back(std::to_string(d.dealType) + " " + std::to_string(d.date - 20200101) + " " +
                            std::to_string(d.volume));
        }
        return deals;
    }

    CMapVariabile* tables[3] = {nullptr, nullptr, nullptr};
    std::unique_ptr<CExpression> system;
    systest_testing::NotifyRecorder recorder;
    std::unique_ptr<FormulaHostWindow> hostWindow;
    std::unique_ptr<CompileDataHost> host;
    std::unique_ptr<CExchCalcMain> driver;
};

TEST_F(ExchEndToEndTest, CrossOfTwoAveragesTradesAsAHandLoop) {
    hostWindow->Add(0x1101, "600000", SwingingBars(300, 0));
    hostWindow->Add(0x1201, "000001", SwingingBars(300, 11));
    RunToEnd();
    ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
    const TExchCaclResult* result = driver->GetResult(-1);
    ASSERT_NE(result, nullptr);
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::string> expected = HandDeals(hostWindow->entries[i]->bars, 5, 10);
        // Keeps the comparison from passing on empty or nearly empty lists.
        EXPECT_GT(expected.size(), 6u);
        EXPECT_EQ(DriverDeals(*result, i), expected) << i;
    }
}

TEST_F(ExchEndToEndTest, OptimisingBothPeriodsTradesAsAHandLoopPerCombination) {
    hostWindow->Add(0x1101, "600000", SwingingBars(250, 5));
    TExchOptimize optimize;
    ASSERT_EQ(optimize.InitFromFormula(system.get(), false), 1);
    tradetest_testing::SetStepping(optimize.ranges[0], 3, 5, 1);
    tradetest_testing::SetStepping(optimize.ranges[1], 8, 12, 2);
    optimize.selected[0] = optimize.selected[1] = 'y';
    driver->SetParam(optimize);
    RunToEnd();
    ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
    ASSERT_EQ(driver->ResultCount(), 9);
    for (int id = 0; id < 9; ++id) {
        const TExchCaclResult* result = driver->GetResult(id);
        ASSERT_NE(result, nullptr);
        // The last parameter varies fastest: id 5 gives fast 3 + 1 = 4 and slow 8 + 2 x 2 = 12,
        // shown as "(4,12)".
        const int fast = 3 + id / 3;
        const int slow = 8 + 2 * (id % 3);
        EXPECT_EQ(result->ValuesText(), "(" + std::to_string(fast) + "," + std::to_string(slow) + ")");
        EXPECT_EQ(DriverDeals(*result, 0), HandDeals(hostWindow->entries[0]->bars, fast, slow)) << id;
    }
    // The formula keeps its own periods.
    EXPECT_EQ(driver->Formula().ParameterText(), "(5,10)");
}

} // namespace
