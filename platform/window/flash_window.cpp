#include "platform/window/flash_window.h"

#include <mutex>

#include "platform/base/last_error.h"
#include "platform/base/locked_map.h"
#include "platform/window/backend.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

// Flashes asked for without a count last this many milliseconds apart, as the caret blinks.
constexpr DWORD kDefaultFlashInterval = 530;

struct Flashing {
    UINT_PTR timer = 0;      // ends a counted flash
    bool untilFront = false; // ends when the window comes to the front
};

using FlashTable = platform::LockedMap<HWND, Flashing>;

FlashTable& flashTable() {
    static FlashTable table;
    return table;
}

// Forgets the window's flashing; whether it was flashing.
bool forgetFlashing(HWND hwnd) {
    Flashing ended;
    {
        std::lock_guard lock(flashTable().mutex);
        auto it = flashTable().entries.find(hwnd);
        if (it == flashTable().entries.end())
            return false;
        ended = it->second;
        flashTable().entries.erase(it);
    }
    if (ended.timer)
        ::KillTimer(nullptr, ended.timer);
    return true;
}

void endFlashing(HWND hwnd) {
    if (forgetFlashing(hwnd) && ::IsWindow(hwnd))
        platform::CurrentBackend().WindowAttention(hwnd, false);
}

VOID CALLBACK countedFlashOver(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND done = nullptr;
    {
        std::lock_guard lock(flashTable().mutex);
        for (auto& [hwnd, flashing] : flashTable().entries)
            if (flashing.timer == timer)
                done = hwnd;
    }
    if (done)
        endFlashing(done);
    else
        ::KillTimer(nullptr, timer);
}

} // namespace

BOOL FlashWindowEx(PFLASHWINFO pfwi) {
    if (!pfwi || pfwi->cbSize < sizeof(FLASHWINFO) || !::IsWindow(pfwi->hwnd)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HWND top = ::GetAncestor(pfwi->hwnd, GA_ROOT);
    const bool was = forgetFlashing(top);
    if (!(pfwi->dwFlags & FLASHW_ALL)) {
        if (was)
            platform::CurrentBackend().WindowAttention(top, false);
        return was;
    }
    Flashing flashing;
    if ((pfwi->dwFlags & FLASHW_TIMERNOFG) == FLASHW_TIMERNOFG) {
        flashing.untilFront = true;
    } else if (!(pfwi->dwFlags & FLASHW_TIMER)) {
        const DWORD interval = pfwi->dwTimeout ? pfwi->dwTimeout : kDefaultFlashInterval;
        const DWORD count = pfwi->uCount ? pfwi->uCount : 1;
        flashing.timer = ::SetTimer(nullptr, 0, count * interval, countedFlashOver);
    }
    {
        std::lock_guard lock(flashTable().mutex);
        flashTable().entries[top] = flashing;
    }
    platform::CurrentBackend().WindowAttention(top, true);
    return was;
}

namespace platform {

void FlashingWindowActivated(HWND hwnd) {
    bool untilFront = false;
    {
        std::lock_guard lock(flashTable().mutex);
        auto it = flashTable().entries.find(hwnd);
        untilFront = it != flashTable().entries.end() && it->second.untilFront;
    }
    if (untilFront)
        endFlashing(hwnd);
}

} // namespace platform
