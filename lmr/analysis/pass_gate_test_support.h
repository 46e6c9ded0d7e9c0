#pragma once
// Holding a worker thread in a test at a gate: every pass is counted, and a pass that is not let
// through waits until the test opens the gate.
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace analysis_testing {

class PassGate {
public:
    explicit PassGate(bool open = false) : m_open(open) {}

    void Pass(bool letThrough = false) {
        std::unique_lock<std::mutex> lock(m_lock);
        ++m_passes;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_open || letThrough; });
    }
    void Open() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_open = true;
        }
        m_changed.notify_all();
    }
    void Close() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_open = false;
    }
    // Closes the gate and counts from 0 again.
    void Reset() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_passes = 0;
        m_open = false;
    }
    size_t Passes() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_passes;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    size_t m_passes = 0;
    bool m_open;
};

} // namespace analysis_testing
