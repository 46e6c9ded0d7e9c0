#include "lmr/info/web/uo_html_view.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/info/web/page_commands.h"
#include "lmr/info/web/page_requests.h"
#include "lmr/info/web/page_trust.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/window/document.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"

IMPLEMENT_DYNCREATE(CUOHtmlView, CMoreHtmlView)

BEGIN_MESSAGE_MAP(CUOHtmlView, CMoreHtmlView)
ON_WM_SIZE()
ON_MESSAGE(WM_ERASEBKGND, &CUOHtmlView::OnEraseBackground)
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_COMMAND_RANGE(kFrameMenuCommands.first, kFrameMenuCommands.last, &CUOHtmlView::OnPageCommand)
END_MESSAGE_MAP()

namespace {
constexpr const char* kNotFoundTitle = "无法找到该页";
constexpr int kSelfMenuFolder = 6;
// The information-service grade application wizard.

CString& SharedHome() {
    static CString home;
    return home;
}

const platform::RestingState kSharedHomeState(
    "HTML view home", [] { return SharedHome().IsEmpty() ? std::string() : std::string(SharedHome()); },
    [] { SharedHome().Empty(); });

CWnd* MainWindow() {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

void StartMoving(CWnd* window) {
    if (window != nullptr && !window->IsZoomed())
        window->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, 0);
}
} // namespace

CUOHtmlView::CUOHtmlView() {
    m_keepDocument = 1;
    m_linkRecord.Init();
}

BOOL CUOHtmlView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    return CMoreHtmlView::Create(lpszClassName, lpszWindowName, dwStyle & ~WS_BORDER, rect, pParentWnd, nID,
                                 pContext);
}

CString CUOHtmlView::GetSharedHomeAddress() {
    return SharedHome();
}

void CUOHtmlView::OnInitialUpdate() {
    SetSilent(TRUE);
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    if (m_pOwner == nullptr) {
        if (m_homeAddress.IsEmpty()) {
            if (CWinApp* app = AfxGetApp())
                SharedHome() = app->GetProfileString("首页超文本", "首页超文本", "");
            if (SharedHome().IsEmpty())
                SharedHome().Format("%swebmenu.htm", static_cast<LPCSTR>(GetUserPath(kSelfMenuFolder, 0)));
        } else {
            SharedHome() = m_homeAddress;
        }
        Navigate2(SharedHome());
        m_homeLoaded = 1;
        // A stand-alone view is the page frame's main-menu page.
        SetMainMenuTitle(this);
        FocusBrowser();
    } else if (!m_homeAddress.IsEmpty()) {
        Navigate2(m_homeAddress);
    }
    m_menuManager.Init(this, "主菜单位置设置", CSelfMenuManager::kMenuBarRegions);
}

void CUOHtmlView::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL* pbCancel) {
    // A page the program does not trust navigates as any page does: neither the commands nor the
    // owner (a panel's or pop-up's own links) hear of it.
    if (!AdmitPageCommands(GetCurrentNavigation(), lpszURL, pbCancel))
        return;
    *pbCancel = CheckNavigation(lpszURL);
}

BOOL CUOHtmlView::CheckNavigation(LPCTSTR address) {
    BOOL cancel = FALSE;
    if (HandleAppUrl(&m_menuManager, address, &cancel) == 1)
        return cancel;
    if (m_pOwner != nullptr && address != nullptr && *address != '\0' &&
        !IsSameAddress(static_cast<LPCSTR>(m_homeAddress), address) &&
        m_pOwner->SendMessage(messages::HtmlClickUrlMessage(), 0, reinterpret_cast<LPARAM>(address)) != 0)
        return TRUE;
    const CString express = ExtractCommandTail(address, "ZovExpressCommand", "-");
    if (!express.IsEmpty()) {
        if (m_pOwner != nullptr)
            SendExpressCommandRequest(express, m_pOwner->GetSafeHwnd());
        return TRUE;
    }
    const std::string head = static_cast<LPCSTR>(ExtractQueryHead(address));
    if (EqualsNoCase(head, "ZovAddUsrCommand=")) {
        const CString tail = ExtractCommandTail(address, "", "?");
        if (!tail.IsEmpty() && m_pOwner != nullptr)
            SendAddUserRequest(tail, m_pOwner->GetSafeHwnd());
        return TRUE;
    }
    if (EqualsNoCase(head, "ZovHttpConnectCommand")) {
        if (CPageFrameBase* frame = GetActiveChildFrame())
            frame->SendMessage(WM_COMMAND, kInfoConnectCommand, 0);
        return TRUE;
    }
    return EqualsNoCase(head, "ZovDownIndexCommand") ? TRUE : FALSE;
}

void CUOHtmlView::OnDocumentComplete(LPCTSTR lpszURL) {
    CMoreHtmlView::OnDocumentComplete(lpszURL);
    if (m_pOwner == nullptr)
        return;
    const UINT message = messages::HtmlClickUrlMessage();
    const bool missing = GetLocationName() == kNotFoundTitle;
    m_pOwner->SendMessage(message, message, missing ? message + 1 : message);
}

void CUOHtmlView::OnNavigateError(LPCTSTR, LPCTSTR, DWORD, BOOL*) {
    // The display's own error page counts as a page that was not found.
    if (m_pOwner == nullptr)
        return;
    const UINT message = messages::HtmlClickUrlMessage();
    m_pOwner->SendMessage(message, message, message + 1);
}

void CUOHtmlView::OnNewWindow2(LPCTSTR, BOOL* pbCancel) {
    *pbCancel = FALSE;
}

