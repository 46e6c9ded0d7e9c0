// A 20-line stock-selection formula over 5,000 instruments of 250 day bars, run through the
// selection run with bars and formulas held in memory, on one worker and on one worker per hardware
// thread, next to hand-written loops over double arrays that pick the same instruments. loop_ratio is
// our one-worker instruments per second divided by the loops'; all_cores_speedup the all-workers
// rate divided by the one-worker rate.
#include "tools/bench/bench_bars.h"
#include "tools/formula_csv/formula_session.h"

#include "common/formula/formula_definition.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/stock_selection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kInstruments = 5000;
constexpr int kDays = 250;

constexpr const char* kSelectionText =
    "MA5:=MA(CLOSE,5);"
    "MA10:=MA(CLOSE,10);"
    "MA20:=MA(CLOSE,20);"
    "MA60:=MA(CLOSE,60);"
    "DIF:=EMA(CLOSE,12)-EMA(CLOSE,26);"
    "DEA:=EMA(DIF,9);"
    "BAR:=(DIF-DEA)*2;"
    "LC:=REF(CLOSE,1);"
    "RSI:=SMA(MAX(CLOSE-LC,0),6,1)/SMA(ABS(CLOSE-LC),6,1)*100;"
    "VR:=VOL/MA(VOL,5);"
    "UP:=CLOSE>MA20;"
    "TREND:=MA20>REF(MA20,1);"
    "GOLD:=CROSS(MA5,MA10);"
    "MGOLD:=COUNT(CROSS(DIF,DEA),5)>=1;"
    "STRONG:=COUNT(CLOSE>LC,10)>=5;"
    "RSIOK:=RSI>40 AND RSI<90;"
    "VOLOK:=VR>0.8;"
    "ABOVE:=CLOSE>MA60 OR BAR>0;"
    "MOM:=CLOSE>REF(CLOSE,5);"
    "XG:UP AND TREND AND (GOLD OR MGOLD) AND STRONG AND RSIOK AND VOLOK AND ABOVE AND MOM;";

using SelectionClock = std::chrono::steady_clock;

// Each instrument's bars, a random walk of its own.
struct SelectionMarket {
    std::vector<StockUserInfo> stocks;
    std::vector<std::vector<StockDay>> bars;

    SelectionMarket() : stocks(kInstruments), bars(kInstruments) {
        uint64_t state = kBenchSeed;
        for (int k = 0; k < kInstruments; ++k) {
            StockUserInfo& stock = stocks[static_cast<size_t>(k)];
            std::memset(&stock.code, 0, sizeof stock.code);
            stock.code.market = 0x1101;
            std::snprintf(stock.code.code, sizeof stock.code.code, "%05d", k);
            LONG close = 10000;
            std::vector<StockDay>& days = bars[static_cast<size_t>(k)];
            days.resize(kDays);
            for (int i = 0; i < kDays; ++i) {
                const uint64_t random = formula_testing::NextSeededRandom(state);
                close = std::max<LONG>(1000, close + static_cast<LONG>(random % 401) - 195);
                StockDay& day = days[static_cast<size_t>(i)];
                day = BenchBarAt(static_cast<DWORD>(20250101 + i), close, random);
                day.amount = static_cast<LONG>(day.volume) * 10;
            }
        }
    }
    int IndexOf(const StockUserInfo& stock) const { return static_cast<int>(&stock - stocks.data()); }
};

class MarketBars : public SelectionBarProvider {
public:
    explicit MarketBars(const SelectionMarket& market) : m_market(market) {}
    bool LoadBars(const StockUserInfo& stock, int, LONG, std::vector<StockDay>& bars) override {
        const std::vector<StockDay>& days = m_market.bars[static_cast<size_t>(m_market.IndexOf(stock))];
        bars.assign(days.begin(), days.end());
        return true;
    }

private:
    const SelectionMarket& m_market;
};

class OneFormula : public SelectionFormulas {
public:
    explicit OneFormula(CExpression* formula) : m_formula(formula) {}
    CExpression* FindFormula(const CString&) override { return m_formula; }

private:
    CExpression* m_formula;
};

