/*
 * Keeps the time in one file-local variable shared by both functions.
 */
#include "lmr/chart/server_clock.h"

namespace {

time_t g_serverClock = 0;

} // namespace

time_t GetServerClock() {
    return g_serverClock;
}

void SetServerClock(time_t time) {
    g_serverClock = time;
}
