// Menu handles and the item operations.
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/base/last_error.h"
#include "platform/window/menu_store.h"

namespace platform {

namespace {

// Keeps menus in one process-wide table keyed by handle value and implements the menu API on top
// of it. Sub-menus are table entries of their own: a parent item stores just the sub-menu's
// handle, so walking a tree means a fresh table lookup at each level. The public functions take
// MenuLock, directly or through a helper, then resolve a command id or position to an item and
// read or change it in place. FindMenuData, FindMenuItem and the file-local lookup helpers don't
// lock, so their caller must already hold MenuLock.
struct MenuTable {
    std::map<uintptr_t, MenuData> menus;
    uintptr_t next = 1;
};

MenuTable& Table() {
    static MenuTable table;
    return table;
}

// Handles count up from 1 and a destroyed menu's number isn't handed out again, so a stale handle
// fails its lookup instead of reaching a newer menu. The null handle never names a menu, which
// lets the lookups treat "no sub-menu" like an unknown handle.
HMENU NewMenu(bool popup) {
    std::lock_guard lock(MenuLock());
    MenuTable& t = Table();
    uintptr_t handle = t.next++;
    t.menus[handle].popup = popup;
    return reinterpret_cast<HMENU>(handle);
}

// The lookup for entry points that report a bad handle through the last error; FindMenuData is the
// silent counterpart for internal walks.
MenuData* MenuOrFail(HMENU menu) {
    MenuData* data = FindMenuData(menu);
    if (!data)
        SetLastError(ERROR_INVALID_MENU_HANDLE);
    return data;
}

// The item as an MF_ flag word: type and state bits, MF_POPUP for an item with a sub-menu.
UINT FlagsOf(const MenuItem& item) {
    return item.type | item.state | (item.subMenu ? MF_POPUP : 0);
}

// Destroys a menu and everything below it. Command items pass their null subMenu here too, and the
// failed lookup ends the recursion.
void DestroyTree(HMENU menu) {
    MenuData* data = FindMenuData(menu);
    if (!data)
        return;
    // The items are taken out and the entry erased before descending: data dangles after the
    // erase, and a menu reached a second time is no longer found, so the recursion stops there.
    std::vector<MenuItem> items = std::move(data->items);
    Table().menus.erase(reinterpret_cast<uintptr_t>(menu));
    for (const MenuItem& item : items)
        DestroyTree(item.subMenu);
}

// An item from the arguments of AppendMenu, InsertMenu and ModifyMenu.
MenuItem ItemFromFlags(UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    MenuItem item;
    item.type = flags & (MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW | MFT_SEPARATOR |
                         MFT_RIGHTJUSTIFY);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    // For a pop-up item idNewItem is the sub-menu's handle, and the id below becomes the same
    // number cut to UINT. Handles are small integers, so such an id can equal a real command id;
    // FindMenuItem deals with that clash.
    if (flags & MF_POPUP)
        item.subMenu = reinterpret_cast<HMENU>(idNewItem);
    item.id = static_cast<UINT>(idNewItem);
    // The type decides what newItem means: an owner-draw value, a bitmap handle or a string.
    // Owner-draw is tested first, so an item with both bits keeps the pointer as its data and gets
    // no bitmap. A separator's text is dropped.
    if (item.type & MFT_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(newItem);
    else if (item.type & MFT_BITMAP)
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(newItem));
    else if (!(item.type & MFT_SEPARATOR) && newItem)
        item.text = newItem;
    return item;
}

// A position to insert at: by position (past the end appends), or before the item with the command.
bool InsertionPoint(HMENU menu, UINT position, bool byPosition, HMENU* holder, size_t* at) {
    MenuData* data = MenuOrFail(menu);
    if (!data)
        return false;
    // The position -1 appends even when the flags ask for a command id. Clamping to the size does
    // the work: with 3 items, both 7 and -1 give index 3.
    if (byPosition || position == static_cast<UINT>(-1)) {
        *holder = menu;
        *at = std::min<size_t>(position, data->items.size());
        return true;
    }
    // A command may sit in a nested sub-menu, so holder can come back as a different menu from the
    // one passed in. Callers must insert into holder, not menu.
    int found = FindMenuItem(menu, position, false, holder);
    if (found < 0)
        return false;
    *at = static_cast<size_t>(found);
    return true;
}

// The pointer aims into the holder's item vector: it is good only while the lock is held and until
// items are inserted or erased there.
MenuItem* ItemAt(HMENU menu, UINT item, bool byPosition) {
    HMENU holder = nullptr;
    int position = FindMenuItem(menu, item, byPosition, &holder);
    return position < 0 ? nullptr : &FindMenuData(holder)->items[static_cast<size_t>(position)];
}

// bufferMax must be at least 1, since 0 would wrap around in the subtraction; both callers rule
// that out first. Longer text is cut to leave room for the terminator: "Open" into 3 bytes gives
// "Op" and returns 2.
size_t CopyText(const std::string& text, LPSTR buffer, size_t bufferMax) {
    size_t n = std::min(text.size(), bufferMax - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

bool RemoveItem(HMENU menu, UINT position, UINT flags, bool destroySubMenu) {
    std::lock_guard lock(MenuLock());
    HMENU holder = nullptr;
    int at = FindMenuItem(menu, position, flags & MF_BYPOSITION, &holder);
    if (at < 0)
        return false;
    auto& items = FindMenuData(holder)->items;
    // The sub-menu handle is read before the erase, which destroys the item that holds it.
    HMENU sub = items[static_cast<size_t>(at)].subMenu;
    items.erase(items.begin() + at);
    if (destroySubMenu)
        DestroyTree(sub);
    return true;
}

} // namespace

// Recursive, so a thread that already holds the lock can call the menu functions, which lock
// again.
std::recursive_mutex& MenuLock() {
    static std::recursive_mutex lock;
    return lock;
}

// The pointer stays valid while other menus are created or destroyed, as std::map doesn't move its
// entries; it ends when this menu is erased.
MenuData* FindMenuData(HMENU menu) {
    auto& menus = Table().menus;
    auto it = menus.find(reinterpret_cast<uintptr_t>(menu));
    return it == menus.end() ? nullptr : &it->second;
}

// Returns a copy, so the caller can go through the items after the lock is released. An unknown
// menu gives an empty list.
std::vector<MenuItem> MenuItemsOf(HMENU menu) {
    std::lock_guard lock(MenuLock());
    MenuData* data = FindMenuData(menu);
    return data ? data->items : std::vector<MenuItem>{};
}

// Gives the item's index within *holder, the menu that directly contains it, or -1 with *holder
// left as it was. A position looks at this menu alone; a command id is searched depth first
// through the sub-menus in item order.
int FindMenuItem(HMENU menu, UINT item, bool byPosition, HMENU* holder) {
    MenuData* data = FindMenuData(menu);
    if (!data)
        return -1;
    if (byPosition) {
        if (item >= data->items.size())
            return -1;
        *holder = menu;
        return static_cast<int>(item);
    }
    // A command item anywhere below wins over a sub-menu item that carries the same number.
    int fallback = -1;
    for (size_t i = 0; i < data->items.size(); ++i) {
        const MenuItem& it = data->items[i];
        if (it.subMenu) {
            int found = FindMenuItem(it.subMenu, item, false, holder);
            if (found >= 0)
                return found;
            // A sub-menu item's own number is just remembered at first. If item 0 opens the menu
            // with handle 2 and so has id 2, and item 1 is command 2, a search for 2 returns index
            // 1; without item 1 it returns 0.
            if (it.id == item && fallback < 0)
                fallback = static_cast<int>(i);
        } else if (it.id == item) {
            *holder = menu;
            return static_cast<int>(i);
        }
    }
    if (fallback >= 0)
        *holder = menu;
    return fallback;
}

} // namespace platform

using namespace platform;

HMENU CreateMenu() {
    return NewMenu(false);
}

HMENU CreatePopupMenu() {
    return NewMenu(true);
}

BOOL DestroyMenu(HMENU menu) {
    std::lock_guard lock(MenuLock());
    if (!MenuOrFail(menu))
        return FALSE;
    DestroyTree(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    std::lock_guard lock(MenuLock());
    return FindMenuData(menu) != nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    // MF_BYPOSITION with -1 lands past the end, which InsertionPoint clamps to an append.
    return InsertMenu(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idNewItem, newItem);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    std::lock_guard lock(MenuLock());
    HMENU holder = nullptr;
    size_t at = 0;
    if (!InsertionPoint(menu, position, flags & MF_BYPOSITION, &holder, &at))
        return FALSE;
    // The sub-menu handle is checked before the list is touched, so a failed call leaves the menu
    // unchanged.
    if ((flags & MF_POPUP) && !MenuOrFail(reinterpret_cast<HMENU>(idNewItem)))
        return FALSE;
    auto& items = FindMenuData(holder)->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), ItemFromFlags(flags, idNewItem, newItem));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    std::lock_guard lock(MenuLock());
    MenuItem* item = ItemAt(menu, position, flags & MF_BYPOSITION);
    if (!item)
        return FALSE;
    // Saved before the assignment overwrites the item. Passing the same sub-menu again, say to
    // change just the text, keeps it alive.
    HMENU oldSub = item->subMenu;
    *item = ItemFromFlags(flags, idNewItem, newItem);
    // A sub-menu replaced by something else is destroyed, as the item no longer holds it.
    if (oldSub && oldSub != item->subMenu)
        DestroyTree(oldSub);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    // Destroys the item's sub-menu along with the item, while RemoveMenu leaves the sub-menu's
    // handle valid for further use.
    return RemoveItem(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return RemoveItem(menu, position, flags, false);
}

namespace {

// Applies the members of info that its mask names to item.
void ApplyItemInfo(MenuItem& item, const MENUITEMINFO& info) {
    const UINT mask = info.fMask;
    if (mask & MIIM_TYPE) {
        // MF_POPUP isn't stored in the type: whether an item opens a sub-menu follows from subMenu
        // alone, and FlagsOf adds the bit back.
        item.type = info.fType & ~MF_POPUP;
        // An item that turns owner-drawn loses its text below, so the text is kept in name, where
        // MenuItemName still finds it.
        if ((item.type & MFT_OWNERDRAW) && !item.text.empty())
            item.name = item.text;
        item.text.clear();
        item.bitmap = nullptr;
        if (item.type & MFT_BITMAP)
            item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
        else if (!(item.type & (MFT_SEPARATOR | MFT_OWNERDRAW)) && info.dwTypeData)
            item.text = info.dwTypeData;
    }
    // MIIM_FTYPE replaces the type bits except MFT_BITMAP, which stays as the item had it, because
    // this mask brings no bitmap handle with it.
    if (mask & MIIM_FTYPE)
        item.type = (item.type & MFT_BITMAP) | (info.fType & ~(MF_POPUP | MFT_BITMAP));
    // Under MIIM_TYPE dwTypeData has been consumed already, possibly as a bitmap handle, so it
    // must not be read as a string here.
    if ((mask & MIIM_STRING) && !(mask & MIIM_TYPE))
        item.text = info.dwTypeData ? info.dwTypeData : "";
    // Comes after the MIIM_TYPE step, which clears the bitmap; the other way round, a bitmap given
    // together with a type would be lost.
    if (mask & MIIM_BITMAP)
        item.bitmap = info.hbmpItem;
    if (mask & MIIM_STATE)
        item.state = info.fState & (MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT);
    if (mask & MIIM_ID)
        item.id = info.wID;
    if (mask & MIIM_SUBMENU)
        item.subMenu = info.hSubMenu;
    if (mask & MIIM_CHECKMARKS) {
        item.checked = info.hbmpChecked;
        item.unchecked = info.hbmpUnchecked;
    }
    if (mask & MIIM_DATA)
        item.data = info.dwItemData;
}

// On entry cch is the buffer size with room for the terminator, on return a length without it.
// Without a buffer the full length is reported, so a caller can ask first and then allocate that
// length plus 1.
void ReadText(const MenuItem& item, MENUITEMINFO& info) {
    if (!info.dwTypeData || info.cch == 0) {
        info.cch = static_cast<UINT>(item.text.size());
        return;
    }
    info.cch = static_cast<UINT>(CopyText(item.text, info.dwTypeData, info.cch));
}

} // namespace

BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(MenuLock());
    HMENU holder = nullptr;
    size_t at = 0;
    if (!InsertionPoint(menu, item, byPosition, &holder, &at))
        return FALSE;
    // Starts from a default item, so members that the mask leaves out keep their defaults.
    MenuItem fresh;
    ApplyItemInfo(fresh, *info);
    auto& items = FindMenuData(holder)->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), fresh);
    return TRUE;
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFO info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(MenuLock());
    const MenuItem* it = ItemAt(menu, item, byPosition);
    if (!it)
        return FALSE;
    const UINT mask = info->fMask;
    if (mask & MIIM_TYPE) {
        info->fType = it->type;
        // A bitmap item hands its handle back in dwTypeData itself, replacing the caller's buffer
        // pointer.
        if (it->type & MFT_BITMAP)
            info->dwTypeData = reinterpret_cast<LPSTR>(it->bitmap);
        else if (it->type & (MFT_SEPARATOR | MFT_OWNERDRAW))
            info->cch = 0;
        else
            ReadText(*it, *info);
    }
    if (mask & MIIM_FTYPE)
        info->fType = it->type;
    // The text is read once even when both masks are set, as ReadText overwrites cch. With "Open"
    // and a cch of 10, the first read leaves 4, and a second would then cut the text to 3
    // characters.
    if ((mask & MIIM_STRING) && !(mask & MIIM_TYPE))
        ReadText(*it, *info);
    if (mask & MIIM_BITMAP)
        info->hbmpItem = it->bitmap;
    if (mask & MIIM_STATE)
        info->fState = it->state;
    if (mask & MIIM_ID)
        info->wID = it->id;
    if (mask & MIIM_SUBMENU)
        info->hSubMenu = it->subMenu;
    if (mask & MIIM_CHECKMARKS) {
        info->hbmpChecked = it->checked;
        info->hbmpUnchecked = it->unchecked;
    }
    if (mask & MIIM_DATA)
        info->dwItemData = it->data;
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(MenuLock());
    MenuItem* it = ItemAt(menu, item, byPosition);
    if (!it)
        return FALSE;
    ApplyItemInfo(*it, *info);
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    std::lock_guard lock(MenuLock());
    MenuData* data = MenuOrFail(menu);
    return data ? static_cast<int>(data->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    std::lock_guard lock(MenuLock());
    // Negative positions are turned away before the cast, which would make them huge unsigned
    // numbers.
    const MenuItem* it = position < 0 ? nullptr : ItemAt(menu, static_cast<UINT>(position), true);
    // An item with a sub-menu gives -1, the same as a missing one, though it does store an id.
    return !it || it->subMenu ? static_cast<UINT>(-1) : it->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    std::lock_guard lock(MenuLock());
    const MenuItem* it = position < 0 ? nullptr : ItemAt(menu, static_cast<UINT>(position), true);
    return it ? it->subMenu : nullptr;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferMax, UINT flags) {
    std::lock_guard lock(MenuLock());
    const MenuItem* it = ItemAt(menu, item, flags & MF_BYPOSITION);
    if (!it)
        return 0;
    // Without a usable buffer the result is the full text length, so the size can be asked for
    // first.
    if (!buffer || bufferMax <= 0)
        return static_cast<int>(it->text.size());
    return static_cast<int>(CopyText(it->text, buffer, static_cast<size_t>(bufferMax)));
}

