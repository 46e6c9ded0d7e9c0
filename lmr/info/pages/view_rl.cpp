/*
 * Keeps one browser object for the whole process and moves it between the page's window events:
 * creation navigates it to the calendar address, sizing places it, and destruction makes it forget
 * this page before the base class sees the message.
 */
#include "lmr/info/pages/view_rl.h"

#include "lmr/info/pages/finance_calendar.h"
#include "lmr/info/pages/shared_browser.h"

#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"

IMPLEMENT_DYNCREATE(CViewRL, CViewCutPage)

namespace {

// Built on first use, so the two lambdas below can name it without caring about static
// initialisation order.
SharedBrowser& Calendar() {
    static SharedBrowser browser(nullptr);
    return browser;
}

const platform::RestingState kCalendarBrowserState(
    "calendar browser", [] { return Calendar().Describe(); }, [] { Calendar().Reset(); });

} // namespace

CViewRL::CViewRL() = default;

CViewRL::~CViewRL() = default;

platform::WebView* CViewRL::SharedBrowser() {
    return Calendar().Browser();
}

void CViewRL::OpenCalendar() {
    CRect draw;
    GetDrawRect(&draw);
    Calendar().Navigate(this, draw, FinanceCalendarAddress());
}

LRESULT CViewRL::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::InfoModuleOperateMessage())
        return wParam == kAnsweredOperation ? 0 : -1;
    switch (message) {
    case WM_CREATE:
        // The page container's own creation is not wanted: the page is the browser alone.
        OpenCalendar();
        return 0;
    case WM_SIZE:
        // For a client area 300 wide, Place gets that width and the extra 2 as separate arguments.
        Calendar().Place(CRect(0, 0, LOWORD(lParam), HIWORD(lParam)), kExtraWidth);
        return 0;
    case WM_DESTROY:
        Calendar().Forget(this);
        break;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
