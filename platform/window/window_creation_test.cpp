// How a window comes to be: each step that may refuse it (the creation hook, WM_NCCREATE, WM_CREATE, a
// window that destroys itself while it is made) leaves no window behind, and a window that is made
// hears its first size and place and tells its parent, where the place is asked for by default or
// changed by the window itself.
#include <vector>

#include "platform/base/threads.h"
#include "platform/window/input_api.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

// The creation message the window refuses, or destroys itself in (0: none).
UINT g_refuseAt = 0;
// Read only when the message equals g_refuseAt: true makes the window destroy itself in that
// message, false makes it answer with a refusal.
bool g_destroyInstead = false;

// Logs each message before deciding on it, so the refused message is itself the last creation
// message a case expects to have been heard.
LRESULT CALLBACK refusingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageLog::Entries().push_back({hwnd, message, wParam, lParam});
    // Must come before the plain refusal, which tests the same message. The 0 returned would let
    // WM_CREATE go on, so the creation can fail here only because the window is gone. The messages
    // DestroyWindow sends re-enter this procedure and are logged too.
    if (message == g_refuseAt && g_destroyInstead) {
        DestroyWindow(hwnd);
        return 0;
    }
    // The two messages are refused by different answers: 0 (FALSE) stops a window at WM_NCCREATE,
    // but at WM_CREATE 0 means go on and only -1 refuses.
    if (message == g_refuseAt)
        return message == WM_NCCREATE ? FALSE : -1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A nonzero answer to HCBT_CREATEWND stops the creation before the window hears any message.
LRESULT CALLBACK refusingHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND)
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Moves itself 5 pixels to the right of wherever it is put.
LRESULT CALLBACK shiftingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The WINDOWPOS is changed in place before the window is moved, so both the log and the
    // default handling see the shifted x.
    if (message == WM_WINDOWPOSCHANGING)
        reinterpret_cast<WINDOWPOS*>(lParam)->x += 5;
    return LoggingProc(hwnd, message, wParam, lParam);
}

class WindowCreationTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The log is shared by the tests, and an entry left from an earlier one could be taken for
        // this test's first message.
        MessageLog::Entries().clear();
        RegisterLoggingClass("CreationLog");
        RegisterLoggingClass("CreationRefuser", 0, refusingProc);
        RegisterLoggingClass("CreationShifter", 0, shiftingProc);
    }
    void TearDown() override {
        // These globals outlive the fixture, so a refusal left set would reach the next test's
        // windows.
        g_refuseAt = 0;
        g_destroyInstead = false;
        DestroyWindowsLeft(made);
        WindowTest::TearDown();
    }
    // The id travels in the menu argument, which CreateWindowEx reads as the child's identifier
    // when the style has WS_CHILD. With the default 0 a top-level window gets no menu.
    HWND Make(const char* className, DWORD style, POINT at, SIZE size, HWND parent, DWORD exStyle = 0,
              int id = 0) {
        HWND h = CreateWindowEx(exStyle, className, "", style, at.x, at.y, size.cx, size.cy, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        // Recorded even when the creation failed, so the list can hold nulls.
        made.push_back(h);
        return h;
    }
    // The lParam of the first such message the window heard; -1 for none.
    static LPARAM FirstLParam(HWND hwnd, UINT message) {
        for (const MessageLog::Entry& e : MessageLog::Entries())
            if (e.hwnd == hwnd && e.message == message)
                return e.lParam;
        return -1;
    }
    std::vector<HWND> made;
};