std::string platform::MenuItemName(HMENU menu, UINT position) {
    std::lock_guard lock(MenuLock());
    const MenuItem* it = ItemAt(menu, position, true);
    if (!it)
        return {};
    return it->text.empty() ? it->name : it->text;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    std::lock_guard lock(MenuLock());
    const MenuItem* it = ItemAt(menu, item, flags & MF_BYPOSITION);
    if (!it)
        return static_cast<UINT>(-1);
    UINT state = FlagsOf(*it);
    // For a sub-menu the low byte keeps the flags and the item count goes above it: 3 items and
    // plain MF_POPUP (0x10) give 0x310. The mask drops higher flags, which would otherwise mix
    // with the count.
    if (MenuData* sub = FindMenuData(it->subMenu))
        state = (state & 0xFF) | (static_cast<UINT>(sub->items.size()) << 8);
    return state;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    std::lock_guard lock(MenuLock());
    MenuItem* it = ItemAt(menu, item, check & MF_BYPOSITION);
    if (!it)
        return static_cast<DWORD>(-1);
    DWORD previous = it->state & MF_CHECKED;
    // Just the check bit is taken from the argument, so the MF_BYPOSITION flag in it never reaches
    // the stored state.
    it->state = (it->state & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    std::lock_guard lock(MenuLock());
    MenuItem* it = ItemAt(menu, item, enable & MF_BYPOSITION);
    if (!it)
        return -1;
    // Zero means the item was enabled, so -1 is kept for an item that wasn't found.
    BOOL previous = static_cast<BOOL>(it->state & (MF_GRAYED | MF_DISABLED));
    it->state = (it->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    std::lock_guard lock(MenuLock());
    const bool byPosition = flags & MF_BYPOSITION;
    HMENU holderFirst = nullptr;
    HMENU holderLast = nullptr;
    int from = FindMenuItem(menu, first, byPosition, &holderFirst);
    int to = FindMenuItem(menu, last, byPosition, &holderLast);
    HMENU holderCheck = nullptr;
    int checked = FindMenuItem(menu, check, byPosition, &holderCheck);
    // All three items must lie in the same menu and the range must run forward. This is settled
    // before the loop, so a refused call changes nothing.
    if (from < 0 || to < 0 || checked < 0 || holderFirst != holderLast || holderCheck != holderFirst ||
        from > to)
        return FALSE;
    auto& items = FindMenuData(holderFirst)->items;
    for (int i = from; i <= to; ++i) {
        MenuItem& it = items[static_cast<size_t>(i)];
        if (it.subMenu || (it.type & MFT_SEPARATOR))
            continue;
        if (i == checked) {
            // The radio mark is a type bit and the check a state bit. The other items lose the
            // check but keep their type, so one that was chosen earlier still has its radio bit.
            it.type |= MFT_RADIOCHECK;
            it.state |= MFS_CHECKED;
        } else {
            it.state &= ~MFS_CHECKED;
        }
    }
    return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    std::lock_guard lock(MenuLock());
    MenuData* data = MenuOrFail(menu);
    if (!data)
        return FALSE;
    // With -1 as the item, target stays -1 and matches no index, so the loop below clears the
    // default from each item. Otherwise the same pass sets the new default and clears the old one,
    // leaving at most one.
    int target = -1;
    if (item != static_cast<UINT>(-1)) {
        HMENU holder = nullptr;
        target = FindMenuItem(menu, item, byPosition, &holder);
        // The default is chosen among the menu's own items only.
        if (target < 0 || holder != menu)
            return FALSE;
    }
    for (size_t i = 0; i < data->items.size(); ++i) {
        MenuItem& it = data->items[i];
        it.state = static_cast<int>(i) == target ? (it.state | MFS_DEFAULT) : (it.state & ~MFS_DEFAULT);
    }
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT) {
    std::lock_guard lock(MenuLock());
    MenuData* data = MenuOrFail(menu);
    if (!data)
        return static_cast<UINT>(-1);
    // Looks at the menu's own items, not into sub-menus, matching where SetMenuDefaultItem puts
    // the mark.
    for (size_t i = 0; i < data->items.size(); ++i) {
        if (data->items[i].state & MFS_DEFAULT)
            return byPosition ? static_cast<UINT>(i) : data->items[i].id;
    }
    return static_cast<UINT>(-1);
}
