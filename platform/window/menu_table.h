#pragma once
// Menus without a resource compiler: the code that owns a menu id registers its table of items at
// start-up, and LoadMenu builds a menu from it.
//   static const platform::MenuTableRegistrar s_menu(
//       IDR_MAIN, {{"文件(&F)", {{ID_OPEN, "打开(&O)"}, platform::MenuTableItem::Separator()}}});
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/window/input_api.h"
#include "platform/window/menu_api.h"

namespace platform {

struct MenuTableItem {
    // A command item; flags may add MF_GRAYED, MF_CHECKED, MF_MENUBREAK, MF_MENUBARBREAK ...
    MenuTableItem(UINT id, const char* text, UINT flags = MF_STRING);
    // An item that opens a sub-menu of the given items.
    MenuTableItem(const char* text, std::initializer_list<MenuTableItem> items, UINT flags = 0);
    static MenuTableItem Separator();

    UINT flags;
    UINT id;
    std::string text;
    std::vector<MenuTableItem> items;
};

// Registers the menu under a numeric id or a name; a later registration replaces an earlier one.
void RegisterMenuTable(UINT id, std::vector<MenuTableItem> items);
void RegisterMenuTable(const char* name, std::vector<MenuTableItem> items);

struct MenuTableRegistrar {
    MenuTableRegistrar(UINT id, std::initializer_list<MenuTableItem> items);
    MenuTableRegistrar(const char* name, std::initializer_list<MenuTableItem> items);
};

} // namespace platform

// By id (MAKEINTRESOURCE) or by name; the instance is ignored. Null when no table has the name.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
// A menu from a binary menu template: a header (version and offset words), then for each item its
// option word, its command word unless MF_POPUP, and its text as zero-terminated UTF-16; MF_END marks
// the last item of each level.
HMENU LoadMenuIndirect(const void* menuTemplate);
