/*
 * Runs a page of browser tabs under an optional address bar. Requests to open an address go to the
 * active browser tab, or to a new one when the active view is not a browser. Browser views report
 * back through the host overrides, which update tab captions, the address box and the association
 * template. SetPageRect places the address bar and the shown view from the window's current
 * content area. The page state is written and read in one fixed order, with the association pair
 * after the address. The favourites window is shared by all pages through one global pointer.
 */
#include "lmr/info/web/uo_html_man_view.h"

#include "lmr/info/web/uo_dialog_fav_his.h"
#include "lmr/info/web/uo_ie_view.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "platform/base/archive.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/cdc.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNCREATE(CUOHtmlManView, CUOTabManagerView)

BEGIN_MESSAGE_MAP(CUOHtmlManView, CUOTabManagerView)
ON_WM_CREATE()
ON_MESSAGE(CUOTabManagerView::kLastTabClosedMessage, &CUOHtmlManView::OnEnsureHtmlTab)
ON_REGISTERED_MESSAGE(messages::HtmlClickUrlMessage(), &CUOHtmlManView::OnClickUrl)
ON_COMMAND(CUOHtmlManView::kFavouritesWindowCommand, &CUOHtmlManView::OnFavouritesWindow)
ON_COMMAND_RANGE(CUOIEView::kBackCommand, CUOIEView::kRefreshCommand, &CUOHtmlManView::OnBrowserCommand)
ON_UPDATE_COMMAND_UI(CUOIEView::kBackCommand, &CUOHtmlManView::OnUpdateBack)
ON_UPDATE_COMMAND_UI(CUOIEView::kForwardCommand, &CUOHtmlManView::OnUpdateForward)
ON_COMMAND(CUOHtmlManView::kFavouritesMenuCommand, &CUOHtmlManView::OnFavouritesMenu)
ON_COMMAND(CUOHtmlManView::kAddFavouriteCommand, &CUOHtmlManView::OnAddFavourite)
ON_COMMAND(CUOHtmlManView::kGoToAddressCommand, &CUOHtmlManView::OnGoToAddress)
ON_COMMAND(CUOHtmlManView::kTabBarMenuCommand, &CUOHtmlManView::OnTabBarMenu)
END_MESSAGE_MAP()

namespace {
// While this option bit is set, a click on the page asks for help: OnViewLButtonDown swallows the
// press, and OnViewLButtonUp shows the tip and clears the bit.
constexpr DWORD kContextHelpOption = 0x10000000;
// The size kind a window receives when another window is restored (SIZE_MAXSHOW).
constexpr WPARAM kSizeOtherRestored = 3;
// Indexed by zoom level and kept in ascending order. The font rows of the browser menu use the
// same levels 0 to 4, so both tables must keep the same length.
constexpr double kZoomFactors[] = {0.7, 0.85, 1.0, 1.15, 1.3};
constexpr int kZoomLevels = static_cast<int>(sizeof kZoomFactors / sizeof kZoomFactors[0]);

// One favourites window for the whole program, whichever page opened it.
CUODialogFavHis* g_favouritesWindow = nullptr;
// Reports "open" while the pointer is set and an empty string otherwise. The reset destroys a live
// window first and then clears the pointer, so the next ShowFavouritesWindow starts from nothing.
const platform::RestingState kFavouritesWindowState(
    "favourites window", [] { return g_favouritesWindow != nullptr ? std::string("open") : std::string(); },
    [] {
        if (g_favouritesWindow != nullptr && ::IsWindow(g_favouritesWindow->m_hWnd))
            g_favouritesWindow->DestroyWindow();
        g_favouritesWindow = nullptr;
    });

// A missing bar or an address box without a window gives an empty string, which OnGoToAddress
// takes as nothing to open.
CString AddressBoxText(CDialogBarIE* bar) {
    CString text;
    if (bar != nullptr && ::IsWindow(bar->GetAddressBox().m_hWnd))
        bar->GetAddressBox().GetWindowText(text);
    return text;
}
} // namespace

// Picks the closest table entry by squared distance, which needs no absolute value. For 1.1 the
// squares at 1.0 and 1.15 are 0.01 and 0.0025, so the result is level 3. The strict comparison
// keeps the lower level on a tie, and factors outside the table end at level 0 or 4.
int ZoomLevelOfFactor(double factor) {
    int nearest = 0;
    for (int level = 1; level < kZoomLevels; ++level) {
        const double distance = factor - kZoomFactors[level];
        const double best = factor - kZoomFactors[nearest];
        if (distance * distance < best * best)
            nearest = level;
    }
    return nearest;
}

