/*
 * Runs the outer page and the inner browser view behind each operator site. The outer page makes
 * the inner view when its window is created and sizes it through LayoutInner; the inner view makes
 * the site's browser on request, writes the sign-in cookies and then loads the address. The
 * browser sits in a slot shared by the site's views, and the slot's host names the window it lives
 * in, so a view checks host before it resizes or drops the browser. Copies of the last session
 * tell a view whether its cookies are out of date.
 */
#include "lmr/info/pages/operator_web_page.h"

#include "lmr/info/web/browser_keys.h"
#include "lmr/info/web/login_cookies.h"
#include "lmr/views/page_extra_block.h"

#include "common/messages/registered_messages.h"
#include "platform/base/archive.h"
#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"

namespace {

constexpr WPARAM kAnsweredOperation = 6;

LRESULT AnswerInfoModuleOperate(WPARAM wParam) {
    return wParam == kAnsweredOperation ? 0 : -1;
}

} // namespace

CViewOperatorBrowser::CViewOperatorBrowser(LPCSTR name, OperatorBrowserSlot& slot)
    : m_name(name), m_slot(slot) {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
}

CViewOperatorBrowser::~CViewOperatorBrowser() = default;

BOOL CViewOperatorBrowser::PreCreateWindow(CREATESTRUCT& cs) {
    cs.dwExStyle = 0;
    cs.style &= ~(WS_HSCROLL | WS_VSCROLL);
    return CViewCutPage::PreCreateWindow(cs);
}

// Needs this view's window. In a centred view 1000 wide the column runs from (1000 - 767) / 2 =
// 116 to 883; a view of 767 or less is used whole. When the browser can't be made, the slot and
// the session copies stay as they were and nothing loads.
void CViewOperatorBrowser::CreateBrowser(const CString& address, bool centred, const CString& cookieDomain) {
    CRect rect;
    GetDrawRect(&rect);
    if (centred && rect.Width() > kColumnWidth) {
        rect.left += (rect.Width() - kColumnWidth) / 2;
        rect.right = rect.left + kColumnWidth;
    }
    auto client = std::make_unique<ClientHandler>();
    if (!client->CreateBrowser(m_hWnd, rect))
        return;
    m_slot.client = std::move(client);
    m_slot.host = m_hWnd;
    m_browserRect = rect;
    if (!cookieDomain.IsEmpty()) {
        const LoginCookieValues now = CurrentLoginCookieValues();
        if (now.SignedIn()) {
            // Cookies go in before Navigate, so the first request already carries the session.
            SetLoginCookies(*Browser(), now, address, cookieDomain);
            KeepSession();
        }
    }
    Browser()->Navigate(static_cast<LPCSTR>(address));
    SetTimer(kSizeTimer, kSizeTimerMs, nullptr);
    m_slot.client->SetNotification(m_hWnd, kBrowserKeyMessage);
}

// Only these three values are compared; two empty sets count as unchanged.
bool CViewOperatorBrowser::SessionUnchanged() const {
    const LoginCookieValues now = CurrentLoginCookieValues();
    return m_sessionCopy == now.session && m_ticketCopy == now.ticket && m_openIdCopy == now.openId;
}

// Three filled copies stand for an earlier signed-in session, whose cookies are deleted first. The
// copies are renewed even when signed out: going from s1 to no session removes the old cookies and
// empties the copies, so the next sign-in has nothing to delete.
void CViewOperatorBrowser::RefreshCookies(const CString& address, const CString& cookieDomain) {
    platform::WebView* browser = Browser();
    if (browser == nullptr)
        return;
    if (!m_sessionCopy.IsEmpty() && !m_ticketCopy.IsEmpty() && !m_openIdCopy.IsEmpty())
        DeleteLoginCookies(*browser, cookieDomain);
    const LoginCookieValues now = CurrentLoginCookieValues();
    if (now.SignedIn())
        SetLoginCookies(*browser, now, address, cookieDomain);
    KeepSession();
}

void CViewOperatorBrowser::KeepSession() {
    const LoginCookieValues now = CurrentLoginCookieValues();
    m_sessionCopy = now.session;
    m_ticketCopy = now.ticket;
    m_openIdCopy = now.openId;
}

void CViewOperatorBrowser::LoadInBrowser(const CString& address) {
    if (platform::WebView* browser = Browser()) {
        browser->Navigate(static_cast<LPCSTR>(address));
        browser->Focus();
    }
}

