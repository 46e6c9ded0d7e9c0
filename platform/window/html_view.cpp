/*
 * Joins a scrolling view to the web view that covers its client area, with traffic both ways.
 * Window messages and public calls go down to the web view, and its events come back through the
 * private OnWeb methods, which convert strings and booleans and call the virtual handlers a
 * subclass overrides. The web view exists only between OnCreate and OnDestroy, so the calls that
 * use it outside OnCreate test it first and otherwise do nothing or return an empty or false
 * value.
 */
#include "platform/window/html_view.h"

#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNCREATE(CHtmlView, CScrollView)

BEGIN_MESSAGE_MAP(CHtmlView, CScrollView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_SETFOCUS()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CHtmlView::CHtmlView() = default;
CHtmlView::~CHtmlView() = default;

void CHtmlView::OnDraw(CDC*) {}

void CHtmlView::OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) {
    CScrollView::OnActivateFrame(nState, pFrameWnd);
    // Activation alone is not enough: a view that is itself hidden keeps its page hidden. Frames
    // that are not MDI children leave the page as it was.
    if (m_web && pFrameWnd != nullptr && pFrameWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        m_web->Show(nState != WA_INACTIVE && IsWindowVisible());
}

int CHtmlView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CScrollView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_web = platform::CreateWebView(m_hWnd, this);
    // Returning -1 from WM_CREATE makes the creation of the window fail, so a view that was
    // created has a web view.
    if (!m_web)
        return -1;
    DOCHOSTUIINFO info{sizeof(DOCHOSTUIINFO), 0, 0};
    // The flags start at 0, so a view that does not override OnGetHostInfo keeps its scroll bars;
    // with 0x8 set they are hidden. Any result other than S_OK leaves the web view's setting
    // alone.
    if (OnGetHostInfo(&info) == S_OK)
        m_web->SetScrollBarsShown((info.dwFlags & DOCHOSTUIFLAG_SCROLL_NO) == 0);
    return 0;
}

HRESULT CHtmlView::OnGetHostInfo(DOCHOSTUIINFO*) {
    return S_OK;
}

void CHtmlView::OnSize(UINT nType, int cx, int cy) {
    CScrollView::OnSize(nType, cx, cy);
    // WM_SIZE may come when there is no page, before OnCreate has made it or after OnDestroy has
    // dropped it.
    if (m_web)
        m_web->Place(RECT{0, 0, cx, cy});
}

void CHtmlView::OnShowWindow(BOOL bShow, UINT nStatus) {
    CScrollView::OnShowWindow(bShow, nStatus);
    if (m_web)
        m_web->Show(bShow != FALSE);
}

void CHtmlView::OnSetFocus(CWnd* pOldWnd) {
    CScrollView::OnSetFocus(pOldWnd);
    // The focus is passed on, so that typing goes to the page and not to the window it covers.
    if (m_web)
        m_web->Focus();
}

void CHtmlView::OnDestroy() {
    // The page goes before the window it covers.
    m_web.reset();
    CScrollView::OnDestroy();
}

// Only the address is used; flags, target frame, headers and posted data are ignored, also when
// they come through Navigate2.
void CHtmlView::Navigate(LPCTSTR lpszURL, DWORD, LPCTSTR, LPCTSTR, LPVOID, DWORD) {
    if (m_web && lpszURL != nullptr)
        m_web->Navigate(lpszURL);
}

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
                          LPVOID lpvPostData, DWORD dwPostDataLen) {
    Navigate(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, lpvPostData, dwPostDataLen);
}

void CHtmlView::NavigateAsPage(const platform::WebNavigation& navigation) {
    if (m_web)
        m_web->NavigateAsPage(navigation);
}

void CHtmlView::NavigateAsPage(LPCTSTR lpszURL) {
    if (lpszURL != nullptr)
        NavigateAsPage(platform::WebNavigation{lpszURL, std::string(), true, false});
}

void CHtmlView::LoadFromText(LPCTSTR html, LPCTSTR baseUrl) {
    // Null arguments become empty strings, so a null html loads an empty text.
    if (m_web)
        m_web->LoadHtml(html != nullptr ? html : "", baseUrl != nullptr ? baseUrl : "");
}

void CHtmlView::GoBack() {
    if (m_web)
        m_web->GoBack();
}

void CHtmlView::GoForward() {
    if (m_web)
        m_web->GoForward();
}

void CHtmlView::Stop() {
    if (m_web)
        m_web->Stop();
}

void CHtmlView::Refresh() {
    if (m_web)
        m_web->Reload();
}

