#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/base/threads.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_injection.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/menu_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::InjectKey;
using platform::InjectMouse;
using platform::testing::TapKey;

struct BarSeen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<BarSeen> barSeen;
// Steps played one at a time whenever the menu loop goes idle.
std::deque<std::function<void(HWND popup)>> barScript;
// Keys whose WM_SYSKEYDOWN the window takes itself, without the default procedure.
std::set<WPARAM> ownKeys;

LRESULT CALLBACK BarOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND:
    case WM_COMMAND:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
        barSeen.push_back({message, wParam, lParam});
        break;
    case WM_ENTERIDLE:
        if (wParam == MSGF_MENU) {
            platform::testing::PlayMenuStep(barScript, reinterpret_cast<HWND>(lParam));
            return 0;
        }
        break;
    case WM_SYSKEYDOWN:
        if (ownKeys.count(wParam))
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool Saw(UINT message) {
    for (const BarSeen& s : barSeen)
        if (s.message == message)
            return true;
    return false;
}

class MenuKeys : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        barSeen.clear();
        barScript.clear();
        ownKeys.clear();
        platform::testing::RegisterLoggingClass("BarOwner", 0, BarOwnerProc);
        owner = platform::testing::CreateTestWindow("BarOwner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                                    {100, 100, 500, 400});
        AppendMenu(file, MF_STRING, 101, "打开(&O)");
        AppendMenu(file, MF_STRING, 102, "退出(&X)");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "文件(&F)");
        AppendMenu(bar, MF_STRING, 200, "帮助(&H)");
        SetMenu(owner, bar);
        SetActiveWindow(owner);
        SetFocus(owner);
        platform::testing::RunUntilIdle();
        barSeen.clear();
    }
    void TearDown() override {
        DestroyWindow(owner);
        DestroyMenu(bar);
    }

    // A pixel inside the bar's first item, in client coordinates of the owner (the bar lies above).
    COLORREF FirstBarItemPixel() const {
        RECT item{};
        EXPECT_TRUE(GetMenuItemRect(owner, bar, 0, &item));
        POINT inside{item.left + 2, item.top + 2};
        ScreenToClient(owner, &inside);
        return platform::WindowPixel(owner, inside);
    }

    HWND owner = nullptr;
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
};

