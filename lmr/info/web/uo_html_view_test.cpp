#include "lmr/info/web/page_commands.h"
#include "lmr/info/web/uo_html_view.h"
#include "lmr/info/web/web_test_support.h"

#include "common/config/user_path.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/uo_control_app.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/document.h"
#include "platform/window/input_api.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace web_testing;

class UOHtmlViewTest : public WebViewTest {};

TEST_F(UOHtmlViewTest, AStandAloneViewWithoutAHomeOpensTheMainMenuPage) {
    CUOHtmlView* view = OpenView(false);
    const CString home = GetUserPath(6, 0) + "webmenu.htm";
    EXPECT_STREQ(CUOHtmlView::GetSharedHomeAddress(), home);
    const auto& calls = PageOf(view)->Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Navigate " + std::string(home)), calls.end());
    EXPECT_EQ(view->m_homeLoaded, 1);
    EXPECT_TRUE(PageOf(view)->Silent());
}

TEST_F(UOHtmlViewTest, AnAddressWordFromTheProgramsOwnPagePostsItsPageRequest) {
    CUOHtmlView* view = OpenView(false, OwnPage("<a href='x&amp;url&amp;host|path|page.htm'>go</a>").c_str());
    const std::string page = PageOf(view)->Location();
    ASSERT_TRUE(PageOf(view)->ClickLink("go"));
    RunUntilIdle();
    ASSERT_EQ(frame->pageRequests.size(), 1u);
    EXPECT_EQ(frame->pageRequests[0].first, kOpenAddressRequest);
    EXPECT_EQ(frame->pageRequests[0].second.pageId, 1);
    EXPECT_STREQ(frame->pageRequests[0].second.name, "http://host/path/page.htm");
    EXPECT_EQ(PageOf(view)->Location(), page) << "the command navigation was cancelled";
}

TEST_F(UOHtmlViewTest, CommandsFromPagesThatAreNotTheProgramsOwnAreRefusedAndLoggedWithoutTheirQuery) {
    CUOHtmlView* view = OpenView(false, OwnPage("").c_str());
    const std::string own = PageOf(view)->Location();
    const std::string notice = WriteTestFile("SelfTemp\\notice.htm", "<html><body></body></html>");
    struct Case {
        const char* why;
        platform::WebNavigation navigation;
    };
    const Case cases[] = {
        {"an unlisted https host",
         {"x&url&evil|page.htm", "https://127.0.0.1:9/p?token=secret", true, false}},
        {"a sub-frame of our own page", {"x&url&evil|page.htm", own, false, false}},
        {"a page the servers delivered", {"x&url&evil|page.htm", notice, true, false}},
        {"a page outside our folders by way of ..",
         {"x&url&evil|page.htm", InProgramFolder("SelfMenu/../SelfTemp/n.htm"), true, false}},
        {"an express request of an unlisted host",
         {"http://127.0.0.1:9/p?ZovExpressCommandBG", "http://127.0.0.1:9/", true, false}},
    };
    for (const Case& c : cases)
        PageOf(view)->InjectNavigation(c.navigation);
    RunUntilIdle();
    EXPECT_TRUE(frame->pageRequests.empty());
    EXPECT_TRUE(frame->requests.empty());
    EXPECT_EQ(PageOf(view)->Location(), own);
    const std::string log = ReadTestFile(InProgramFolder("Setting/runlog.dat"));
    EXPECT_NE(log.find("https://127.0.0.1:9/p"), std::string::npos);
    EXPECT_EQ(log.find("secret"), std::string::npos) << "the query stays out of the log";
}

// A new window's address is the asking page's navigation: the program's own page may command
// through one, a page outside the program's folders may not.
TEST_F(UOHtmlViewTest, ANewWindowCommandsOnlyAsThePageThatAskedForIt) {
    const std::string link = "<a target='_blank' href='x&amp;url&amp;host|w.htm'>w</a>";
    CUOHtmlView* view = OpenView(
        false, WriteTestFile("SelfTemp\\outside.htm", "<html><body>" + link + "</body></html>").c_str());
    ASSERT_TRUE(PageOf(view)->ClickLink("w"));
    RunUntilIdle();
    EXPECT_TRUE(frame->pageRequests.empty());
    view->Navigate2(OwnPage(link).c_str());
    RunUntilIdle();
    ASSERT_TRUE(PageOf(view)->ClickLink("w"));
    RunUntilIdle();
    ASSERT_EQ(frame->pageRequests.size(), 1u);
    EXPECT_STREQ(frame->pageRequests[0].second.name, "http://host/w.htm");
}

