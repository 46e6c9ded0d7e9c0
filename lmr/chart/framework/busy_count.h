#pragma once
// The process-wide count of updates being applied (real-time lists, K-line answers, the cursor's
// redraw after a key); views postpone partial redraws while it is above 0. User-interface thread
// only.
#include "platform/base/win_types.h"

int GetRealTimeBusyCount();

// Raises the count for the time an update is applied.
class ScopedBusyCount {
public:
    explicit ScopedBusyCount(int count = 1);
    ~ScopedBusyCount();
    ScopedBusyCount(const ScopedBusyCount&) = delete;
    ScopedBusyCount& operator=(const ScopedBusyCount&) = delete;
    // Lowers the count now rather than at the end of the scope.
    void Release();

private:
    BYTE m_counted = 0;
};
