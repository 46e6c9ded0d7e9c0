// What the paint manager answers for each window message it is handed, and what it keeps right on
// every path: a control taken out of the tree during a message outlives the message, a click that loses
// the mouse ends, and a window going takes its controls' timers with it.
#include <gtest/gtest.h>

#include "platform/base/geometry_classes.h"
#include "platform/skin/container.h"
#include "platform/skin/skin_test_support.h"
#include "platform/window/input_api.h"
#include "platform/window/input_injection.h"
#include "platform/window/non_client.h"

namespace {

using namespace platform::testing;

// Says when it is deleted.
class WatchedControl : public DuiLib::CControlUI {
public:
    explicit WatchedControl(bool& gone) : m_gone(gone) {}
    ~WatchedControl() override { m_gone = true; }

private:
    bool& m_gone;
};

class PaintManagerMessagesTest : public SampleWindowTest {
protected:
    struct Answer {
        bool handled;
        LRESULT result;
        bool operator==(const Answer&) const = default;
    };
    Answer Hand(UINT message, WPARAM wParam, LPARAM lParam) {
        Answer answer{false, -1};
        answer.handled = window.pm.MessageHandler(message, wParam, lParam, answer.result);
        return answer;
    }
    // A point of the window's client area, as WM_NCHITTEST carries it: on the screen.
    LPARAM OnScreen(POINT client) {
        ClientToScreen(hwnd, &client);
        return MAKELPARAM(client.x, client.y);
    }
    WatchedControl* AddWatched(bool& gone) {
        auto* control = new WatchedControl(gone);
        window.Find<DuiLib::CContainerUI>("side")->Add(control);
        return control;
    }
};

TEST_F(PaintManagerMessagesTest, EachMessageIsAnsweredAsTheWindowNeedsIt) {
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        Answer answer;
    };
    const POINT title{50, 12}, body{250, 120};
    const Case cases[] = {
        {"painting covers the background", WM_ERASEBKGND, 0, 0, {true, 1}},
        {"the caption band drags", WM_NCHITTEST, 0, OnScreen(title), {true, HTCAPTION}},
        {"the size box sizes", WM_NCHITTEST, 0, OnScreen(POINT{1, 1}), {true, HTTOPLEFT}},
        {"the rest is client, left to the window", WM_NCHITTEST, 0, OnScreen(body), {false, HTCLIENT}},
        {"the mouse is taken", WM_MOUSEMOVE, 0, MAKELPARAM(body.x, body.y), {true, 0}},
        {"keys without a focused control are not", WM_KEYDOWN, 'A', 0, {false, 0}},
        {"nor are characters", WM_CHAR, 'a', 0, {false, 0}},
        {"a window timer no control set", WM_TIMER, 0x1234, 0, {false, 0}},
        {"a size change lays out again, left to the window too",
         WM_SIZE,
         0,
         MAKELPARAM(360, 240),
         {false, 0}},
        {"a message the kit does not know", WM_USER + 5, 1, 2, {false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Hand(c.message, c.wParam, c.lParam), c.answer);
    }

    DuiLib::CPaintManagerUI unbound;
    LRESULT untouched = 42;
    EXPECT_FALSE(unbound.MessageHandler(WM_ERASEBKGND, 0, 0, untouched)) << "no window, no answer";
    EXPECT_EQ(untouched, 42);
}

TEST_F(PaintManagerMessagesTest, TheWindowsTrackingSizesComeFromTheLayout) {
    MINMAXINFO info{};
    info.ptMaxTrackSize = POINT{999, 888};
    EXPECT_EQ(Hand(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), (Answer{false, 0}));
    EXPECT_EQ(info.ptMinTrackSize.x, 200);
    EXPECT_EQ(info.ptMinTrackSize.y, 120);
    EXPECT_EQ(info.ptMaxTrackSize.x, 999) << "the layout gives no largest size";
    EXPECT_EQ(info.ptMaxTrackSize.y, 888);
}

TEST_F(PaintManagerMessagesTest, AnEditUnderTheMouseShowsTheTextCursor) {
    const LPARAM inClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    MoveMouse(hwnd, window.Middle("ok"));
    EXPECT_EQ(Hand(WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), inClient), (Answer{false, 0}));
    MoveMouse(hwnd, window.Middle("input"));
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(Hand(WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE)),
              (Answer{false, 0}));
    EXPECT_EQ(Hand(WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), inClient), (Answer{true, TRUE}));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM));
    window.Find("input")->SetEnabled(false);
    EXPECT_EQ(Hand(WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), inClient), (Answer{false, 0}))
        << "a disabled edit takes no typing";
}

