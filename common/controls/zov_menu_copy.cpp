#include "common/controls/zov_menu_copy.h"

#include "common/controls/zov_menu.h"
#include "platform/window/menu.h"

namespace {

constexpr UINT kSubMenuId = static_cast<UINT>(-1);

bool KeepsEntry(const CString& text, int includeFutures) {
    return includeFutures || text.Find("期货") < 0;
}

} // namespace

int BuildZovMenuFromMenu(ZovMenuStore* store, CMenu* destination, CMenu* source, int level,
                         int includeFutures) {
    if (store == nullptr || destination == nullptr || source == nullptr || destination->m_hMenu == nullptr ||
        source->m_hMenu == nullptr)
        return 0;
    if (level == -1)
        store->RemoveAll();
    // Only the program's own menus carry the futures entries that may be left out.
    auto* own = dynamic_cast<CZovMenu*>(source);
    const UINT count = source->GetMenuItemCount();
    for (UINT i = 0; i < count; ++i) {
        const UINT id = source->GetMenuItemID(static_cast<int>(i));
        CString text;
        if (own != nullptr)
            own->GetMenuString(i, text, MF_BYPOSITION);
        else
            source->GetMenuString(i, text, MF_BYPOSITION);
        const UINT end = destination->GetMenuItemCount();
        if (id == kSubMenuId) {
            CMenu* sub = own != nullptr ? own->GetSubMenu(static_cast<int>(i))
                                        : source->GetSubMenu(static_cast<int>(i));
            if (sub == nullptr)
                continue;
            auto* popup = new CZovMenu;
            store->Add(popup);
            popup->CreatePopupMenu();
            BuildZovMenuFromMenu(store, popup, sub, 1, includeFutures);
            const auto handle = reinterpret_cast<UINT_PTR>(popup->m_hMenu);
            if (own == nullptr)
                destination->AppendMenu(MF_POPUP, handle, text);
            else if (KeepsEntry(text, includeFutures))
                destination->InsertMenu(end, MF_BYPOSITION | MF_POPUP, handle, text);
        } else if (id != 0) {
            if (own == nullptr)
                destination->AppendMenu(MF_STRING, id, text);
            else if (KeepsEntry(text, includeFutures))
                destination->InsertMenu(end, MF_BYPOSITION | MF_STRING, id, text);
        } else if (own == nullptr) {
            destination->AppendMenu(MF_SEPARATOR);
        } else {
            destination->InsertMenu(end, MF_SEPARATOR | MF_BYPOSITION, 0, "");
        }
    }
    return 1;
}
