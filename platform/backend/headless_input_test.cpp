/*
 * Drives windows on the headless backend with injected mouse and keyboard input, then checks which
 * messages reached which window, in what order and with what parameters. The two classes
 * registered in setup share one window procedure, which logs a message to a global list before
 * handling it by default. Tests filter that list by window or read its latest record, and clear it
 * midway where earlier messages would blur the result. Focus, capture, thread hooks and the
 * backend's own view of a window are checked by direct queries as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"

using namespace platform::testing;

namespace {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// In order of arrival across all windows. A message logged during a loop over it would invalidate
// the iterators, so the tests loop over it only after the input helpers have returned.
std::vector<Seen> g_seen;

LRESULT CALLBACK recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged before the default handling, which may send further messages; those would otherwise
    // stand ahead of the one that caused them.
    g_seen.push_back({hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Keeps the order of arrival, not that of the list, and keeps repeats, so one comparison checks
// both sequence and count.
std::vector<UINT> seenOf(HWND hwnd, std::initializer_list<UINT> only) {
    std::vector<UINT> out;
    for (auto& s : g_seen)
        if (s.hwnd == hwnd && std::find(only.begin(), only.end(), s.message) != only.end())
            out.push_back(s.message);
    return out;
}

// The latest record of a message (windows also get painting messages between inputs).
const Seen& lastOf(UINT message) {
    // Static, so the returned reference stays valid when nothing matches; its null window and zero
    // message then fail the caller's comparisons.
    static const Seen none{};
    for (auto it = g_seen.rbegin(); it != g_seen.rend(); ++it)
        if (it->message == message)
            return *it;
    return none;
}

class HeadlessInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        // The cast gives both pairs the same type, without which the braced list could not be
        // deduced.
        for (auto [name, style] : {std::pair{"Plain", 0u}, std::pair{"Dbl", static_cast<UINT>(CS_DBLCLKS)}}) {
            WNDCLASS wc{};
            wc.style = style;
            wc.lpfnWndProc = recordingProc;
            wc.lpszClassName = name;
            // The result is not checked: setup runs before each test, so the names may be
            // registered already.
            RegisterClass(&wc);
        }
    }
};

TEST_F(HeadlessInputTest, DoubleClicksOnlyForClassesThatAskForThem) {
    // The gap between clicks is set by Advance and not by how fast the test happens to run.
    FakeClock clock;
    HWND plain = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND dbl = CreateTestWindow("Dbl", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    DoubleClick(plain, {10, 10});
    DoubleClick(dbl, {10, 10});
    auto buttons = {static_cast<UINT>(WM_LBUTTONDOWN), static_cast<UINT>(WM_LBUTTONUP),
                    static_cast<UINT>(WM_LBUTTONDBLCLK)};
    EXPECT_EQ(seenOf(plain, buttons),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // The second press is replaced by the double-click message, not followed by it, so there are
    // still four messages.
    EXPECT_EQ(seenOf(dbl, buttons),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));

    // Too slow or too far apart: two single clicks.
    g_seen.clear();
    Click(dbl, {10, 10});
    // One millisecond past the limit, so the next click starts afresh.
    clock.Advance(GetDoubleClickTime() + 1);
    Click(dbl, {10, 10});
    // No time passes before this click, but it lands 30 pixels away from the last one in both
    // directions.
    Click(dbl, {40, 40});
    EXPECT_EQ(seenOf(dbl, {WM_LBUTTONDBLCLK}), std::vector<UINT>{});
}

TEST_F(HeadlessInputTest, CaptureTakesTheMouseAndTellsTheWindowThatLosesIt) {
    HWND a = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    // b starts at x 200, so its client point (5, 6) is (205, 6) on the screen; a starts at the
    // origin and sees the same numbers.
    MoveMouse(b, {5, 6});
    ASSERT_FALSE(g_seen.empty());
    // Refers into g_seen, so it is read before SetCapture(b) logs more messages and perhaps moves
    // the storage.
    auto& move = lastOf(WM_MOUSEMOVE);
    EXPECT_EQ(move.hwnd, a);
    EXPECT_EQ(move.message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(GET_X_LPARAM(move.lParam), 205); // in the capturing window's coordinates
    EXPECT_EQ(GET_Y_LPARAM(move.lParam), 6);
    SetCapture(b);
    EXPECT_EQ(seenOf(a, {WM_CAPTURECHANGED}), std::vector<UINT>{WM_CAPTURECHANGED});
    ReleaseCapture();
    EXPECT_EQ(seenOf(b, {WM_CAPTURECHANGED}), std::vector<UINT>{WM_CAPTURECHANGED});
    EXPECT_EQ(GetCapture(), nullptr);
    SetCapture(a);
    // The capture has to go with its window, or later mouse input would be sent to a dead handle.
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HeadlessInputTest, TypedChineseArrivesAsGbkBytePairsInOrder) {
    HWND hwnd = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE);
    SetFocus(hwnd);
    TypeText("中A文");
    std::vector<WPARAM> chars;
    for (auto& s : g_seen)
        if (s.message == WM_CHAR)
            chars.push_back(s.wParam);
    // 中 is D6 D0 and 文 is CE C4 in GBK, so three characters make five messages, with each lead
    // byte before its trail byte.
    EXPECT_EQ(chars, (std::vector<WPARAM>{0xD6, 0xD0, 'A', 0xCE, 0xC4}));
}

TEST_F(HeadlessInputTest, KeysGoToTheFocusAndKeyStateFollowsTheMessages) {
    HWND a = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = CreateTestWindow("Plain", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, a);
    SetFocus(a);
    // Drops the messages of creation and of the first focus, so that records 0 and 1 below are
    // those of the change.
    g_seen.clear();
    SetFocus(child);
    ASSERT_GE(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].hwnd, a);
    EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_KILLFOCUS));
    // Each of the two messages names the other window: the loser is told who gains the focus, the
    // gainer who lost it.
    EXPECT_EQ(g_seen[0].wParam, reinterpret_cast<WPARAM>(child));
    EXPECT_EQ(g_seen[1].hwnd, child);
    EXPECT_EQ(g_seen[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(g_seen[1].wParam, reinterpret_cast<WPARAM>(a));

    g_seen.clear();
    KeyDown(VK_SHIFT);
    // The high bit of the 16-bit state means "down", which makes the value negative.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    PressKey('Q');
    KeyUp(VK_SHIFT);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // The outer WM_KEYDOWN and WM_KEYUP are those of Shift, which makes no character; the inner
    // three belong to Q.
    EXPECT_EQ(seenOf(child, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYUP}));
    for (auto& s : g_seen)
        if (s.message == WM_CHAR) {
            // A capital, because Shift is still held when the key is translated.
            EXPECT_EQ(s.wParam, static_cast<WPARAM>('Q'));
        }
    EXPECT_TRUE(seenOf(a, {WM_KEYDOWN}).empty());
}

TEST_F(HeadlessInputTest, FocusingAWindowOfAnInactiveTopLevelWindowNeverTakesTheFocusFromItself) {
    HWND a = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = CreateTestWindow("Plain", WS_POPUP, {200, 0, 300, 100});
    // Shown without activation, so b is visible while a stays the active window.
    ShowWindow(b, SW_SHOWNOACTIVATE);
    SetFocus(a);
    g_seen.clear();
    // This also activates b, and the default answer to WM_ACTIVATE sets the focus itself. The
    // checks make sure that the two steps together give b the focus once and never take it away in
    // between.
    SetFocus(b);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_TRUE(seenOf(b, {WM_KILLFOCUS}).empty());
    EXPECT_EQ(seenOf(b, {WM_SETFOCUS}).size(), 1u);
    EXPECT_EQ(seenOf(a, {WM_KILLFOCUS}).size(), 1u);
}

TEST_F(HeadlessInputTest, MouseLeaveComesOnceAfterTracking) {
    HWND a = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    MoveMouse(a, {10, 10});
    // A tracking request is used up by the leave it reports. The first move to b spends it, so the
    // second trip from a to b must stay silent.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, a, HOVER_DEFAULT};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    MoveMouse(a, {20, 20});
    EXPECT_TRUE(seenOf(a, {WM_MOUSELEAVE}).empty());
    MoveMouse(b, {10, 10});
    MoveMouse(a, {10, 10});
    MoveMouse(b, {10, 10});
    EXPECT_EQ(seenOf(a, {WM_MOUSELEAVE}).size(), 1u);
}

TEST_F(HeadlessInputTest, WheelGoesToTheFocusAndDisabledWindowsGetNoClicks) {
    HWND a = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    SetFocus(a);
    // The pointer is over b, but the wheel message is expected at a, which has the focus.
    Wheel(b, {5, 5}, -WHEEL_DELTA);
    ASSERT_EQ(seenOf(a, {WM_MOUSEWHEEL}).size(), 1u);
    for (auto& s : g_seen)
        if (s.message == WM_MOUSEWHEEL) {
            EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(s.wParam), -WHEEL_DELTA);
        }
    EnableWindow(b, FALSE);
    Click(b, {5, 5});
    EXPECT_TRUE(seenOf(b, {WM_LBUTTONDOWN}).empty());
}

TEST_F(HeadlessInputTest, WindowAppearingUnderTheMouseGetsAMove) {
    HWND a = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    MoveMouse(a, {50, 50});
    // The mouse rests at screen (50, 50), so in a window starting at (40, 40) it is at client (10,
    // 10).
    HWND b = CreateTestWindow("Plain", WS_POPUP, {40, 40, 80, 80});
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RunUntilIdle();
    ASSERT_EQ(seenOf(b, {WM_MOUSEMOVE}).size(), 1u);
    EXPECT_EQ(lastOf(WM_MOUSEMOVE).lParam, MAKELPARAM(10, 10));
    g_seen.clear();
    // Hiding b uncovers a under the resting mouse, which then gets a move without any input.
    ShowWindow(b, SW_HIDE);
    RunUntilIdle();
    EXPECT_EQ(seenOf(a, {WM_MOUSEMOVE}).size(), 1u);
}

TEST_F(HeadlessInputTest, ClickingAnInactiveWindowActivatesItAndMovesTheFocus) {
    HWND a = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    SetActiveWindow(a);
    EXPECT_EQ(GetFocus(), a);
    g_seen.clear();
    Click(b, {10, 10});
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(seenOf(a, {WM_ACTIVATE, WM_KILLFOCUS}), (std::vector<UINT>{WM_ACTIVATE, WM_KILLFOCUS}));
    // The press comes last, when b is already active and focused, so a handler for it can rely on
    // both.
    EXPECT_EQ(seenOf(b, {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN}),
              (std::vector<UINT>{WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN}));
    EXPECT_EQ(Headless()->Cursor(), LoadCursor(nullptr, IDC_ARROW)); // no window chose another one
}

int g_hookCalls = 0;
// A nonzero result swallows the key. The count goes up first, so swallowed events are counted too,
// and the press and the release of F2 are both eaten.
LRESULT CALLBACK eatF2(int code, WPARAM wParam, LPARAM lParam) {
    ++g_hookCalls;
    if (wParam == VK_F2)
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
LRESULT CALLBACK vetoCreation(int code, WPARAM, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        // A nonzero result to HCBT_CREATEWND refuses the window. The name may be null and is
        // tested before a string is built from it.
        auto* cbt = reinterpret_cast<CBT_CREATEWND*>(lParam);
        return cbt->lpcs->lpszName && std::string(cbt->lpcs->lpszName) == "refused";
    }
    return 0;
}

TEST_F(HeadlessInputTest, ThreadHooksSeeKeysAndWindowCreation) {
    HWND a = CreateTestWindow("Plain", WS_POPUP | WS_VISIBLE);
    SetFocus(a);
    HHOOK keyboard = SetWindowsHookEx(WH_KEYBOARD, eatF2, nullptr, 0);
    ASSERT_TRUE(keyboard);
    PressKey(VK_F2);
    PressKey(VK_F3);
    // Two keys, each with a press and a release, make four calls.
    EXPECT_EQ(g_hookCalls, 4);
    std::vector<WPARAM> keys;
    for (auto& s : g_seen)
        if (s.message == WM_KEYDOWN)
            keys.push_back(s.wParam);
    // F2 was eaten by the hook before the window could see it.
    EXPECT_EQ(keys, std::vector<WPARAM>{VK_F3});
    EXPECT_TRUE(UnhookWindowsHookEx(keyboard));
    // The handle is gone after the first call, so the second must fail.
    EXPECT_FALSE(UnhookWindowsHookEx(keyboard));

    HHOOK cbt = SetWindowsHookEx(WH_CBT, vetoCreation, nullptr, 0);
    EXPECT_EQ(CreateWindowEx(0, "Plain", "refused", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_NE(CreateWindowEx(0, "Plain", "fine", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    UnhookWindowsHookEx(cbt);
}

TEST_F(HeadlessInputTest, TopLevelWindowsReachTheBackend) {
    ASSERT_NE(Headless(), nullptr);
    HWND hwnd = CreateTestWindow("Plain", WS_POPUP, {10, 20, 110, 70});
    platform::HeadlessBackend::NativeWindow native;
    // Native fills in a copy, so it is asked again after each change. The window is known to the
    // backend before it is first shown.
    ASSERT_TRUE(Headless()->Native(hwnd, &native));
    EXPECT_FALSE(native.shown);
    ShowWindow(hwnd, SW_SHOW);
    SetWindowText(hwnd, "行情");
    ASSERT_TRUE(Headless()->Native(hwnd, &native));
    EXPECT_TRUE(native.shown);
    EXPECT_EQ(native.title, "行情");
    // MoveWindow takes a width and a height, so the right and bottom edges come to 5 + 50 = 55.
    MoveWindow(hwnd, 5, 5, 50, 50, TRUE);
    ASSERT_TRUE(Headless()->Native(hwnd, &native));
    RECT expected{5, 5, 55, 55};
    EXPECT_TRUE(EqualRect(&native.rect, &expected));
    DestroyWindow(hwnd);
    EXPECT_FALSE(Headless()->Native(hwnd, &native));
}

} // namespace