TEST_F(UOHtmlViewTest, AListedSecureHostAndTheProgramItselfMayRunCommands) {
    ::WritePrivateProfileString("pagecommands", "hosts", "127.0.0.2, 127.0.0.1:8443",
                                GetUserPath(50, 0) + "urlconfig.ini");
    CUOHtmlView* view = OpenView(false, OwnPage("").c_str());
    // The frame reads the one address request when its message arrives: one navigation at a time.
    const platform::WebNavigation fromPages[] = {
        {"x&url&a|1.htm", "https://127.0.0.1:8443/menu.htm", true, false},
        {"x&url&a|2.htm", "https://127.0.0.2/menu.htm", true, false},
        {"x&url&a|3.htm", "http://127.0.0.2/menu.htm", true, false}};
    for (const platform::WebNavigation& navigation : fromPages) {
        PageOf(view)->InjectNavigation(navigation);
        RunUntilIdle();
    }
    view->Navigate2("x&urlie&a|4.htm");
    RunUntilIdle();
    ASSERT_EQ(frame->pageRequests.size(), 3u);
    EXPECT_STREQ(frame->pageRequests[0].second.name, "http://a/1.htm");
    EXPECT_STREQ(frame->pageRequests[1].second.name, "http://a/2.htm");
    EXPECT_STREQ(frame->pageRequests[2].second.name, "http://a/4.htm");
    EXPECT_EQ(frame->pageRequests[2].second.pageId, 2);
}

TEST_F(UOHtmlViewTest, TheOwnerHearsOfClicksAndFinishedPagesAndMayTakeAClickOver) {
    const std::string home = OwnPage("");
    CUOHtmlView* view = OpenView(true, home.c_str());
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"complete"}))
        << "the home address is not reported as a click";
    owner.reports.clear();
    const std::string next = WriteTestFile("SelfMenu\\next.htm", "<html><body></body></html>");
    PageOf(view)->InjectNavigation({next, "", true, false});
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"click " + next, "complete"}));
    owner.reports.clear();
    owner.answer = 1;
    PageOf(view)->InjectNavigation({home, "", true, false});
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"complete"})) << "the home address goes unreported";
    owner.reports.clear();
    // The browser names the home page it loads by its file address, as a page that reloads itself does.
    PageOf(view)->InjectNavigation({"file://" + platform::NativePath(home), "", true, false});
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"complete"})) << "the home page's file address goes unreported";
    owner.reports.clear();
    const std::string missing = InProgramFolder("SelfMenu/missing.htm");
    PageOf(view)->InjectNavigation({missing, "", true, false});
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"click " + missing})) << "taken over: cancelled";
    owner.answer = 0;
    owner.reports.clear();
    PageOf(view)->InjectNavigation({missing, "", true, false});
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"click " + missing, "missing"}));
}

