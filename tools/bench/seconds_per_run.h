#pragma once
// Timing a step beside its baseline inside one benchmark, so that their ratio comes from one run.
#include <chrono>
#include <ctime>

namespace bench {

// The calling thread's processor time: on a machine that others share, two timings of one thread
// compare even when the other cores are busy.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The seconds of the steady clock: for a benchmark that times its own loop on that clock too.
inline double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Seconds per run of fn, over enough runs to last a quarter of a second of the clock's time (the
// thread's processor time unless told).
template <class Fn> double SecondsPerRun(Fn fn, double (*seconds)() = ThreadSeconds) {
    int runs = 0;
    const double start = seconds();
    double spent = 0;
    do {
        fn();
        ++runs;
        spent = seconds() - start;
    } while (spent < 0.25);
    return spent / runs;
}

} // namespace bench
