/*
 * Keeps registered menu descriptions in one locked map and builds live menus either from them or
 * from a binary template. Registration stores a tree of items under a key, and LoadMenu looks up
 * the same kind of key, copies the tree and has Fill turn it into menus by recursion.
 * LoadMenuIndirect skips the map and parses its bytes straight into a menu. Both builders hand a
 * finished sub-menu to its parent through AppendMenu, and on failure the whole partly built menu
 * is destroyed and null returned.
 */
#include "platform/window/menu_table.h"

#include <cstring>
#include <mutex>

#include "platform/base/gbk.h"
#include "platform/base/locked_map.h"
#include "platform/base/text_conversion.h"
#include "platform/window/resource_name.h"

namespace platform {

namespace {

using MenuTables = LockedMap<std::string, std::vector<MenuTableItem>>; // by "#id" or upper-case name

// Built on first use: tables register from static objects of several libraries, in any order.
MenuTables& Tables() {
    static MenuTables tables;
    return tables;
}

void Register(const std::string& key, std::vector<MenuTableItem> items) {
    MenuTables& tables = Tables();
    std::lock_guard lock(tables.mutex);
    tables.entries[key] = std::move(items);
}

bool Fill(HMENU menu, const std::vector<MenuTableItem>& items) {
    for (const MenuTableItem& item : items) {
        if (item.flags & MF_POPUP) {
            HMENU sub = CreatePopupMenu();
            // The sub-menu is attached only once it is complete. Until then no parent owns it, so
            // a failure must destroy it here; those attached earlier go with the top menu that
            // LoadMenu destroys.
            if (!Fill(sub, item.items) ||
                !AppendMenu(menu, item.flags, reinterpret_cast<UINT_PTR>(sub), item.text.c_str())) {
                DestroyMenu(sub);
                return false;
            }
        } else if (!AppendMenu(menu, item.flags, item.id, item.text.c_str())) {
            return false;
        }
    }
    return true;
}

// One level of a binary template from p; false when it is malformed.
bool ReadTemplateLevel(HMENU menu, const BYTE*& p, int depth) {
    if (depth > 16)
        return false;
    for (;;) {
        WORD option;
        std::memcpy(&option, p, sizeof option);
        p += sizeof option;
        WORD id = 0;
        if (!(option & MF_POPUP)) {
            std::memcpy(&id, p, sizeof id);
            p += sizeof id;
        }
        std::u16string wide;
        // The terminating zero is consumed too, leaving p at the next option word.
        for (WCHAR c; std::memcpy(&c, p, sizeof c), p += sizeof c, c != 0;)
            wide.push_back(c);
        const std::string text = Utf8ToGbk(Utf16ToUtf8(wide));
        const UINT flags = option & ~MF_END;
        bool ok;
        if (option & MF_POPUP) {
            HMENU sub = CreatePopupMenu();
            ok = ReadTemplateLevel(sub, p, depth + 1) &&
                 AppendMenu(menu, flags, reinterpret_cast<UINT_PTR>(sub), text.c_str());
            if (!ok)
                DestroyMenu(sub);
        } else {
            // An item with no text and no id is a separator in the template form.
            const bool separator = text.empty() && id == 0 && !(flags & MF_OWNERDRAW);
            ok = AppendMenu(menu, separator ? (flags | MF_SEPARATOR) : flags, id, text.c_str());
        }
        if (!ok)
            return false;
        // Tested after any sub-menu has been read, so MF_END on a pop-up ends the level holding
        // that pop-up, not the one inside it.
        if (option & MF_END)
            return true;
    }
}

} // namespace

MenuTableItem::MenuTableItem(UINT id_, const char* text_, UINT flags_)
    : flags(flags_ & ~MF_POPUP), id(id_), text(text_ ? text_ : "") {}

MenuTableItem::MenuTableItem(const char* text_, std::initializer_list<MenuTableItem> items_, UINT flags_)
    : flags(flags_ | MF_POPUP), id(0), text(text_ ? text_ : ""), items(items_) {}

MenuTableItem MenuTableItem::Separator() {
    return MenuTableItem(0, nullptr, MF_SEPARATOR);
}

void RegisterMenuTable(UINT id, std::vector<MenuTableItem> items) {
    Register(ResourceKey(MAKEINTRESOURCE(id)), std::move(items));
}

void RegisterMenuTable(const char* name, std::vector<MenuTableItem> items) {
    Register(ResourceKey(name), std::move(items));
}

MenuTableRegistrar::MenuTableRegistrar(UINT id, std::initializer_list<MenuTableItem> items) {
    RegisterMenuTable(id, items);
}

MenuTableRegistrar::MenuTableRegistrar(const char* name, std::initializer_list<MenuTableItem> items) {
    RegisterMenuTable(name, items);
}

} // namespace platform

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
    if (!name)
        return nullptr;
    std::vector<platform::MenuTableItem> items;
    {
        platform::MenuTables& tables = platform::Tables();
        std::lock_guard lock(tables.mutex);
        auto it = tables.entries.find(platform::ResourceKey(name));
        if (it == tables.entries.end())
            return nullptr;
        // Copied so that the table lock is released before any menu is created.
        items = it->second;
    }
    HMENU menu = CreateMenu();
    if (!platform::Fill(menu, items)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

HMENU LoadMenuIndirect(const void* menuTemplate) {
    if (!menuTemplate)
        return nullptr;
    const BYTE* p = static_cast<const BYTE*>(menuTemplate);
    WORD version;
    WORD offset;
    std::memcpy(&version, p, sizeof version);
    std::memcpy(&offset, p + 2, sizeof offset);
    if (version != 0)
        return nullptr;
    // The offset counts from the end of the four header bytes: with 0 the items start at byte 4.
    p += 4 + offset;
    HMENU menu = CreateMenu();
    if (!platform::ReadTemplateLevel(menu, p, 0)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}