TEST_F(UOHtmlViewTest, QueryKeyCommandsNeedAnOwnerToSendAndAreCancelledEitherWay) {
    struct Case {
        const char* address;
        bool withOwner;
        size_t sent;
        bool cancelled;
    };
    const Case cases[] = {
        {"http://127.0.0.1:9/p?ZovExpressCommandBGCGDG&&BGCGDG", true, 280 + 3 * 260, true},
        {"http://127.0.0.1:9/p?ZovExpressCommandBGCGDG&&BGCGDG", false, 0, true},
        {"http://127.0.0.1:9/p?ZovAddUsrCommand=3&user=u&password=p", true, 190, true},
        {"http://127.0.0.1:9/p?ZovAddUsrCommand=31&user=u", true, 0, false},
        {"http://127.0.0.1:9/p?ZovAddUsrCommand=3", true, 0, false},
        {"http://127.0.0.1:9/p?ZovDownIndexCommand5&x=1", true, 0, true},
        {"http://127.0.0.1:9/p?a=1&b=2&c=3", true, 0, false},
    };
    for (const Case& c : cases) {
        CUOHtmlView* view = OpenView(c.withOwner, OwnPage("").c_str());
        const std::string page = PageOf(view)->Location();
        frame->requests.clear();
        owner.reports.clear();
        PageOf(view)->InjectNavigation({c.address, "", true, false});
        ASSERT_EQ(frame->requests.size(), c.sent != 0 ? 1u : 0u) << c.address;
        if (c.sent != 0) {
            EXPECT_EQ(frame->requests[0].size(), c.sent) << c.address;
        }
        // A navigation that went on failed to load (nothing listens there) and moved nowhere.
        const bool wentOn = !owner.reports.empty() && owner.reports.back() == "missing";
        if (c.withOwner) {
            EXPECT_EQ(!wentOn, c.cancelled) << c.address;
        }
        EXPECT_EQ(PageOf(view)->Location(), page);
        view->DestroyWindow();
    }
}

TEST_F(UOHtmlViewTest, TheBrowserGetsTheViewsRectangleAsItIs) {
    CUOHtmlView* view = OpenView(false, OwnPage("").c_str());
    view->MoveWindow(0, 0, 300, 200);
    EXPECT_EQ(PageOf(view)->Calls().back(), "Place 0,0,300,200");
}

} // namespace

namespace {

// The program's page template of the main menu: its command opens a page frame on the HTML view,
// which shows the menu page of the program's "SelfMenu" folder.
class MainMenuTemplateTest : public web_testing::PageTemplateTest {
protected:
    void SetUp() override { OpenTemplate(30241, "CUOHtmlView"); }
};

TEST_F(MainMenuTemplateTest, TheMainMenuCommandOpensThePageOfTheSelfMenuFolder) {
    WriteTestFile("SelfMenu\\webmenu.htm", "<html><head><title>主菜单</title></head><body></body></html>");
    ASSERT_NE(CRuntimeClass::FromName("CUOHtmlView"), nullptr) << "the view registers by name";
    CUOChildFrame* frame = OpenPageFrame(30241, 1);
    ASSERT_NE(frame, nullptr);
    RunUntilIdle();
    auto* view = dynamic_cast<CUOHtmlView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(platform::AsHeadless(view->GetWebView())->Title(), "主菜单");
    EXPECT_STREQ(view->GetLocationURL(), GetUserPath(6, 0) + "webmenu.htm");
    EXPECT_STREQ(view->GetDocument()->GetTitle(), "主菜单");
}

} // namespace

namespace {

using namespace web_testing;

class UOHtmlViewInputTest : public WebViewTest {
protected:
    // Whether a press at the point of the view posted the caption press to the window.
    static bool MovePosted(CWnd* window) {
        MSG posted{};
        return ::PeekMessage(&posted, window->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE) &&
               posted.wParam == HTCAPTION;
    }
};

TEST_F(UOHtmlViewInputTest, TheCaptionStripMovesItsWindowAndThePressStillReachesThePage) {
    CUOHtmlView* view = OpenView(true, OwnPage("").c_str());
    struct Case {
        BYTE mode;
        POINT at;
        bool movesMain;
        bool movesOwner;
    };
    const Case cases[] = {
        {CUOHtmlView::kMainPageCaption, {10, 19}, true, false},
        {CUOHtmlView::kMainPageCaption, {10, 20}, false, false},
        {CUOHtmlView::kMainPageCaption, {289, 5}, true, false},
        {CUOHtmlView::kMainPageCaption, {290, 5}, false, false},
        {CUOHtmlView::kOwnerCaption, {390, 19}, false, true},
        {CUOHtmlView::kOwnerCaption, {10, 20}, false, false},
        {CUOHtmlView::kWholeViewCaption, {200, 250}, true, false},
        {CUOHtmlView::kNoCaption, {10, 5}, false, false},
    };
    for (const Case& c : cases) {
        view->m_captionMode = c.mode;
        MSG press{view->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.at.x, c.at.y), 0, {}};
        EXPECT_FALSE(view->PreTranslateMessage(&press)) << "the press goes on to the page";
        EXPECT_EQ(MovePosted(main), c.movesMain) << int(c.mode) << " " << c.at.x << "," << c.at.y;
        EXPECT_EQ(MovePosted(&owner), c.movesOwner) << int(c.mode) << " " << c.at.x << "," << c.at.y;
    }
}

