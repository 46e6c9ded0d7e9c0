/*
 * Keeps the time in one atomic, so an advance and a set from different threads cannot tear or lose
 * a tick.
 */
#include "lmr/chart/framework/server_clock.h"

#include "platform/base/resting_state.h"

#include <atomic>
#include <string>

namespace {

std::atomic<time_t> g_serverClock{0};

// Reports a text while the clock is not 0, and can reset it.
const platform::RestingState kServerClockState(
    "server clock", [] { return g_serverClock.load() != 0 ? std::string("set") : std::string(); },
    [] { g_serverClock = 0; });

} // namespace

time_t GetServerClock() {
    return g_serverClock.load();
}

void SetServerClock(time_t time) {
    g_serverClock = time;
}

void AdvanceServerClock() {
    ++g_serverClock;
}
