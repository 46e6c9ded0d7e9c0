/*
 * Drives an HTML view on the headless web backend and checks what reaches its handlers, its page
 * and its frame. Two small view classes override handlers, one recording events as strings and the
 * other adding host flags. Each test creates real windows, acts through the view or injects a
 * navigation into its backend, then compares the recorded strings, recorded calls or visibility.
 * The views are made with new and not deleted here; the tests end by destroying windows.
 */
#include "platform/window/html_view.h"

#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/testing/test_environment.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// A view that keeps what the browser told it, and refuses the addresses it is given.
class EventKeepingView : public CHtmlView {
public:
    // GetCurrentNavigation is read inside the handler because it is null again once the navigation
    // is decided. A non-empty frame name marks a navigation below the top page, so frame.htm is
    // kept as "before frame.htm in a frame".
    void OnBeforeNavigate2(LPCTSTR url, DWORD, LPCTSTR frame, CByteArray&, LPCTSTR, BOOL* cancel) override {
        const platform::WebNavigation* asked = GetCurrentNavigation();
        seen.push_back(std::string("before ") + url + (frame[0] != '\0' ? " in a frame" : "") +
                       (asked != nullptr && asked->byProgram ? " by the program" : ""));
        *cancel = refused == url;
    }
    void OnNavigateComplete2(LPCTSTR url) override { seen.push_back(std::string("navigated ") + url); }
    void OnTitleChange(LPCTSTR title) override { seen.push_back(std::string("title ") + title); }
    void OnDocumentComplete(LPCTSTR url) override { seen.push_back(std::string("complete ") + url); }
    void OnNavigateError(LPCTSTR url, LPCTSTR, DWORD error, BOOL*) override {
        seen.push_back(std::string("error ") + url + " " + std::to_string(error));
    }
    std::vector<std::string> seen;
    std::string refused;
};

TEST(HtmlViewTest, TheBrowsersEventsArriveAsTheViewsHandlersWithWhoAskedForTheNavigation) {
    HWND host = CreateTestWindow();
    auto* view = new EventKeepingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                             CWnd::FromHandle(host), 0xE900));
    const std::string page =
        WriteTestFile("page.htm", "<html><head><title>页</title></head><body></body></html>");
    view->Navigate2(page.c_str());
    // Comparing whole vectors fixes the order and the number of events, so an extra or repeated
    // one fails too.
    EXPECT_EQ(view->seen, (std::vector<std::string>{"before " + page + " by the program", "navigated " + page,
                                                    "title 页", "complete " + page}));
    EXPECT_STREQ(view->GetLocationURL(), page.c_str());
    EXPECT_STREQ(view->GetLocationName(), "页");
    EXPECT_EQ(view->GetCurrentNavigation(), nullptr) << "only while the navigation is decided";
    // Emptied so that the next comparison sees only the two injected navigations.
    view->seen.clear();
    view->refused = "x&refused";
    platform::AsHeadless(view->GetWebView())->InjectNavigation({"x&refused", "", true, false});
    platform::AsHeadless(view->GetWebView())->InjectNavigation({"frame.htm", "", false, false});
    // The refused address stops at its "before" entry: no navigated, title or complete follows,
    // and the location stays on the first page. Neither entry ends in "by the program", unlike the
    // one from Navigate2.
    EXPECT_EQ(view->seen, (std::vector<std::string>{"before x&refused", "before frame.htm in a frame"}));
    EXPECT_STREQ(view->GetLocationURL(), page.c_str());
    view->MoveWindow(0, 0, 250, 150);
    EXPECT_EQ(platform::AsHeadless(view->GetWebView())->Calls().back(), "Place 0,0,250,150");
    view->DestroyWindow();
    DestroyWindow(host);
}

// A view whose host asks for the page without scroll bars, or leaves the flags alone.
class HostFlagView : public CHtmlView {
public:
    explicit HostFlagView(DWORD flags) : flags(flags) {}
    // Or-ing keeps whatever flags the caller had already set.
    HRESULT OnGetHostInfo(DOCHOSTUIINFO* info) override {
        info->dwFlags |= flags;
        return S_OK;
    }
    const DWORD flags;
};

TEST(HtmlViewTest, TheHostsFlagsAskedAtCreationDecideWhetherThePageShowsScrollBars) {
    HWND host = CreateTestWindow();
    // DWORD{0} gives the list a single element type; a plain 0 would be an int and not compile.
    // The first two values are the controls that must leave the scroll bars on.
    for (const DWORD flags : {DWORD{0}, DOCHOSTUIFLAG_NO3DBORDER, DOCHOSTUIFLAG_SCROLL_NO}) {
        // The flags are asked for at creation, so each value needs a fresh view.
        auto* view = new HostFlagView(flags);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                                 CWnd::FromHandle(host), 0xE900));
        EXPECT_EQ(view->GetWebView()->ScrollBarsShown(), flags != DOCHOSTUIFLAG_SCROLL_NO) << flags;
        view->DestroyWindow();
    }
    DestroyWindow(host);
}

TEST(HtmlViewTest, APageInAnMdiChildShowsOnlyWhileItsFrameIsTheActiveOne) {
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    auto* first = new CMDIChildWnd;
    ASSERT_TRUE(first->Create(nullptr, "页", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 400, 300), main));
    auto* view = new CHtmlView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), first,
                             AFX_IDW_PANE_FIRST));
    first->SetActiveView(view);
    auto* second = new CMDIChildWnd;
    ASSERT_TRUE(second->Create(nullptr, "另", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CRect(0, 0, 400, 300), main));
    // Fetched while the view lives; not to be used after the main frame is destroyed, which takes
    // its child windows along.
    platform::HeadlessWebView* page = platform::AsHeadless(view->GetWebView());
    main->MDIActivate(second);
    EXPECT_FALSE(page->Shown());
    main->MDIActivate(first);
    EXPECT_TRUE(page->Shown());
    main->DestroyWindow();
    RunUntilIdle();
}

} // namespace
