#include "lmr/frame/program_lifetime.h"
#include "lmr/views/page_request_switch.h"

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
        if (g_shuttingDown || IsProgramClosing())
            held += "shutting down";
        return held;
    },
    [] {
        g_programReady = false;
        g_logoutAcknowledged = false;
        g_shuttingDown = false;
        SetProgramClosing(FALSE);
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
    // The pages and their frames read the same fact below this folder: once the program shuts
    // down, a closing page frame neither asks to be kept nor rebuilds the main window's menus.
    SetProgramClosing(shuttingDown ? TRUE : FALSE);
}
