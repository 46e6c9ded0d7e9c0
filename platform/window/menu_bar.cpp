// The menu of a window: its menu bar, kept in the window's id field as top-level windows do, and its
// system menu.
#include "platform/window/menu_bar.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/base/locked_map.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_drawing.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

namespace platform {

namespace {

thread_local std::map<HWND, int> hotBarItems;

std::map<HWND, MenuBarHost*>& Hosts() {
    static std::map<HWND, MenuBarHost*> hosts;
    return hosts;
}

const RestingState hostsAtRest(
    "menu bar hosts",
    [] { return Hosts().empty() ? std::string() : std::to_string(Hosts().size()) + " windows"; },
    [] { Hosts().clear(); });

using SystemMenus = platform::LockedMap<HWND, HMENU>;

SystemMenus& Systems() {
    static SystemMenus menus;
    return menus;
}

bool IsChildWindow(HWND hwnd) {
    return GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD;
}

HMENU NewSystemMenu() {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, SC_RESTORE, "还原(&R)");
    AppendMenu(menu, MF_STRING, SC_MOVE, "移动(&M)");
    AppendMenu(menu, MF_STRING, SC_SIZE, "大小(&S)");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "最小化(&N)");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "最大化(&X)");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "关闭(&C)\tAlt+F4");
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    return menu;
}

} // namespace

void SetMenuBarHost(HWND hwnd, MenuBarHost* host) {
    if (host != nullptr)
        Hosts()[hwnd] = host;
    else
        Hosts().erase(hwnd);
    DrawMenuBar(hwnd);
}

MenuBarHost* GetMenuBarHost(HWND hwnd) {
    auto it = Hosts().find(hwnd);
    return it == Hosts().end() ? nullptr : it->second;
}

int MenuBarHeight(HWND hwnd) {
    if (!IsWindow(hwnd) || IsChildWindow(hwnd) || !GetMenu(hwnd) || GetMenuBarHost(hwnd) != nullptr)
        return 0;
    return GetSystemMetrics(SM_CYMENU);
}

RECT MenuBarRect(HWND hwnd) {
    return IsWindow(hwnd) ? LayoutNonClient(hwnd).menu : RECT{};
}

void PaintMenuBar(HWND hwnd, HDC dc, const RECT& bar) {
    HMENU menu = GetMenu(hwnd);
    if (!menu || !dc || GetMenuBarHost(hwnd) != nullptr)
        return;
    auto hot = hotBarItems.find(hwnd);
    PaintMenuBarItems(dc, hwnd, menu, bar, hot == hotBarItems.end() ? -1 : hot->second);
}

void SetMenuBarHot(HWND hwnd, int item) {
    if (item < 0)
        hotBarItems.erase(hwnd);
    else
        hotBarItems[hwnd] = item;
    if (MenuBarHost* host = GetMenuBarHost(hwnd))
        host->ShowHotMenuItem(item);
}

bool IsSystemMenu(HMENU menu) {
    if (!menu)
        return false;
    std::lock_guard lock(Systems().mutex);
    for (const auto& [hwnd, system] : Systems().entries) {
        if (system == menu)
            return true;
    }
    return false;
}

} // namespace platform

using namespace platform;

HMENU GetMenu(HWND hwnd) {
    if (!IsWindow(hwnd) || IsChildWindow(hwnd))
        return nullptr;
    auto menu = reinterpret_cast<HMENU>(GetWindowLongPtr(hwnd, GWLP_ID));
    return IsMenu(menu) ? menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (IsChildWindow(hwnd) || (menu && !IsMenu(menu))) {
        SetLastError(menu && !IsMenu(menu) ? ERROR_INVALID_MENU_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SetWindowLongPtr(hwnd, GWLP_ID, reinterpret_cast<LONG_PTR>(menu));
    return DrawMenuBar(hwnd);
}

BOOL DrawMenuBar(HWND hwnd) {
    if (!IsWindow(hwnd) || IsChildWindow(hwnd))
        return FALSE;
    if (MenuBarHost* host = GetMenuBarHost(hwnd))
        host->MenuChanged();
    // The bar's height may have changed: the frame is measured and painted again.
    return SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

HMENU GetSystemMenu(HWND hwnd, BOOL bRevert) {
    if (!IsWindow(hwnd))
        return nullptr;
    SystemMenus& systems = Systems();
    std::vector<HMENU> stale;
    HMENU menu = nullptr;
    {
        std::lock_guard lock(systems.mutex);
        // The system menus of windows gone since, and any a caller destroyed, are dropped here.
        for (auto it = systems.entries.begin(); it != systems.entries.end();) {
            if (IsWindow(it->first) && IsMenu(it->second)) {
                ++it;
                continue;
            }
            stale.push_back(it->second);
            it = systems.entries.erase(it);
        }
        auto it = systems.entries.find(hwnd);
        if (bRevert) {
            if (it != systems.entries.end()) {
                stale.push_back(it->second);
                systems.entries.erase(it);
            }
        } else if (it != systems.entries.end()) {
            menu = it->second;
        } else {
            menu = NewSystemMenu();
            systems.entries[hwnd] = menu;
        }
    }
    for (HMENU old : stale)
        DestroyMenu(old);
    return menu;
}

BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT hilite) {
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    const BOOL byPosition = (hilite & MF_BYPOSITION) != 0;
    if (!GetMenuItemInfo(menu, item, byPosition, &info))
        return FALSE;
    info.fState = (info.fState & ~MF_HILITE) | (hilite & MF_HILITE);
    SetMenuItemInfo(menu, item, byPosition, &info);
    if (hwnd && menu == GetMenu(hwnd) && GetMenuBarHost(hwnd) == nullptr) {
        if (HDC dc = GetWindowDC(hwnd)) {
            PaintMenuBar(hwnd, dc, MenuBarRect(hwnd));
            ReleaseDC(hwnd, dc);
        }
    }
    return TRUE;
}
