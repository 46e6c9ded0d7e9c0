/*
 * Walks a menu by position and appends fixed-size records, descending into a popup right after
 * writing its own record. The list and the counter are shared through the whole recursion and
 * never reset, so the results add to what the caller already holds.
 */
#include "lmr/views/out_menu_info.h"

#include "platform/base/cstring.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <cstring>

namespace {
OutMenuInfo MenuRecord(const CString& text, LONG id, SHORT parent, ULONG state) {
    OutMenuInfo record;
    std::memcpy(record.text, text.GetString(),
                std::min(sizeof record.text, static_cast<size_t>(text.GetLength())));
    record.id = id;
    record.parent = parent;
    record.state = state;
    return record;
}
} // namespace

int FlattenMenuToOutMenuInfo(std::vector<OutMenuInfo>& list, int& count, CMenu* menu, SHORT parent,
                             BOOL skipDisabled) {
    if (menu == nullptr || menu->GetSafeHmenu() == nullptr)
        return 0;
    const int items = static_cast<int>(menu->GetMenuItemCount());
    for (int position = 0; position < items; ++position) {
        CString text;
        menu->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
        const UINT state = menu->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION);
        // The sub-menu check goes first because GetMenuState packs a popup's item count into the
        // high byte, where eight items would read as MF_SEPARATOR (0x800).
        if (CMenu* sub = menu->GetSubMenu(position)) {
            list.push_back(MenuRecord(text, -1, -1, 0));
            ++count;
            // Separators and skipped commands count in the position.
            FlattenMenuToOutMenuInfo(list, count, sub, static_cast<SHORT>(position + 1), FALSE);
        } else if (state & MF_SEPARATOR) {
            list.push_back(MenuRecord("-", 0, parent, 0));
            ++count;
        } else if (!skipDisabled || (state & (MF_GRAYED | MF_DISABLED)) == 0) {
            list.push_back(MenuRecord(text, static_cast<LONG>(menu->GetMenuItemID(position)), parent, state));
            ++count;
        }
    }
    return 1;
}