// Callers make sure the slot has a browser, as the client is used unchecked.
void CViewOperatorBrowser::FitBrowser() {
    CRect client;
    GetClientRect(&client);
    m_slot.client->Resize(client.Width(), client.Height());
}

LRESULT CViewOperatorBrowser::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::InfoModuleOperateMessage())
        return AnswerInfoModuleOperate(wParam);
    switch (message) {
    case kBrowserKeyMessage:
        if (lParam == VK_ESCAPE)
            OnEscape(1);
        return 0;
    case WM_SIZE: {
        // The base handles the new size first, then the browser takes the whole client area,
        // giving up its starting column.
        const LRESULT result = CViewCutPage::WindowProc(message, wParam, lParam);
        if (m_slot.host == m_hWnd && Browser() != nullptr)
            FitBrowser();
        return result;
    }
    case WM_TIMER:
        // The browser may still be on its way; once it is there it fills the view and the timer ends.
        if (wParam == kSizeTimer && m_slot.host == m_hWnd && Browser() != nullptr) {
            FitBrowser();
            KillTimer(kSizeTimer);
        }
        return 0;
    // These mouse messages stop here and don't reach the base page's handling.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
        return 0;
    case WM_DESTROY:
        // The browser lives in this window: it goes with it, and the page's next opening makes it again.
        KillTimer(kSizeTimer);
        // Another view may have become host since; its browser must outlive this window.
        if (m_slot.host == m_hWnd) {
            m_slot.client.reset();
            m_slot.host = nullptr;
        }
        break;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}

CViewOperatorPage::CViewOperatorPage(LPCSTR caption, int pageKind, CViewOperatorPage** mainWindowSlot)
    : m_caption(caption), m_pageKind(pageKind), m_mainWindowSlot(mainWindowSlot) {
    SetViewType(pageKind);
}

// WM_DESTROY clears the slot too; the comparison keeps a newer page that took the slot.
CViewOperatorPage::~CViewOperatorPage() {
    if (*m_mainWindowSlot == this)
        *m_mainWindowSlot = nullptr;
}

BOOL CViewOperatorPage::PreTranslateMessage(MSG* msg) {
    if (IsBrowserWithheldKeyDown(msg))
        return TRUE;
    return CViewCutPage::PreTranslateMessage(msg);
}

void CViewOperatorPage::OnKeyInput(UINT key, UINT repeat, UINT flags) {
    if (key == VK_RETURN || key == VK_MENU)
        return;
    CViewCutPage::OnKeyInput(key, repeat, flags);
}

// Stock codes don't change the site: a stock only sets the page kind again, and null answers 0.
int CViewOperatorPage::SetCode(const StockUserInfo* stock, int, const StockLinkParam*,
                               const std::vector<StockUserInfo*>*) {
    if (stock == nullptr)
        return 0;
    RestorePageKind();
    return 1;
}

void CViewOperatorPage::SerializeViewExtra(CArchive& ar) {
    SerializePageExtra(ar, m_caption, m_savedNumber, GetPageRecord());
}

LRESULT CViewOperatorPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::InfoModuleOperateMessage())
        return AnswerInfoModuleOperate(wParam);
    switch (message) {
    case WM_CREATE: {
        if (CViewCutPage::WindowProc(message, wParam, lParam) == -1)
            return -1;
        // MakeInner is pure virtual here, so it can't be called from this class's constructor. The
        // view starts at zero size and gets its place from LayoutInner at WM_SIZE.
        if (m_inner == nullptr) {
            m_inner = MakeInner();
            m_inner->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0, nullptr);
            m_inner->Invalidate();
        }
        *m_mainWindowSlot = this;
        return 0;
    }
    case WM_SIZE:
        CViewCutPage::WindowProc(message, wParam, lParam);
        LayoutInner(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT: {
        CPaintDC dc(this);
        if (InnerLive())
            m_inner->Invalidate();
        PaintPage(dc);
        return 0;
    }
    case WM_ERASEBKGND:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
        return 0;
    case WM_DESTROY:
        if (*m_mainWindowSlot == this)
            *m_mainWindowSlot = nullptr;
        // The inner view's window goes with ours and deletes itself.
        m_inner = nullptr;
        break;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}

std::string OperatorSiteState::Describe() const {
    return browser.client || mainWindowPage != nullptr ? std::string("set") : std::string();
}

// Dropping the slot deletes the browser client; the page isn't owned and is only forgotten.
void OperatorSiteState::Reset() {
    browser = OperatorBrowserSlot{};
    mainWindowPage = nullptr;
}
