#pragma once
// The class library's menu: a C++ object over a menu handle.
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_map.h"

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    // Destroys the attached menu.
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    BOOL operator==(const CMenu& other) const { return m_hMenu == other.m_hMenu; }
    BOOL operator!=(const CMenu& other) const { return m_hMenu != other.m_hMenu; }

    // The permanent object attached to the handle, else a temporary one owned by the calling thread
    // that never destroys the menu. Null for a null or invalid handle.
    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);
    // Frees the calling thread's temporary objects.
    static void DeleteTempMap();

    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenuIndirect(const void* lpMenuTemplate);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);

    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE);

    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
    BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm);

    // Owner-drawn items of a menu attached to this object; the window that receives WM_MEASUREITEM
    // and WM_DRAWITEM for them passes them here.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
};

namespace platform {

// What a frame does when one of its pop-ups opens: each command item is updated through the target's
// update handlers (an item that opens a sub-menu through its sub-menu's first item, and left as it
// is); with bAutoEnable a command below the system commands that no handler takes is greyed.
void UpdateMenuCommandUI(CMenu* pPopup, CCmdTarget* pTarget, BOOL bAutoEnable);

// What a window does by default with an owner-drawn menu item: the CMenu object attached to the
// item's menu measures or paints it. False when the record is not a menu item's or its menu has no
// object.
bool MeasureMenuItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
bool DrawMenuItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

} // namespace platform

// Message-map entries of the menu messages, with the class library's handler names and signatures.
#define LMR_MENU_ARG(value) CMenu::FromHandle(reinterpret_cast<HMENU>(value))
#define ON_WM_INITMENU()                                                                                     \
    LMR_MSG_ENTRY(WM_INITMENU, 0, 0, 0, nullptr, p_->OnInitMenu(LMR_MENU_ARG(d_.wParam)); return TRUE;)
#define ON_WM_INITMENUPOPUP()                                                                                \
    LMR_MSG_ENTRY(WM_INITMENUPOPUP, 0, 0, 0, nullptr,                                                        \
                  p_->OnInitMenuPopup(LMR_MENU_ARG(d_.wParam), LOWORD(d_.lParam), HIWORD(d_.lParam));        \
                  return TRUE;)
#define ON_WM_UNINITMENUPOPUP()                                                                              \
    LMR_MSG_ENTRY(WM_UNINITMENUPOPUP, 0, 0, 0, nullptr,                                                      \
                  p_->OnUnInitMenuPopup(LMR_MENU_ARG(d_.wParam), static_cast<UINT>(d_.lParam));              \
                  return TRUE;)
#define ON_WM_MENUSELECT()                                                                                   \
    LMR_MSG_ENTRY(                                                                                           \
        WM_MENUSELECT, 0, 0, 0, nullptr,                                                                     \
        p_->OnMenuSelect(LOWORD(d_.wParam), HIWORD(d_.wParam), reinterpret_cast<HMENU>(d_.lParam));          \
        return TRUE;)
#define ON_WM_MENUCHAR()                                                                                     \
    LMR_MSG_ENTRY(WM_MENUCHAR, 0, 0, 0, nullptr,                                                             \
                  d_.result = p_->OnMenuChar(LOWORD(d_.wParam), HIWORD(d_.wParam), LMR_MENU_ARG(d_.lParam)); \
                  return TRUE;)
#define ON_WM_ENTERMENULOOP()                                                                                \
    LMR_MSG_ENTRY(WM_ENTERMENULOOP, 0, 0, 0, nullptr, p_->OnEnterMenuLoop(static_cast<BOOL>(d_.wParam));     \
                  return TRUE;)
#define ON_WM_EXITMENULOOP()                                                                                 \
    LMR_MSG_ENTRY(WM_EXITMENULOOP, 0, 0, 0, nullptr, p_->OnExitMenuLoop(static_cast<BOOL>(d_.wParam));       \
                  return TRUE;)
