#pragma once
// Holding a run's workers in a test: every pass is counted, and a pass for an instrument other than
// the free ones waits until the gate opens, so that the workers cannot have run ahead to the end of
// the list before a stop.
#include "common/stock/stock_user_info.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace analysis_testing {

class InstrumentGate {
public:
    // Closes the gate, counts from 0 again, and lets the passes of these instruments through.
    void Reset(const std::vector<StockUserInfo*>& freeStocks) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_free.clear();
        for (const StockUserInfo* stock : freeStocks)
            m_free.push_back(stock->code);
        m_passes = 0;
        m_open = false;
    }
    // Counts the pass; one for an instrument that is not free waits until the gate opens.
    void Pass(const CodeInfo& code) {
        std::unique_lock<std::mutex> lock(m_lock);
        ++m_passes;
        const bool free = std::any_of(m_free.begin(), m_free.end(), [&](const CodeInfo& known) {
            return std::memcmp(&known, &code, sizeof code) == 0;
        });
        m_opened.wait(lock, [&] { return m_open || free; });
    }
    void Open() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_open = true;
        }
        m_opened.notify_all();
    }
    size_t Passes() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_passes;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_opened;
    std::vector<CodeInfo> m_free;
    size_t m_passes = 0;
    bool m_open = false;
};

} // namespace analysis_testing
