/*
 * Answers monitor queries from one list of rectangles: the layout set through SetMonitorLayout, or
 * the backend's list while none is set. A handle is the list index plus one, so it has meaning
 * only against the current list, and index 0 is the primary. Queries work on their own copy, so
 * the mutex is not held while a callback runs.
 */
#include "platform/window/monitors.h"

#include <algorithm>
#include <mutex>

#include "platform/base/resting_state.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/backend.h"
#include "platform/window/window_api.h"

namespace {

std::mutex& monitorMutex() {
    // Allocated once and never freed, so it can still be used while other static objects are
    // destroyed.
    static auto* m = new std::mutex;
    return *m;
}

std::vector<RECT>& monitorLayout() {
    static auto* layout = new std::vector<RECT>;
    return *layout;
}

// Offset by one so that the first monitor's handle is not null.
HMONITOR monitorHandle(size_t index) {
    return reinterpret_cast<HMONITOR>(index + 1);
}

LONG overlapArea(const RECT& a, const RECT& b) {
    const LONG w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const LONG h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The horizontal and vertical gaps added together, 0 on an axis where the two overlap. A window
// starting at x 3000 is 1080 from a monitor ending at 1920.
LONG distanceTo(const RECT& a, const RECT& b) {
    const LONG dx = std::max<LONG>({0, b.left - a.right, a.left - b.right});
    const LONG dy = std::max<LONG>({0, b.top - a.bottom, a.top - b.bottom});
    return dx + dy;
}

// SM_CMONITORS follows the layout.
[[maybe_unused]] const bool monitorCountAnswered =
    (platform::SetMonitorCountQuery([] { return static_cast<int>(platform::MonitorRects().size()); }), true);

} // namespace

namespace platform {

std::vector<RECT> MonitorRects() {
    {
        // The lock covers only the set layout; it is released before the backend is asked.
        std::lock_guard lock(monitorMutex());
        if (!monitorLayout().empty())
            return monitorLayout();
    }
    return CurrentBackend().Monitors();
}

void SetMonitorLayout(std::vector<RECT> monitors) {
    std::lock_guard lock(monitorMutex());
    monitorLayout() = std::move(monitors);
}

namespace {

const RestingState kMonitorLayoutState(
    "monitor layout",
    [] {
        std::lock_guard lock(monitorMutex());
        const size_t count = monitorLayout().size();
        return count ? "a layout of " + std::to_string(count) + " monitors in place of the display's"
                     : std::string();
    },
    [] { SetMonitorLayout({}); });

} // namespace

} // namespace platform

BOOL EnumDisplayMonitors(HDC dc, LPCRECT, MONITORENUMPROC callback, LPARAM data) {
    if (!callback)
        return FALSE;
    std::vector<RECT> monitors = platform::MonitorRects();
    // The callback's rectangle points into the local copy, so writing to it does not alter the
    // layout.
    for (size_t i = 0; i < monitors.size(); ++i)
        if (!callback(monitorHandle(i), dc, &monitors[i], data))
            break;
    return TRUE;
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
    const std::vector<RECT> monitors = platform::MonitorRects();
    RECT window{};
    if (monitors.empty() || !::GetWindowRect(hwnd, &window))
        return flags == MONITOR_DEFAULTTONULL || monitors.empty() ? nullptr : monitorHandle(0);
    size_t best = 0;
    LONG bestArea = 0;
    // The strict comparison leaves a tie with the earlier monitor.
    for (size_t i = 0; i < monitors.size(); ++i)
        if (const LONG area = overlapArea(window, monitors[i]); area > bestArea) {
            best = i;
            bestArea = area;
        }
    if (bestArea > 0)
        return monitorHandle(best);
    if (flags == MONITOR_DEFAULTTONULL)
        return nullptr;
    if (flags == MONITOR_DEFAULTTONEAREST)
        for (size_t i = 1; i < monitors.size(); ++i)
            if (distanceTo(window, monitors[i]) < distanceTo(window, monitors[best]))
                best = i;
    // For MONITOR_DEFAULTTOPRIMARY best is still 0 here, the primary.
    return monitorHandle(best);
}

BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
    const std::vector<RECT> monitors = platform::MonitorRects();
    const auto index = reinterpret_cast<uintptr_t>(monitor);
    // The caller must fill in cbSize first; with two monitors, handles 1 and 2 pass and 7 fails.
    if (!info || info->cbSize < sizeof(MONITORINFO) || index == 0 || index > monitors.size())
        return FALSE;
    info->rcMonitor = monitors[index - 1];
    info->rcWork = monitors[index - 1];
    info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}
