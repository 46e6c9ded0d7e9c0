#pragma once
// The state of one user-interface item (menu item, tool-bar button, control) that a command's update
// handler sets: enabled, checked, its text.
#include "platform/window/cmd_target.h"

class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr; // the control or bar that shows the item
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    // The handler lets the next command target update the item too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's update handler for the item; with bDisableIfNoHndler an item whose command has
    // no handler and whose update handler did not enable it is disabled.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
