/*
 * Keeps one record per window and id in a table guarded by a mutex and passes each successful
 * change to the current backend. Shell_NotifyIcon edits the table under the lock and calls the
 * backend after releasing it; NotifyIconInTray checks the table the same way before asking the
 * backend.
 */
#include "platform/window/notify_icon.h"

#include <cstring>
#include <mutex>
#include <utility>

#include "platform/base/locked_map.h"
#include "platform/window/backend.h"
#include "platform/window/window_api.h"

namespace {

using NotifyIconTable = platform::LockedMap<std::pair<HWND, UINT>, platform::NotifyIconState>;

// Built on first use, so it does not depend on the order in which static objects are initialised.
NotifyIconTable& notifyIconTable() {
    static NotifyIconTable table;
    return table;
}

// Fields whose flag is absent keep their earlier values, so a NIM_MODIFY with only NIF_TIP leaves
// the icon and callback message alone. The caller holds the table's lock.
void takeNotifyIconFields(platform::NotifyIconState& icon, const NOTIFYICONDATAA& data) {
    if (data.uFlags & NIF_MESSAGE)
        icon.callbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON)
        icon.icon = data.hIcon;
    if (data.uFlags & NIF_TIP)
        icon.tip.assign(data.szTip, strnlen(data.szTip, sizeof data.szTip - 1));
}

} // namespace

BOOL Shell_NotifyIcon(DWORD dwMessage, PNOTIFYICONDATAA lpData) {
    if (!lpData)
        return FALSE;
    NotifyIconTable& table = notifyIconTable();
    const auto key = std::make_pair(lpData->hWnd, lpData->uID);
    platform::NotifyIconState shown;
    bool removed = false;
    {
        std::lock_guard lock(table.mutex);
        auto found = table.entries.find(key);
        switch (dwMessage) {
        case NIM_ADD: {
            if (found != table.entries.end() || !::IsWindow(lpData->hWnd))
                return FALSE;
            platform::NotifyIconState added;
            added.window = lpData->hWnd;
            added.id = lpData->uID;
            // A new record then takes the same path as a modified one, so its fields are filled in
            // below.
            found = table.entries.emplace(key, added).first;
            break;
        }
        case NIM_MODIFY:
            if (found == table.entries.end())
                return FALSE;
            break;
        case NIM_DELETE:
            if (found == table.entries.end())
                return FALSE;
            table.entries.erase(found);
            removed = true;
            break;
        default:
            return FALSE;
        }
        if (!removed) {
            takeNotifyIconFields(found->second, *lpData);
            // Copied under the lock, since another thread may change or erase the record once it
            // is released.
            shown = found->second;
        }
    }
    if (removed)
        platform::CurrentBackend().NotifyIconRemoved(key.first, key.second);
    else
        platform::CurrentBackend().NotifyIconShown(shown);
    return TRUE;
}

namespace platform {

bool NotifyIconInTray(HWND window, UINT id) {
    {
        NotifyIconTable& table = notifyIconTable();
        std::lock_guard lock(table.mutex);
        if (table.entries.find(std::make_pair(window, id)) == table.entries.end())
            return false;
    }
    return CurrentBackend().NotifyIconInTray(window, id);
}

} // namespace platform
