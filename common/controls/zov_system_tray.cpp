#include "common/controls/zov_system_tray.h"

#include <cstring>

#include "common/controls/gbk_text_cut.h"
#include "platform/base/string_table.h"
#include "platform/gdi/load_image.h"
#include "platform/window/menu.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"

IMPLEMENT_DYNAMIC(CZovSystemTray, CWnd)

CZovSystemTray::CZovSystemTray() = default;

BOOL CZovSystemTray::Create(CWnd* pParent, UINT uCallbackMessage, LPCTSTR szTip, HICON icon, UINT uID) {
    if (!CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
        return FALSE;
    m_tnd.cbSize = sizeof m_tnd;
    m_tnd.hWnd = pParent ? pParent->m_hWnd : m_hWnd;
    m_tnd.uID = uID;
    m_tnd.hIcon = icon;
    m_tnd.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_tnd.uCallbackMessage = uCallbackMessage;
    SetTipField(szTip);
    m_bAdded = Shell_NotifyIcon(NIM_ADD, &m_tnd);
    return m_bAdded;
}

BOOL CZovSystemTray::Create(LPCTSTR szTip, HICON icon, UINT uID) {
    return Create(nullptr, kDefaultCallbackMessage, szTip, icon, uID);
}

// A tip longer than the field keeps its first whole characters.
void CZovSystemTray::SetTipField(LPCTSTR pszTip) {
    std::string tip = CutGbkText(pszTip ? pszTip : "", sizeof m_tnd.szTip - 1);
    std::memset(m_tnd.szTip, 0, sizeof m_tnd.szTip);
    std::memcpy(m_tnd.szTip, tip.data(), tip.size());
}

void CZovSystemTray::RemoveIcon() {
    if (!m_bAdded)
        return;
    m_tnd.uFlags = 0;
    Shell_NotifyIcon(NIM_DELETE, &m_tnd);
}

BOOL CZovSystemTray::SetIcon(HICON hIcon) {
    if (!m_bAdded)
        return FALSE;
    m_tnd.uFlags = NIF_ICON;
    m_tnd.hIcon = hIcon;
    return Shell_NotifyIcon(NIM_MODIFY, &m_tnd);
}

BOOL CZovSystemTray::SetIcon(UINT nIDResource) {
    return SetIcon(::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource)));
}

HICON CZovSystemTray::GetIcon() const {
    return m_bAdded ? m_tnd.hIcon : nullptr;
}

BOOL CZovSystemTray::SetTooltipText(LPCTSTR pszTip) {
    m_tnd.uFlags = NIF_TIP;
    SetTipField(pszTip);
    return Shell_NotifyIcon(NIM_MODIFY, &m_tnd);
}

CString CZovSystemTray::GetTooltipText() const {
    return m_bAdded ? CString(m_tnd.szTip) : CString();
}

BOOL CZovSystemTray::SetNotificationWnd(CWnd* pNotifyWnd) {
    if (!m_bAdded)
        return FALSE;
    m_tnd.hWnd = pNotifyWnd ? pNotifyWnd->m_hWnd : nullptr;
    m_tnd.uFlags = 0;
    return Shell_NotifyIcon(NIM_MODIFY, &m_tnd);
}

CWnd* CZovSystemTray::GetNotificationWnd() const {
    return CWnd::FromHandle(m_tnd.hWnd);
}

BOOL CZovSystemTray::SetMenuDefaultItem(UINT uItem, BOOL bByPos) {
    if (m_defaultMenuItem == uItem && m_defaultMenuItemByPos == bByPos)
        return TRUE;
    m_defaultMenuItem = uItem;
    m_defaultMenuItemByPos = bByPos;
    CMenu menu;
    if (!menu.LoadMenu(m_tnd.uID))
        return FALSE;
    CMenu* sub = menu.GetSubMenu(0);
    if (!sub)
        return FALSE;
    sub->SetDefaultItem(m_defaultMenuItem, m_defaultMenuItemByPos);
    return TRUE;
}

void CZovSystemTray::GetMenuDefaultItem(UINT& uItem, BOOL& bByPos) const {
    uItem = m_defaultMenuItem;
    bByPos = m_defaultMenuItemByPos;
}

LRESULT CZovSystemTray::OnTrayNotification(WPARAM wParam, LPARAM lParam) {
    if (wParam != m_tnd.uID)
        return 0;
    if (!m_pTargetWnd)
        m_pTargetWnd = AfxGetMainWnd();
    if (m_pTargetWnd && m_pTargetWnd->m_hWnd &&
        (lParam == WM_LBUTTONDOWN || lParam == WM_LBUTTONDBLCLK || lParam == WM_RBUTTONUP)) {
        if (m_pTargetWnd->IsIconic() || !m_pTargetWnd->IsWindowVisible())
            m_pTargetWnd->ShowWindow(SW_RESTORE);
        m_pTargetWnd->SetForegroundWindow();
    }
    return 1;
}

LRESULT CZovSystemTray::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == m_tnd.uCallbackMessage && m_tnd.uCallbackMessage != 0)
        return OnTrayNotification(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}
