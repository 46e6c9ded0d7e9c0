/*
 * Drives a ClientHandler through the headless web view, where the test plays the page: it presses
 * keys, asks for new windows and closes itself by script. Results are read from the messages the
 * host window got, the calls the web view recorded and the handler's pop-up list. The order of
 * steps matters, since the handler refuses a second main browser while it has one and tells no
 * window about Escape until SetNotification has run.
 */
#include "lmr/info/web/client_handler.h"
#include "lmr/info/web/popup_browser_window.h"

#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/window/input_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace platform::testing;

// A window procedure has no parameter for a test's own data, so the notices sit in a static; the
// test that counts them clears it first.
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
    // 27 is VK_ESCAPE. Four presses give two notices: the first came before SetNotification, and
    // Return is not passed on.
    EXPECT_EQ(Notices(), (std::vector<std::pair<WPARAM, LPARAM>>{{0, 27}, {0, 27}}));
    handler.Resize(500, 400);
    EXPECT_EQ(page->Calls().back(), "Place 0,0,500,400");
}

TEST(ClientHandlerTest, APagesNewWindowOpensATopLevelPopUpThatLeavesTheListAsItCloses) {
    HWND host = CreateTestWindow();
    auto handler = std::make_unique<ClientHandler>();
    ASSERT_TRUE(handler->CreateBrowser(host, {0, 0, 300, 200}));
    auto* page = platform::AsHeadless(handler->GetBrowser());
    bool cancel = false;
    page->OpenNewWindow("https://127.0.0.1/one", &cancel);
    EXPECT_TRUE(cancel) << "the page that asked keeps its own page";
    page->OpenNewWindow("https://127.0.0.1/two", &cancel);
    ASSERT_EQ(handler->GetPopups().size(), 2u);
    // rfind at position 0 is a starts-with test, so it would catch a NavigateAsPage call too.
    EXPECT_TRUE(std::none_of(page->Calls().begin(), page->Calls().end(), [](const std::string& call) {
        return call.rfind("Navigate", 0) == 0;
    })) << "the asking page navigated nowhere";
    CPopupBrowserWindow* first = handler->GetPopups()[0];
    EXPECT_EQ(::GetParent(first->m_hWnd), nullptr);
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_EQ(platform::AsHeadless(first->GetBrowser())->Calls().back(),
              "NavigateAsPage https://127.0.0.1/one");
    first->DestroyWindow();
    ASSERT_EQ(handler->GetPopups().size(), 1u);
    EXPECT_EQ(platform::AsHeadless(handler->GetPopups()[0]->GetBrowser())->Calls().back(),
              "NavigateAsPage https://127.0.0.1/two");
    EXPECT_EQ(handler->GetBrowser(), page) << "the main browser stays";
    // The handle is copied out while the pop-up lives, because its object must not be touched once
    // the handler is gone.
    const HWND second = handler->GetPopups()[0]->m_hWnd;
    handler.reset();
    EXPECT_FALSE(::IsWindow(second)) << "pop-ups go with their handler";
}

TEST(ClientHandlerTest, APageThatClosesItselfLeavesItsHostWithoutABrowserAndItsPopUpShut) {
    HWND host = CreateTestWindow();
    ClientHandler handler;
    ASSERT_TRUE(handler.CreateBrowser(host, {0, 0, 300, 200}));
    auto* page = platform::AsHeadless(handler.GetBrowser());
    bool cancel = false;
    page->OpenNewWindow("https://127.0.0.1/one", &cancel);
    ASSERT_EQ(handler.GetPopups().size(), 1u);
    platform::AsHeadless(handler.GetPopups()[0]->GetBrowser())->CloseByScript();
    // The list is checked after the queue has drained, so a closing that finishes through posted
    // messages is covered.
    RunUntilIdle();
    EXPECT_TRUE(handler.GetPopups().empty());

    page->CloseByScript();
    EXPECT_EQ(handler.GetBrowser(), nullptr);
    // The pointer is still valid here: OnWebClose moves the browser into m_closedBrowser, hidden,
    // instead of freeing it.
    EXPECT_FALSE(page->Shown());
    EXPECT_TRUE(handler.CreateBrowser(host, {0, 0, 300, 200})) << "the next show makes a new one";
}

} // namespace
