/*
 * Checks the academy and community pages against a headless browser that records its calls and
 * cookies. The fixture points the sites at loopback addresses; the tests build pages, open sites
 * on them and read back what the browser was told, chiefly the order and number of SetCookie,
 * Navigate and Place calls. The sign-in state and each site's browser are process-wide, so the
 * fixture clears the first and the tests destroy their pages. ForgetCalls separates the calls of
 * one step from those before it.
 */
#include "lmr/info/pages/operator_page_commands.h"
#include "lmr/info/pages/pages_test_support.h"
#include "lmr/info/pages/view_html_edu.h"
#include "lmr/info/pages/view_html_meet.h"
#include "lmr/info/web/browser_keys.h"

#include "lmr/account/web_login_state.h"

#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_web_view.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using pages_testing::BrowserCalls;

// Whole addresses, so the built-in servers and paths don't come into play.
constexpr const char* kCommunity = "https://127.0.0.1:9/community/index";
constexpr const char* kQuestions = "https://127.0.0.1:9/question";
constexpr const char* kAcademy = "https://127.0.0.1:9/lmr/lmr.html";

class OperatorPageTest : public pages_testing::PageTest {
protected:
    // The cookie domain has to match the addresses' host, as cookies go only to https addresses of
    // that domain.
    void SetUp() override {
        PageTest::SetUp();
        WriteUrlSetting("dovrel", "dovrel", kCommunity);
        WriteUrlSetting("dovrel", "domain", "127.0.0.1");
        WriteUrlSetting("dayi", "dayi", kQuestions);
        WriteUrlSetting("dayi", "domain", "127.0.0.1");
        WriteUrlSetting("xueyuan", "xueyuan", kAcademy);
    }
    // The sign-in state outlives a test, so it is blanked here and the next test starts signed
    // out.
    void TearDown() override {
        GetWebLoginState() = WebLoginState{};
        PageTest::TearDown();
    }
    // The three arguments end up as the cookies PHPSESSID, ticket and openId. Empty strings for
    // all three stand for signing out, even though the picture and name stay filled.
    static void SignIn(const char* session, const char* ticket, const char* openId) {
        WebLoginState& state = GetWebLoginState();
        state.chatAppReply = session;
        state.ticket = ticket;
        state.unionId = openId;
        state.avatarAddress = "https://127.0.0.1/a.png";
        state.nickname = "小明";
    }
    static platform::HeadlessWebView* Headless(platform::WebView* view) { return platform::AsHeadless(view); }
    static std::vector<std::string> CookieTexts(platform::WebView* view) {
        std::vector<std::string> texts;
        for (const platform::WebCookie& c : Headless(view)->Cookies())
            texts.push_back(c.name + "=" + c.value);
        return texts;
    }
    // Empties the browser's own record through the const reference; its cookies are kept apart and
    // stay.
    static void ForgetCalls(platform::WebView* view) {
        const_cast<std::vector<std::string>&>(Headless(view)->Calls()).clear();
    }
};