// Levels out of range are clamped: -1 gives 0.7 and 7 gives 1.3.
double ZoomFactorOfLevel(int level) {
    return kZoomFactors[level < 0 ? 0 : level >= kZoomLevels ? kZoomLevels - 1 : level];
}

CUOHtmlManView::CUOHtmlManView() {
    // A tab bar is shown only once a second tab comes.
    RemoveState(kStyleTabBarShown, FALSE);
}

CUOHtmlManView::~CUOHtmlManView() = default;

int CUOHtmlManView::OnCreate(LPCREATESTRUCT create) {
    if (CUOTabManagerView::OnCreate(create) == -1)
        return -1;
    // The bar becomes a member only once its window exists. If Create fails, m_addressBar stays
    // null and the page still opens without it, so users of the bar must test for null.
    auto bar = std::make_unique<CDialogBarIE>();
    if (bar->Create(this, CDialogBarIE::kTemplateId, CDialogBarIE::kBarStyle | WS_VISIBLE,
                    CDialogBarIE::kTemplateId))
        m_addressBar = std::move(bar);
    return 0;
}

void CUOHtmlManView::OnInitialUpdate() {
    // A zero scroll size leaves nothing to scroll here; SetPageRect fits the shown view to the
    // page instead.
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
}

CUOIEView* CUOHtmlManView::GetHtmlView() const {
    return dynamic_cast<CUOIEView*>(GetActiveView());
}

CString CUOHtmlManView::GetCurrentUrl() const {
    CUOIEView* browser = GetHtmlView();
    return browser != nullptr ? browser->GetLocationURL() : CString();
}

// Adds a tab on every call, even when a browser tab exists, so callers that want to reuse one ask
// GetHtmlView first.
CUOIEView* CUOHtmlManView::EnsureHtmlTab(BOOL activate) {
    CZovCoolTab* bar = GetCoolTab();
    // The selection is read before the new view and its tab are added, as it is the tab to return
    // to. With tab 1 current, a background tab ends in ShowTab(1); with no selection (-1), tab 0
    // is shown.
    const int before = bar != nullptr ? bar->GetCurSel() : -1;
    auto* browser = dynamic_cast<CUOIEView*>(AddChildView(RUNTIME_CLASS(CUOIEView)));
    if (browser == nullptr)
        return nullptr;
    const BOOL bringForward = activate || m_bOpenNewTabs;
    AddTabItem(kWaitCaption, browser, -1, bringForward, 11);
    if (!bringForward && bar != nullptr) {
        const int keep = before >= 0 ? before : 0;
        if (keep < bar->GetItemCount())
            ShowTab(keep);
    }
    return browser;
}

LRESULT CUOHtmlManView::OnEnsureHtmlTab(WPARAM wParam, LPARAM) {
    CUOIEView* browser = EnsureHtmlTab(static_cast<BOOL>(wParam));
    // The sender gets the new browser's window handle as the message result, or zero when no tab
    // could be made.
    return reinterpret_cast<LRESULT>(browser != nullptr ? browser->m_hWnd : nullptr);
}

void CUOHtmlManView::OpenUrlInTab(LPCSTR url, DWORD flags, LPCSTR targetFrame, LPCSTR headers,
                                  LPVOID postData, DWORD postDataLength) {
    CUOIEView* browser = GetHtmlView();
    if (browser == nullptr)
        browser = EnsureHtmlTab(TRUE);
    if (browser == nullptr)
        return;
    CString address = url != nullptr ? url : "";
    const CString current = browser->GetLocationURL();
    // An empty request takes the browser's present address, which then equals current and causes
    // no load. Only when both are empty does the blank page open.
    if (address.IsEmpty())
        address = current;
    if (address.IsEmpty()) {
        browser->Navigate2("about:blank");
        return;
    }
    // Only the address decides, so different flags, headers or post data do not force a reload of
    // the same one. NavigateInTab has no such test and loads it again.
    if (address.CompareNoCase(current) != 0)
        browser->Navigate2(address, flags, targetFrame, headers, postData, postDataLength);
}

void CUOHtmlManView::NavigateInTab(LPCSTR url) {
    CUOIEView* browser = GetHtmlView();
    if (browser == nullptr)
        browser = EnsureHtmlTab(TRUE);
    // A null address still leaves a browser tab made, but loads nothing.
    if (browser != nullptr && url != nullptr)
        browser->Navigate2(url);
}

void CUOHtmlManView::NavigateOutsidePageInTab(LPCSTR url) {
    CUOIEView* browser = GetHtmlView();
    if (browser == nullptr)
        browser = EnsureHtmlTab(TRUE);
    if (browser != nullptr)
        browser->NavigateAsPage(url);
}