TEST_F(UOHtmlViewInputTest, TheRightButtonIsEatenAndEscapeGoesBackInAStandAloneView) {
    const std::string first = OwnPage("");
    CUOHtmlView* view = OpenView(false, first.c_str());
    for (UINT message : {WM_RBUTTONDOWN, WM_RBUTTONUP}) {
        MSG press{view->m_hWnd, message, 0, MAKELPARAM(10, 10), 0, {}};
        EXPECT_TRUE(view->PreTranslateMessage(&press));
    }
    const std::string second = WriteTestFile("SelfMenu\\second.htm", "<html><body></body></html>");
    view->Navigate2(second.c_str());
    EXPECT_TRUE(PageOf(view)->PressKey(VK_ESCAPE));
    EXPECT_EQ(PageOf(view)->Location(), first);
}

// The arrows walk the links and fields of a stand-alone view's page, as Shift+Tab and Tab do,
// round from either end; a view with an owner leaves them to the page.
TEST_F(UOHtmlViewInputTest, TheArrowsOfAStandAloneViewWalkThePagesFieldsRoundFromEitherEnd) {
    const std::string page = OwnPage(
        "<a id='link' href='#top'>顶部</a><input id='line' type='text'><input id='secret' "
        "type='hidden'><p id='text'>正文</p><input id='off' disabled><textarea id='area'></textarea>");
    CUOHtmlView* view = OpenView(false, page.c_str());
    ASSERT_TRUE(PageOf(view)->FocusElement("line"));
    struct Step {
        UINT key;
        const char* focus;
    };
    const Step steps[] = {
        {VK_LEFT, "link"}, {VK_UP, "area"}, {VK_DOWN, "link"}, {VK_RIGHT, "line"}, {VK_RIGHT, "area"}};
    for (const Step& step : steps) {
        EXPECT_TRUE(PageOf(view)->PressKey(step.key)) << "the view takes key " << step.key;
        EXPECT_EQ(PageOf(view)->FocusedId(), step.focus) << "after key " << step.key;
    }
    EXPECT_EQ(PageOf(view)->Location(), page) << "walking follows no link";

    CUOHtmlView* owned = OpenView(true, page.c_str());
    ASSERT_TRUE(PageOf(owned)->FocusElement("line"));
    EXPECT_FALSE(PageOf(owned)->PressKey(VK_LEFT));
    EXPECT_EQ(PageOf(owned)->FocusedId(), "line");
}

// Once the main menu page has opened a menu of the bar, the menu of the bar's region under the
// resting pointer takes its place, each region once until another is entered; off the page nothing
// opens.
TEST_F(UOHtmlViewInputTest, AfterThePageOpenedAMenuTheRestingPointerOpensTheMenuOfItsRegionUntilItLeaves) {
    platform::testing::FakeClock clock;
    ASSERT_TRUE(main->LoadMenuBar(CMainFrame::kMainMenuResource));
    ::WritePrivateProfileString("主菜单位置设置", "1", "0,0,0,60,20", FilterMenuPath());
    ::WritePrivateProfileString("主菜单位置设置", "2", "1,60,0,60,20", FilterMenuPath());
    CUOHtmlView* view = OpenView(false, OwnPage("<a href='x&amp;工具条&amp;-103&amp;0'>菜单</a>").c_str());
    CRect window;
    main->GetWindowRect(&window);
    const auto rest = [&](int x) {
        ::SetCursorPos(window.left + x, window.top + 10);
        clock.Advance(CSelfMenuManager::kHoverMillis + 50);
        RunUntilIdle();
    };
    platform::testing::ModalAnswers answers;
    // The page's own menu stays open while the pointer rests on the next region of the bar.
    HWND pagesMenu = nullptr;
    answers.Act(platform::ModalKind::Menu, [&](HWND popup) {
        pagesMenu = popup;
        rest(70);
    });
    bool pagesMenuStillShown = true;
    answers.Otherwise([&](const platform::ModalRequest&, HWND) {
        if (pagesMenu != nullptr)
            pagesMenuStillShown = ::IsWindowVisible(pagesMenu) != FALSE;
    });
    const auto menusShown = [&] {
        size_t shown = 0;
        for (const platform::ModalRequest& request : answers.Requests())
            shown += request.kind == platform::ModalKind::Menu;
        return shown;
    };
    PageOf(view)->MovePointer(true);
    rest(70);
    EXPECT_EQ(menusShown(), 0u) << "no menu before the page asked for one";

    ::SetCursorPos(window.left + 10, window.top + 10);
    ASSERT_TRUE(PageOf(view)->ClickLink("菜单"));
    RunUntilIdle();
    EXPECT_EQ(menusShown(), 2u) << "the menu of the region under the pointer";
    EXPECT_FALSE(pagesMenuStillShown) << "it took the place of the page's menu";
    rest(80);
    EXPECT_EQ(menusShown(), 2u) << "the same region does not open again";
    rest(10);
    EXPECT_EQ(menusShown(), 3u) << "the first region again, after the other";
    PageOf(view)->MovePointer(false);
    rest(70);
    EXPECT_EQ(menusShown(), 3u) << "off the page the pointer opens nothing";
}

} // namespace

