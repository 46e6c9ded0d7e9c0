#include "lmr/info/web/client_handler.h"

#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/window/input_api.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform::testing;

std::vector<std::pair<WPARAM, LPARAM>>& Notices() {
    static std::vector<std::pair<WPARAM, LPARAM>> notices;
    return notices;
}

LRESULT CALLBACK NoticeKeepingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 100)
        Notices().emplace_back(wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(ClientHandlerTest, EscapeInThePageTellsTheHostOnEveryEventAndThePageStillGetsIt) {
    Notices().clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = NoticeKeepingProc;
    wc.lpszClassName = "BrowserHost";
    RegisterTestClass(&wc);
    HWND host = CreateTestWindow("BrowserHost");
    ClientHandler handler;
    EXPECT_EQ(handler.GetBrowser(), nullptr);
    ASSERT_TRUE(handler.CreateBrowser(host, {0, 0, 300, 200}));
    EXPECT_FALSE(handler.CreateBrowser(host, {0, 0, 300, 200})) << "one main browser per host";
    auto* page = platform::AsHeadless(handler.GetBrowser());
    EXPECT_FALSE(page->PressKey(VK_ESCAPE)) << "no host window told yet";
    handler.SetNotification(host, WM_USER + 100);
    EXPECT_FALSE(page->PressKey(VK_ESCAPE));
    EXPECT_FALSE(page->PressKey(VK_RETURN));
    EXPECT_FALSE(page->PressKey(VK_ESCAPE));
    EXPECT_EQ(Notices(), (std::vector<std::pair<WPARAM, LPARAM>>{{0, 27}, {0, 27}}));
    handler.Resize(500, 400);
    EXPECT_EQ(page->Calls().back(), "Place 0,0,500,400");
}

} // namespace
