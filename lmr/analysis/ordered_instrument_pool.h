#pragma once
// Instruments of a batch spread over worker threads, their results handed on in list order. Each
// worker evaluates the next instrument nobody has taken, with state of its own; the calling thread
// hands each result on (sends its progress) as soon as it and every one before it are done, so the
// requester hears of the instruments one by one in list order, exactly as from one thread.
#include <atomic>
#include <cstddef>
#include <functional>

class OrderedInstrumentPool {
public:
    // Makes worker's state ready on its own thread, before its first instrument; false leaves the
    // worker out of the batch.
    using Prepare = std::function<bool(int worker)>;
    // Evaluates instrument index with the state of worker (0 to workers - 1).
    using Evaluate = std::function<void(int worker, size_t index)>;
    // Hands on the result of instrument index, on the calling thread.
    using Report = std::function<void(size_t index)>;

    // The workers a batch of count instruments gets: one per hardware thread, no more than there
    // are instruments, at least one.
    static int WorkersFor(size_t count);

    // Evaluates instruments 0 to count - 1 on workers threads and reports them in order. Once stop is
    // set the workers take no further instrument and at most one more result is reported; the
    // workers have ended when this returns. Should every worker be left out, nothing is reported.
    static void Run(size_t count, int workers, const std::atomic<bool>& stop, const Prepare& prepare,
                    const Evaluate& evaluate, const Report& report);
};
