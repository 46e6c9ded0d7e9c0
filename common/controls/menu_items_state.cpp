#include "common/controls/menu_items_state.h"

#include "platform/window/dialog_manager.h"
#include "platform/window/menu.h"
#include "platform/window/wnd.h"

void CCmdUIEx::Enable(BOOL bOn) {
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr || m_nIndex >= m_nIndexMax)
            return;
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else {
        if (m_pOther == nullptr)
            return;
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
            if (HWND dialog = ::GetParent(m_pOther->m_hWnd))
                ::SetFocus(::GetNextDlgTabItem(dialog, m_pOther->m_hWnd, FALSE));
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void UpdateMenuItemsState(CMenu* menu, CWnd* target, BOOL allItems) {
    if (target == nullptr || menu == nullptr || menu->GetSafeHmenu() == nullptr)
        return;
    CCmdUIEx state;
    state.m_pMenu = menu;
    state.m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    const UINT first = allItems ? 0 : (state.m_nIndexMax > 0 ? state.m_nIndexMax - 1 : 0);
    for (state.m_nIndex = first; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = menu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue;
        if (state.m_nID == static_cast<UINT>(-1)) {
            if (allItems)
                if (CMenu* sub = menu->GetSubMenu(static_cast<int>(state.m_nIndex)))
                    UpdateMenuItemsState(sub, target, TRUE);
            continue;
        }
        state.m_pSubMenu = nullptr;
        state.DoUpdate(target, TRUE);
    }
}
