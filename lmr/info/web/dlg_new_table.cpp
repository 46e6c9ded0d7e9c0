/*
 * Keeps one web dialog for the whole program, made hidden on first request and reused afterwards.
 * ShowPage makes the browser on the first page, brings the login cookies up to date, navigates and
 * shows the window. Closing the window, or Escape in the page, hides it, so browser and cookies
 * last until the window is destroyed. The handler member owns the browser and reports Escape back
 * as a window message.
 */
#include "lmr/info/web/dlg_new_table.h"

#include "lmr/info/web/login_cookies.h"

#include "platform/base/resting_state.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

namespace {
const platform::DialogResource kWebPopupTemplate(platform::DialogTemplate{
    CDlgNewTable::kTemplateId,
    "",
    0x80CF0048,
    0,
    0,
    0,
    317,
    183,
    "MS Shell Dlg",
    8,
    {{static_cast<int>(CDlgNewTable::kPlaceholderId), "STATIC", "", WS_VISIBLE, 125, 45, 8, 8}}});

// Set once the window has been created and cleared in PostNcDestroy, so it does not outlive the
// dialog it points to.
CDlgNewTable* g_webPopup = nullptr;

const platform::RestingState kWebPopupState(
    "web pop-up", [] { return g_webPopup != nullptr ? std::string("made") : std::string(); },
    [] {
        if (g_webPopup != nullptr && ::IsWindow(g_webPopup->m_hWnd))
            g_webPopup->DestroyWindow();
    });

// Kinds 0 to 3 have a caption; any other kind gets an empty one.
const char* CaptionOfKind(int kind) {
    static constexpr const char* kCaptions[] = {
        "Quilla资讯    [按ESC关闭本窗口]", "Quilla评论    [按ESC关闭本窗口]", "更多视频   [按ESC关闭本窗口]",
        "更多答疑    [按ESC关闭本窗口]"};
    return kind >= 0 && kind < 4 ? kCaptions[kind] : "";
}
} // namespace

BEGIN_MESSAGE_MAP(CDlgNewTable, CZovBaseDialog)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_MESSAGE(CDlgNewTable::kEscapeNotification, &CDlgNewTable::OnEscapeNotification)
END_MESSAGE_MAP()

CDlgNewTable::CDlgNewTable() : CZovBaseDialog(kTemplateId, nullptr) {}

CDlgNewTable* CDlgNewTable::GetWebPopup() {
    if (g_webPopup != nullptr)
        return g_webPopup;
    auto* dialog = new CDlgNewTable;
    CWinApp* app = AfxGetApp();
    if (!dialog->Create(kTemplateId, app != nullptr ? app->m_pMainWnd : nullptr)) {
        delete dialog;
        return nullptr;
    }
    g_webPopup = dialog;
    return dialog;
}

CDlgNewTable* CDlgNewTable::FindWebPopup() {
    return g_webPopup;
}

void CDlgNewTable::FillProgramHooks(ServiceSet& services) {
    WebPopupHooks& hooks = GetWebPopupHooks();
    services.Fill(hooks.makeHidden, [] { GetWebPopup(); });
    services.Fill(hooks.showIfMade, [](const CString& address) {
        // Uses FindWebPopup rather than GetWebPopup, so that showing a page does not make the
        // dialog.
        if (CDlgNewTable* popup = FindWebPopup())
            popup->ShowPage(address, 0);
    });
    services.Fill(hooks.destroy, [] {
        if (CDlgNewTable* popup = FindWebPopup(); popup != nullptr && ::IsWindow(popup->m_hWnd))
            popup->DestroyWindow();
    });
}

// The dialog frees itself here as the last step of its window's destruction; code that calls
// DestroyWindow must not delete it or use it afterwards.
void CDlgNewTable::PostNcDestroy() {
    if (g_webPopup == this)
        g_webPopup = nullptr;
    delete this;
}