// Only null has an effect on the bar: its window is destroyed before the object is released, and a
// later non-null source does not bring it back. The layout then runs again so that the page takes
// over the freed height.
void CUOHtmlManView::SetHeaderSource(void* source) {
    m_headerSource = source;
    if (source == nullptr && m_addressBar != nullptr) {
        if (::IsWindow(m_addressBar->m_hWnd))
            m_addressBar->DestroyWindow();
        m_addressBar.reset();
    }
    if (::IsWindow(m_hWnd))
        SetPageRect(RECT{}, -1);
}

// Both parameters are ignored; the area comes from GetContentRect, which is why callers pass an
// empty rectangle and -1.
void CUOHtmlManView::SetPageRect(RECT, int) {
    if (!::IsWindow(m_hWnd))
        return;
    CRect rect;
    GetContentRect(&rect);
    int top = 0;
    // The tab bar takes height from the top only when it is both shown and placed there.
    if (TestState(kStateShowTabBar) && TestState(kStateTabAtTop))
        if (CViewTabBar* bar = GetTabBar())
            top = bar->GetBarHeight();
    if (m_addressBar != nullptr && ::IsWindow(m_addressBar->m_hWnd)) {
        m_addressBar->MoveWindow(0, rect.top, rect.right, kAddressBarHeight);
        // The bar's height is measured after the move rather than assumed to be kAddressBarHeight,
        // so the view starts below the bar's real edge.
        CRect placed;
        m_addressBar->GetWindowRect(&placed);
        top += placed.Height();
    }
    CWnd* shown = GetActiveView();
    if (shown == nullptr || !::IsWindow(shown->m_hWnd))
        return;
    const int width = rect.Width() + 2;
    const int height = rect.Height() - top;
    shown->SetWindowPos(nullptr, 0, top, width, height, SWP_NOZORDER | SWP_SHOWWINDOW);
    CRect size;
    shown->GetWindowRect(&size);
    // SetWindowPos sends WM_SIZE only when the size changes, so this explicit message makes the
    // view lay itself out even after a mere move. It carries the whole window's size, not the
    // client area's.
    shown->SendMessage(WM_SIZE, kSizeOtherRestored, MAKELPARAM(size.Width(), size.Height()));
}

void CUOHtmlManView::OnDraw(CDC* dc) {
    // The background is painted only while no browser is the active view.
    if (GetHtmlView() != nullptr || dc == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    DrawBackground(dc, client);
}

int CUOHtmlManView::CloseCurrentTab() {
    const int left = CUOTabManagerView::CloseCurrentTab();
    // With a count of zero a browser can still be the active view; it is then emptied so that the
    // closed page does not stay on show.
    if (left == 0)
        if (CUOIEView* browser = GetHtmlView())
            browser->Navigate2("about:blank");
    return left;
}

int CUOHtmlManView::OnTabRButtonUp(WPARAM code, TabNotifyInfo* info) {
    // The tab switch comes before the menu, whose commands work on the active tab.
    if (info != nullptr && static_cast<int>(code) != info->code)
        OnChangeActiveTab(code, info);
    ShowTabBarMenu();
    return 1;
}

BOOL CUOHtmlManView::PreTranslateMessage(MSG* msg) {
    // Escape is consumed here, before the base class or the focused window can handle it.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        OnEscape(1);
        return TRUE;
    }
    return CUOTabManagerView::PreTranslateMessage(msg);
}

void CUOHtmlManView::OnViewLButtonDown(UINT flags, int x, int y) {
    if (GetPublicData()->TestOptionBits(kContextHelpOption, 0))
        return;
    // Inside a CViewCutPage the press activates that page through its frame and goes no further;
    // the base class handles it only under other parents.
    if (auto* page = dynamic_cast<CViewCutPage*>(GetParent())) {
        if (CPageFrameBase* frame = page->GetPageChildFrame())
            frame->SetActiveViewEx(page, TRUE);
        return;
    }
    CUOTabManagerView::OnViewLButtonDown(flags, x, y);
}

void CUOHtmlManView::OnViewLButtonUp(UINT flags, int x, int y) {
    if (!GetPublicData()->TestOptionBits(kContextHelpOption, 0)) {
        CUOTabManagerView::OnViewLButtonUp(flags, x, y);
        return;
    }
    const CString help = GetPublicData()->GetHelpID(m_helpKey);
    POINT at{x, y};
    // The mouse position is relative to this window, while the tip is placed in screen
    // coordinates.
    ClientToScreen(&at);
    GetPublicData()->ShowTipMessage(at.x, at.y, m_helpKey, help, 0, 0);
    // Clearing the bit ends help after one click, so the next one is handled as usual.
    GetPublicData()->ClearOptionBits(kContextHelpOption, 0);
}

