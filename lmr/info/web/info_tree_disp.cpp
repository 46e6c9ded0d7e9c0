/*
 * Keeps one browse dialog laid over the whole content area of a page and hands it to callers that
 * want to show a list in it. The dialog is made on demand through BrowserMaker and checked for a
 * living window before it is used again. Whenever the page rectangle is set, the dialog is moved
 * to match. OpenInfoTreeBrowsePage ties this together: it gets the frame, takes the page's dialog,
 * lets the caller fill it and then activates the frame.
 */
#include "lmr/info/web/info_tree_disp.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/message_map.h"

IMPLEMENT_DYNCREATE(CInfoTreeDisp, CViewCutPage)

BEGIN_MESSAGE_MAP(CInfoTreeDisp, CViewCutPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CInfoTreeDisp::CInfoTreeDisp() = default;

CInfoTreeDisp::~CInfoTreeDisp() = default;

InfoTreeBrowser* CInfoTreeDisp::GetBrowseDialog() {
    // A dialog the user closed has gone with its window; the next list shows in a new one.
    if (m_browser != nullptr) {
        CWnd* window = m_browser->BrowserWindow();
        if (window == nullptr || !::IsWindow(window->m_hWnd))
            m_browser.reset();
    }
    if (m_browser == nullptr && BrowserMaker)
        m_browser = BrowserMaker(this);
    // Runs for a kept dialog as well as a new one, so every request also lays it over the content
    // area again.
    SetPageRect(RECT{}, -1);
    return m_browser.get();
}

void CInfoTreeDisp::CloseBrowser() {
    m_browser.reset();
}

void CInfoTreeDisp::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    GetBrowseDialog();
}

// The base class takes the rectangle first, since the placement then reads the content area back
// from the page.
void CInfoTreeDisp::SetPageRect(RECT rect, int flag) {
    CViewCutPage::SetPageRect(rect, flag);
    PlaceBrowseDialog();
}

void CInfoTreeDisp::PlaceBrowseDialog() {
    CWnd* window = m_browser != nullptr ? m_browser->BrowserWindow() : nullptr;
    // The rectangle may be set while there is no dialog, or after either window has gone; then
    // there is nothing to move.
    if (window == nullptr || !::IsWindow(window->m_hWnd) || !::IsWindow(m_hWnd))
        return;
    CRect area;
    GetContentRect(&area);
    window->MoveWindow(&area, TRUE);
}

void CInfoTreeDisp::OnDestroy() {
    // The dialog goes with its page, before the page's own window.
    m_browser.reset();
    CViewCutPage::OnDestroy();
}

InfoTreeBrowser* OpenInfoTreeBrowsePage(const std::function<void(InfoTreeBrowser& browser)>& show) {
    CUOChildFrame* frame = OpenPageFrame(kInfoTreePageId, 1);
    if (frame == nullptr)
        return nullptr;
    // A frame without a current page, or with a page of another class, gives null here, and show
    // does not run.
    auto* page = dynamic_cast<CInfoTreeDisp*>(frame->GetCurrentPage());
    if (page == nullptr)
        return nullptr;
    InfoTreeBrowser* browser = page->GetBrowseDialog();
    if (browser != nullptr && show)
        show(*browser);
    // The frame is activated even when no dialog could be made, so the user still sees the page,
    // and the caller learns of it from the null result.
    frame->ActivateFrame(-1);
    return browser;
}
