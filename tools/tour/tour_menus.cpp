#include "tools/tour/tour_menus.h"

#include "platform/base/gbk.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

namespace {

bool IsSeparator(HMENU menu, int position) {
    // A pop-up's state holds its item count in the high byte, where a separator's flag would be.
    return GetSubMenu(menu, position) == nullptr &&
           (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

// The number of selectable (non-separator) items before the position.
int SelectableBefore(HMENU menu, int position) {
    int count = 0;
    for (int i = 0; i < position; ++i)
        count += IsSeparator(menu, i) ? 0 : 1;
    return count;
}

void ReadLevel(HMENU menu, HWND owner, std::vector<int>& path, const std::string& captions,
               std::vector<MenuEntry>& entries) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (IsSeparator(menu, position))
            continue;
        path.push_back(position);
        const std::string caption =
            captions.empty() ? MenuCaption(menu, position) : captions + " > " + MenuCaption(menu, position);
        const bool greyed = (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED) != 0;
        if (HMENU popup = GetSubMenu(menu, position)) {
            SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                        MAKELPARAM(position, FALSE));
            const size_t before = entries.size();
            ReadLevel(popup, owner, path, caption, entries);
            // A pop-up with nothing under it is what a user finds there: an entry of its own.
            if (entries.size() == before)
                entries.push_back({path, 0, caption, greyed, true});
        } else {
            entries.push_back({path, GetMenuItemID(menu, position), caption, greyed});
        }
        path.pop_back();
    }
}

} // namespace

std::vector<MenuEntry> ReadMenuEntries(HMENU menu, HWND owner) {
    std::vector<MenuEntry> entries;
    std::vector<int> path;
    ReadLevel(menu, owner, path, "", entries);
    return entries;
}

std::string MenuCaption(HMENU menu, int position) {
    // The program draws its menus itself; the item's name is the text it showed before.
    const std::string text = platform::MenuItemName(menu, static_cast<UINT>(position));
    std::string caption;
    for (const char* at = text.c_str(); *at != '\0' && *at != '\t'; ++at) {
        if (*at == '&' && at[1] != '&')
            continue;
        caption += *at;
        if (*at == '&')
            ++at;
    }
    return platform::GbkToUtf8(caption);
}

std::vector<UINT> KeysChoosing(HMENU menu, const std::vector<int>& path) {
    std::vector<UINT> keys;
    for (size_t level = 0; level < path.size() && menu != nullptr; ++level) {
        // The first level opens with nothing selected, so its first Down selects its first item; a
        // pop-up opened with Right selects its first item itself.
        if (level > 0)
            keys.push_back(VK_RIGHT);
        const int downs = SelectableBefore(menu, path[level]) + (level == 0 ? 1 : 0);
        keys.insert(keys.end(), static_cast<size_t>(downs), VK_DOWN);
        menu = GetSubMenu(menu, path[level]);
    }
    keys.push_back(VK_RETURN);
    return keys;
}

const MenuEntry* FindEntry(const std::vector<MenuEntry>& entries, const MenuEntry& wanted) {
    for (const MenuEntry& entry : entries)
        if (entry.path == wanted.path && entry.id == wanted.id)
            return &entry;
    return nullptr;
}
