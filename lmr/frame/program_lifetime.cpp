#include "lmr/frame/program_lifetime.h"

#include "platform/base/resting_state.h"

#include <atomic>
#include <string>

namespace {

std::atomic<bool> g_programReady{false};
std::atomic<bool> g_logoutAcknowledged{false};
std::atomic<bool> g_shuttingDown{false};

const platform::RestingState kProgramLifetimeState(
    "program lifetime",
    [] {
        std::string held;
        if (g_programReady)
            held += "ready ";
        if (g_logoutAcknowledged)
            held += "logout acknowledged ";
        if (g_shuttingDown)
            held += "shutting down";
        return held;
    },
    [] {
        g_programReady = false;
        g_logoutAcknowledged = false;
        g_shuttingDown = false;
    });

} // namespace

bool IsProgramReady() {
    return g_programReady;
}

void SetProgramReady(bool ready) {
    g_programReady = ready;
}

bool IsLogoutAcknowledged() {
    return g_logoutAcknowledged;
}

void SetLogoutAcknowledged(bool acknowledged) {
    g_logoutAcknowledged = acknowledged;
}

bool IsShuttingDown() {
    return g_shuttingDown;
}

void SetShuttingDown(bool shuttingDown) {
    g_shuttingDown = shuttingDown;
}
