#pragma once
// The menu class of the program's pop-up and context menus. It keeps the interface of a menu with
// item images, but the images are accepted and ignored: the items are plain menu items.
#include "platform/base/cstring.h"
#include "platform/window/menu.h"

class CWnd;

class CZovMenu : public CMenu {
    DECLARE_DYNCREATE(CZovMenu)
public:
    // While it tracks, the owner and this menu are the thread's tracking window and menu; those
    // from before are restored afterwards.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
    CMenu* GetSubMenu(int nPos) const;
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL SetItemText(LPCTSTR lpszText, UINT nCommandId, int nImage = -1, int nValue = 0);
    // A command id of -1 is inserted as 0.
    BOOL InsertItem(UINT nPosition, UINT nFlags, int nCommandId, LPCTSTR lpszText, int nImage = -1,
                    int nValue = 0);
    BOOL AppendItem(UINT nFlags, int nCommandId, LPCTSTR lpszText, int nImage = -1, int nValue = 0);
    int GetMenuString(UINT nItem, CString& rString, UINT nFlags) const;
    // No item images are loaded: FALSE.
    BOOL LoadToolbar(UINT nToolBarId);
    BOOL DecorateItem(UINT nPosition, LPCTSTR lpszText, int nFirst, int nSecond);
};

// The window and menu of the tracking in progress on this thread, or null.
CWnd* ZovTrackingWindow();
CZovMenu* ZovTrackingMenu();
