#pragma once
// The items of a menu as the tour walks them: read from the menu the program shows (its pop-ups
// filled the way opening them fills them), and the keys that choose one item as a user would.
#include "platform/window/menu_api.h"

#include <string>
#include <vector>

struct MenuEntry {
    // Positions from the menu down to the item.
    std::vector<int> path;
    UINT id = 0;
    // The captions from the menu down, joined by " > ", in UTF-8, without mnemonics and keys.
    std::string caption;
    bool greyed = false;
    // A pop-up that holds no item once opened: there is nothing to choose under it.
    bool emptyPopup = false;
};

// The command items of the menu and its pop-ups, in menu order, and the pop-ups left empty. Each pop-up first
// hears from its owner what opening it would tell (WM_INITMENUPOPUP), so items it adds when it opens are
// there.
std::vector<MenuEntry> ReadMenuEntries(HMENU menu, HWND owner);

// The item's caption as the tour names it: "&" mnemonics and the key after a tab taken out, UTF-8.
std::string MenuCaption(HMENU menu, int position);

// The keys that, in a menu just opened with nothing selected, open the pop-ups on the path and
// choose its item.
std::vector<UINT> KeysChoosing(HMENU menu, const std::vector<int>& path);

// The item at the path, or null when the menu no longer holds that command there.
const MenuEntry* FindEntry(const std::vector<MenuEntry>& entries, const MenuEntry& wanted);
