#include <gtest/gtest.h>

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/tooltip.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::AdvanceClock;
using platform::testing::NotifyParent;

class TooltipTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        parent.recordSize = [](UINT code) -> size_t {
            return code == TTN_NEEDTEXT ? sizeof(NMTTDISPINFO) : sizeof(NMHDR);
        };
        parent.Create();
        ASSERT_TRUE(tip.Create(CWnd::FromHandle(parent.hwnd), TTS_ALWAYSTIP));
    }
    // The mouse comes to rest at a point of the parent, relayed as the owner would.
    void Hover(POINT pt) {
        platform::testing::MoveMouse(parent.hwnd, pt);
        MSG msg{parent.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y), 0, {}};
        tip.RelayEvent(&msg);
    }
    void AddRectTool(UINT_PTR id, RECT rect, LPCSTR text) {
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = parent.hwnd;
        ti.uId = id;
        ti.rect = rect;
        ti.lpszText = const_cast<LPSTR>(text);
        ASSERT_TRUE(::SendMessage(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
    }

    platform::testing::FakeClock clock;
    NotifyParent parent;
    CToolTipCtrl tip;
};

TEST_F(TooltipTest, ShowsAfterTheInitialDelayAsksForTheTextAndPopsLater) {
    AddRectTool(7, {10, 10, 100, 50}, LPSTR_TEXTCALLBACK);
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        if (hdr->code == TTN_NEEDTEXT)
            strcpy(reinterpret_cast<NMTTDISPINFO*>(hdr)->szText, "最新价");
        return 0;
    };
    EXPECT_EQ(tip.GetToolCount(), 1);
    Hover({20, 20});
    AdvanceClock(clock, 400);
    EXPECT_FALSE(tip.IsWindowVisible());
    AdvanceClock(clock, 150);
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TTN_NEEDTEXT, TTN_SHOW}));
    auto need = parent.Last(TTN_NEEDTEXT)->As<NMTTDISPINFO>();
    EXPECT_EQ(need.hdr.hwndFrom, tip.m_hWnd);
    EXPECT_EQ(need.hdr.idFrom, 7u);
    EXPECT_EQ(parent.Last(TTN_NEEDTEXT)->wParam, 7u);

    // Below the cursor, in the tip colours.
    CRect r;
    tip.GetWindowRect(&r);
    POINT cursor{20, 20};
    ClientToScreen(parent.hwnd, &cursor);
    EXPECT_EQ(r.left, cursor.x);
    EXPECT_GT(r.top, cursor.y);
    EXPECT_GT(r.Width(), 20);
    EXPECT_EQ(platform::WindowPixel(tip, POINT{2, 2}), GetSysColor(COLOR_INFOBK));
    CString text;
    tip.GetText(text, CWnd::FromHandle(parent.hwnd), 7);
    EXPECT_EQ(text, "最新价");

    AdvanceClock(clock, 5000);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(parent.Codes().back(), TTN_POP);
}

TEST_F(TooltipTest, LeavingTheToolOrPressingAButtonHidesIt) {
    AddRectTool(1, {10, 10, 100, 50}, "甲");
    AddRectTool(2, {10, 60, 100, 90}, "乙");
    Hover({20, 20});
    AdvanceClock(clock, 600);
    ASSERT_TRUE(tip.IsWindowVisible());
    Hover({20, 200});
    EXPECT_FALSE(tip.IsWindowVisible());

    Hover({20, 70});
    AdvanceClock(clock, 600);
    ASSERT_TRUE(tip.IsWindowVisible());
    TOOLINFO current{};
    current.cbSize = sizeof current;
    ASSERT_TRUE(::SendMessage(tip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(current.uId, 2u);
    MSG press{parent.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 70), 0, {}};
    tip.RelayEvent(&press);
    EXPECT_FALSE(tip.IsWindowVisible());

    // An inactive control shows nothing.
    tip.Activate(FALSE);
    Hover({20, 20});
    AdvanceClock(clock, 600);
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(TooltipTest, MaxWidthWrapsLongTexts) {
    AddRectTool(1, {10, 10, 100, 50}, "上证指数 深证成指 创业板指 沪深三百");
    Hover({20, 20});
    AdvanceClock(clock, 600);
    CRect oneLine;
    tip.GetWindowRect(&oneLine);
    tip.Pop();
    EXPECT_EQ(tip.SetMaxTipWidth(80), -1);
    EXPECT_EQ(tip.GetMaxTipWidth(), 80);
    Hover({20, 200});
    Hover({20, 20});
    AdvanceClock(clock, 600);
    CRect wrapped;
    tip.GetWindowRect(&wrapped);
    EXPECT_LE(wrapped.Width(), 80 + 12);
    EXPECT_GE(wrapped.Height(), 2 * oneLine.Height() - 8);
}

TEST_F(TooltipTest, AToolForAChildWindowWatchesItAndAsksItsParent) {
    HWND child =
        platform::testing::CreateTestWindow(nullptr, WS_CHILD | WS_VISIBLE, {50, 50, 150, 100}, parent.hwnd);
    ASSERT_TRUE(tip.AddTool(CWnd::FromHandle(child)));
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        if (hdr->code == TTN_NEEDTEXT)
            reinterpret_cast<NMTTDISPINFO*>(hdr)->lpszText = const_cast<LPSTR>("子窗口");
        return 0;
    };
    platform::testing::MoveMouse(child, {10, 10});
    AdvanceClock(clock, 600);
    EXPECT_TRUE(tip.IsWindowVisible());
    auto need = parent.Last(TTN_NEEDTEXT)->As<NMTTDISPINFO>();
    EXPECT_EQ(need.hdr.idFrom, reinterpret_cast<UINT_PTR>(child));
    EXPECT_TRUE(need.uFlags & TTF_IDISHWND);

    tip.DelTool(CWnd::FromHandle(child));
    EXPECT_EQ(tip.GetToolCount(), 0);
    EXPECT_FALSE(tip.IsWindowVisible());
    DestroyWindow(child);
}

TEST_F(TooltipTest, TrackingTipsShowWhereTheProgramSays) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = parent.hwnd;
    ti.uId = 3;
    ti.lpszText = const_cast<LPSTR>("跟踪");
    ::SendMessage(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    ::SendMessage(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(120, 130));
    ::SendMessage(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    CRect r;
    tip.GetWindowRect(&r);
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(r.TopLeft(), CPoint(120, 130));
    ::SendMessage(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(140, 150));
    tip.GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(140, 150));
    ::SendMessage(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    EXPECT_FALSE(tip.IsWindowVisible());
}

} // namespace
