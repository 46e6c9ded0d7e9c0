// The trading-system test driver over 50 instruments, next to hand-written loops that give the same
// deals. TradeTest_Simulate: series computed beforehand, a host in memory, 100 runs. TradeTest_Optimise:
// a crossing of two moving averages on a 10 x 10 grid of periods, evaluated by a host window with the
// formula engine. loop_ratio is our bars per second divided by the loop's.
#include "tools/bench/bench_bars.h"
#include "tools/formula_csv/formula_session.h"

#include "common/formula/formula_definition.h"
#include "common/formula/value_kinds.h"
#include "common/tradetest/exch_values.h"
#include "formix/systest/exch_calc_main.h"
#include "formix/systest/exch_formula_host_test_support.h"
#include "platform/window/message_api.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using TradeClock = std::chrono::steady_clock;

// Each benchmark sets up a CExchCalcMain with a formula, the instruments, and buy and sell rules,
// runs it to idle in the timed loop, then times a hand-written loop once over the same bars. The
// driver asks its host for signals: in the first benchmark PrecomputedHost hands out stored
// series, in the second a window on the benchmark's own thread evaluates the formula.
// CountDealsAndRates puts both deal counts side by side, so a difference in trading rules shows
// next to the speeds.
constexpr int kTradeInstruments = 50;
// Taken on both sides of a deal: buying for 1000 costs 1003.50, selling for 1000 brings 996.50.
constexpr double kTradeFee = 0.0035;

double TradeSecondsSince(TradeClock::time_point start) {
    return std::chrono::duration<double>(TradeClock::now() - start).count();
}

// A formula parameter the optimiser steps by one from its minimum to its maximum.
CNumericValue* SteppedParameter(double current, double minimum, double maximum) {
    auto* value = new CNumericValue;
    value->SetCurrent(current);
    value->SetMinimum(minimum);
    value->SetMaximum(maximum);
    value->SetStep(1);
    return value;
}

// Instrument k in stocks owns the bars at index k. The walk starts from a fixed seed, so the same
// number of days gives the same market again. Neither outer vector is resized after construction,
// which keeps the addresses of stocks valid for the driver and its host.
struct TradeMarket {
    std::vector<StockUserInfo> stocks;
    std::vector<std::vector<StockDay>> bars;

    explicit TradeMarket(int days) : stocks(kTradeInstruments), bars(kTradeInstruments) {
        uint64_t state = kBenchSeed;
        for (int k = 0; k < kTradeInstruments; ++k) {
            // Clears the whole code first, so that no stray bytes are left behind the five digits
            // and their terminator.
            std::memset(&stocks[k].code, 0, sizeof stocks[k].code);
            stocks[k].code.market = 0x1101;
            std::snprintf(stocks[k].code.code, sizeof stocks[k].code.code, "%05d", k);
            LONG close = 1000;
            for (int i = 0; i < days; ++i) {
                const uint64_t random = formula_testing::NextSeededRandom(state);
                // A step from -20 to 20 with a floor of 200: from 205, a draw of -20 gives 185,
                // which is raised to 200.
                close = std::max<LONG>(200, close + static_cast<LONG>(random % 41) - 20);
                StockDay day{};
                // Rising numbers rather than calendar dates; the loops below go by position and do
                // not read them.
                day.date = static_cast<DWORD>(20000101 + i);
                day.open = close;
                day.high = close + 5;
                day.low = close - 5;
                day.close = close;
                day.volume = 1000;
                bars[k].push_back(day);
            }
        }
    }
};