TEST_F(OperatorPageTest, TheCommunitySetsFiveSecureSessionCookiesBeforeItsFirstLoadInACentredColumn) {
    SignIn("s1", "t1", "o1");
    auto* page = MakePage<CViewHtmlMeet>(CRect(0, 0, 1000, 300));
    ASSERT_TRUE(page->InnerLive());
    CRect inner;
    page->Inner()->GetWindowRect(&inner);
    page->ScreenToClient(&inner);
    // (1000 - 767) / 2 is 116 in whole numbers, and 116 + 767 = 883.
    EXPECT_EQ(inner, CRect(116, 0, 883, 300));
    page->MeetView()->OpenCommunityHome();
    platform::WebView* browser = CViewMeetRL::SharedBrowser();
    ASSERT_NE(Headless(browser), nullptr);
    for (const platform::WebCookie& cookie : Headless(browser)->Cookies()) {
        EXPECT_TRUE(cookie.secure) << cookie.name;
        EXPECT_FALSE(cookie.httpOnly) << cookie.name;
        EXPECT_EQ(cookie.path, "/");
        EXPECT_EQ(cookie.domain, "127.0.0.1");
    }
    // The nickname's two characters appear as six percent-encoded UTF-8 bytes.
    EXPECT_EQ(CookieTexts(browser),
              (std::vector<std::string>{"PHPSESSID=s1", "ticket=t1", "openId=o1",
                                        "user_img=https://127.0.0.1/a.png", "username=%E5%B0%8F%E6%98%8E"}));
    const std::vector<std::string>& calls = Headless(browser)->Calls();
    // Only calls before the load are counted: five cookies set after it would fail the test.
    const auto load = std::find(calls.begin(), calls.end(), std::string("Navigate ") + kCommunity);
    ASSERT_NE(load, calls.end());
    EXPECT_EQ(
        std::count_if(calls.begin(), load, [](const std::string& c) { return c.rfind("SetCookie", 0) == 0; }),
        5);
    // The inner view is itself the column: the browser fills it on the sizing timer and the timer ends.
    EXPECT_EQ(page->Inner()->BrowserRect(), CRect(0, 0, 767, 300));
    ForgetCalls(browser);
    // The timer message is sent by hand, so the test needn't wait for the real one.
    page->Inner()->SendMessage(WM_TIMER, CViewOperatorBrowser::kSizeTimer, 0);
    EXPECT_EQ(BrowserCalls(browser, "Place "), std::vector<std::string>{"0,0,767,300"});
    page->DestroyWindow();
    EXPECT_EQ(CViewMeetRL::SharedBrowser(), nullptr);
    EXPECT_EQ(CViewHtmlMeet::MainWindowPage(), nullptr);
}

TEST_F(OperatorPageTest, TheCommunityFollowsTheSessionAsTheUserSignsInAndOut) {
    SignIn("s1", "t1", "o1");
    auto* page = MakePage<CViewHtmlMeet>(CRect(0, 0, 767, 300));
    page->MeetView()->OpenCommunityHome();
    platform::WebView* browser = CViewMeetRL::SharedBrowser();
    ASSERT_NE(Headless(browser), nullptr);
    struct Step {
        const char* session;
        const char* ticket;
        const char* openId;
        // Cookies written in this step, not the number held: the unchanged first session writes
        // none but still holds five.
        size_t cookiesSet;
        const char* firstCookie;
    };
    // The browser already has s1 from the opening above. The same session writes nothing, s2
    // replaces all five, signing out leaves none, and s3 writes five into the emptied browser; the
    // page loads once in each step.
    for (const Step& step :
         {Step{"s1", "t1", "o1", 0, "PHPSESSID=s1"}, Step{"s2", "t2", "o2", 5, "PHPSESSID=s2"},
          Step{"", "", "", 0, nullptr}, Step{"s3", "t3", "o3", 5, "PHPSESSID=s3"}}) {
        SignIn(step.session, step.ticket, step.openId);
        ForgetCalls(browser);
        page->MeetView()->OpenCommunityHome();
        EXPECT_EQ(BrowserCalls(browser, "SetCookie ").size(), step.cookiesSet) << step.session;
        EXPECT_EQ(BrowserCalls(browser, "Navigate "), std::vector<std::string>{kCommunity}) << step.session;
        const std::vector<std::string> cookies = CookieTexts(browser);
        if (step.firstCookie == nullptr) {
            EXPECT_TRUE(cookies.empty());
        } else {
            ASSERT_EQ(cookies.size(), 5u) << step.session;
            EXPECT_EQ(cookies[0], step.firstCookie);
        }
    }
    page->DestroyWindow();
}

TEST_F(OperatorPageTest, AWideCommunityPageIsWhiteBesideItsColumn) {
    main->MoveWindow(0, 0, 1200, 500);
    frame->MoveWindow(0, 0, 1100, 400);
    auto* page = MakePage<CViewHtmlMeet>(CRect(0, 0, 1000, 300));
    page->MeetView()->OpenCommunityHome();
    page->Invalidate();
    page->UpdateWindow();
    // The column covers 116 to 882, so 115 and 883 are the margin pixels right beside it, and 999
    // is the last one of the page.
    for (int x : {0, 60, 115, 883, 999})
        EXPECT_EQ(platform::WindowPixel(page->m_hWnd, CPoint(x, 150)), CViewHtmlMeet::kMarginColour) << x;
    page->DestroyWindow();
}