BOOL CUOHtmlView::OnPreKeyEvent(UINT nKey, BOOL bDown) {
    if (!bDown)
        return FALSE;
    if (m_forwardFunctionKeys && nKey >= VK_F1 && nKey <= VK_F12)
        ForwardFunctionKey(nKey);
    if (m_pOwner != nullptr)
        return FALSE;
    switch (nKey) {
    case VK_ESCAPE:
        GoBack();
        return TRUE;
    // The arrows walk the page's links and fields, as Shift+Tab and Tab do.
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (platform::WebView* web = GetWebView())
            web->MoveFocus(nKey == VK_RIGHT || nKey == VK_DOWN);
        return TRUE;
    default:
        return FALSE;
    }
}

void CUOHtmlView::OnPointerOverPage(BOOL inside) {
    for (CMenuHelper* menus : {static_cast<CMenuHelper*>(&m_menuManager), m_pOwnerMenus}) {
        if (menus == nullptr)
            continue;
        if (inside)
            menus->Set(1);
        else
            menus->Clear();
    }
}

BOOL CUOHtmlView::ForwardFunctionKey(UINT key) {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return FALSE;
    page->SetActiveWindow();
    page->SendMessage(WM_KEYDOWN, key, 0);
    return TRUE;
}

BOOL CUOHtmlView::PreTranslateMessage(MSG* pMsg) {
    switch (pMsg->message) {
    case WM_KEYDOWN:
        if (OnPreKeyEvent(static_cast<UINT>(pMsg->wParam), TRUE))
            return TRUE;
        break;
    case WM_CHAR:
        if (TypedIntoPageFrame(pMsg))
            return TRUE;
        break;
    case WM_LBUTTONDOWN:
        PressInCaption({GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)});
        break;
    case WM_LBUTTONDBLCLK:
        DoubleClickInCaption({GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)});
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return TRUE;
    default:
        break;
    }
    return CMoreHtmlView::PreTranslateMessage(pMsg);
}

BOOL CUOHtmlView::TypedIntoPageFrame(MSG* pMsg) {
    // A stand-alone view keeps the characters of its own keys (Enter, Escape, the arrows) for the page.
    const WPARAM character = pMsg->wParam;
    if (m_pOwner == nullptr &&
        (character == VK_RETURN || character == VK_ESCAPE || (character >= 37 && character <= 40)))
        return FALSE;
    platform::WebView* web = GetWebView();
    if (web != nullptr && web->FocusInTextInput())
        return FALSE;
    // Typing elsewhere on the page starts the page frame's keyboard wizard.
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->SendMessage(WM_CHAR, character, pMsg->lParam);
    return TRUE;
}

bool CUOHtmlView::InMainPageStrip(POINT client) const {
    const int height =
        ReadIniIntDefault("选项", "超文本工具条点击高度", kDefaultStripHeight, FilterMenuPath());
    CRect rect;
    GetClientRect(&rect);
    return client.y >= 0 && client.y < height && client.x >= 0 && client.x < rect.right - kStripRightMargin;
}

void CUOHtmlView::PressInCaption(POINT client) {
    if (m_captionMode == kMainPageCaption && InMainPageStrip(client))
        StartMoving(MainWindow());
    else if (m_captionMode == kOwnerCaption && client.y >= 0 && client.y < kOwnerStripHeight)
        StartMoving(m_pOwner);
    else if (m_captionMode == kWholeViewCaption)
        StartMoving(MainWindow());
}

void CUOHtmlView::DoubleClickInCaption(POINT client) {
    CWnd* main = MainWindow();
    if (main == nullptr)
        return;
    if (m_captionMode == kWholeViewCaption || (m_captionMode == kMainPageCaption && InMainPageStrip(client)))
        main->ShowWindow(main->IsZoomed() ? SW_RESTORE : SW_MAXIMIZE);
}

void CUOHtmlView::OnSize(UINT nType, int cx, int cy) {
    CMoreHtmlView::OnSize(nType, cx, cy);
    // The web view draws no border of its own and its scroll bars lie over the page, so it takes the
    // view's rectangle as it is: grown to hide a border and a scroll bar, it would lay a page out
    // wider than the window shows it, and cut off what stands at the page's right edge.
    if (platform::WebView* web = GetWebView())
        web->Place(RECT{0, 0, cx, cy});
}

LRESULT CUOHtmlView::OnEraseBackground(WPARAM, LPARAM) {
    return FALSE;
}

void CUOHtmlView::OnPaint() {
    ValidateRect(nullptr);
}

int CUOHtmlView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    if (pDesktopWnd != nullptr && pDesktopWnd->IsKindOf(RUNTIME_CLASS(CView)))
        return CMoreHtmlView::OnMouseActivate(pDesktopWnd, nHitTest, message);
    return 0;
}

void CUOHtmlView::OnPageCommand(UINT nID) {
    CPageFrameBase* active = GetActiveChildFrame();
    if (active == nullptr)
        return;
    if (nID == kEscapeCommand) {
        if (CMainFrame* main = GetMainFrameObject())
            main->MDINext();
        if (CPageFrameBase* next = GetActiveChildFrame())
            next->RequestPageData();
        return;
    }
    if (CUOChildFrame* frame = OpenPageFrame(-1, 1))
        frame->SendMessage(WM_COMMAND, nID, 0);
}

void CUOHtmlView::FocusBrowser() {
    if (platform::WebView* web = GetWebView())
        web->Focus();
}

void CUOHtmlView::SetMainMenuTitle(CUOHtmlView* view) {
    if (view != nullptr && view->GetDocument() != nullptr)
        view->GetDocument()->SetTitle("主菜单");
}
