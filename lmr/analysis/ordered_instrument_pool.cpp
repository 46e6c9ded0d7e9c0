#include "lmr/analysis/ordered_instrument_pool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the workers and the reporting thread share of one batch.
class Batch {
public:
    Batch(size_t count, int workers, const std::atomic<bool>& stop)
        : m_done(count, false), m_workersLeft(workers), m_stop(stop) {}

    // The next instrument nobody has taken, or count when none is left or the batch is stopped.
    size_t Take() {
        if (m_stop)
            return m_done.size();
        return std::min(m_next.fetch_add(1), m_done.size());
    }
    void MarkDone(size_t index) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_done[index] = true;
        }
        m_changed.notify_all();
    }
    // A worker takes nothing more.
    void MarkWorkerEnded() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            --m_workersLeft;
        }
        m_changed.notify_all();
    }
    // Whether instrument index gets done: false once every worker has ended without it (stopped).
    bool WaitFor(size_t index) {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [&] { return m_done[index] || m_workersLeft == 0; });
        return m_done[index];
    }
private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<bool> m_done;
    int m_workersLeft;
    std::atomic<size_t> m_next{0};
    const std::atomic<bool>& m_stop;
};

} // namespace

int OrderedInstrumentPool::WorkersFor(size_t count) {
    const size_t threads = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::clamp<size_t>(count, 1, threads));
}

void OrderedInstrumentPool::Run(size_t count, int workers, const std::atomic<bool>& stop,
                                const Prepare& prepare, const Evaluate& evaluate, const Report& report) {
    workers = std::max(workers, 1);
    Batch batch(count, workers, stop);
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&batch, &prepare, &evaluate, count, w] {
            const bool ready = prepare(w);
            for (size_t index = ready ? batch.Take() : count; index < count; index = batch.Take()) {
                evaluate(w, index);
                batch.MarkDone(index);
            }
            batch.MarkWorkerEnded();
        });
    for (size_t index = 0; index < count && !stop; ++index) {
        if (!batch.WaitFor(index))
            break;
        report(index);
    }
    // The reporter leaves once every instrument is reported, the batch is stopped (the workers then
    // take nothing more) or every worker has ended.
    for (std::thread& thread : threads)
        thread.join();
}
