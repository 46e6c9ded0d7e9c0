/*
 * Opens the academy's home or question page in one browser held in a file-wide state, which also
 * keeps the main window's page. The first opening creates the browser; later ones load the address
 * into it, and the question page first renews the session cookies when they may be out of date.
 */
#include "lmr/info/pages/view_html_edu.h"

#include "lmr/info/pages/operator_sites.h"

#include "platform/base/resting_state.h"

IMPLEMENT_DYNCREATE(CViewEduRL, CViewCutPage)
IMPLEMENT_DYNCREATE(CViewHtmlEdu, CViewCutPage)

namespace {

OperatorSiteState g_academy;

// The text that marks the question page's own asking form, which a repeated opening leaves alone.
constexpr const char* kAskingPageMark = "ask";

const platform::RestingState kAcademyState(
    "academy page", [] { return g_academy.Describe(); }, [] { g_academy.Reset(); });

} // namespace

CViewEduRL::CViewEduRL() : CViewOperatorBrowser("Quilla学院界面", g_academy.browser) {}

platform::WebView* CViewEduRL::SharedBrowser() {
    return g_academy.browser.Browser();
}

void CViewEduRL::OpenAcademyHome() {
    const CString address = OperatorSiteAddress(OperatorSite::AcademyHome);
    if (HasBrowser())
        LoadInBrowser(address);
    else
        CreateBrowser(address, false, CString());
}

void CViewEduRL::OpenQuestionPage() {
    const CString address = OperatorSiteAddress(OperatorSite::QuestionPage);
    const CString domain = OperatorSiteCookieDomain(OperatorSite::QuestionPage);
    if (!HasBrowser()) {
        CreateBrowser(address, true, domain);
        return;
    }
    // Cookies are renewed when the session changed or another address is showing. With both
    // unchanged, an address containing "ask" is left as it is, so a half-written question is not
    // lost to a reload; otherwise it is loaded again with the present cookies.
    const CString current = Browser()->Location().c_str();
    if (SessionUnchanged() && current == address) {
        if (current.Find(kAskingPageMark) >= 0)
            return;
    } else {
        RefreshCookies(address, domain);
    }
    LoadInBrowser(address);
}

CViewHtmlEdu::CViewHtmlEdu() : CViewOperatorPage("Quilla学院资讯", kPageKind, &g_academy.mainWindowPage) {}

CViewHtmlEdu* CViewHtmlEdu::MainWindowPage() {
    return static_cast<CViewHtmlEdu*>(g_academy.mainWindowPage);
}

void CViewHtmlEdu::LayoutInner(int width, int height) {
    if (InnerLive()) {
        Inner()->MoveWindow(0, 0, width, height, TRUE);
        Inner()->Invalidate();
    }
}