TEST_F(PaintManagerMessagesTest, AClickThatLosesTheMouseEndsWithoutAClick) {
    const POINT ok = window.Middle("ok");
    MoveMouse(hwnd, ok);
    POINT screen = ok;
    ClientToScreen(hwnd, &screen);
    platform::InjectMouse(WM_LBUTTONDOWN, screen);
    RunUntilIdle();
    ASSERT_EQ(GetCapture(), hwnd);
    HWND other = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{600, 600, 620, 620});
    SetCapture(other);
    ReleaseCapture();
    RunUntilIdle();
    // The button was let go of where the mouse cannot be: it is no longer pushed, and a release
    // over it now is no click.
    const RECT button = window.Find("ok")->GetPos();
    EXPECT_NE(platform::WindowPixel(hwnd, POINT{button.left + 2, button.top + 2}), Rgb(kPushedArgb));
    platform::InjectMouse(WM_LBUTTONUP, screen);
    RunUntilIdle();
    EXPECT_EQ(window.Heards({"click"}), std::vector<std::string>{});
    DestroyWindow(other);
}

TEST_F(PaintManagerMessagesTest, AControlTakenOutDuringAMessageIsDeletedWhenTheMessageIsDone) {
    bool removedInClick = false, removedOutside = false;
    WatchedControl* watched = AddWatched(removedInClick);
    bool goneDuringTheClick = true;
    window.onNotify = [&](DuiLib::TNotifyUI& msg) {
        if (msg.sType != "click")
            return;
        window.Find<DuiLib::CContainerUI>("side")->Remove(watched);
        goneDuringTheClick = removedInClick;
    };
    Click(hwnd, window.Middle("ok"));
    EXPECT_FALSE(goneDuringTheClick);
    EXPECT_TRUE(removedInClick);

    // Every message, answered or not, leaves the manager outside any message again.
    for (UINT message : {UINT(WM_USER + 5), UINT(WM_ERASEBKGND), UINT(WM_NCHITTEST), UINT(WM_SIZE)})
        SendMessage(hwnd, message, 0, 0);
    window.onNotify = nullptr;
    window.Find<DuiLib::CContainerUI>("side")->Remove(AddWatched(removedOutside));
    EXPECT_TRUE(removedOutside) << "taken out between messages: deleted at once";
}

TEST_F(PaintManagerMessagesTest, FocusComingAndGoingRedrawsTheFocusedControl) {
    Click(hwnd, window.Middle("input"));
    ASSERT_EQ(window.pm.GetFocus(), window.Find("input"));
    RunUntilIdle();
    for (UINT message : {UINT(WM_KILLFOCUS), UINT(WM_SETFOCUS)}) {
        RECT dirty{};
        ASSERT_FALSE(GetUpdateRect(hwnd, &dirty, FALSE));
        EXPECT_EQ(Hand(message, 0, 0), (Answer{false, 0}));
        ASSERT_TRUE(GetUpdateRect(hwnd, &dirty, FALSE));
        EXPECT_EQ(CRect(dirty), CRect(window.Find("input")->GetPos()));
        RunUntilIdle();
    }
}

TEST_F(PaintManagerMessagesTest, AWindowGoingTakesItsControlsTimersWithIt) {
    DuiLib::CControlUI* more = window.Find("more");
    ASSERT_TRUE(window.pm.SetTimer(more, 7, 100));
    DestroyWindow(hwnd);
    EXPECT_FALSE(window.pm.KillTimer(more, 7));
}

} // namespace