// The load goes ahead over http; only the cookies are held back, though the user is signed in and
// the host matches the cookie domain.
TEST_F(OperatorPageTest, APageShownOverPlainHttpGetsNoSessionCookies) {
    WriteUrlSetting("dovrel", "dovrel", "http://127.0.0.1:9/community/index");
    SignIn("s1", "t1", "o1");
    auto* page = MakePage<CViewHtmlMeet>();
    page->MeetView()->OpenCommunityHome();
    EXPECT_TRUE(CookieTexts(CViewMeetRL::SharedBrowser()).empty());
    EXPECT_EQ(BrowserCalls(CViewMeetRL::SharedBrowser(), "Navigate "),
              std::vector<std::string>{"http://127.0.0.1:9/community/index"});
    page->DestroyWindow();
}

TEST_F(OperatorPageTest, TheAcademyHomeCarriesNoSessionAndTheQuestionPageKeepsItsAskingForm) {
    SignIn("s1", "t1", "o1");
    auto* page = MakePage<CViewHtmlEdu>(CRect(0, 0, 1000, 300));
    page->EduView()->OpenAcademyHome();
    platform::WebView* browser = CViewEduRL::SharedBrowser();
    ASSERT_NE(Headless(browser), nullptr);
    // The home page fills the whole view from the start.
    EXPECT_EQ(page->Inner()->BrowserRect(), CRect(0, 0, 1000, 300));
    page->EduView()->OpenAcademyHome();
    EXPECT_EQ(BrowserCalls(browser, "Navigate "), (std::vector<std::string>{kAcademy, kAcademy}));
    EXPECT_TRUE(CookieTexts(browser).empty());

    // The question page: the new session's cookies, then the load.
    ForgetCalls(browser);
    // The question page takes over the same browser, now with five cookies.
    page->EduView()->OpenQuestionPage();
    EXPECT_EQ(BrowserCalls(browser, "SetCookie ").size(), 5u);
    EXPECT_EQ(BrowserCalls(browser, "Navigate "), std::vector<std::string>{kQuestions});

    // A question page already on show with the same session loads again, unless it is the asking form.
    const CString asking =
        ("file://" + platform::testing::WriteTestFile("ask.htm", "<html><body>ask</body></html>")).c_str();
    // The address setting is read at each opening, so the change takes effect at the next one.
    WriteUrlSetting("dayi", "dayi", asking);
    page->EduView()->OpenQuestionPage();
    ASSERT_EQ(CString(browser->Location().c_str()), asking);
    ForgetCalls(browser);
    // With the asking form on show and the session unchanged, opening it again leaves the browser
    // alone, so a half-typed question isn't lost.
    page->EduView()->OpenQuestionPage();
    EXPECT_TRUE(BrowserCalls(browser, "Navigate ").empty());
    EXPECT_TRUE(BrowserCalls(browser, "SetCookie ").empty());
    page->DestroyWindow();
}

