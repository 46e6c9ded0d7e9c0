// The indicator built-ins over 1,000,000 bars, the size of a long minute history: each benchmark
// compiles its formula once and times a full evaluation. The per_bar counter is the time per bar.
#include "tools/bench/bench_bars.h"
#include "tools/bench/bench_formula_session.h"

#include <benchmark/benchmark.h>

namespace {

// Runs one formula text as a benchmark; the registrations below supply the texts. Loading the bars
// and compiling happen before the loop and so stay outside the measured time. A text that fails to
// compile has already marked the state as skipped, so the function just returns.
void RunFormula(benchmark::State& state, const char* text) {
    FormulaSession session;
    if (!CompileOnRandomWalk(session, state, text))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(session.Run().GetSize());
    // The rate is bars times iterations over time, and kInvert turns it over into seconds per bar:
    // 100 iterations over 1,000,000 bars in 0.5 s give 5 ns.
    state.counters["per_bar"] = benchmark::Counter(kBars, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

} // namespace

// MA_5 and MA_60 differ only in their window, as do HHV_20 and HHV_250, so comparing per_bar
// within a pair shows how the cost grows with the window.
BENCHMARK_CAPTURE(RunFormula, MA_5, "X:MA(CLOSE,5);")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFormula, MA_60, "X:MA(CLOSE,60);")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFormula, EMA_12, "X:EMA(CLOSE,12);")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFormula, SMA_9_1, "X:SMA(CLOSE,9,1);")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFormula, HHV_20, "X:HHV(HIGH,20);")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFormula, HHV_250, "X:HHV(HIGH,250);")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFormula, SUM_0, "X:SUM(VOL,0);")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFormula, SUM_20, "X:SUM(VOL,20);")->Unit(benchmark::kMillisecond);
// DEA and MACD read earlier results by name, so the statements must keep this order.
BENCHMARK_CAPTURE(RunFormula, MACD, "DIF:EMA(CLOSE,12)-EMA(CLOSE,26);DEA:EMA(DIF,9);MACD:(DIF-DEA)*2;")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFormula, RSI_6,
                  "LC:=REF(CLOSE,1);RSI:SMA(MAX(CLOSE-LC,0),6,1)/SMA(ABS(CLOSE-LC),6,1)*100;")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFormula, BOLL_20,
                  "MID:MA(CLOSE,20);UPPER:MID+2*STD(CLOSE,20);LOWER:MID-2*STD(CLOSE,20);")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFormula, SAR_10_2_20, "X:SAR(10,2,20);")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunFormula, CROSS_MA5_MA10, "MA5:=MA(CLOSE,5);MA10:=MA(CLOSE,10);X:CROSS(MA5,MA10);")
    ->Unit(benchmark::kMillisecond);