TEST_F(MenuKeys, AltAloneSelectsTheFirstBarItemAndTheKeysWorkTheMenu) {
    COLORREF hot = 0;
    HWND opened = nullptr;
    barScript = {[&](HWND popup) {
                  // The bar is selected with no pop-up open.
                  hot = FirstBarItemPixel();
                  opened = popup;
                  TapKey(VK_DOWN);
              },
              [&](HWND popup) {
                  opened = popup;
                  TapKey(VK_ESCAPE); // closes the pop-up, the bar stays selected
              },
              [](HWND) { TapKey(VK_ESCAPE); }};
    platform::testing::KeyDown(VK_MENU);
    platform::testing::KeyUp(VK_MENU);

    ASSERT_FALSE(barSeen.empty());
    EXPECT_EQ(barSeen.front().message, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(barSeen.front().wParam & 0xFFF0, static_cast<WPARAM>(SC_KEYMENU));
    EXPECT_EQ(barSeen.front().lParam, 0);
    EXPECT_EQ(hot, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_NE(opened, nullptr); // Down opened the first item's pop-up
    EXPECT_TRUE(barScript.empty());
    auto init =
        std::find_if(barSeen.begin(), barSeen.end(), [](const BarSeen& s) { return s.message == WM_INITMENUPOPUP; });
    ASSERT_NE(init, barSeen.end());
    EXPECT_EQ(init->wParam, reinterpret_cast<WPARAM>(file));
    EXPECT_EQ(barSeen.back().message, static_cast<UINT>(WM_EXITMENULOOP));
    EXPECT_FALSE(Saw(WM_COMMAND));
    // Escape left the menu: the bar shows plain again.
    platform::testing::RunUntilIdle();
    EXPECT_EQ(FirstBarItemPixel(), GetSysColor(COLOR_MENU));
}

TEST_F(MenuKeys, F10AloneThenEnterOpensThePopupAndEnterChooses) {
    barScript = {[](HWND) { TapKey(VK_RETURN); }, [](HWND) { TapKey(VK_RETURN); }};
    platform::testing::TapKey(VK_F10);
    platform::testing::RunUntilIdle();
    ASSERT_TRUE(Saw(WM_COMMAND));
    EXPECT_EQ(barSeen.back().message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(barSeen.back().wParam, 101u);
}

TEST_F(MenuKeys, OnlyALoneAltOrF10OpensTheMenu) {
    struct Case {
        const char* name;
        std::set<WPARAM> windowKeys;
        std::function<void()> input;
        bool opens;
    };
    const POINT inClient{250, 250};
    const Case cases[] = {
        {"alt", {}, [] { TapKey(VK_MENU); }, true},
        {"left alt", {}, [] { TapKey(VK_LMENU); }, true},
        {"f10", {}, [] { TapKey(VK_F10); }, true},
        {"shift+f10",
         {},
         [] {
             InjectKey(VK_SHIFT, true);
             TapKey(VK_F10);
             InjectKey(VK_SHIFT, false);
         },
         false},
        {"ctrl+f10",
         {},
         [] {
             InjectKey(VK_CONTROL, true);
             TapKey(VK_F10);
             InjectKey(VK_CONTROL, false);
         },
         false},
        {"alt with a key",
         {},
         [] {
             InjectKey(VK_MENU, true);
             TapKey('Q');
             InjectKey(VK_MENU, false);
         },
         false},
        // The window takes Alt+F5 itself: the default procedure never sees F5, yet it went down.
        {"alt with a key the window takes",
         {VK_F5},
         [] {
             InjectKey(VK_MENU, true);
             TapKey(VK_F5);
             InjectKey(VK_MENU, false);
         },
         false},
        {"alt with a click",
         {},
         [inClient] {
             InjectKey(VK_MENU, true);
             InjectMouse(WM_LBUTTONDOWN, inClient);
             InjectMouse(WM_LBUTTONUP, inClient);
             InjectKey(VK_MENU, false);
         },
         false},
        // A window that uses F10 for a command of its own keeps the menu shut.
        {"f10 the window takes", {VK_F10}, [] { TapKey(VK_F10); }, false},
    };
    for (const Case& c : cases) {
        barSeen.clear();
        ownKeys = c.windowKeys;
        barScript = {[](HWND) { TapKey(VK_ESCAPE); }};
        c.input();
        platform::testing::RunUntilIdle();
        EXPECT_EQ(Saw(WM_ENTERMENULOOP), c.opens) << c.name;
        EXPECT_EQ(barScript.empty(), c.opens) << c.name;
    }
}

TEST_F(MenuKeys, AKeyGoingDownAgainDoesNotReopenTheMenuItLeft) {
    // Alt alone opens the menu; Alt pressed inside the loop leaves it, and its release is no new
    // lone press.
    barScript = {[](HWND) { InjectKey(VK_MENU, true); }};
    TapKey(VK_MENU);
    platform::testing::RunUntilIdle();
    InjectKey(VK_MENU, false);
    platform::testing::RunUntilIdle();
    int loops = 0;
    for (const BarSeen& s : barSeen)
        loops += s.message == WM_ENTERMENULOOP;
    EXPECT_EQ(loops, 1);
}

// Each thread tracks its own menus: what one thread's menu loop holds is neither barSeen nor ended from
// another thread.
thread_local std::function<void(HWND popup)> onIdle;

LRESULT CALLBACK ThreadOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && onIdle) {
        auto step = std::move(onIdle);
        onIdle = nullptr;
        step(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Chooses the first item of the pop-up through its own thread's queue.
void ChooseFirst(HWND popup) {
    PostMessage(popup, WM_KEYDOWN, VK_DOWN, 0);
    PostMessage(popup, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(MenuKeys, MenuLoopsOfTwoThreadsStayApart) {
    platform::testing::RegisterLoggingClass("ThreadMenuOwner", 0, ThreadOwnerProc);
    HMENU workerMenu = CreatePopupMenu();
    AppendMenu(workerMenu, MF_STRING, 301, "甲");
    HMENU mainMenu = CreatePopupMenu();
    AppendMenu(mainMenu, MF_STRING, 401, "乙");
    auto itemShown = [](HMENU menu) {
        RECT r;
        return GetMenuItemRect(nullptr, menu, 0, &r) != FALSE;
    };

    // Both loops run at once; each thread looks at both menus from inside its own loop, serving what
    // the other sends while it waits.
    std::atomic<bool> workerTracking{false}, mainTracking{false}, workerLooked{false}, mainDone{false};
    std::atomic<bool> workerSawOwn{false}, workerSawMain{true};
    std::atomic<BOOL> workerChose{0};
    const DWORD mainThread = GetCurrentThreadId();
    std::atomic<DWORD> workerThread{0};
    // Raises a flag and wakes the other thread's wait.
    auto raise = [](std::atomic<bool>& flag, DWORD other) {
        flag = true;
        PostThreadMessage(other, WM_NULL, 0, 0);
    };
    std::thread worker([&] {
        workerThread = GetCurrentThreadId();
        HWND own = CreateWindowEx(0, "ThreadMenuOwner", "", WS_POPUP | WS_VISIBLE, 600, 100, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
        onIdle = [&](HWND popup) {
            raise(workerTracking, mainThread);
            platform::PumpUntil([&] { return mainTracking.load(); }, 10000);
            workerSawOwn = itemShown(workerMenu);
            workerSawMain = itemShown(mainMenu);
            raise(workerLooked, mainThread);
            platform::PumpUntil([&] { return mainDone.load(); }, 10000);
            ChooseFirst(popup);
        };
        workerChose = TrackPopupMenu(workerMenu, TPM_RETURNCMD, 650, 150, 0, own, nullptr);
        PostThreadMessage(mainThread, WM_NULL, 0, 0);
        DestroyWindow(own);
    });
    EXPECT_TRUE(platform::PumpUntil([&] { return workerTracking.load(); }, 10000));
    // The worker's loop is nothing of this thread's: no item of it is shown here, nothing to end.
    EXPECT_FALSE(itemShown(workerMenu));
    EXPECT_FALSE(EndMenu());

    HWND own = CreateWindowEx(0, "ThreadMenuOwner", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                              nullptr, nullptr, nullptr);
    bool mainSawOwn = false, mainSawWorker = true;
    onIdle = [&](HWND popup) {
        raise(mainTracking, workerThread);
        platform::PumpUntil([&] { return workerLooked.load(); }, 10000);
        mainSawOwn = itemShown(mainMenu);
        mainSawWorker = itemShown(workerMenu);
        ChooseFirst(popup);
    };
    EXPECT_EQ(TrackPopupMenu(mainMenu, TPM_RETURNCMD, 150, 150, 0, own, nullptr), 401);
    raise(mainDone, workerThread);
    EXPECT_TRUE(platform::PumpUntil([&] { return workerChose.load() != 0; }, 10000));
    worker.join();

    EXPECT_TRUE(mainSawOwn);
    EXPECT_FALSE(mainSawWorker);
    EXPECT_TRUE(workerSawOwn.load());
    EXPECT_FALSE(workerSawMain.load());
    EXPECT_EQ(workerChose.load(), 301); // never ended from the main thread
    DestroyWindow(own);
    DestroyMenu(workerMenu);
    DestroyMenu(mainMenu);
    platform::testing::RunUntilIdle(); // the worker's last wake-ups
}

} // namespace