TEST_F(OperatorPageTest, ThePagesKeepTheirKindAnswerOperationSixAndFilterTheFramesKeys) {
    auto* academy = MakePage<CViewHtmlEdu>();
    auto* community = MakePage<CViewHtmlMeet>();
    EXPECT_EQ(academy->GetPageKind(), 26);
    EXPECT_EQ(community->GetPageKind(), 24);
    StockUserInfo stock{};
    // A zeroed stock is enough: the page looks only at whether the pointer is null.
    EXPECT_EQ(academy->SetCode(&stock, 0, nullptr, nullptr), 1);
    EXPECT_EQ(academy->SetCode(nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(CViewEduRL::SharedBrowser(), nullptr) << "a code change loads nothing";
    // One outer page and one inner view, as each of the two classes answers this message itself.
    for (CWnd* window : {static_cast<CWnd*>(academy), static_cast<CWnd*>(community->Inner())}) {
        EXPECT_EQ(window->SendMessage(messages::InfoModuleOperateMessage(), 6, 0), 0);
        EXPECT_EQ(window->SendMessage(messages::InfoModuleOperateMessage(), 7, 0), -1);
    }
    struct Key {
        UINT key;
        bool ctrl;
        bool filtered;
    };
    // Ctrl decides for letters: F is withheld with it and let through without it, while Ctrl+A,
    // Escape and a plain digit pass.
    for (const Key& k : {Key{VK_F1, false, true}, Key{VK_F12, false, true}, Key{VK_RETURN, false, true},
                         Key{VK_DELETE, false, true}, Key{VK_HOME, false, true}, Key{VK_TAB, false, true},
                         Key{VK_SPACE, false, true}, Key{VK_PRIOR, false, true}, Key{VK_DOWN, false, true},
                         Key{VK_SHIFT, false, true}, Key{VK_MENU, false, true}, Key{'F', true, true},
                         Key{'Y', true, true}, Key{'F', false, false}, Key{'A', true, false},
                         Key{VK_ESCAPE, false, false}, Key{'1', false, false}})
        EXPECT_EQ(IsBrowserWithheldKey(k.key, k.ctrl), k.filtered) << k.key << " " << k.ctrl;
    academy->DestroyWindow();
    community->DestroyWindow();
}

TEST_F(OperatorPageTest, AnOpeningAfterTheSitesPageClosedItselfMakesANewBrowser) {
    SignIn("s1", "t1", "o1");
    auto* academy = MakePage<CViewHtmlEdu>();
    auto* community = MakePage<CViewHtmlMeet>();
    // The cases run in this order on two browsers: both academy cases share one, so the question
    // page starts on the browser that the academy home case made last.
    const struct {
        const char* opening;
        std::function<void()> open;
        platform::WebView* (*shared)();
        const char* address;
        size_t cookies;
    } cases[] = {
        {"academy home", [&] { academy->EduView()->OpenAcademyHome(); }, &CViewEduRL::SharedBrowser, kAcademy,
         0},
        {"question page", [&] { academy->EduView()->OpenQuestionPage(); }, &CViewEduRL::SharedBrowser,
         kQuestions, 5},
        {"community", [&] { community->MeetView()->OpenCommunityHome(); }, &CViewMeetRL::SharedBrowser,
         kCommunity, 5},
    };
    for (const auto& c : cases) {
        c.open();
        ASSERT_NE(Headless(c.shared()), nullptr) << c.opening;
        // Stands for the site's page closing its own window; the slot then has no browser while
        // the view lives on.
        Headless(c.shared())->CloseByScript();
        ASSERT_EQ(c.shared(), nullptr) << c.opening;
        c.open();
        platform::HeadlessWebView* again = Headless(c.shared());
        ASSERT_NE(again, nullptr) << c.opening << ": the page is not left blank";
        // One load in the record shows a fresh browser, as a kept one would also list the earlier
        // load.
        EXPECT_EQ(BrowserCalls(again, "Navigate "), std::vector<std::string>{c.address}) << c.opening;
        // The session is the same as before the close, yet the new browser needs its cookies
        // written again.
        EXPECT_EQ(CookieTexts(again).size(), c.cookies)
            << c.opening << ": the new browser carries the session";
    }
    academy->DestroyWindow();
    community->DestroyWindow();
}

TEST_F(OperatorPageTest, SigningInAgainReloadsTheOpenPagesAndNeverAClosedOne) {
    auto* academy = MakePage<CViewHtmlEdu>();
    auto* community = MakePage<CViewHtmlMeet>();
    academy->EduView()->OpenAcademyHome();
    community->MeetView()->OpenCommunityHome();
    // The pages were opened signed out, so the five cookies found below come from the reload.
    SignIn("s9", "t9", "o9");
    ReloadOperatorPages();
    // One load from the opening and one from the reload.
    EXPECT_EQ(BrowserCalls(CViewEduRL::SharedBrowser(), "Navigate "),
              (std::vector<std::string>{kAcademy, kAcademy}));
    EXPECT_EQ(BrowserCalls(CViewMeetRL::SharedBrowser(), "Navigate "),
              (std::vector<std::string>{kCommunity, kCommunity}));
    EXPECT_EQ(CookieTexts(CViewMeetRL::SharedBrowser()).size(), 5u);
    academy->DestroyWindow();
    community->DestroyWindow();
    // Destroying the pages took them out of the main-window slots, so this reload finds nothing
    // and makes no browser.
    ReloadOperatorPages();
    EXPECT_EQ(CViewEduRL::SharedBrowser(), nullptr);
    EXPECT_EQ(CViewMeetRL::SharedBrowser(), nullptr);
}

} // namespace
