/*
 * Drives a real tab control with simulated mouse, keyboard and clock input and checks what its
 * parent window is told. The fixture makes the parent first and MakeTabs then puts four tabs on
 * it, so tab indices run from 0 to 3 in the tests. The parent logs notifications, and a test can
 * set its callbacks to answer them, to size the logged records or to catch other messages. Tests
 * clear the log between steps so that each check sees only the step before it.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/tab_control.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/input_api.h"
#include "platform/window/owner_draw.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::Click;
using platform::testing::NotifyParent;

const UINT kTabId = 1080;

class TabControlTest : public platform::testing::CommonControlTest {
protected:
    // The parent window has to exist before MakeTabs, which passes its handle to Create.
    void SetUp() override {
        CommonControlTest::SetUp();
        parent.Create();
    }
    // Can be called again in one test after DestroyWindow, to try another style. The log is
    // cleared last, so notifications from creating and filling the control don't reach the checks.
    void MakeTabs(DWORD style = 0, int width = 300) {
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, width, 150),
                                CWnd::FromHandle(parent.hwnd), kTabId));
        // Inserting at the current count appends, so the titles keep this order.
        for (const char* title : {"公式", "条件选股", "交易系统", "五彩K线"})
            tabs.InsertItem(tabs.GetItemCount(), title);
        parent.log.clear();
    }
    // Centre of tab i in the control's client coordinates, as Click and MoveMouse take it. EXPECT
    // is used because ASSERT can't return from a function that yields a value.
    POINT TabPoint(int i) {
        CRect r;
        EXPECT_TRUE(tabs.GetItemRect(i, &r));
        return r.CenterPoint();
    }

    // Declared before tabs, so it is destroyed after it and still exists while the control goes
    // away.
    NotifyParent parent;
    CTabCtrl tabs;
};

TEST_F(TabControlTest, ClickingATabAsksThenAnnouncesTheChange) {
    MakeTabs();
    EXPECT_EQ(tabs.GetItemCount(), 4);
    EXPECT_EQ(tabs.GetCurSel(), 0); // the first tab inserted becomes current
    Click(tabs, TabPoint(2));
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(parent.Codes({TCN_SELCHANGING, TCN_SELCHANGE}),
              (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    auto hdr = parent.Last(TCN_SELCHANGE)->As<NMHDR>();
    EXPECT_EQ(hdr.idFrom, kTabId);
    EXPECT_EQ(hdr.hwndFrom, tabs.m_hWnd);

    // Refused: nothing changes and no change is announced.
    parent.log.clear();
    // A nonzero answer to TCN_SELCHANGING vetoes the change; other codes get 0.
    parent.answer = [](NMHDR* h) -> LRESULT { return h->code == TCN_SELCHANGING; };
    Click(tabs, TabPoint(1));
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(parent.Codes({TCN_SELCHANGING, TCN_SELCHANGE}), std::vector<UINT>{TCN_SELCHANGING});

    // The program's own change is silent.
    parent.answer = nullptr;
    parent.log.clear();
    // Returns the former selection, which is still 2 because the click on tab 1 was refused.
    EXPECT_EQ(tabs.SetCurSel(3), 2);
    EXPECT_EQ(tabs.GetCurSel(), 3);
    EXPECT_TRUE(parent.Codes({TCN_SELCHANGING, TCN_SELCHANGE}).empty());

    // Keys move the selection with the same notifications.
    tabs.SetFocus();
    // Left from tab 3 selects tab 2. The control needs the focus first, as keys go to the focused
    // window.
    platform::testing::PressKey(VK_LEFT);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(parent.Codes({TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}),
              (std::vector<UINT>{TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}));
}

TEST_F(TabControlTest, ItemsRectanglesHitTestsAndTheDisplayArea) {
    MakeTabs();
    CRect first, second;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    EXPECT_EQ(second.left, first.right);
    EXPECT_EQ(second.top, first.top);
    // Index 4 is one past the last of the four tabs.
    EXPECT_FALSE(tabs.GetItemRect(4, &first));

    TCHITTESTINFO hit{};
    hit.pt = second.CenterPoint();
    EXPECT_EQ(tabs.HitTest(&hit), 1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_ONITEMLABEL));
    // Inside the 300 by 150 control but well below the row of tabs, so no tab is hit.
    hit.pt = POINT{150, 120};
    EXPECT_EQ(tabs.HitTest(&hit), -1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_NOWHERE));

    // The display area lies below the tabs, and growing it back gives the window rectangle.
    CRect area(0, 0, 300, 150);
    tabs.AdjustRect(FALSE, &area);
    EXPECT_GE(area.top, first.bottom);
    EXPECT_GT(area.left, 0);
    tabs.AdjustRect(TRUE, &area);
    EXPECT_EQ(area, CRect(0, 0, 300, 150));

    TCITEM item{};
    char text[32];
    // The text is copied into the caller's buffer, so pszText and cchTextMax must be filled in
    // before the call.
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(tabs.GetItem(3, &item));
    EXPECT_STREQ(text, "五彩K线");
    // Tab 3 is selected first so that the deletion removes the current tab: the selection then
    // becomes -1 instead of moving to a neighbour.
    tabs.SetCurSel(3);
    EXPECT_TRUE(tabs.DeleteItem(3));
    EXPECT_EQ(tabs.GetCurSel(), -1);
    EXPECT_EQ(tabs.GetItemCount(), 3);

    // Fixed width tabs.
    tabs.DestroyWindow();
    MakeTabs(TCS_FIXEDWIDTH);
    // In the fixed-width style the size given here applies to each tab, whatever its title's
    // length.
    tabs.SetItemSize(CSize(70, 24));
    ASSERT_TRUE(tabs.GetItemRect(2, &first));
    EXPECT_EQ(first.Width(), 70);
    EXPECT_EQ(first.Height(), 24);
}

TEST_F(TabControlTest, ALongSingleRowScrollsWithArrowsAndMultiLineWraps) {
    MakeTabs(0, 150);
    CRect last;
    tabs.GetItemRect(3, &last);
    EXPECT_GT(last.right, 150);
    EXPECT_EQ(tabs.GetRowCount(), 1);
    CRect before;
    tabs.GetItemRect(1, &before);
    // x = 146 lies 4 pixels inside the right edge, on the arrow that scrolls towards the later
    // tabs. Tab 1 therefore moves left.
    Click(tabs, POINT{150 - 4, last.CenterPoint().y});
    CRect after;
    tabs.GetItemRect(1, &after);
    EXPECT_LT(after.left, before.left);
    EXPECT_EQ(tabs.GetCurSel(), 0); // the arrows do not select
    tabs.DestroyWindow();

    MakeTabs(TCS_MULTILINE, 150);
    EXPECT_GT(tabs.GetRowCount(), 1);
    tabs.GetItemRect(3, &last);
    EXPECT_LE(last.right, 150);
}

TEST_F(TabControlTest, OwnerDrawnTabsAreDrawnByTheParent) {
    std::vector<DRAWITEMSTRUCT> draws;
    // Set before the control is made, so that no WM_DRAWITEM is missed. The structure is copied
    // because lParam points to data that is valid only while the message is handled.
    parent.other = [&](UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_DRAWITEM)
            draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    };
    MakeTabs(TCS_OWNERDRAWFIXED);
    tabs.SetCurSel(1);
    tabs.RedrawWindow();
    // One draw for each tab from a single repaint; the checks below rely on the tabs being drawn
    // in index order.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[1].CtlType, static_cast<UINT>(ODT_TAB));
    EXPECT_EQ(draws[1].CtlID, kTabId);
    EXPECT_EQ(draws[1].itemID, 1u);
    EXPECT_EQ(draws[1].itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
    EXPECT_EQ(draws[0].itemState & ODS_SELECTED, 0u);
}

TEST_F(TabControlTest, AHighlightedTabShowsInTheHighlightColour) {
    MakeTabs();
    // Tab 0 is the selected one, so tabs 2 and 1 differ only in the highlight.
    tabs.HighlightItem(2);
    tabs.RedrawWindow();
    CRect r;
    tabs.GetItemRect(2, &r);
    // Three pixels in from the corner is past the border and clear of the centred title.
    EXPECT_EQ(platform::WindowPixel(tabs, POINT{r.left + 3, r.top + 3}), GetSysColor(COLOR_HIGHLIGHT));
    tabs.GetItemRect(1, &r);
    EXPECT_EQ(platform::WindowPixel(tabs, POINT{r.left + 3, r.top + 3}), GetSysColor(COLOR_BTNFACE));
}

TEST_F(TabControlTest, TabTooltipsAskTheParentWithTheTabIndex) {
    // Lets the test run the tooltip's delay without waiting for it.
    platform::testing::FakeClock clock;
    // The parent logs this many bytes of a record. TTN_NEEDTEXT needs the full NMTTDISPINFO,
    // because the test later reads it back as that type.
    parent.recordSize = [](UINT code) -> size_t {
        return code == TTN_NEEDTEXT ? sizeof(NMTTDISPINFO) : sizeof(NMHDR);
    };
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        // idFrom carries the tab index, so tab 2 yields "第2页". szText holds 80 characters, and
        // snprintf cuts off and terminates within that limit.
        if (hdr->code == TTN_NEEDTEXT)
            snprintf(reinterpret_cast<NMTTDISPINFO*>(hdr)->szText, 80, "第%d页",
                     static_cast<int>(hdr->idFrom));
        return 0;
    };
    MakeTabs(TCS_TOOLTIPS);
    ::SetActiveWindow(parent.hwnd);
    CToolTipCtrl* tips = tabs.GetToolTips();
    ASSERT_NE(tips, nullptr);
    HWND own = tips->m_hWnd;
    ASSERT_TRUE(::IsWindow(own));

    platform::testing::MoveMouse(tabs, TabPoint(2));
    // Each tab is a tool of its own, so four tabs give four tools.
    EXPECT_EQ(tips->GetToolCount(), 4);
    platform::testing::AdvanceClock(clock, 600);
    ASSERT_TRUE(::IsWindowVisible(own));
    const auto* need = parent.Last(TTN_NEEDTEXT);
    ASSERT_NE(need, nullptr);
    auto info = need->As<NMTTDISPINFO>();
    EXPECT_EQ(info.hdr.idFrom, 2u);
    EXPECT_EQ(info.hdr.hwndFrom, own);
    CString text;
    // The tool is named by the control's window together with the tab index.
    tips->GetText(text, &tabs, 2);
    EXPECT_GBK_EQ(std::string(text), "第2页");
    CRect tip;
    ::GetClientRect(own, &tip);
    // Sampled near the bottom right corner, away from the text, to see the background alone.
    EXPECT_EQ(platform::WindowPixel(own, POINT{tip.right - 2, tip.bottom - 2}), GetSysColor(COLOR_INFOBK));

    // Another tab is another tool; a deleted tab leaves the tooltip.
    parent.log.clear();
    platform::testing::MoveMouse(tabs, TabPoint(0));
    platform::testing::AdvanceClock(clock, 600);
    ASSERT_NE(parent.Last(TTN_NEEDTEXT), nullptr);
    EXPECT_EQ(parent.Last(TTN_NEEDTEXT)->As<NMTTDISPINFO>().hdr.idFrom, 0u);
    tabs.DeleteItem(3);
    // The tool count is read after another mouse move over the control, as it was the first time.
    platform::testing::MoveMouse(tabs, TabPoint(1));
    EXPECT_EQ(tips->GetToolCount(), 3);

    // A tooltip set in its place is the one asked for; the control's own goes with the control.
    CToolTipCtrl other;
    ASSERT_TRUE(other.Create(CWnd::FromHandle(parent.hwnd)));
    tabs.SetToolTips(&other);
    // The same object comes back, not a second wrapper around its handle.
    EXPECT_EQ(tabs.GetToolTips(), &other);
    tabs.DestroyWindow();
    EXPECT_FALSE(::IsWindow(own));
    EXPECT_TRUE(::IsWindow(other));
}

// Without TCS_TOOLTIPS the control makes no tooltip window, and GetToolTips reports that as a null
// pointer.
TEST_F(TabControlTest, NoTooltipWithoutTheStyle) {
    MakeTabs();
    EXPECT_EQ(tabs.GetToolTips(), nullptr);
}

} // namespace
