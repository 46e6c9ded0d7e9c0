#include "lmr/info/web/html_ctrl.h"

#include "lmr/frame/window_class_name.h"
#include "lmr/info/web/page_command_text.h"

#include "common/messages/registered_messages.h"
#include "platform/base/processes.h"
#include "platform/net/url_parts.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

#include <string>

IMPLEMENT_DYNCREATE(CHtmlCtrl, CHtmlView)

BEGIN_MESSAGE_MAP(CHtmlCtrl, CHtmlView)
ON_WM_MOUSEACTIVATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

bool OpenInUserBrowser(LPCSTR address) {
    const std::string url = address != nullptr ? address : "";
    platform::UrlParts parts;
    if (!platform::ParseUrl(url, &parts) || (parts.scheme != "http" && parts.scheme != "https") ||
        !parts.user.empty() || !parts.password.empty())
        return false;
    ::ShellExecute(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNA);
    return true;
}

BOOL CHtmlCtrl::CreateInPlaceOfControl(UINT nID, CWnd* pDialog) {
    CWnd* placeholder = pDialog != nullptr ? pDialog->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (placeholder == nullptr)
        return FALSE;
    CRect rect;
    placeholder->GetWindowRect(&rect);
    pDialog->ScreenToClient(&rect);
    placeholder->DestroyWindow();
    return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, pDialog, nID);
}

void CHtmlCtrl::HandleAppAddress(LPCSTR) {}

bool CHtmlCtrl::InCloseCorner(POINT point, const RECT& control) {
    const int below = point.y - control.top;
    const bool rightCorner = below >= 0 && below <= kRightCornerSize && control.right - point.x >= 0 &&
                             control.right - point.x <= kRightCornerSize;
    const bool leftCorner = below >= 0 && below <= kLeftCornerHeight && point.x - control.left >= 0 &&
                            point.x - control.left <= kLeftCornerWidth;
    return rightCorner || leftCorner;
}

HRESULT CHtmlCtrl::OnGetHostInfo(DOCHOSTUIINFO* pInfo) {
    pInfo->dwFlags |= DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO;
    return S_OK;
}

void CHtmlCtrl::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL* pbCancel) {
    const std::string address = lpszURL != nullptr ? lpszURL : "";
    if (!StartsWithNoCase(address, "app:"))
        return;
    HandleAppAddress(address.c_str() + 4);
    *pbCancel = TRUE;
}

void CHtmlCtrl::OnDocumentComplete(LPCTSTR) {
    m_reloads = 0;
}

void CHtmlCtrl::OnNavigateError(LPCTSTR lpszURL, LPCTSTR, DWORD, BOOL*) {
    // A page that keeps failing is given up after a few tries, each a second later on a timer, so
    // the dialog stays responsive.
    if (m_reloads >= kMostReloads || lpszURL == nullptr)
        return;
    ++m_reloads;
    m_failedAddress = lpszURL;
    SetTimer(kReloadTimer, kReloadMillis, nullptr);
}

void CHtmlCtrl::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kReloadTimer) {
        CHtmlView::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kReloadTimer);
    Navigate2(m_failedAddress);
}

void CHtmlCtrl::OnNewWindow2(LPCTSTR lpszURL, BOOL* pbCancel) {
    *pbCancel = TRUE;
    OpenInUserBrowser(lpszURL);
}

int CHtmlCtrl::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    CWnd* top = GetTopLevelParent();
    if (IsWindowOfClassNamed(top, "CDlgAdverEx")) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        CRect control;
        GetClientRect(&control);
        ClientToScreen(&control);
        if (InCloseCorner(cursor, control)) {
            top->SendMessage(WM_CLOSE, 0, 0);
            return 0;
        }
    }
    CWinApp* app = AfxGetApp();
    if (m_option != 0 && app != nullptr && app->m_pMainWnd != nullptr) {
        CString report;
        report.Format("%d&%s", m_option, static_cast<LPCSTR>(m_reportText));
        const UINT message = messages::GetMainWindowMessage();
        app->m_pMainWnd->SendMessage(message, message + kClickReportCode,
                                     reinterpret_cast<LPARAM>(static_cast<LPCSTR>(report)));
    }
    return CHtmlView::OnMouseActivate(pDesktopWnd, nHitTest, message);
}
