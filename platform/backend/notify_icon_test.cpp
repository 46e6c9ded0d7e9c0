/*
 * Drives Shell_NotifyIcon against the headless backend and checks its list of icons and the
 * messages that an injected click brings to the owner window. The fixture fills one
 * NOTIFYICONDATA, which the tests send as it stands or copy and alter. Callbacks are recorded in a
 * global because a window procedure cannot reach the fixture, so SetUp has to empty it before each
 * test.
 */
#include "platform/window/notify_icon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/load_image.h"
#include "platform/window/message_api.h"

namespace {

constexpr UINT kTrayCallback = WM_USER + 77;

std::vector<std::pair<WPARAM, LPARAM>> g_trayCallbacks;

LRESULT CALLBACK trayRecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTrayCallback)
        g_trayCallbacks.emplace_back(wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class NotifyIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests may use Headless()
        // without checking it.
        ASSERT_NE(platform::testing::Headless(), nullptr);
        g_trayCallbacks.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = trayRecordingProc;
        wc.lpszClassName = "TrayRecorder";
        RegisterClass(&wc);
        window = platform::testing::CreateTestWindow("TrayRecorder", WS_POPUP);
        data.cbSize = sizeof data;
        data.hWnd = window;
        data.uID = 5;
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = kTrayCallback;
        data.hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
        std::strcpy(data.szTip, "通讯管理");
    }
    void TearDown() override {
        // A test may have deleted the icon already; the call then returns FALSE, which does not
        // matter here.
        Shell_NotifyIcon(NIM_DELETE, &data);
        DestroyWindow(window);
    }
    std::vector<platform::NotifyIconState> Shown() const {
        return platform::testing::Headless()->NotifyIcons();
    }

    HWND window = nullptr;
    NOTIFYICONDATA data{};
};

TEST_F(NotifyIconTest, AddModifyAndDeleteFollowTheRecordsFlags) {
    NOTIFYICONDATA absent = data;
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &absent)) << "nothing to change yet";
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &absent));
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << "added once";
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], (platform::NotifyIconState{window, 5, kTrayCallback, data.hIcon, "通讯管理"}));

    NOTIFYICONDATA tipOnly = data;
    tipOnly.uFlags = NIF_TIP;
    tipOnly.hIcon = nullptr;
    // Every byte is filled, so the reader has to stop by the size of the field; 127 letters come
    // back, one place being kept for the terminator.
    std::memset(tipOnly.szTip, 'x', sizeof tipOnly.szTip); // no terminating zero
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &tipOnly));
    EXPECT_EQ(Shown()[0].icon, data.hIcon) << "fields not flagged stay";
    EXPECT_EQ(Shown()[0].tip, std::string(127, 'x'));

    ASSERT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(NotifyIconTest, AnInjectedClickArrivesAsTheCallbackMessage) {
    NOTIFYICONDATA orphan = data;
    orphan.hWnd = nullptr;
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &orphan)) << "no window to tell";
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    // Icon 6 was never added, so this click is refused and must not show up in the count of one
    // below.
    EXPECT_FALSE(platform::testing::Headless()->ClickNotifyIcon(window, 6, WM_LBUTTONDOWN));
    ASSERT_TRUE(platform::testing::Headless()->ClickNotifyIcon(window, 5, WM_RBUTTONUP));
    platform::testing::RunUntilIdle();
    ASSERT_EQ(g_trayCallbacks.size(), 1u);
    // wParam carries the icon's id and lParam the mouse message.
    EXPECT_EQ(g_trayCallbacks[0], (std::pair<WPARAM, LPARAM>{5, WM_RBUTTONUP}));
}

} // namespace
