/*
 * Keeps the charts' one event theme as a process-wide index, ignores indexes out of range, and
 * registers how to describe and reset it.
 */
#include "lmr/chart/kline/event_theme.h"

#include "platform/base/resting_state.h"

#include <string>

namespace {

int g_eventTheme = 0;

const platform::RestingState kEventThemeState(
    "event theme", [] { return g_eventTheme != 0 ? "theme " + std::to_string(g_eventTheme) : std::string(); },
    [] { g_eventTheme = 0; });

} // namespace

int GetEventTheme() {
    return g_eventTheme;
}

void SetEventTheme(int index) {
    if (index >= 0 && index < kEventThemeCount)
        g_eventTheme = index;
}
