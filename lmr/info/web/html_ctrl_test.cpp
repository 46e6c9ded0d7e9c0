#include "lmr/info/web/html_ctrl.h"

#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace platform::testing;

class AddressKeepingCtrl : public CHtmlCtrl {
public:
    void HandleAppAddress(LPCSTR text) override { handled.push_back(text); }
    std::vector<std::string> handled;
};

// The main window of the test, keeping the click reports sent to it.
class ReportKeepingMain : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::GetMainWindowMessage())
            reports.emplace_back(wParam, reinterpret_cast<LPCSTR>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<WPARAM, std::string>> reports;
};

class HtmlCtrlTest : public AppWindowTest {
protected:
    void SetUp() override {
        dialog.CreateEx(0, AfxRegisterWndClass(0), "对话框", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400),
                        nullptr, 0);
        ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 20, 30, 200, 100, dialog.m_hWnd,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kPlaceholder)), nullptr, nullptr);
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        if (main.m_hWnd != nullptr)
            main.DestroyWindow();
        if (ctrl.m_hWnd != nullptr)
            ctrl.DestroyWindow();
        dialog.DestroyWindow();
    }
    platform::HeadlessWebView* Page() { return platform::AsHeadless(ctrl.GetWebView()); }
    int Loads(const std::string& url) {
        const auto& calls = Page()->Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "Navigate " + url));
    }

    static constexpr UINT kPlaceholder = 10609;
    CWnd dialog;
    ReportKeepingMain main;
    AddressKeepingCtrl ctrl;
};

TEST_F(HtmlCtrlTest, TheControlTakesThePlaceholdersPlaceAndId) {
    EXPECT_FALSE(ctrl.CreateInPlaceOfControl(4711, &dialog));
    ASSERT_TRUE(ctrl.CreateInPlaceOfControl(kPlaceholder, &dialog));
    EXPECT_FALSE(Page()->ScrollBarsShown()) << "the page stands flat in the dialog";
    EXPECT_EQ(dialog.GetDlgItem(kPlaceholder), &ctrl);
    CRect rect;
    ctrl.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(20, 30, 220, 130));
}

TEST_F(HtmlCtrlTest, AnAppAddressInAnyCaseGoesToTheDialogAndThePageStays) {
    ASSERT_TRUE(ctrl.CreateInPlaceOfControl(kPlaceholder, &dialog));
    const std::string page =
        WriteTestFile("Face\\ad.htm", "<html><body><a href='APP:close'>x</a></body></html>");
    ctrl.Navigate2(page.c_str());
    ASSERT_TRUE(Page()->ClickLink("x"));
    Page()->InjectNavigation({"app:open&1", "", true, false});
    EXPECT_EQ(ctrl.handled, (std::vector<std::string>{"close", "open&1"}));
    EXPECT_EQ(Page()->Location(), page);
}

TEST_F(HtmlCtrlTest, ThePopUpsCloseCornersEndAt24And36By48Pixels) {
    const RECT control{100, 100, 400, 300};
    const std::pair<POINT, bool> cases[] = {
        {{376, 124}, true}, {{375, 124}, false}, {{376, 125}, false}, {{400, 100}, true}, {{401, 110}, false},
        {{148, 136}, true}, {{149, 136}, false}, {{148, 137}, false}, {{100, 100}, true}, {{250, 99}, false},
    };
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(CHtmlCtrl::InCloseCorner(point, control), inside) << point.x << "," << point.y;
}

TEST_F(HtmlCtrlTest, AClickIsReportedToTheMainWindowOnlyWithAnOption) {
    ASSERT_TRUE(ctrl.CreateInPlaceOfControl(kPlaceholder, &dialog));
    main.CreateEx(0, AfxRegisterWndClass(0), "主", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    app.m_pMainWnd = &main;
    const LPARAM press = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    ctrl.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(dialog.m_hWnd), press);
    EXPECT_TRUE(main.reports.empty());
    ctrl.SetOption(5);
    ctrl.SetReportText("ad7");
    ctrl.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(dialog.m_hWnd), press);
    const UINT message = messages::GetMainWindowMessage();
    EXPECT_EQ(main.reports, (std::vector<std::pair<WPARAM, std::string>>{{message + 130, "5&ad7"}}));
}

TEST_F(HtmlCtrlTest, AFailedPageIsLoadedAgainThreeTimesASecondApart) {
    FakeClock clock;
    ASSERT_TRUE(ctrl.CreateInPlaceOfControl(kPlaceholder, &dialog));
    const std::string missing = InProgramFolder("Face/missing.htm");
    ctrl.Navigate2(missing.c_str());
    for (int reload = 1; reload <= 3; ++reload) {
        AdvanceClock(clock, 999);
        EXPECT_EQ(Loads(missing), reload) << "not before the second is up";
        AdvanceClock(clock, 1);
        EXPECT_EQ(Loads(missing), reload + 1);
    }
    AdvanceClock(clock, 5000);
    EXPECT_EQ(Loads(missing), 4) << "given up after three reloads";
}

TEST(OpenInUserBrowserTest, OnlyPlainWebAddressesGoToTheUsersBrowser) {
    for (const char* refused : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "javascript:alert(1)",
                                "http://user:secret@127.0.0.1/", "HTTPS://a@127.0.0.1/p"})
        EXPECT_FALSE(OpenInUserBrowser(refused)) << refused;
}

} // namespace
