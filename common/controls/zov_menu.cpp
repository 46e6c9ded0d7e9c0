#include "common/controls/zov_menu.h"

#include "platform/window/menu_api.h"
#include "platform/window/wnd.h"

namespace {

thread_local CWnd* zovTrackingWindow = nullptr;
thread_local CZovMenu* zovTrackingMenu = nullptr;

UINT_PTR commandIdOrZero(int nCommandId) {
    return nCommandId == -1 ? 0 : static_cast<UINT_PTR>(nCommandId);
}

} // namespace

IMPLEMENT_DYNCREATE(CZovMenu, CMenu)

CWnd* ZovTrackingWindow() {
    return zovTrackingWindow;
}

CZovMenu* ZovTrackingMenu() {
    return zovTrackingMenu;
}

BOOL CZovMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    CWnd* previousWindow = zovTrackingWindow;
    CZovMenu* previousMenu = zovTrackingMenu;
    zovTrackingWindow = pWnd;
    zovTrackingMenu = this;
    BOOL result = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
    zovTrackingWindow = previousWindow;
    zovTrackingMenu = previousMenu;
    return result;
}

CMenu* CZovMenu::GetSubMenu(int nPos) const {
    return CMenu::GetSubMenu(nPos);
}

BOOL CZovMenu::LoadMenu(LPCTSTR lpszResourceName) {
    return CMenu::LoadMenu(lpszResourceName);
}

BOOL CZovMenu::LoadMenu(UINT nIDResource) {
    return CMenu::LoadMenu(nIDResource);
}

BOOL CZovMenu::SetItemText(LPCTSTR lpszText, UINT nCommandId, int, int) {
    return ModifyMenu(nCommandId, MF_BYCOMMAND | MF_STRING, nCommandId, lpszText);
}

BOOL CZovMenu::InsertItem(UINT nPosition, UINT nFlags, int nCommandId, LPCTSTR lpszText, int, int) {
    return InsertMenu(nPosition, nFlags, commandIdOrZero(nCommandId), lpszText);
}

BOOL CZovMenu::AppendItem(UINT nFlags, int nCommandId, LPCTSTR lpszText, int, int) {
    return AppendMenu(nFlags, commandIdOrZero(nCommandId), lpszText);
}

int CZovMenu::GetMenuString(UINT nItem, CString& rString, UINT nFlags) const {
    return CMenu::GetMenuString(nItem, rString, nFlags);
}

BOOL CZovMenu::LoadToolbar(UINT) {
    return FALSE;
}

BOOL CZovMenu::DecorateItem(UINT, LPCTSTR, int, int) {
    return TRUE;
}
