#include "platform/window/cmd_ui.h"

#include "platform/window/menu.h"
#include "platform/window/wnd.h"

namespace {
// The check message of a button control.
constexpr UINT kButtonSetCheck = 0x00F1;
} // namespace

void CCmdUI::Enable(BOOL bOn) {
    // A menu item that opens a sub-menu keeps its state; its sub-menu's items are updated instead.
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther && m_pOther->GetSafeHwnd()) {
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
            ::SetFocus(::GetParent(m_pOther->m_hWnd));
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther && m_pOther->GetSafeHwnd())
        m_pOther->SendMessage(kButtonSetCheck, static_cast<WPARAM>(nCheck), 0);
}

void CCmdUI::SetRadio(BOOL bOn) {
    if (m_pMenu && !m_pSubMenu) {
        MENUITEMINFO info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE);
        info.fType |= MFT_RADIOCHECK;
        m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText) {
    if (m_pMenu) {
        if (!m_pSubMenu) {
            UINT state =
                m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
            m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
        }
    } else if (m_pOther && m_pOther->GetSafeHwnd())
        m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    if (m_nID == 0 || !pTarget)
        return TRUE;
    m_bEnableChanged = FALSE;
    const UINT index = m_nIndex;
    BOOL handled = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    // A handler that moved the loop on filled the menu and set its items itself: the item now under
    // the index is not the one whose command was looked for, and must not be greyed for it.
    if (bDisableIfNoHndler && !m_bEnableChanged && m_nIndex == index) {
        AFX_CMDHANDLERINFO info{nullptr};
        if (!pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info))
            Enable(FALSE);
    }
    return handled;
}
