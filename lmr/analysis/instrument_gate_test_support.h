#pragma once
// Holding a run's workers in a test: every pass is counted, and a pass for an instrument other than
// the free ones waits until the gate opens, so that the workers cannot have run ahead to the end of
// the list before a stop.
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/pass_gate_test_support.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace analysis_testing {

class InstrumentGate {
public:
    // Closes the gate, counts from 0 again, and lets the passes of these instruments through.
    void Reset(const std::vector<StockUserInfo*>& freeStocks) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_free.clear();
            for (const StockUserInfo* stock : freeStocks)
                m_free.push_back(stock->code);
        }
        m_gate.Reset();
    }
    // Counts the pass; one for an instrument that is not free waits until the gate opens.
    void Pass(const CodeInfo& code) { m_gate.Pass(IsFree(code)); }
    void Open() { m_gate.Open(); }
    size_t Passes() { return m_gate.Passes(); }

private:
    bool IsFree(const CodeInfo& code) {
        std::lock_guard<std::mutex> lock(m_lock);
        return std::any_of(m_free.begin(), m_free.end(), [&](const CodeInfo& known) {
            return std::memcmp(&known, &code, sizeof code) == 0;
        });
    }

    std::mutex m_lock;
    std::vector<CodeInfo> m_free;
    PassGate m_gate;
};

} // namespace analysis_testing
