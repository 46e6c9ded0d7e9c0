// A window the program brings up on its own while the user types in another one shows without taking
// the keyboard; one the user's key or click brings up, or clicks, takes it.
#include "platform/window/foreground_lock.h"

#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/input_api.h"
#include "platform/window/input_injection.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

constexpr UINT kPostedByKey = WM_APP + 1;
constexpr UINT_PTR kOwnTimer = 7;

// What a window does when it takes a key, its timer or a message the key posted.
std::function<void(HWND)> g_onKey, g_onTimer, g_onPosted;

LRESULT CALLBACK actingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && g_onKey)
        g_onKey(hwnd);
    if (message == WM_TIMER && wParam == kOwnTimer) {
        KillTimer(hwnd, kOwnTimer);
        if (g_onTimer)
            g_onTimer(hwnd);
    }
    if (message == kPostedByKey && g_onPosted)
        g_onPosted(hwnd);
    return LoggingProc(hwnd, message, wParam, lParam);
}

// The ways a window asks for the keyboard for itself.
enum class Ask { Foreground, Show, FocusChild };

class ForegroundLockTest : public WindowTest {
protected:
    void SetUp() override {
        MessageLog::Entries().clear();
        RegisterLoggingClass("LockLog", 0, actingProc);
        // The sheet the user types in, and the notice beside it, not up yet.
        sheet = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0);
        sheetEdit = make(WS_CHILD | WS_VISIBLE, sheet, 0);
        notice = make(WS_POPUP, nullptr, 300);
        noticeButton = make(WS_CHILD | WS_VISIBLE, notice, 0);
        SetActiveWindow(sheet);
        SetFocus(sheetEdit);
    }
    void TearDown() override {
        g_onKey = g_onTimer = g_onPosted = nullptr;
        DestroyWindowsLeft(made);
        platform::BringStatesToRest();
    }
    HWND make(DWORD style, HWND parent, int x) {
        HWND h = CreateWindowEx(0, "LockLog", "", style, x, 0, 200, 100, parent, nullptr, nullptr, nullptr);
        made.push_back(h);
        return h;
    }
    static void type(UINT vk) {
        platform::InjectKey(vk, true);
        platform::InjectKey(vk, false);
        PumpWaitingMessages();
    }
    // The notice asks for the keyboard as the case says.
    void askFor(Ask ask) {
        switch (ask) {
        case Ask::Foreground:
            ShowWindow(notice, SW_SHOWNOACTIVATE);
            SetForegroundWindow(notice);
            break;
        case Ask::Show:
            ShowWindow(notice, SW_SHOW);
            break;
        case Ask::FocusChild:
            ShowWindow(notice, SW_SHOWNOACTIVATE);
            SetFocus(noticeButton);
            break;
        }
    }

    FakeClock clock;
    HWND sheet = nullptr, sheetEdit = nullptr, notice = nullptr, noticeButton = nullptr;
    std::vector<HWND> made;
};

constexpr Ask kAsks[] = {Ask::Foreground, Ask::Show, Ask::FocusChild};

TEST_F(ForegroundLockTest, ANoticeOnATimerWhileTheUserTypesShowsWithoutTheKeyboard) {
    for (Ask ask : kAsks) {
        SCOPED_TRACE(static_cast<int>(ask));
        ShowWindow(notice, SW_HIDE);
        SetActiveWindow(sheet);
        SetFocus(sheetEdit);
        MessageLog::Entries().clear();
        g_onTimer = [&](HWND) { askFor(ask); };
        type('6');
        SetTimer(notice, kOwnTimer, 1000, nullptr);
        clock.Advance(1000);
        PumpWaitingMessages();
        EXPECT_TRUE(IsWindowVisible(notice)) << "the notice is up";
        EXPECT_EQ(GetActiveWindow(), sheet);
        EXPECT_EQ(GetFocus(), sheetEdit);
        type('0');
        EXPECT_EQ(MessageLog::TypedInto(sheetEdit), "60") << "the keys after it reach where the user types";
    }
}

TEST_F(ForegroundLockTest, WhatTheUsersKeyBringsUpTakesTheKeyboard) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"while the key is handled", [&] { g_onKey = [&](HWND) { askFor(Ask::Show); }; }},
        {"from a message the key posted",
         [&] {
             g_onKey = [&](HWND) { PostMessage(sheet, kPostedByKey, 0, 0); };
             g_onPosted = [&](HWND) { askFor(Ask::FocusChild); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowWindow(notice, SW_HIDE);
        SetActiveWindow(sheet);
        SetFocus(sheetEdit);
        g_onKey = g_onPosted = nullptr;
        c.arrange();
        type('6');
        g_onKey = nullptr;
        EXPECT_EQ(GetActiveWindow(), notice);
    }
}

TEST_F(ForegroundLockTest, AfterAWhileWithoutInputOrWithAClickTheNoticeTakesTheKeyboard) {
    g_onTimer = [&](HWND) { askFor(Ask::Foreground); };
    type('6');
    SetTimer(notice, kOwnTimer, 1000, nullptr);
    clock.Advance(platform::kForegroundLockMs);
    PumpWaitingMessages();
    EXPECT_EQ(GetActiveWindow(), notice) << "the user has stopped typing";

    SetActiveWindow(sheet);
    SetFocus(sheetEdit);
    type('6');
    SetTimer(notice, kOwnTimer, 1000, nullptr);
    clock.Advance(1000);
    PumpWaitingMessages();
    ASSERT_EQ(GetActiveWindow(), sheet);
    RECT shown;
    GetWindowRect(notice, &shown);
    platform::InjectMouse(WM_LBUTTONDOWN, POINT{shown.left + 10, shown.top + 10});
    platform::InjectMouse(WM_LBUTTONUP, POINT{shown.left + 10, shown.top + 10});
    PumpWaitingMessages();
    EXPECT_EQ(GetActiveWindow(), notice) << "the user clicked it";
}

TEST_F(ForegroundLockTest, ANoticeShownAgainWhileItShowsLeavesTheKeyboardWhereItIs) {
    // Up beside the sheet without the keyboard; its own timer shows it once more (as a pop-up does
    // when its slide ends), long after the user's last key.
    ShowWindow(notice, SW_SHOWNOACTIVATE);
    g_onTimer = [&](HWND) { ShowWindow(notice, SW_SHOW); };
    SetTimer(notice, kOwnTimer, 1000, nullptr);
    clock.Advance(platform::kForegroundLockMs + 1000);
    PumpWaitingMessages();
    EXPECT_EQ(GetActiveWindow(), sheet);
    EXPECT_EQ(GetFocus(), sheetEdit);
    MessageLog::Entries().clear();
    type('6');
    EXPECT_EQ(MessageLog::TypedInto(sheetEdit), "6") << "the user's keys still reach the sheet";
}

} // namespace
