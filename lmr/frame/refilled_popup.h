#pragma once
// A pop-up menu that the update of its items fills afresh each time it opens.
#include "platform/window/cmd_ui.h"
#include "platform/window/menu.h"

// The pop-up of the update, emptied; null, with the item enabled, when the update is for the item
// that opens the pop-up or comes from no menu.
inline CMenu* EmptiedPopupOf(CCmdUI* pCmdUI) {
    CMenu* menu = pCmdUI->m_pMenu;
    if (menu == nullptr || pCmdUI->m_pSubMenu != nullptr) {
        pCmdUI->Enable(TRUE);
        return nullptr;
    }
    while (menu->GetMenuItemCount() > 0)
        menu->DeleteMenu(0, MF_BYPOSITION);
    return menu;
}

// The update loop goes on behind the new items, which are the whole pop-up. The items carry the
// state they were given: a single new item lies where the emptied one lay, and the update pass
// would otherwise grey it for the emptied item's command, which has no handler.
inline void EndRefill(CCmdUI* pCmdUI, CMenu* menu) {
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    pCmdUI->m_nIndex = pCmdUI->m_nIndexMax - 1;
    pCmdUI->m_bEnableChanged = TRUE;
}