BOOL CDlgNewTable::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (CWnd* placeholder = GetDlgItem(kPlaceholderId))
        placeholder->ShowWindow(SW_HIDE);
    MoveWindow(0, 0, kWidth, kHeight);
    CenterWindow();
    return TRUE;
}

void CDlgNewTable::ShowPage(LPCSTR address, int kind) {
    m_pageKind = kind;
    const CString page = address != nullptr ? address : "";
    if (page.IsEmpty()) {
        ShowWindow(SW_HIDE);
        return;
    }
    // The other branch serves the first page, and also the next one after a page closed itself,
    // since the handler then has no browser.
    if (platform::WebView* browser = m_handler.GetBrowser()) {
        // Cookies go in before Navigate, so that the request for the page already carries them.
        RefreshCookies(page, false);
        browser->Navigate(static_cast<LPCSTR>(page));
        browser->Focus();
    } else {
        MoveWindow(0, 0, kWidth, kHeight);
        CRect client;
        GetClientRect(&client);
        m_handler.CreateBrowser(m_hWnd, client);
        // Has to follow CreateBrowser, because the cookies are set on the browser itself.
        RefreshCookies(page, true);
        if (platform::WebView* created = m_handler.GetBrowser())
            created->Navigate(static_cast<LPCSTR>(page));
        m_handler.SetNotification(m_hWnd, kEscapeNotification);
        CenterWindow();
    }
    SetWindowText(CaptionOfKind(kind));
    if (kind == kVideoKind)
        m_videoFlag = TRUE;
    ShowDialogWindow(SW_SHOW);
    SetFocus();
}

void CDlgNewTable::RefreshCookies(const CString& address, bool firstShow) {
    platform::WebView* browser = m_handler.GetBrowser();
    const LoginCookieValues now = CurrentLoginCookieValues();
    if (browser == nullptr)
        return;
    // Nothing changed since the last refresh, so the browser's cookies still fit.
    if (!firstShow && now.session == m_storedSession && now.ticket == m_storedTicket &&
        now.openId == m_storedOpenId)
        return;
    // When the user changes from one sign-in to another, the old cookies are deleted, the new ones
    // set and the new values stored. After a sign-out they are deleted and none are set.
    const bool storedSignIn =
        !m_storedSession.IsEmpty() && !m_storedTicket.IsEmpty() && !m_storedOpenId.IsEmpty();
    if (!firstShow && storedSignIn)
        DeleteLoginCookies(*browser);
    if (now.SignedIn())
        SetLoginCookies(*browser, now, address);
    // A first show without a sign-in sets no cookies, so there is nothing to remember.
    if (!firstShow || now.SignedIn()) {
        m_storedSession = now.session;
        m_storedTicket = now.ticket;
        m_storedOpenId = now.openId;
    }
}

void CDlgNewTable::CloseHandling() {
    if (m_videoFlag) {
        m_videoFlag = FALSE;
        // A blank page stops the video that plays.
        ShowPage("about:blank", 0);
    }
    // Has to come last, because ShowPage with the blank page makes the window visible again.
    ShowWindow(SW_HIDE);
}

// The base class is not called, so closing hides the window instead of destroying it.
void CDlgNewTable::OnClose() {
    CloseHandling();
}

LRESULT CDlgNewTable::OnEscapeNotification(WPARAM, LPARAM lParam) {
    // The handler sends this for every event of the key; a repeat finds the video flag cleared and
    // just hides again.
    if (lParam == VK_ESCAPE)
        CloseHandling();
    return 0;
}

BOOL CDlgNewTable::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam == VK_ESCAPE) {
        ShowWindow(SW_HIDE);
        return TRUE;
    }
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

void CDlgNewTable::OnSize(UINT nType, int cx, int cy) {
    CZovBaseDialog::OnSize(nType, cx, cy);
    // A minimized window reports no usable client size, so the browser keeps its last one.
    if (nType != SIZE_MINIMIZED)
        m_handler.Resize(cx, cy);
}
