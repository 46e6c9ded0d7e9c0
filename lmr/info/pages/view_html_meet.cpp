/*
 * Shows the community's home page in one browser held in a file-wide state, creating it with the
 * session cookies at the first opening and renewing them later if the session changed. The page
 * centres the browser's view and paints the margins beside it.
 */
#include "lmr/info/pages/view_html_meet.h"

#include "lmr/info/pages/operator_sites.h"

#include "platform/base/resting_state.h"
#include "platform/gdi/cdc.h"

IMPLEMENT_DYNCREATE(CViewMeetRL, CViewCutPage)
IMPLEMENT_DYNCREATE(CViewHtmlMeet, CViewCutPage)

namespace {

OperatorSiteState g_community;

const platform::RestingState kCommunityState(
    "community page", [] { return g_community.Describe(); }, [] { g_community.Reset(); });

} // namespace

CViewMeetRL::CViewMeetRL() : CViewOperatorBrowser("Dovrel界面", g_community.browser) {}

platform::WebView* CViewMeetRL::SharedBrowser() {
    return g_community.browser.Browser();
}

void CViewMeetRL::OpenCommunityHome() {
    const CString address = OperatorSiteAddress(OperatorSite::CommunityHome);
    const CString domain = OperatorSiteCookieDomain(OperatorSite::CommunityHome);
    if (!HasBrowser()) {
        CreateBrowser(address, true, domain);
        return;
    }
    if (!SessionUnchanged())
        RefreshCookies(address, domain);
    LoadInBrowser(address);
}

CViewHtmlMeet::CViewHtmlMeet() : CViewOperatorPage("Dovrel资讯", kPageKind, &g_community.mainWindowPage) {}

CViewHtmlMeet* CViewHtmlMeet::MainWindowPage() {
    return static_cast<CViewHtmlMeet*>(g_community.mainWindowPage);
}

void CViewHtmlMeet::OnInitialUpdate() {
    CViewOperatorPage::OnInitialUpdate();
    // Sizes that arrive before this point are ignored by LayoutInner, so the first layout is done
    // here by hand.
    m_mapped = true;
    CRect client;
    GetClientRect(&client);
    LayoutInner(client.Width(), client.Height());
}

void CViewHtmlMeet::LayoutInner(int width, int height) {
    if (!m_mapped || !InnerLive())
        return;
    // A page 200 wider than the column puts it at x = 100; a narrower page gives it the full
    // width.
    if (width > CViewOperatorBrowser::kColumnWidth)
        Inner()->MoveWindow((width - CViewOperatorBrowser::kColumnWidth) / 2, 0,
                            CViewOperatorBrowser::kColumnWidth, height, TRUE);
    else
        Inner()->MoveWindow(0, 0, width, height, TRUE);
    Invalidate();
}

void CViewHtmlMeet::PaintPage(CDC& dc) {
    CRect draw;
    GetDrawRect(&draw);
    if (InnerLive() && Inner()->BrowserRect().right < draw.right && MeetView()->Browser() != nullptr) {
        CRect inner;
        Inner()->GetDrawRect(&inner);
        // With draw.right 1200 and an inner width of 1000, margin is 100: the strips are 0 to 100
        // and 1100 to 1200. The browser's own area is left unpaintd here.
        const int margin = (draw.right - inner.right) / 2;
        dc.FillSolidRect(CRect(draw.left, draw.top, margin, draw.bottom), kMarginColour);
        dc.FillSolidRect(CRect(inner.Width() + margin, draw.top, draw.right, draw.bottom), kMarginColour);
        return;
    }
    dc.FillSolidRect(&draw, kMarginColour);
}
