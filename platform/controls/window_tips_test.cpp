/*
 * Exercises CWnd::EnableToolTips with real child buttons, a simulated mouse and a clock moved by
 * hand. The fixture's parent window answers the tip's text requests and logs its notifications, so
 * a test moves the mouse, advances the clock and reads the log. The cases cover where the text
 * comes from, switching tips off and on again, and the end of a tip together with its window.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/controls/commctrl_test_support.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/wnd.h"

namespace {

using platform::testing::AdvanceClock;
using platform::testing::NotifyParent;

class WindowTipsTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        parent.recordSize = [](UINT code) -> size_t {
            // A text request is recorded at its full size because a test later reads uFlags, which
            // lies beyond the NMHDR header.
            return code == TTN_NEEDTEXT ? sizeof(NMTTDISPINFO) : sizeof(NMHDR);
        };
        // The window names each child by its control id.
        parent.answer = [](NMHDR* hdr) -> LRESULT {
            // idFrom holds the child's window handle, not its control id, because the tools are
            // registered with TTF_IDISHWND. GetDlgCtrlID turns it back into the id, so the first
            // button answers 按钮11.
            if (hdr->code == TTN_NEEDTEXT)
                std::snprintf(reinterpret_cast<NMTTDISPINFO*>(hdr)->szText, 80, "按钮%d",
                              ::GetDlgCtrlID(reinterpret_cast<HWND>(hdr->idFrom)));
            return 0;
        };
        parent.Create();
        first = Button(11, {10, 10, 90, 40});
        second = Button(12, {100, 10, 180, 40});
    }
    HWND Button(int id, RECT r) {
        return ::CreateWindowEx(0, "Button", "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, parent.hwnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    // The mouse rests on a child long enough for a tip; the tip shown, or null.
    HWND RestOn(HWND child) {
        // Starts from a bare spot of the parent, so that the move onto the child counts as a fresh
        // entry even when the mouse was resting there already.
        platform::testing::MoveMouse(parent.hwnd, {300, 250});
        platform::testing::MoveMouse(child, {5, 5});
        AdvanceClock(clock, 600);
        const platform::testing::Notification* shown = parent.Last(TTN_SHOW);
        HWND tip = shown ? shown->hwndFrom : nullptr;
        // Without this the next call could find an old TTN_SHOW and report a tip that never
        // appeared. The handle is read out first, since shown refers to a logged record.
        parent.log.clear();
        return tip && ::IsWindowVisible(tip) ? tip : nullptr;
    }
    CWnd* Window() { return CWnd::FromHandle(parent.hwnd); }

    platform::testing::FakeClock clock;
    NotifyParent parent;
    HWND first = nullptr;
    HWND second = nullptr;
};

TEST_F(WindowTipsTest, EachChildAsksTheWindowForItsText) {
    EXPECT_EQ(RestOn(second), nullptr) << "no tips before they are enabled";
    ASSERT_TRUE(Window()->EnableToolTips());
    // The moves of RestOn are repeated by hand here, because RestOn clears the log and the
    // TTN_NEEDTEXT record would be lost.
    platform::testing::MoveMouse(parent.hwnd, {300, 250});
    platform::testing::MoveMouse(second, {5, 5});
    AdvanceClock(clock, 600);
    const platform::testing::Notification* need = parent.Last(TTN_NEEDTEXT);
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->idFrom, reinterpret_cast<UINT_PTR>(second));
    EXPECT_TRUE(need->As<NMTTDISPINFO>().uFlags & TTF_IDISHWND);
    const platform::testing::Notification* shown = parent.Last(TTN_SHOW);
    ASSERT_NE(shown, nullptr);
    HWND tip = shown->hwndFrom;
    EXPECT_TRUE(::IsWindowVisible(tip));
    EXPECT_EQ(::GetWindow(tip, GW_OWNER), parent.hwnd);
    char text[80] = "";
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = parent.hwnd;
    // A tool is found by the pair of hwnd and uId. The mouse never rested on this button, so its
    // text has to be fetched through the callback when asked for.
    ti.uId = reinterpret_cast<UINT_PTR>(first);
    ti.lpszText = text;
    ::SendMessage(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, "按钮11");
}

TEST_F(WindowTipsTest, DisablingSilencesAndEnablingAgainAddsOnlyNewChildren) {
    ASSERT_TRUE(Window()->EnableToolTips());
    HWND tip = RestOn(first);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(::SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 2);

    EXPECT_TRUE(Window()->EnableToolTips(FALSE));
    EXPECT_EQ(RestOn(first), nullptr);

    // Created while tips are off, so it is not a tool yet. Enabling walks the children again,
    // finds the first two already registered and adds this one: 2 + 1 = 3.
    HWND third = Button(13, {190, 10, 260, 40});
    ASSERT_TRUE(Window()->EnableToolTips());
    EXPECT_EQ(::SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 3) << "the same tip, each child once";
    EXPECT_EQ(RestOn(third), tip);
    EXPECT_EQ(RestOn(first), tip);

    ::DestroyWindow(parent.hwnd);
    EXPECT_FALSE(::IsWindow(tip)) << "the tip goes with its window";
}

TEST_F(WindowTipsTest, TheTipOfAChildWindowGoesWithTheChild) {
    HWND pane = ::CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 100, 200, 100, parent.hwnd,
                                 nullptr, nullptr, nullptr);
    ::CreateWindowEx(0, "Button", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, pane, nullptr, nullptr, nullptr);
    // Only the pane gets tips, not the parent, so the search below can meet no other tooltip with
    // the same owner.
    ASSERT_TRUE(CWnd::FromHandle(pane)->EnableToolTips());
    // The tip of a child is owned by its top-level window.
    struct Search {
        HWND owner;
        HWND tip;
    } search{parent.hwnd, nullptr};
    ::EnumWindows(
        [](HWND h, LPARAM lParam) -> BOOL {
            // A window callback cannot capture, so the owner to look for and the tip found both
            // travel through lParam.
            auto* s = reinterpret_cast<Search*>(lParam);
            char name[64] = "";
            ::GetClassName(h, name, sizeof name);
            if (::GetWindow(h, GW_OWNER) == s->owner && std::strcmp(name, TOOLTIPS_CLASS) == 0)
                s->tip = h;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    HWND tip = search.tip;
    ASSERT_NE(tip, nullptr);
    // Only the button inside the pane is a tool; the fixture's two buttons are the pane's
    // siblings, not its children.
    EXPECT_EQ(::SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    ::DestroyWindow(pane);
    EXPECT_FALSE(::IsWindow(tip));
    // The owner is still alive, so the tip did not go through ordinary owner cleanup but through
    // the watch on the pane.
    EXPECT_TRUE(::IsWindow(parent.hwnd));
}

} // namespace
