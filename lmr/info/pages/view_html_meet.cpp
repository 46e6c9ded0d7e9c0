#include "lmr/info/pages/view_html_meet.h"

#include "lmr/info/pages/operator_sites.h"

#include "platform/base/resting_state.h"
#include "platform/gdi/cdc.h"

IMPLEMENT_DYNCREATE(CViewMeetRL, CViewCutPage)
IMPLEMENT_DYNCREATE(CViewHtmlMeet, CViewCutPage)

namespace {

OperatorBrowserSlot g_communityBrowser;
CViewOperatorPage* g_communityPage = nullptr;

const platform::RestingState kCommunityState(
    "community page",
    [] {
        return g_communityBrowser.client || g_communityPage != nullptr ? std::string("set") : std::string();
    },
    [] {
        g_communityBrowser = OperatorBrowserSlot{};
        g_communityPage = nullptr;
    });

} // namespace

CViewMeetRL::CViewMeetRL() : CViewOperatorBrowser("Dovrel界面", g_communityBrowser) {}

platform::WebView* CViewMeetRL::SharedBrowser() {
    return g_communityBrowser.Browser();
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

CViewHtmlMeet::CViewHtmlMeet() : CViewOperatorPage("Dovrel资讯", kPageKind, &g_communityPage) {}

CViewHtmlMeet* CViewHtmlMeet::MainWindowPage() {
    return static_cast<CViewHtmlMeet*>(g_communityPage);
}

void CViewHtmlMeet::OnInitialUpdate() {
    CViewOperatorPage::OnInitialUpdate();
    m_mapped = true;
    CRect client;
    GetClientRect(&client);
    LayoutInner(client.Width(), client.Height());
}

void CViewHtmlMeet::LayoutInner(int width, int height) {
    if (!m_mapped || !InnerLive())
        return;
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
        const int margin = (draw.right - inner.right) / 2;
        dc.FillSolidRect(CRect(draw.left, draw.top, margin, draw.bottom), kMarginColour);
        dc.FillSolidRect(CRect(inner.Width() + margin, draw.top, draw.right, draw.bottom), kMarginColour);
        return;
    }
    dc.FillSolidRect(&draw, kMarginColour);
}
