#include "lmr/info/news/flash/html_view_ctrl.h"

#include "lmr/info/news/flash/quick_info_fetcher.h"
#include "lmr/info/web/dlg_new_table.h"
#include "lmr/info/web/html_ctrl.h"
#include "platform/net/url_parts.h"

bool IsWebAddress(const CString& address) {
    platform::UrlParts parts;
    return platform::ParseUrl(static_cast<LPCSTR>(address), &parts) &&
           (parts.scheme == "http" || parts.scheme == "https");
}

void CHtmlViewCtrl::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL* pbCancel) {
    const platform::WebNavigation* navigation = GetCurrentNavigation();
    const CString address = lpszURL != nullptr ? lpszURL : "";
    // The program loads its own page; what the page asks for is the reader's click on a link.
    if (navigation == nullptr || navigation->byProgram || !navigation->mainFrame)
        return;
    if (!IsWebAddress(address))
        return;
    *pbCancel = TRUE;
    if (CDlgNewTable* web = CDlgNewTable::GetWebPopup())
        web->ShowPage(address, 0);
    else
        OpenInUserBrowser(address);
}

BOOL CHtmlViewCtrl::OnPreKeyEvent(UINT nKey, BOOL bDown) {
    return nKey == kRefreshKey ? TRUE : CHtmlView::OnPreKeyEvent(nKey, bDown);
}

void CHtmlViewCtrl::OnScrollChange(int top, int scrollHeight) {
    if (m_owner == nullptr || m_owner->m_hWnd == nullptr)
        return;
    const int previous = m_scrollTop;
    m_scrollTop = top;
    CRect client;
    m_owner->GetClientRect(&client);
    if (top + client.Height() + kNearEndPixels < scrollHeight)
        return;
    const int64_t now = FlashNowSeconds();
    if (now - m_lastLoadTrigger < kLoadGapSeconds) {
        m_scrollTop = previous;
        if (platform::WebView* web = GetWebView())
            web->SetScrollTop(previous);
        return;
    }
    m_owner->SendMessage(kLoadMoreMessage, 0, 2);
    m_lastLoadTrigger = now;
}