TEST_F(WindowCreationTest, AWindowRefusedAtAnyStepIsNotLeftBehind) {
    struct Case {
        const char* what;
        UINT refuseAt;
        bool destroyInstead;
        bool hookRefuses;
        // The creation messages expected, in order.
        std::vector<UINT> heard;
    };
    // In each row the list ends at the step that refuses. WM_NCCALCSIZE lies between the two
    // refusable messages, so it is heard only when WM_NCCREATE was accepted.
    const Case cases[] = {
        {"the creation hook refuses", 0, false, true, {}},
        {"WM_NCCREATE answers FALSE", WM_NCCREATE, false, false, {WM_NCCREATE}},
        {"WM_CREATE answers -1", WM_CREATE, false, false, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}},
        {"the window destroys itself in WM_CREATE",
         WM_CREATE,
         true,
         false,
         {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageLog::Entries().clear();
        g_refuseAt = c.refuseAt;
        g_destroyInstead = c.destroyInstead;
        // Limited to this thread and removed right after the one creation, so the other cases are
        // made without it.
        HHOOK hook =
            c.hookRefuses ? SetWindowsHookEx(WH_CBT, refusingHook, nullptr, GetCurrentThreadId()) : nullptr;
        EXPECT_EQ(Make("CreationRefuser", WS_POPUP | WS_VISIBLE, POINT{0, 0}, SIZE{50, 50}, nullptr),
                  nullptr);
        if (hook)
            UnhookWindowsHookEx(hook);
        // WM_SIZE and WM_MOVE are asked for although no case lists them: a refused window that
        // still heard its first size or place would fail here.
        EXPECT_EQ(MessageLog::Messages(nullptr, std::initializer_list<UINT>{WM_NCCREATE, WM_NCCALCSIZE,
                                                                            WM_CREATE, WM_SIZE, WM_MOVE}),
                  c.heard);
        // Make returned null, so the logged handles are the only trace of the refused window.
        for (const MessageLog::Entry& e : MessageLog::Entries())
            EXPECT_FALSE(IsWindow(e.hwnd));
    }
}

TEST_F(WindowCreationTest, AChildTellsItsParentAndHearsItsPlaceInTheParent) {
    HWND parent = Make("CreationLog", WS_OVERLAPPEDWINDOW, POINT{30, 40}, SIZE{300, 200}, nullptr);
    HWND child = Make("CreationLog", WS_CHILD, POINT{5, 6}, SIZE{20, 10}, parent, 0, 7);
    HWND quiet = Make("CreationLog", WS_CHILD, POINT{0, 0}, SIZE{20, 10}, parent, WS_EX_NOPARENTNOTIFY, 8);
    ASSERT_TRUE(parent && child && quiet);
    std::vector<MessageLog::Entry> notices;
    for (const MessageLog::Entry& e : MessageLog::Entries())
        if (e.hwnd == parent && e.message == WM_PARENTNOTIFY)
            notices.push_back(e);
    ASSERT_EQ(notices.size(), 1u) << "a child with WS_EX_NOPARENTNOTIFY keeps quiet";
    // The low word is the event and the high word the child's id: WM_CREATE is 1, so id 7 gives
    // 0x00070001.
    EXPECT_EQ(notices[0].wParam, static_cast<WPARAM>(MAKEWPARAM(WM_CREATE, 7)));
    EXPECT_EQ(notices[0].lParam, reinterpret_cast<LPARAM>(child));

    // A plain WS_CHILD has no border, so its client area is the whole 20 by 10.
    EXPECT_EQ(FirstLParam(child, WM_SIZE), MAKELPARAM(20, 10));
    EXPECT_EQ(FirstLParam(child, WM_MOVE), MAKELPARAM(5, 6)) << "in the parent's client area";
    POINT parentClient{0, 0};
    ClientToScreen(parent, &parentClient);
    EXPECT_GT(parentClient.y, 40) << "below the caption";
    EXPECT_EQ(FirstLParam(parent, WM_MOVE), MAKELPARAM(parentClient.x, parentClient.y))
        << "a top-level window's client area on the screen";
}

TEST_F(WindowCreationTest, DefaultPlacesAndMessageOnlyWindows) {
    // CW_USEDEFAULT in x or in the width makes the value beside it ignored, so neither 99 may
    // appear in the rectangles below.
    HWND top = Make("CreationLog", WS_POPUP, POINT{CW_USEDEFAULT, 99}, SIZE{CW_USEDEFAULT, 99}, nullptr);
    HWND child = Make("CreationLog", WS_CHILD, POINT{CW_USEDEFAULT, 99}, SIZE{CW_USEDEFAULT, 99}, top);
    HWND messageOnly = Make("CreationLog", 0, POINT{0, 0}, SIZE{10, 10}, HWND_MESSAGE);
    ASSERT_TRUE(top && child && messageOnly);
    RECT r{};
    GetWindowRect(top, &r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{0, 0, 640, 480}));
    // The child gets no default size: it is empty, at the corner of its parent's client area,
    // which for this borderless pop-up at 0,0 is also the screen's corner.
    GetWindowRect(child, &r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{0, 0, 0, 0}));
    EXPECT_EQ(GetParent(messageOnly), nullptr) << "a message-only window stands alone";
    EXPECT_FALSE(IsWindowVisible(messageOnly));
}

TEST_F(WindowCreationTest, AWindowMayChangeWhereItIsPutAndIsPlacedThere) {
    HWND shifter = Make("CreationShifter", WS_POPUP, POINT{10, 10}, SIZE{50, 50}, nullptr);
    ASSERT_TRUE(shifter);
    // Drops what the creation logged, so that the messages compared below come from SetWindowPos
    // alone.
    MessageLog::Entries().clear();
    SetWindowPos(shifter, nullptr, 100, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    RECT r{};
    GetWindowRect(shifter, &r);
    // x is 100 + 5 = 105. SWP_NOSIZE keeps the 50 by 50 size despite the zeros passed, so right is
    // 105 + 50 = 155 and bottom is 20 + 50 = 70.
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{105, 20, 155, 70}));
    EXPECT_TRUE(IsWindowVisible(shifter));
    EXPECT_EQ(MessageLog::Messages(shifter, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
    // WM_MOVE reports the place the window chose, not the 100 asked for; without a border the
    // client corner is the window's own corner.
    EXPECT_EQ(FirstLParam(shifter, WM_MOVE), MAKELPARAM(105, 20));
}

} // namespace