namespace {

using namespace web_testing;

class CharKeepingFrame : public RequestKeepingFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR)
            chars.push_back(static_cast<char>(wParam));
        return RequestKeepingFrame::WindowProc(message, wParam, lParam);
    }
    std::string chars;
};

class UOHtmlViewTypingTest : public WebViewTest {};

TEST_F(UOHtmlViewTypingTest, TypingStaysInASingleLineInputAndElsewhereGoesToThePageFrame) {
    auto* typed = new CharKeepingFrame;
    ASSERT_TRUE(typed->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 600, 400), main));
    main->MDIActivate(typed);
    frame = typed;
    CUOHtmlView* view = OpenView(
        false,
        OwnPage(
            "<input id='line' type='text'><textarea id='area'></textarea><input id='box' type='checkbox'>")
            .c_str());
    struct Case {
        const char* focus;
        char typed;
        bool toFrame;
    };
    const Case cases[] = {{"line", 'a', false}, {"area", 'b', true}, {"box", 'c', true},
                          {"", 'd', true},      {"", '\r', false},   {"", '\x1b', false}};
    for (const Case& c : cases) {
        typed->chars.clear();
        ASSERT_TRUE(PageOf(view)->FocusElement(c.focus)) << c.focus;
        MSG message{
            view->m_hWnd, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c.typed)), 0, 0, {}};
        EXPECT_EQ(view->PreTranslateMessage(&message) != FALSE, c.toFrame) << c.focus << " " << int(c.typed);
        EXPECT_EQ(typed->chars, c.toFrame ? std::string(1, c.typed) : std::string()) << c.focus;
    }
}

} // namespace

namespace {

using namespace web_testing;

class UOHtmlViewKeysTest : public WebViewTest {};

TEST_F(UOHtmlViewKeysTest, FunctionKeysGoToTheCurrentPageOnlyWhenAskedAndStillReachTheBrowser) {
    auto* page = new frame_testing::KeyRecordingPage;
    ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame, 0xE901));
    frame->SetPageView(page);
    ASSERT_EQ(frame->GetCurrentPage(), page);
    CUOHtmlView* view = OpenView(true, OwnPage("").c_str());
    MSG f5{view->m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {}};
    EXPECT_FALSE(view->PreTranslateMessage(&f5));
    EXPECT_TRUE(page->keys.empty()) << "not forwarded without the flag";
    view->m_forwardFunctionKeys = 1;
    EXPECT_FALSE(view->PreTranslateMessage(&f5)) << "the key goes on to the browser";
    MSG letter{view->m_hWnd, WM_KEYDOWN, 'A', 0, 0, {}};
    view->PreTranslateMessage(&letter);
    ASSERT_EQ(page->keys.size(), 1u);
    EXPECT_EQ(page->keys[0].first, static_cast<WPARAM>(VK_F5));
}

} // namespace
