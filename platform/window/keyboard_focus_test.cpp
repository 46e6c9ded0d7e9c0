// Where typed keys go: to the window with the focus when the thread takes them from its queue, and to
// the owner of a pop-up that was put away while it had the keyboard.
#include "platform/window/input_api.h"
#include "platform/window/input_injection.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

HWND g_next = nullptr; // where the first digit a window takes moves the focus

LRESULT CALLBACK movingFocusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == '6' && g_next)
        SetFocus(g_next);
    return LoggingProc(hwnd, message, wParam, lParam);
}

class KeyboardFocusTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        MessageLog::Entries().clear();
        RegisterLoggingClass("KeyLog", 0, movingFocusProc);
    }
    void TearDown() override {
        g_next = nullptr;
        DestroyWindowsLeft(made);
        WindowTest::TearDown();
    }
    HWND make(DWORD style, HWND parent, int x = 0) {
        HWND h = CreateWindowEx(0, "KeyLog", "", style, x, 0, 100, 100, parent, nullptr, nullptr, nullptr);
        made.push_back(h);
        return h;
    }
    std::vector<HWND> made;
};

// Keys typed faster than the thread takes them: the first moves the focus (as a digit on a chart
// opens the keyboard sprite), the rest reach the window it moved to, keys and text alike.
TEST_F(KeyboardFocusTest, KeysTypedInABurstFollowTheFocusTheFirstMoved) {
    HWND top = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr);
    HWND chart = make(WS_CHILD | WS_VISIBLE, top);
    HWND edit = make(WS_CHILD | WS_VISIBLE, top, 100);
    SetActiveWindow(top);
    SetFocus(chart);
    g_next = edit;
    for (UINT vk : {'6', '0', '0'}) {
        platform::InjectKey(vk, true);
        platform::InjectKey(vk, false);
    }
    platform::InjectText("1");
    PumpWaitingMessages();
    EXPECT_EQ(MessageLog::TypedInto(chart), "6");
    EXPECT_EQ(MessageLog::TypedInto(edit), "001");
    EXPECT_EQ(GetFocus(), edit);
}

// A pop-up with the keyboard hidden (the keyboard sprite after Esc) gives the activation back to its
// owner; one whose owner cannot take it (hidden, disabled) leaves none.
TEST_F(KeyboardFocusTest, APopUpHiddenWithTheKeyboardGivesTheActivationBackToItsOwner) {
    struct Case {
        const char* what;
        bool ownerShown;
        bool ownerEnabled;
        bool ownerActiveAfter;
    };
    for (const Case& c : {Case{"a shown owner", true, true, true}, Case{"a hidden owner", false, true, false},
                          Case{"a disabled owner", true, false, false}}) {
        SCOPED_TRACE(c.what);
        HWND owner = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr);
        HWND popup = make(WS_POPUP, owner, 200);
        ShowWindow(popup, SW_SHOW);
        ASSERT_EQ(GetActiveWindow(), popup);
        if (!c.ownerShown)
            ShowWindow(owner, SW_HIDE);
        EnableWindow(owner, c.ownerEnabled);
        ShowWindow(popup, SW_HIDE);
        EXPECT_EQ(GetActiveWindow() == owner, c.ownerActiveAfter);
        EXPECT_NE(GetActiveWindow(), popup);
        DestroyWindow(popup);
        DestroyWindow(owner);
        PumpWaitingMessages();
    }
}

} // namespace
