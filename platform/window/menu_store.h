#pragma once
// The process's menus behind the menu handles. Every access holds MenuLock(); nothing that can
// call a window procedure runs while it is held.
#include <mutex>
#include <string>
#include <vector>

#include "platform/window/menu_api.h"

namespace platform {

struct MenuItem {
    UINT type = MFT_STRING; // MFT_ bits
    UINT state = 0;         // MFS_ bits
    UINT id = 0;
    HMENU subMenu = nullptr;
    ULONG_PTR data = 0;
    HBITMAP bitmap = nullptr;
    HBITMAP checked = nullptr;
    HBITMAP unchecked = nullptr;
    std::string text;
    // The text the item had when it was made owner-drawn (see MenuItemName).
    std::string name;
};

struct MenuData {
    bool popup = false;
    std::vector<MenuItem> items;
};

// A grey or disabled item cannot be chosen.
inline bool IsGrey(const MenuItem& item) {
    return item.state & (MF_GRAYED | MF_DISABLED);
}

std::recursive_mutex& MenuLock();
// The menu of a handle while it is valid; call under MenuLock().
MenuData* FindMenuData(HMENU menu);

// Copies of a menu's items, taken under the lock, for code that then talks to windows.
std::vector<MenuItem> MenuItemsOf(HMENU menu);

// Position of the item named by command (searched through sub-menus) or by position; the menu
// that holds it goes to *holder. -1 when there is none.
int FindMenuItem(HMENU menu, UINT item, bool byPosition, HMENU* holder);

} // namespace platform
