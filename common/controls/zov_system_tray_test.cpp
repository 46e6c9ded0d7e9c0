#include "common/controls/zov_system_tray.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/load_image.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

namespace {

constexpr UINT kTrayIconId = 10111;

class CTrayTestApp : public CWinApp {
public:
    CTrayTestApp() : CWinApp("TrayTest") {}
};

class ZovSystemTrayTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200,
                                  nullptr, nullptr));
        app.m_pMainWnd = &main;
        icon = ::LoadIcon(nullptr, IDI_APPLICATION);
    }
    void TearDown() override {
        tray.RemoveIcon();
        tray.DestroyWindow();
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
    }
    std::vector<platform::NotifyIconState> Shown() const {
        return platform::testing::Headless()->NotifyIcons();
    }
    void ClickIcon(UINT mouseMessage) {
        ASSERT_TRUE(platform::testing::Headless()->ClickNotifyIcon(tray.m_hWnd, kTrayIconId, mouseMessage));
        platform::testing::RunUntilIdle();
    }

    CTrayTestApp app;
    CWnd main;
    CZovSystemTray tray;
    HICON icon = nullptr;
};

TEST_F(ZovSystemTrayTest, SettersBeforeCreateRefuseAndNothingIsShown) {
    EXPECT_FALSE(tray.SetIcon(icon));
    EXPECT_FALSE(tray.SetNotificationWnd(&main));
    EXPECT_FALSE(tray.SetTooltipText("提示")) << "the change is asked for and finds no icon";
    EXPECT_EQ(tray.GetIcon(), nullptr);
    EXPECT_STREQ(tray.GetTooltipText(), "");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ZovSystemTrayTest, CreateShowsTheIconAndTheSettersChangeIt) {
    ASSERT_TRUE(tray.Create("通讯管理", icon, kTrayIconId));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0],
              (platform::NotifyIconState{tray.m_hWnd, kTrayIconId, CZovSystemTray::kDefaultCallbackMessage,
                                         icon, "通讯管理"}));
    EXPECT_FALSE(tray.IsWindowVisible());

    // A tip beyond the field keeps whole characters only: 63 of them, not 63 and a half.
    CString longTip;
    for (int i = 0; i < 100; ++i)
        longTip += "中";
    ASSERT_TRUE(tray.SetTooltipText(longTip));
    EXPECT_EQ(Shown()[0].tip.size(), 126u);
    EXPECT_EQ(tray.GetTooltipText().GetLength(), 126);

    HICON other = ::LoadIcon(nullptr, IDI_WARNING);
    ASSERT_TRUE(tray.SetIcon(other));
    EXPECT_EQ(Shown()[0].icon, other);
    EXPECT_EQ(tray.GetIcon(), other);
    EXPECT_EQ(tray.GetNotificationWnd(), CWnd::FromHandle(tray.m_hWnd));

    tray.RemoveIcon();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ZovSystemTrayTest, AClickRestoresAndRaisesTheMinimisedMainWindow) {
    ASSERT_TRUE(tray.Create("通讯管理", icon, kTrayIconId));
    main.ShowWindow(SW_MINIMIZE);
    platform::testing::RunUntilIdle();
    ASSERT_TRUE(main.IsIconic());

    ClickIcon(WM_RBUTTONDOWN);
    EXPECT_TRUE(main.IsIconic()) << "a right button down alone does nothing";
    EXPECT_EQ(
        ::SendMessage(tray.m_hWnd, CZovSystemTray::kDefaultCallbackMessage, kTrayIconId + 1, WM_LBUTTONDOWN),
        0)
        << "another icon's click";
    EXPECT_TRUE(main.IsIconic());

    ClickIcon(WM_LBUTTONDOWN);
    EXPECT_FALSE(main.IsIconic());
    EXPECT_TRUE(main.IsWindowVisible());
    EXPECT_EQ(::GetForegroundWindow(), main.m_hWnd);
}

TEST_F(ZovSystemTrayTest, AnIconGivenAParentReportsToIt) {
    ASSERT_TRUE(tray.Create(&main, WM_USER + 5, "x", icon, kTrayIconId));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].window, main.m_hWnd);
    EXPECT_EQ(Shown()[0].callbackMessage, static_cast<UINT>(WM_USER + 5));
    EXPECT_EQ(tray.GetNotificationWnd(), &main);
}

constexpr UINT kTrayMenuIconId = 30951;
const platform::MenuTableRegistrar trayMenu(kTrayMenuIconId, {{"托盘", {{32951, "打开"}, {32952, "退出"}}}});

TEST_F(ZovSystemTrayTest, TheDefaultMenuItemIsKeptAndSetInTheIconsMenu) {
    ASSERT_TRUE(tray.Create("x", icon, kTrayIconId));
    UINT item = 9;
    BOOL byPosition = FALSE;
    tray.GetMenuDefaultItem(item, byPosition);
    EXPECT_EQ(item, 0u);
    EXPECT_TRUE(byPosition);
    EXPECT_TRUE(tray.SetMenuDefaultItem(0, TRUE)) << "unchanged";
    EXPECT_FALSE(tray.SetMenuDefaultItem(1, TRUE)) << "no menu of the icon's id";
    tray.GetMenuDefaultItem(item, byPosition);
    EXPECT_EQ(item, 1u) << "kept all the same";
    tray.RemoveIcon();
    tray.DestroyWindow();

    CZovSystemTray withMenu;
    ASSERT_TRUE(withMenu.Create("x", icon, kTrayMenuIconId));
    EXPECT_TRUE(withMenu.SetMenuDefaultItem(32952, FALSE));
    withMenu.RemoveIcon();
    withMenu.DestroyWindow();
}

} // namespace