// The hand-written loops: the same statements over double arrays, judged at the last bar.
class HandSelection {
public:
    bool Picks(const std::vector<StockDay>& days) {
        const int n = static_cast<int>(days.size());
        c.resize(n);
        v.resize(n);
        for (int i = 0; i < n; ++i) {
            c[i] = days[i].close;
            v[i] = days[i].volume;
        }
        const int last = n - 1;
        auto ma = [&](const std::vector<double>& x, int len, int at) {
            double sum = 0;
            for (int i = at - len + 1; i <= at; ++i)
                sum += x[i];
            return sum / len;
        };
        Ema(c, 12, e12);
        Ema(c, 26, e26);
        dif.resize(n);
        for (int i = 0; i < n; ++i)
            dif[i] = e12[i] - e26[i];
        Ema(dif, 9, dea);
        double up = 0, all = 0;
        for (int i = 1; i < n; ++i) {
            const double d = c[i] - c[i - 1];
            up = i == 1 ? std::max(d, 0.0) : (std::max(d, 0.0) + up * 5) / 6;
            all = i == 1 ? std::fabs(d) : (std::fabs(d) + all * 5) / 6;
        }
        const double rsi = up / all * 100;
        const double ma20 = ma(c, 20, last);
        const bool upOk = c[last] > ma20;
        const bool trend = ma20 > ma(c, 20, last - 1);
        const bool gold = ma(c, 5, last - 1) < ma(c, 10, last - 1) && ma(c, 5, last) > ma(c, 10, last);
        int macdCrossings = 0;
        for (int i = last - 4; i <= last; ++i)
            macdCrossings += dif[i - 1] < dea[i - 1] && dif[i] > dea[i];
        int rises = 0;
        for (int i = last - 9; i <= last; ++i)
            rises += c[i] > c[i - 1];
        // A COUNT of none is missing, and a missing operand leaves the whole condition missing: an
        // instrument without a MACD crossing in the last five bars, or without a rise in ten, is
        // never picked, whatever GOLD says.
        if (macdCrossings == 0 || rises == 0)
            return false;
        const bool volOk = v[last] / ma(v, 5, last) > 0.8;
        const bool above = c[last] > ma(c, 60, last) || (dif[last] - dea[last]) * 2 > 0;
        const bool mom = c[last] > c[last - 5];
        return upOk && trend && (gold || macdCrossings >= 1) && rises >= 5 && rsi > 40 && rsi < 90 && volOk && above &&
               mom;
    }

private:
    static void Ema(const std::vector<double>& x, int len, std::vector<double>& out) {
        out.resize(x.size());
        double y = x[0];
        for (size_t i = 0; i < x.size(); ++i)
            out[i] = y = (2 * x[i] + (len - 1) * y) / (len + 1);
    }
    std::vector<double> c, v, e12, e26, dif, dea;
};

std::vector<StockUserInfo*> StockPointers(SelectionMarket& market) {
    std::vector<StockUserInfo*> stocks;
    for (StockUserInfo& stock : market.stocks)
        stocks.push_back(&stock);
    return stocks;
}

// Runs the selection over every instrument on that many workers (0: one per hardware thread); the
// picks.
int RunSelection(SelectionMarket& market, CExpression& formula, int workers) {
    SingleSelCondition condition;
    condition.formulaName = "XG";
    // Every statement of a formula is a line; the picking line is named.
    condition.type = 1;
    condition.lineName = "XG";
    condition.compare.kind = 0;
    condition.compare.operand1 = "0";
    condition.period = 6;
    StockPickRequest request;
    request.options = PickSingleCondition;
    request.single = &condition;
    request.endDate = 20991231;
    MarketBars bars(market);
    OneFormula formulas(&formula);
    StockSelectionRun run(request, StockPointers(market), bars, formulas, nullptr);
    run.SetWorkers(workers);
    run.RunStockSelection();
    return run.PickedCount();
}

double ElapsedSince(SelectionClock::time_point start) {
    return std::chrono::duration<double>(SelectionClock::now() - start).count();
}

void Selection_20_lines(benchmark::State& state) {
    FormulaSession session;
    SelectionMarket market;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    CExpression formula;
    if (formula.Compile(kSelectionText) != 0) {
        state.SkipWithError("the selection formula does not compile");
        return;
    }

    HandSelection hand;
    int loopPicks = 0;
    const auto loopStart = SelectionClock::now();
    for (const auto& days : market.bars)
        loopPicks += hand.Picks(days);
    const double loopRate = kInstruments / ElapsedSince(loopStart);

    int picks = 0;
    double spent = 0;
    for (auto _ : state) {
        const auto start = SelectionClock::now();
        picks = RunSelection(market, formula, 1);
        spent += ElapsedSince(start);
    }
    const double ourRate = kInstruments * static_cast<double>(state.iterations()) / spent;

    const auto parallelStart = SelectionClock::now();
    const int parallelPicks = RunSelection(market, formula, 0);
    const double parallelRate = kInstruments / ElapsedSince(parallelStart);

    // The two should agree; a difference is shown, not hidden, so the figures can be judged.
    state.counters["picked"] = picks;
    state.counters["all_cores_picked"] = parallelPicks;
    state.counters["loop_picked"] = loopPicks;
    state.counters["instruments_per_s"] = ourRate;
    state.counters["loop_instruments_per_s"] = loopRate;
    state.counters["loop_ratio"] = ourRate / loopRate;
    state.counters["threads"] = threads;
    state.counters["all_cores_instruments_per_s"] = parallelRate;
    state.counters["all_cores_speedup"] = parallelRate / ourRate;
}

} // namespace

BENCHMARK(Selection_20_lines)->Unit(benchmark::kMillisecond)->Iterations(3);
