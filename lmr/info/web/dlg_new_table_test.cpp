/*
 * Drives the web pop-up on a headless browser and checks the cookies, caption, size and visibility
 * that follow a ShowPage call. The fixture replaces the process-wide page fetcher with one that
 * records the address and cookie header of a request in `fetched`, so a test can compare what the
 * site would have received. Login state and the pop-up itself are shared by the whole process, so
 * teardown clears the login, restores the fetcher and brings the states to rest before the next
 * test.
 */
#include "lmr/info/web/dlg_new_table.h"
#include "lmr/info/web/login_cookies.h"

#include "lmr/account/web_login_state.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace platform::testing;

class DlgNewTableTest : public AppWindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        // The settings domain written next is the one LoginCookieDomain must report, so it has to
        // be on disk before a test shows a page.
        GetUserPath(4, 0); // the settings folder holds the user's own
        ::WritePrivateProfileString("zhibo", "domain", "127.0.0.1", GetUserPath(50, 0) + "urlconfig.ini");
        // The lambda captures the fixture, so it must not stay registered after the test; TearDown
        // puts the saved fetcher back.
        platform::RegisterWebPageFetcher([this](const std::string& url, const std::string& cookies) {
            fetched.emplace_back(url, cookies);
            return std::optional<std::string>("<html><body></body></html>");
        });
    }
    void TearDown() override {
        GetWebLoginState() = WebLoginState{};
        platform::RegisterWebPageFetcher(savedFetcher);
        platform::BringStatesToRest();
    }
    static void SignIn() {
        WebLoginState& state = GetWebLoginState();
        state.chatAppReply = "s1";
        state.ticket = "t1";
        state.unionId = "o1";
        state.avatarAddress = "https://127.0.0.1/a.png";
        state.nickname = "张三";
    }
    static platform::HeadlessWebView* Page(CDlgNewTable* dialog) {
        return platform::AsHeadless(dialog->GetBrowser());
    }
    static int CountCalls(CDlgNewTable* dialog, const std::string& call) {
        const auto& calls = Page(dialog)->Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    // The initialiser runs when the fixture is constructed, before SetUp registers the recording
    // fetcher, so it holds the one to restore.
    platform::WebPageFetcher savedFetcher = platform::GetWebPageFetcher();
    std::vector<std::pair<std::string, std::string>> fetched;
};

TEST_F(DlgNewTableTest, ASignedInUsersCookiesReachTheSiteAndLeaveWithTheSignOut) {
    SignIn();
    CDlgNewTable* dialog = CDlgNewTable::GetWebPopup();
    ASSERT_NE(dialog, nullptr);
    ASSERT_STREQ(LoginCookieDomain(), "127.0.0.1");
    ASSERT_TRUE(CurrentLoginCookieValues().SignedIn());
    dialog->ShowPage("https://127.0.0.1/news", 0);
    ASSERT_EQ(fetched.size(), 1u);
    // Only the name is percent-encoded here, as UTF-8 bytes: 张 becomes E5 BC A0 and 三 becomes E4
    // B8 89. The picture address travels with its colon and slashes as they are.
    EXPECT_EQ(
        fetched[0].second,
        "PHPSESSID=s1; ticket=t1; openId=o1; user_img=https://127.0.0.1/a.png; username=%E5%BC%A0%E4%B8%89");
    const auto& cookies = Page(dialog)->Cookies();
    ASSERT_EQ(cookies.size(), 5u);
    EXPECT_TRUE(
        std::all_of(cookies.begin(), cookies.end(), [](const platform::WebCookie& c) { return c.secure; }));
    CRect window;
    dialog->GetWindowRect(&window);
    const SIZE screen = platform::CurrentBackend().ScreenSize();
    EXPECT_EQ(window.Width(), 840);
    EXPECT_EQ(window.Height(), 500);
    // 420 is half the width of 840; the tolerance of 1 absorbs the rounding of an odd screen
    // width.
    EXPECT_NEAR(window.left + 420, screen.cx / 2, 1) << "centred";
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_STREQ(caption, "Quilla资讯    [按ESC关闭本窗口]");
    EXPECT_TRUE(dialog->IsWindowVisible());

    // Resetting the state tells the pop-up nothing; it notices the sign-out at the next ShowPage.
    GetWebLoginState() = WebLoginState{};
    dialog->ShowPage("https://127.0.0.1/comments", 1);
    EXPECT_TRUE(Page(dialog)->Cookies().empty()) << "signed out: the five are deleted, none set";
    EXPECT_EQ(fetched.back().second, "");
    // The count is still 1, from the signed-in show, which proves the second show removed the
    // cookies without setting them again.
    EXPECT_EQ(CountCalls(dialog, "SetCookie username"), 1);
}

// The host matches the cookie domain and the user is signed in, so the plain http scheme alone
// keeps the cookies back.
TEST_F(DlgNewTableTest, CookiesGoOnlyToSecurePagesOfTheirDomain) {
    SignIn();
    CDlgNewTable* dialog = CDlgNewTable::GetWebPopup();
    dialog->ShowPage("http://127.0.0.1/news", 0);
    EXPECT_TRUE(Page(dialog)->Cookies().empty());
    EXPECT_EQ(fetched.back().second, "");
}

TEST_F(DlgNewTableTest, AVideoPageIsStoppedByEscapeInThePageButNotByEscapeInTheDialog) {
    CDlgNewTable* dialog = CDlgNewTable::GetWebPopup();
    dialog->ShowPage("https://127.0.0.1/videos", 2);
    dialog->ShowPage("https://127.0.0.1/news", 0);
    EXPECT_TRUE(dialog->GetVideoFlag()) << "a later page keeps the flag";
    MSG escape{dialog->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    // Escape handed to the dialog only hides it: the page is not navigated away and the video flag
    // stays set.
    EXPECT_TRUE(dialog->PreTranslateMessage(&escape));
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_EQ(CountCalls(dialog, "Navigate about:blank"), 0);
    dialog->ShowPage("https://127.0.0.1/videos", 2);
    // Escape pressed inside the page takes the other path: it navigates to about:blank once, hides
    // the pop-up and clears the video flag.
    EXPECT_TRUE(Page(dialog)->PressKey(VK_ESCAPE) == false) << "the page still gets the key";
    EXPECT_EQ(CountCalls(dialog, "Navigate about:blank"), 1);
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_FALSE(dialog->GetVideoFlag());
}

TEST_F(DlgNewTableTest, AnEmptyAddressHidesAndAnUnknownKindHasNoCaption) {
    CDlgNewTable* dialog = CDlgNewTable::GetWebPopup();
    dialog->ShowPage("https://127.0.0.1/x", 7);
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_STREQ(caption, "");
    // The kind is stored as given even when no caption belongs to it.
    EXPECT_EQ(dialog->GetPageKind(), 7);
    dialog->ShowPage("", 3);
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_EQ(CDlgNewTable::GetWebPopup(), dialog) << "one pop-up for the process";
}

} // namespace
