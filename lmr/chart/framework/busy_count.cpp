#include "lmr/chart/framework/busy_count.h"

namespace {

int& BusyCount() {
    static int count = 0;
    return count;
}

} // namespace

int GetRealTimeBusyCount() {
    return BusyCount();
}

// Any positive raise counts once, so that the one release lowers exactly what was raised.
ScopedBusyCount::ScopedBusyCount(int count) {
    m_counted = count > 0 ? 1 : 0;
    BusyCount() += m_counted;
}

ScopedBusyCount::~ScopedBusyCount() {
    Release();
}

void ScopedBusyCount::Release() {
    if (m_counted) {
        m_counted = 0;
        --BusyCount();
    }
}