// Waits for the worker's end; nothing is sent to this thread without a notification window.
void RunToEnd(CExchCalcMain& calc) {
    calc.Start();
    // Polls about every 200 microseconds, so a measured run can include a short wait after the
    // worker has finished.
    while (!calc.IsIdle())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// An all-money system closing after N periods, with repeated signals buying nothing: the deals the
// driver makes under the settings of TradeTest_Simulate.
int HandCloseAfterDeals(const std::vector<StockDay>& bars, const std::vector<char>& signal, int closeAfter) {
    double cash = 100000;
    int held = 0;
    // -1 means no position. The buying bar sets it to 0 and each later bar adds one, so with
    // closeAfter 5 a purchase on bar 10 is sold on bar 15.
    int periods = -1;
    int repeat = 0;
    int deals = 0;
    const int n = static_cast<int>(bars.size());
    for (int k = 0; k < n; ++k) {
        if (periods >= 0)
            ++periods;
        const double price = bars[k].close / 100.0;
        // The money must cover one lot of 100 and its fee: at a price of 10 that takes about
        // 1003.52 in cash. A signal that comes with less is passed over.
        if (signal[k] && (1 - kTradeFee) * cash >= price * 100) {
            // A further signal while a position is open leaves periods alone, so it does not put
            // off the sale.
            if (repeat > 0) {
                ++repeat;
            } else {
                repeat = 1;
                // Whole lots only: 100,000 at a price of 10 gives 9,965 shares, cut to 9,900. They
                // cost 99,346.50 with the fee, leaving 653.50. Setting the fee aside before
                // dividing keeps the cash from going below zero.
                held = static_cast<int>(std::floor((1 - kTradeFee) * cash / price)) / 100 * 100;
                cash -= price * held * (1 + kTradeFee);
                periods = 0;
                ++deals;
            }
        }
        // Comes after the buying step, so a signal on the bar of the sale finds the position still
        // open and is lost; the next purchase can come one bar later at the earliest.
        if (periods >= closeAfter) {
            cash += price * held * (1 - kTradeFee);
            held = 0;
            periods = -1;
            repeat = 0;
            ++deals;
        }
    }
    // A position still open after the last bar counts as one more deal.
    return deals + (held > 0 ? 1 : 0);
}

// Answers the driver from memory, so the first benchmark measures the driver without formula
// evaluation. It keeps references to the market and the series, both of which must outlive it.
class PrecomputedHost : public ExchHost {
public:
    PrecomputedHost(TradeMarket& market, const std::vector<std::vector<FormulaValue>>& lines)
        : m_market(market), m_lines(lines) {}
    StockUserInfo* FindStock(const CodeInfo&) override { return nullptr; }
    int CalcSignals(TExchCalcRequest& request) override {
        int k = 0;
        // Compares addresses, not digits: the request has to carry the code inside m_market.stocks
        // itself, and a copy of an equal code would be refused. The model is filled with pointers
        // to those same stocks.
        while (k < kTradeInstruments && &m_market.stocks[k].code != request.code)
            ++k;
        if (k == kTradeInstruments)
            return kExchSignalsRefused;
        // The request gets a pointer to the market's own bars, not a copy.
        request.dayRecords = m_market.bars[k].data();
        request.dayRecordCount = static_cast<int>(m_market.bars[k].size());
        request.signals->SetSeries(m_lines[k].data(), static_cast<int>(m_lines[k].size()), 0);
        return kExchSignalsStored;
    }
    // Agrees with the division by 100.0 in the hand-written loops: a close of 1000 is a price of
    // 10.
    int PriceUnit(WORD) override { return 100; }

private:
    TradeMarket& m_market;
    const std::vector<std::vector<FormulaValue>>& m_lines;
};

int DriverDealCount(CExchCalcMain& calc) {
    int deals = 0;
    for (int id = 0; id < calc.ResultCount(); ++id) {
        const TDealFlowList* flows = calc.GetDealFlows(id);
        // A result without a flow list adds nothing.
        for (int i = 0; flows && i < flows->Count(); ++i)
            deals += flows->At(i)->DealCount();
    }
    return deals;
}

// The driver's deals and bars per second next to the hand-written loop's, and the ratio of the rates.
void CountDealsAndRates(benchmark::State& state, CExchCalcMain& calc, int loopDeals, double ourRate,
                        double loopRate) {
    state.counters["deals"] = DriverDealCount(calc);
    state.counters["loop_deals"] = loopDeals;
    state.counters["bars_per_s"] = ourRate;
    state.counters["loop_bars_per_s"] = loopRate;
    state.counters["loop_ratio"] = ourRate / loopRate;
}

void TradeTest_Simulate(benchmark::State& state) {
    constexpr int kDays = 2000;
    constexpr int kRuns = 100;
    constexpr int kCloseAfter = 5;
    FormulaSession session;
    TradeMarket market(kDays);
    std::vector<std::vector<FormulaValue>> lines(kTradeInstruments);
    std::vector<std::vector<char>> signals(kTradeInstruments);
    for (int k = 0; k < kTradeInstruments; ++k) {
        for (int i = 0; i < kDays; ++i) {
            // Buys on a rise of more than 15 from the previous close: 1000 to 1016 does, 1000 to
            // 1015 does not. The first bar has no previous close and gives no signal.
            const bool buy = i > 0 && market.bars[k][i].close > market.bars[k][i - 1].close + 15;
            signals[k].push_back(buy);
            lines[k].emplace_back(buy ? 1.0 : 0.0);
        }
    }
    CExpression formula;
    formula.kind = FormulaKindIndicator;
    // The parameter only makes the optimiser run 100 times; the host does not look at its value
    // and returns the same series each time.
    formula.AddParam("N", SteppedParameter(1, 1, kRuns));
    PrecomputedHost host(market, lines);
    // Declared after the market, the series, the formula and the host, so it is destroyed before
    // them.
    CExchCalcMain calc(host, "");
    TExchExp exp;
    exp.formula = &formula;
    calc.SetParam(exp);
    TExchModel model;
    for (auto& stock : market.stocks)
        model.stocks.Add(&stock);
    calc.SetParam(model);
    TExchBuy buy;
    buy.barCount = kDays;
    // Lies between the 0.0 and 1.0 that the series hold.
    buy.compare.operand1 = "0.5";
    calc.SetParam(buy);
    TExchSell sell;
    sell.closeAfterPeriods = kCloseAfter;
    calc.SetParam(sell);
    calc.SetOptimizeFromFormula(&formula, 0);
    calc.Optimize().selected[0] = 'y';

    // 50 instruments, 2,000 days and 100 runs make 10,000,000 bars per pass.
    const double bars = static_cast<double>(kTradeInstruments) * kDays * kRuns;
    double spent = 0;
    for (auto _ : state) {
        const auto start = TradeClock::now();
        RunToEnd(calc);
        spent += TradeSecondsSince(start);
    }
    const double ourRate = bars * static_cast<double>(state.iterations()) / spent;

    int loopDeals = 0;
    const auto loopStart = TradeClock::now();
    // Repeats the same deals 100 times, so the count covers as many runs as the driver makes.
    for (int run = 0; run < kRuns; ++run) {
        for (int k = 0; k < kTradeInstruments; ++k)
            loopDeals += HandCloseAfterDeals(market.bars[k], signals[k], kCloseAfter);
    }
    const double loopRate = bars / TradeSecondsSince(loopStart);

    CountDealsAndRates(state, calc, loopDeals, ourRate, loopRate);
}

// MA of the closes summed window by window, as the built-in does.
void TradeHandAverage(const std::vector<StockDay>& bars, int n, std::vector<double>& out) {
    out.assign(bars.size(), NAN);
    // The first n - 1 places stay NAN: with n = 3 the first average is at index 2, over bars 0 to
    // 2. n must be at least 1, and an n longer than the bars leaves every place NAN.
    for (size_t i = static_cast<size_t>(n - 1); i < bars.size(); ++i) {
        double sum = 0;
        for (size_t j = i + 1 - static_cast<size_t>(n); j <= i; ++j)
            sum += bars[j].close;
        out[i] = sum / n;
    }
}

bool TradeHandCross(const std::vector<double>& a, const std::vector<double>& b, size_t i) {
    // The line must have been strictly below and now be strictly above: 9 to 11 against a steady
    // 10 crosses, 10 to 11 does not. The current values need no NAN test because a comparison with
    // NAN is false.
    return i >= 1 && !std::isnan(a[i - 1]) && !std::isnan(b[i - 1]) && a[i - 1] < b[i - 1] && a[i] > b[i];
}

// f and s are working space owned by the caller, so their memory is reused from one call to the
// next; their old contents are overwritten.
int HandCrossDeals(const std::vector<StockDay>& bars, int fast, int slow, std::vector<double>& f,
                   std::vector<double>& s) {
    TradeHandAverage(bars, fast, f);
    TradeHandAverage(bars, slow, s);
    double cash = 100000;
    int held = 0;
    bool holding = false;
    bool bought = false;
    int deals = 0;
    for (size_t k = 0; k < bars.size(); ++k) {
        const double price = bars[k].close / 100.0;
        if (TradeHandCross(f, s, k) && (1 - kTradeFee) * cash >= price * 100) {
            // Only the first accepted crossing buys; another one before the exit leaves the
            // holding as it is.
            if (!bought) {
                bought = true;
                held = static_cast<int>(std::floor((1 - kTradeFee) * cash / price)) / 100 * 100;
                cash -= price * held * (1 + kTradeFee);
                deals += held > 0 ? 1 : 0;
            }
            holding = true;
        }
        // Needs the slow average below the fast one on the previous bar, the reverse of what
        // buying needs, so no bar both buys and sells.
        if (TradeHandCross(s, f, k)) {
            bought = false;
            if (holding && held > 0) {
                cash += price * held * (1 - kTradeFee);
                held = 0;
                ++deals;
            }
            holding = false;
        }
    }
    return deals + (holding && held > 0 ? 1 : 0);
}

void TradeTest_Optimise(benchmark::State& state) {
    constexpr int kDays = 1000;
    FormulaSession session;
    systest_testing::FormulaHostWindow hostWindow;
    TradeMarket market(kDays);
    for (int k = 0; k < kTradeInstruments; ++k)
        hostWindow.Add(0x1101, market.stocks[k].code.code, market.bars[k]);
    CExpression system;
    system.SetName("MACROSS");
    system.kind = FormulaKindSystem;
    // 3 to 12 and 15 to 24 in steps of one are ten values each; the longest fast period stays
    // shorter than the shortest slow one.
    system.AddParam("FAST", SteppedParameter(5, 3, 12));
    system.AddParam("SLOW", SteppedParameter(20, 15, 24));
    if (system.Compile("ENTERLONG:CROSS(MA(C,FAST),MA(C,SLOW));EXITLONG:CROSS(MA(C,SLOW),MA(C,FAST));") !=
        0) {
        state.SkipWithError("the crossing system does not compile");
        return;
    }
    CompileDataHost host(hostWindow.hwnd);
    CExchCalcMain calc(host, "");
    TExchExp exp;
    exp.formula = &system;
    calc.SetParam(exp);
    TExchModel model;
    for (auto& entry : hostWindow.entries)
        model.stocks.Add(&entry->info);
    calc.SetParam(model);
    TExchBuy buy;
    buy.barCount = kDays;
    buy.compare.kind = 8;
    buy.compare.operand1 = "EXITLONG";
    calc.SetParam(buy);
    TExchSell sell;
    // Turns off the close after a number of periods, which the other benchmark uses; the
    // hand-written loop here sells on the opposite crossing alone.
    sell.closeAfterEnabled = 0;
    calc.SetParam(sell);
    calc.SetOptimizeFromFormula(&system, 0);
    // Both parameters are marked, so the runs cover their pairs instead of one row of the grid.
    calc.Optimize().selected[0] = calc.Optimize().selected[1] = 'y';
    const int runs = calc.Optimize().CombinationCount();

    const double bars = static_cast<double>(kTradeInstruments) * kDays * runs;
    double spent = 0;
    for (auto _ : state) {
        const auto start = TradeClock::now();
        calc.Start();
        // The host window answers on this thread.
        while (!calc.IsIdle()) {
            MSG msg;
            // The formula requests arrive as messages for a window of this thread. If the thread
            // merely slept, they would stay unanswered and the driver could not finish.
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            // Wakes on a new message or after one millisecond, so IsIdle is checked again even
            // when no message comes.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
        spent += TradeSecondsSince(start);
    }
    const double ourRate = bars * static_cast<double>(state.iterations()) / spent;

    int loopDeals = 0;
    std::vector<double> f;
    std::vector<double> s;
    const auto loopStart = TradeClock::now();
    // Must walk the same periods as FAST and SLOW above: the loop's rate is worked out from runs,
    // the driver's count of combinations, not from the passes made here.
    for (int fast = 3; fast <= 12; ++fast) {
        for (int slow = 15; slow <= 24; ++slow) {
            for (int k = 0; k < kTradeInstruments; ++k)
                loopDeals += HandCrossDeals(market.bars[k], fast, slow, f, s);
        }
    }
    const double loopRate = bars / TradeSecondsSince(loopStart);

    state.counters["runs"] = runs;
    CountDealsAndRates(state, calc, loopDeals, ourRate, loopRate);
}

} // namespace

// The driver's rate is averaged over the three iterations, the loop's comes from a single pass
// after them.
BENCHMARK(TradeTest_Simulate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TradeTest_Optimise)->Unit(benchmark::kMillisecond)->Iterations(2);