void CUOHtmlManView::OnBrowserCommand(UINT id) {
    if (CUOIEView* browser = GetHtmlView())
        browser->SendMessage(WM_COMMAND, id, 0);
}

void CUOHtmlManView::OnUpdateBack(CCmdUI* cmdUI) {
    // Starts at zero so that the command is disabled when no browser is active.
    BYTE back = 0;
    if (CUOIEView* browser = GetHtmlView())
        browser->GetNavigationState(&back, nullptr);
    cmdUI->Enable(back);
}

void CUOHtmlManView::OnUpdateForward(CCmdUI* cmdUI) {
    BYTE forward = 0;
    if (CUOIEView* browser = GetHtmlView())
        browser->GetNavigationState(nullptr, &forward);
    cmdUI->Enable(forward);
}

void CUOHtmlManView::OnGoToAddress() {
    const CString address = AddressBoxText(m_addressBar.get());
    if (!address.IsEmpty())
        OpenUrlInTab(address);
}

void CUOHtmlManView::SetViewCaption(CUOIEView* view, LPCSTR caption) {
    if (SetTabTextOf(view, caption))
        GetCoolTab()->Invalidate();
}

void CUOHtmlManView::ShowViewAddress(CUOIEView*, LPCSTR address) {
    UpdateAddressText(address);
}

void CUOHtmlManView::UpdateAddressText(LPCSTR url) {
    // The box window is tested as well as the bar, since the bar object can outlive its window.
    if (m_addressBar == nullptr || !::IsWindow(m_addressBar->GetAddressBox().m_hWnd) || url == nullptr)
        return;
    const CString address = url;
    const CString defaultPage = CUOIEView::GetDefaultPagePath();
    // The address is brought to upper case, backslashes and plain spaces before the search, so
    // "C:/my%20page.htm" is compared as "C:\MY PAGE.HTM". The match relies on GetDefaultPagePath
    // using that form. On a match the box and the template stay as they were.
    if (!defaultPage.IsEmpty()) {
        CString compared = address;
        compared.MakeUpper();
        compared.Replace("/", "\\");
        compared.Replace("%20", " ");
        if (compared.Find(defaultPage) >= 0)
            return;
    }
    m_addressBar->GetAddressBox().SetWindowText(address);
    const CString search = GetPageRecord()->GetName();
    // A template is only refreshed here, never started: an empty one stays empty until
    // SetAssociation or a loaded page state fills it.
    if (m_association[1].IsEmpty() || search.IsEmpty())
        return;
    const int at = address.Find(search);
    if (at < 0)
        return;
    // Only the first occurrence is replaced: with the record name "600000", "q?code=600000&n=1"
    // becomes "q?code=%s&n=1".
    m_association[1] = address.Left(at) + "%s" + address.Mid(at + search.GetLength());
}

void CUOHtmlManView::SetAssociation(const CString& text, const CString& addressTemplate) {
    m_association[0] = text;
    m_association[1] = addressTemplate;
}

void CUOHtmlManView::SetOwnTabText(const CString& text) {
    // The text belongs to this view's tab in an enclosing tab manager; under any other parent
    // nothing changes.
    if (auto* holder = dynamic_cast<CUOTabManagerView*>(GetParent())) {
        holder->SetTabTitle(text, this);
        if (CViewTabBar* bar = holder->GetTabBar())
            bar->Invalidate();
    }
}

void CUOHtmlManView::ShowFavouritesWindow() {
    if (g_favouritesWindow == nullptr)
        g_favouritesWindow = new CUODialogFavHis(this, &g_favouritesWindow);
    // The object may exist without a window, in which case it is created again with the folder
    // read afresh. A failed Create frees the object and clears the pointer, so a later call can
    // try again.
    if (!::IsWindow(g_favouritesWindow->m_hWnd)) {
        g_favouritesWindow->m_rootFolder = UserFavouritesFolder();
        if (!g_favouritesWindow->Create(CUODialogFavHis::kTemplateId, this)) {
            delete g_favouritesWindow;
            g_favouritesWindow = nullptr;
            return;
        }
    }
    g_favouritesWindow->ShowWindow(SW_SHOWNORMAL);
}

void CUOHtmlManView::SerializePageState(CArchive& ar) {
    CUOTabManagerView::SerializePageState(ar);
    if (ar.IsStoring()) {
        // The reading branch must take these three strings in the same order, after the base
        // class's data.
        ar << GetCurrentUrl() << m_association[0] << m_association[1];
        return;
    }
    CString address;
    ar >> address;
    OpenUrlInTab(address);
    // Read after the address is opened, so the stored pair replaces anything UpdateAddressText
    // wrote to the template during that call. The tab text can follow only once the pair is in.
    ar >> m_association[0] >> m_association[1];
    SetOwnTabText(m_association[0]);
}
