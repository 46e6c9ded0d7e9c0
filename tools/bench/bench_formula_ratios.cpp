// Indicator formulas timed next to two baselines measured in the same run: a hand-written loop over
// double arrays giving the same results, and the same indicator of a plain C library (Tulip
// Indicators, when the build found it). The counters library_ratio and loop_ratio are our bars per
// second divided by theirs, so runs on different machines compare.
#include "tools/bench/bench_bars.h"
#include "tools/bench/bench_formula_session.h"
#include "tools/bench/seconds_per_run.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#ifdef LMR_HAVE_TULIP
extern "C" {
#include "indicators.h"
}
#endif

namespace {

using BenchClock = std::chrono::steady_clock;

std::vector<double> BenchCloses(const std::vector<StockDay>& bars) {
    std::vector<double> closes(bars.size());
    for (size_t i = 0; i < bars.size(); ++i)
        closes[i] = static_cast<double>(bars[i].close) / kPriceUnit;
    return closes;
}

// Bars per second of fn on the steady clock, which times the formula's own runs too.
template <class Fn> double BarsPerSecond(Fn fn) {
    return static_cast<double>(kBars) / bench::SecondsPerRun(fn, bench::SteadySeconds);
}

void HandMovingAverage(const std::vector<double>& in, int n, std::vector<double>& out) {
    double sum = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        sum += in[i];
        if (i >= static_cast<size_t>(n))
            sum -= in[i - static_cast<size_t>(n)];
        out[i] = i + 1 >= static_cast<size_t>(n) ? sum / n : 0;
    }
}

void HandEma(const std::vector<double>& in, int n, std::vector<double>& out) {
    double y = in[0];
    for (size_t i = 0; i < in.size(); ++i) {
        y = (2 * in[i] + (n - 1) * y) / (n + 1);
        out[i] = y;
    }
}

struct HandMacd {
    std::vector<double> fast, slow, dif, dea, macd;
    explicit HandMacd(size_t n) : fast(n), slow(n), dif(n), dea(n), macd(n) {}
    void Run(const std::vector<double>& closes) {
        HandEma(closes, 12, fast);
        HandEma(closes, 26, slow);
        for (size_t i = 0; i < closes.size(); ++i)
            dif[i] = fast[i] - slow[i];
        HandEma(dif, 9, dea);
        for (size_t i = 0; i < closes.size(); ++i)
            macd[i] = (dif[i] - dea[i]) * 2;
    }
};

// Times the formula as the benchmark and sets the ratio counters from the baselines' rates.
template <class Loop>
void RunAgainstBaselines(benchmark::State& state, const char* text, Loop loop, double libraryRate) {
    FormulaSession session;
    if (!CompileOnRandomWalk(session, state, text))
        return;
    const double loopRate = BarsPerSecond(loop);
    std::chrono::duration<double> spent{};
    for (auto _ : state) {
        const auto start = BenchClock::now();
        benchmark::DoNotOptimize(session.Run().GetSize());
        spent += BenchClock::now() - start;
    }
    const double ourRate =
        static_cast<double>(kBars) * static_cast<double>(state.iterations()) / spent.count();
    state.counters["bars_per_s"] = ourRate;
    state.counters["loop_bars_per_s"] = loopRate;
    state.counters["loop_ratio"] = ourRate / loopRate;
    if (libraryRate > 0) {
        state.counters["library_bars_per_s"] = libraryRate;
        state.counters["library_ratio"] = ourRate / libraryRate;
    }
}

void MA_20(benchmark::State& state) {
    const std::vector<double> closes = BenchCloses(BenchRandomWalk());
    std::vector<double> out(closes.size());
    double libraryRate = 0;
#ifdef LMR_HAVE_TULIP
    const TI_REAL options[] = {20};
    const TI_REAL* inputs[] = {closes.data()};
    TI_REAL* outputs[] = {out.data()};
    libraryRate = BarsPerSecond([&] { ti_sma(kBars, inputs, options, outputs); });
#endif
    RunAgainstBaselines(
        state, "X:MA(CLOSE,20);", [&] { HandMovingAverage(closes, 20, out); }, libraryRate);
}

void MACD(benchmark::State& state) {
    const std::vector<double> closes = BenchCloses(BenchRandomWalk());
    HandMacd hand(closes.size());
    double libraryRate = 0;
#ifdef LMR_HAVE_TULIP
    std::vector<double> a(closes.size()), b(closes.size()), c(closes.size());
    const TI_REAL options[] = {12, 26, 9};
    const TI_REAL* inputs[] = {closes.data()};
    TI_REAL* outputs[] = {a.data(), b.data(), c.data()};
    libraryRate = BarsPerSecond([&] { ti_macd(kBars, inputs, options, outputs); });
#endif
    RunAgainstBaselines(
        state, "DIF:EMA(CLOSE,12)-EMA(CLOSE,26);DEA:EMA(DIF,9);MACD:(DIF-DEA)*2;", [&] { hand.Run(closes); },
        libraryRate);
}

} // namespace

BENCHMARK(MA_20)->Unit(benchmark::kMillisecond);
BENCHMARK(MACD)->Unit(benchmark::kMillisecond);
