#pragma once
// Timing a step beside its baseline inside one benchmark, so that their ratio comes from one run.
#include <ctime>

namespace bench {

// The calling thread's processor time: on a machine that others share, two timings of one thread
// compare even when the other cores are busy.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Seconds per run of fn, over enough runs to last a quarter of a second of processor time.
template <class Fn> double SecondsPerRun(Fn fn) {
    int runs = 0;
    const double start = ThreadSeconds();
    double spent = 0;
    do {
        fn();
        ++runs;
        spent = ThreadSeconds() - start;
    } while (spent < 0.25);
    return spent / runs;
}

} // namespace bench
