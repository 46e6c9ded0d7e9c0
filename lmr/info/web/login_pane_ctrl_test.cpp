#include "lmr/info/web/login_pane_ctrl.h"

#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/testing/test_environment.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace platform::testing;

class ClickKeepingMain : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::GetMainWindowMessage())
            reports.emplace_back(reinterpret_cast<LPCSTR>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> reports;
};

TEST(LoginPaneCtrlTest, ThePaneShowsItsPageWhereTheLoginPagePutsItAndReportsItsAdvert) {
    CWinApp app("测试");
    CWnd page;
    page.CreateEx(0, AfxRegisterWndClass(0), "登录", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr,
                  0);
    ClickKeepingMain main;
    main.CreateEx(0, AfxRegisterWndClass(0), "主", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    app.m_pMainWnd = &main;
    {
        std::unique_ptr<CLoginPaneView> pane(MakeLoginPane(&page, CRect(10, 20, 210, 120)));
        ASSERT_NE(pane, nullptr);
        auto* ctrl = dynamic_cast<CLoginPaneCtrl*>(pane.get());
        CRect place;
        ctrl->GetWindowRect(&place);
        page.ScreenToClient(&place);
        EXPECT_EQ(place, CRect(10, 20, 210, 120));
        const std::string advert = WriteTestFile("Face\\advert.htm", "<html><body>广告</body></html>");
        pane->Navigate(advert.c_str());
        EXPECT_EQ(platform::AsHeadless(ctrl->GetWebView())->Location(), advert);
        pane->SetClickCode(5, "2");
        ctrl->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(page.m_hWnd),
                          MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        EXPECT_EQ(main.reports, (std::vector<std::string>{"5&2"}));
    }
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    page.DestroyWindow();
}

} // namespace