CString CHtmlView::GetLocationURL() const {
    return m_web ? CString(m_web->Location().c_str()) : CString();
}

CString CHtmlView::GetLocationName() const {
    return m_web ? CString(m_web->Title().c_str()) : CString();
}

void CHtmlView::SetSilent(BOOL bSilent) {
    if (m_web)
        m_web->SetSilent(bSilent != FALSE);
}

void CHtmlView::SetOffline(BOOL bOffline) {
    if (m_web)
        m_web->SetOffline(bOffline != FALSE);
}

BOOL CHtmlView::GetOffline() const {
    return m_web && m_web->Offline();
}

BOOL CHtmlView::PrintPage() {
    return m_web && m_web->Print();
}

void CHtmlView::OnBeforeNavigate2(LPCTSTR, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL*) {}
void CHtmlView::OnNavigateComplete2(LPCTSTR) {}
void CHtmlView::OnDocumentComplete(LPCTSTR) {}
void CHtmlView::OnNavigateError(LPCTSTR, LPCTSTR, DWORD, BOOL*) {}
void CHtmlView::OnTitleChange(LPCTSTR) {}
void CHtmlView::OnStatusTextChange(LPCTSTR) {}
void CHtmlView::OnDownloadBegin() {}
void CHtmlView::OnDownloadComplete() {}
void CHtmlView::OnCommandStateChange(long, BOOL) {}
void CHtmlView::OnNewWindow2(LPCTSTR, BOOL*) {}

BOOL CHtmlView::OnShowContextMenu() {
    return FALSE;
}

BOOL CHtmlView::OnPreKeyEvent(UINT, BOOL) {
    return FALSE;
}

void CHtmlView::OnPointerOverPage(BOOL) {}

void CHtmlView::OnWebBeforeNavigate(const platform::WebNavigation& navigation, bool* cancel) {
    CByteArray noData;
    BOOL cancelled = FALSE;
    // Points at the caller's record without copying it, so a handler must not keep the pointer
    // after it returns.
    m_pNavigation = &navigation;
    // A subframe is told apart only by the target name "_frame", which is empty for the main
    // frame. Flags, posted data and headers are passed as zero or empty.
    OnBeforeNavigate2(navigation.url.c_str(), 0, navigation.mainFrame ? "" : "_frame", noData, "",
                      &cancelled);
    m_pNavigation = nullptr;
    *cancel = cancelled != FALSE;
}

void CHtmlView::OnWebLoadBegin() {
    OnDownloadBegin();
}

void CHtmlView::OnWebNavigateComplete(const std::string& url) {
    OnNavigateComplete2(url.c_str());
}

void CHtmlView::OnWebTitle(const std::string& title) {
    OnTitleChange(title.c_str());
}

void CHtmlView::OnWebDocumentComplete(const std::string& url) {
    OnDocumentComplete(url.c_str());
}

void CHtmlView::OnWebLoadEnd() {
    OnDownloadComplete();
}

// The status arrives as dwError and the frame name is empty, even for a page inside a frame. The
// caller's cancel is set from the handler's answer, false if the handler leaves it alone.
void CHtmlView::OnWebNavigateError(const std::string& url, uint32_t status, bool* cancel) {
    BOOL cancelled = FALSE;
    OnNavigateError(url.c_str(), "", status, &cancelled);
    *cancel = cancelled != FALSE;
}

void CHtmlView::OnWebStatusText(const std::string& text) {
    OnStatusTextChange(text.c_str());
}

void CHtmlView::OnWebCommandState(int command, bool enabled) {
    OnCommandStateChange(command, enabled);
}

void CHtmlView::OnWebNewWindow(const platform::WebNavigation& navigation, bool* cancel) {
    BOOL cancelled = FALSE;
    // The record is readable only during the handler, as in OnWebBeforeNavigate.
    m_pNavigation = &navigation;
    OnNewWindow2(navigation.url.c_str(), &cancelled);
    m_pNavigation = nullptr;
    *cancel = cancelled != FALSE;
}

bool CHtmlView::OnWebPreKey(UINT key, bool down) {
    // The base handler returns FALSE, so keys reach the page unless a subclass takes them.
    return OnPreKeyEvent(key, down) != FALSE;
}

bool CHtmlView::OnWebContextMenu() {
    return OnShowContextMenu() != FALSE;
}

void CHtmlView::OnWebPointer(bool inside) {
    OnPointerOverPage(inside ? TRUE : FALSE);
}

void CHtmlView::OnWebScroll(int top, int scrollHeight) {
    OnScrollChange(top, scrollHeight);
}

void CHtmlView::OnScrollChange(int, int) {}
