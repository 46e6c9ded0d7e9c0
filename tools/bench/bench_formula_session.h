#pragma once
// The formula session a formula benchmark times: the benchmarks' random walk loaded and the
// benchmark's formula compiled.
#include "tools/bench/bench_bars.h"
#include "tools/formula_csv/formula_session.h"

#include <benchmark/benchmark.h>

#include <string>

// False, with the benchmark skipped on the compiler's error, when the formula does not compile.
inline bool CompileOnRandomWalk(FormulaSession& session, benchmark::State& state, const char* text) {
    session.LoadBars(BenchRandomWalk(), false);
    std::string error;
    if (session.Compile(text, &error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}
