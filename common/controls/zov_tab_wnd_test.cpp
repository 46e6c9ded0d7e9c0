#include "common/controls/zov_tab_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"
#include "platform/window/program_loop_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

constexpr COLORREF kActiveFill = RGB(255, 255, 0);
constexpr COLORREF kActiveText = RGB(255, 0, 0);
constexpr COLORREF kTabText = RGB(0, 0, 255);
constexpr COLORREF kPage = RGB(0, 128, 0);

struct TabNote {
    std::string kind;
    WPARAM wParam;
    LPARAM lParam;
    CPoint point; // the point lParam addressed, for the right-button message
};

// The tab window's parent: records the three tab messages and the presses passed on to it.
class TabHost : public CWnd {
public:
    std::vector<TabNote> notes;

protected:
    LRESULT OnChanged(WPARAM wParam, LPARAM lParam) {
        notes.push_back({"change", wParam, lParam, {}});
        return 0;
    }
    LRESULT OnRightUp(WPARAM wParam, LPARAM lParam) {
        notes.push_back({"rbup", wParam, lParam, *reinterpret_cast<const CPoint*>(lParam)});
        return 0;
    }
    LRESULT OnScroll(WPARAM wParam, LPARAM lParam) {
        notes.push_back({"hscroll", wParam, lParam, {}});
        return 0;
    }
    LRESULT OnPress(WPARAM wParam, LPARAM lParam) {
        notes.push_back({"lbuttondown", wParam, lParam, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TabHost, CWnd)
ON_REGISTERED_MESSAGE(messages::ActiveTabChangedMessage(), &TabHost::OnChanged)
ON_REGISTERED_MESSAGE(messages::ActiveTabRightUpMessage(), &TabHost::OnRightUp)
ON_REGISTERED_MESSAGE(messages::TabHorzScrollMessage(), &TabHost::OnScroll)
ON_MESSAGE(WM_LBUTTONDOWN, &TabHost::OnPress)
END_MESSAGE_MAP()

// A page of a tab: counts the horizontal scroll messages it gets.
using TabPage = platform::testing::MessageCountingWindow<CWnd>;

// Colours of its own, as the program's derived tab windows choose theirs.
class ColouredTabWnd : public CZovTabWnd {
public:
    COLORREF GetActiveTabBkColor() const override { return kActiveFill; }
    COLORREF GetActiveTabTextColor() const override { return kActiveText; }
    COLORREF GetTabTextColor() const override { return kTabText; }
    COLORREF GetBkColor() const override { return kPage; }
    void OnTabActivated(int iTab, BOOL bByImage) override { activations.push_back(iTab * 10 + bByImage); }
    void OnMoreButton() override { ++moreClicks; }
    CBCGTabInfo* Record(int i) { return m_arTabs[i]; }
    std::vector<int> activations;
    int moreClicks = 0;
};

class ZovTabWndTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "tabs", WS_POPUP | WS_VISIBLE, 100, 100, 700, 300, nullptr, nullptr));
    }
    void TearDown() override {
        if (HasFailure())
            platform::WriteWindowPng(host.m_hWnd, "zov_tab_wnd_failure.png");
        tabs.DestroyWindow();
        host.DestroyWindow();
        RunUntilIdle();
    }
    void Make(int look, int width, std::vector<const char*> labels, WORD extra = 0) {
        ASSERT_TRUE(tabs.Create(look, CRect(0, 0, width, 200), &host, 9, FALSE, extra));
        for (const char* label : labels) {
            auto* page = new TabPage(WM_HSCROLL);
            page->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, tabs.m_hWnd, nullptr);
            tabs.AddTab(page, label);
        }
        RunUntilIdle();
        host.notes.clear();
    }
    COLORREF At(int x, int y) { return platform::WindowPixel(tabs.m_hWnd, {x, y}); }
    int Count(const CRect& r, COLORREF colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += At(x, y) == colour;
        return n;
    }
    CRect TabRect(int i) {
        CRect r;
        tabs.GetTabRect(i, r);
        return r;
    }
    POINT Screen(CPoint p) {
        ::ClientToScreen(tabs.m_hWnd, &p);
        return p;
    }
    void Mouse(UINT message, CPoint p) {
        platform::InjectMouse(message, Screen(p));
        RunUntilIdle();
    }
    void CtrlKey(UINT vk) {
        platform::InjectKey(VK_CONTROL, true);
        platform::InjectKey(vk, true);
        platform::InjectKey(vk, false);
        platform::InjectKey(VK_CONTROL, false);
        platform::testing::PumpAsTheProgram();
    }
    TabHost host;
    ColouredTabWnd tabs;
};

TEST_F(ZovTabWndTest, FlatTabsAreTrapezoidsAtTheBottomWithTheActiveOneBoldAndOnTop) {
    Make(CZovTabWnd::kLookFlat, 600, {"WWW", "WWW", "WWW"});
    const int h = ::GetSystemMetrics(SM_CYHSCROLL) + 1;
    EXPECT_EQ(tabs.GetTabsHeight(), h);
    EXPECT_EQ(tabs.GetTabsArea(), CRect(1, 200 - h, 600, 200)) << "no arrows while the tabs fit";
    EXPECT_EQ(tabs.GetWndArea(), CRect(1, 1, 599, 200 - h));
    const CRect first = TabRect(0), second = TabRect(1);
    EXPECT_EQ(first.left, 1);
    EXPECT_EQ(second.left, first.right - h / 2) << "neighbours overlap by half the height";
    EXPECT_EQ(At(first.CenterPoint().x - 4 - first.Width() / 4, first.top + 3), kActiveFill);
    EXPECT_EQ(At(second.right - h / 2 - 2, second.top + 3), GetSysColor(COLOR_BTNFACE));
    // Where the two overlap, the active one is drawn last.
    const CPoint overlap(first.right - 3, first.top + 2);
    EXPECT_EQ(At(overlap.x, overlap.y), kActiveFill);
    EXPECT_GT(Count(first, kActiveText), Count(TabRect(2), kTabText) + 3) << "the active label is bold";

    Mouse(WM_LBUTTONDOWN, {second.right - h / 2 - 2, second.top + 3});
    Mouse(WM_LBUTTONUP, {second.right - h / 2 - 2, second.top + 3});
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    EXPECT_EQ(At(overlap.x, overlap.y), kActiveFill) << "now the second tab covers the overlap";
    EXPECT_EQ(At(first.left + h, first.top + 3), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(tabs.GetTabWnd(0)->IsWindowVisible());
    EXPECT_TRUE(tabs.GetTabWnd(1)->IsWindowVisible());
    CRect page;
    tabs.GetTabWnd(1)->GetWindowRect(&page);
    tabs.ScreenToClient(&page);
    EXPECT_EQ(page, CRect(1, 1, 598, 200 - h));
}

TEST_F(ZovTabWndTest, TheParentHearsOfChangesRightClicksAndRemovals) {
    Make(CZovTabWnd::kLookFlat, 600, {"one", "two", "three"});
    const CRect third = TabRect(2);
    const CPoint inThird(third.right - 12, third.top + 4);
    Mouse(WM_LBUTTONDOWN, inThird);
    Mouse(WM_LBUTTONUP, inThird);
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0].kind, "change");
    EXPECT_EQ(host.notes[0].wParam, 2u);
    EXPECT_EQ(host.notes[0].lParam, reinterpret_cast<LPARAM>(tabs.Record(2)));
    Mouse(WM_LBUTTONDOWN, inThird); // the active tab again: nothing
    Mouse(WM_LBUTTONUP, inThird);
    EXPECT_EQ(host.notes.size(), 1u);

    Mouse(WM_RBUTTONDOWN, {TabRect(0).left + 12, TabRect(0).top + 4});
    Mouse(WM_RBUTTONUP, {TabRect(0).left + 12, TabRect(0).top + 4});
    ASSERT_EQ(host.notes.size(), 2u);
    EXPECT_EQ(host.notes[1].kind, "rbup");
    EXPECT_EQ(host.notes[1].wParam, 0u);
    EXPECT_EQ(host.notes[1].point, CPoint(TabRect(0).left + 12, TabRect(0).top + 4));
    EXPECT_EQ(tabs.GetActiveTab(), 2) << "a right click does not activate";
    EXPECT_EQ(tabs.activations, (std::vector<int>{20, 1}));

    // A press in the tab row beyond the tabs goes to the parent, in its coordinates.
    Mouse(WM_LBUTTONDOWN, {500, third.top + 4});
    Mouse(WM_LBUTTONUP, {500, third.top + 4});
    ASSERT_EQ(host.notes.size(), 3u);
    EXPECT_EQ(host.notes[2].kind, "lbuttondown");
    EXPECT_EQ(host.notes[2].point, CPoint(500, third.top + 4));

    EXPECT_EQ(tabs.RemoveTab(7), 0);
    EXPECT_EQ(tabs.RemoveTab(2), 1);
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    ASSERT_EQ(host.notes.size(), 4u);
    EXPECT_EQ(host.notes[3].kind, "change");
    EXPECT_EQ(host.notes[3].wParam, 1u);
    EXPECT_EQ(host.notes[3].lParam, 0);
    EXPECT_TRUE(tabs.GetTabWnd(1)->IsWindowVisible());
    EXPECT_EQ(tabs.RemoveTab(0), 1);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_EQ(tabs.RemoveTab(0), 1);
    EXPECT_EQ(tabs.GetTabsNum(), 0);
    EXPECT_EQ(tabs.GetActiveWnd(), nullptr);
}

TEST_F(ZovTabWndTest, ControlWithPageKeysAndArrowsStepsAroundTheTabs) {
    Make(CZovTabWnd::kLookFlat, 600, {"one", "two", "three"});
    struct {
        UINT key;
        int active;
    } steps[] = {{VK_PRIOR, 2}, {VK_NEXT, 0}, {VK_RIGHT, 1}, {VK_LEFT, 0}, {VK_LEFT, 2}};
    for (const auto& s : steps) {
        CtrlKey(s.key);
        EXPECT_EQ(tabs.GetActiveTab(), s.active);
        ASSERT_FALSE(host.notes.empty());
        EXPECT_EQ(host.notes.back().kind, "change");
        EXPECT_EQ(host.notes.back().wParam, static_cast<WPARAM>(s.active));
        EXPECT_EQ(host.notes.back().lParam, 0);
        EXPECT_EQ(::GetFocus(), tabs.GetTabWnd(s.active)->m_hWnd);
    }
}

TEST_F(ZovTabWndTest, TheMoreButtonSitsAtTheLeftOfTheRowAndTheArrowsScrollTheTabs) {
    Make(CZovTabWnd::kLookFlat, 200, {"first tab", "second tab", "third tab", "fourth tab"},
         CZovTabWnd::kStyleMoreButton);
    const int h = tabs.GetTabsHeight();
    CRect button;
    tabs.GetMoreButton().GetWindowRect(&button);
    tabs.ScreenToClient(&button);
    EXPECT_EQ(button, CRect(1, 200 - h + 1, 14, 200 - h + 1 + h - 3));
    EXPECT_TRUE(tabs.GetTabScrollBar().IsWindowVisible()) << "the tabs do not fit";
    CRect arrows;
    tabs.GetTabScrollBar().GetWindowRect(&arrows);
    tabs.ScreenToClient(&arrows);
    EXPECT_EQ(arrows.left, 14) << "right after the button";
    EXPECT_EQ(arrows.Width(), 16);
    EXPECT_EQ(tabs.GetTabsArea().left, 14 + 16 + 1);
    tabs.SendMessage(WM_COMMAND, MAKEWPARAM(CZovTabWnd::kMoreButtonId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(tabs.GetMoreButton().m_hWnd));
    EXPECT_EQ(tabs.moreClicks, 1);

    EXPECT_EQ(tabs.GetTabsOffset(), 0);
    tabs.SetActiveTab(3);
    EXPECT_GT(tabs.GetTabsOffset(), 0) << "the last tab is scrolled into view";
    EXPECT_EQ(TabRect(3).right, tabs.GetTabsArea().right) << "as far as the row scrolls";
    const int offset = tabs.GetTabsOffset();
    tabs.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0),
                     reinterpret_cast<LPARAM>(tabs.GetTabScrollBar().m_hWnd));
    EXPECT_EQ(tabs.GetTabsOffset(), std::max(0, offset - 20));
}

TEST_F(ZovTabWndTest, NarrowThreeDimensionalTabsShortenTheirLabels) {
    Make(CZovTabWnd::kLook3D, 160, {"A", "a rather long label", "another long label"});
    EXPECT_EQ(tabs.GetTabDisplayText(0), "A");
    for (int i : {1, 2}) {
        const CString shown = tabs.GetTabDisplayText(i);
        EXPECT_EQ(shown.Right(3), "...") << i;
        EXPECT_LT(shown.GetLength(), 18);
    }
    EXPECT_EQ(TabRect(1).left, TabRect(0).right + 1) << "a gap of one pixel";
    EXPECT_LE(TabRect(2).right, tabs.GetTabsArea().right);
    CString label;
    EXPECT_TRUE(tabs.GetTabLabel(1, label));
    EXPECT_EQ(label, "a rather long label");
    EXPECT_EQ(tabs.GetTabFromHwnd(tabs.GetTabWnd(2)->m_hWnd), 2);
    EXPECT_EQ(tabs.GetTabFromHwnd(host.m_hWnd), -1);
    EXPECT_EQ(tabs.GetSharedScrollBar(&tabs), nullptr);
}

TEST_F(ZovTabWndTest, TheSharedScrollBarTakesItsWidthFromTheWindowAndFollowsTheSplitter) {
    const int v = ::GetSystemMetrics(SM_CXVSCROLL), arrow = ::GetSystemMetrics(SM_CXHSCROLL);
    struct {
        int extra; // client width less four vertical bars
        int shared;
    } widths[] = {{arrow, 0}, {2 * arrow, 2 * arrow}, {2 * arrow + 2, (2 * arrow + 2) / 5}, {400, 80}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w.extra);
        ColouredTabWnd sized;
        ASSERT_TRUE(
            sized.Create(CZovTabWnd::kLookFlatSharedScroll, CRect(0, 0, w.extra + 4 * v, 200), &host, 3));
        EXPECT_EQ(sized.GetSharedScrollWidth(), w.shared);
        EXPECT_EQ(sized.GetSplitterRect().IsRectEmpty(), w.shared < arrow);
    }

    Make(CZovTabWnd::kLookFlatSharedScroll, 400 + 4 * v, {"one", "two"});
    const int right = tabs.GetTabsArea().right + 1 + 80; // the splitter, then the bar up to the right limit
    CRect bar;
    tabs.GetSharedScrollBar(tabs.GetActiveWnd())->GetWindowRect(&bar);
    tabs.ScreenToClient(&bar);
    EXPECT_EQ(bar.right, right);
    EXPECT_EQ(bar.Width(), 80);
    EXPECT_EQ(tabs.GetSplitterRect().right, bar.left);

    const CPoint grip(tabs.GetSplitterRect().left, tabs.GetSplitterRect().CenterPoint().y);
    Mouse(WM_RBUTTONDOWN, grip);
    Mouse(WM_RBUTTONUP, grip);
    EXPECT_NE(::GetCapture(), tabs.m_hWnd) << "the right button starts no splitter drag";
    Mouse(WM_LBUTTONDOWN, grip);
    Mouse(WM_MOUSEMOVE, {grip.x - 50, grip.y});
    EXPECT_EQ(tabs.GetSharedScrollWidth(), right - (grip.x - 50));
    Mouse(WM_MOUSEMOVE, {right + 40, grip.y});
    EXPECT_EQ(tabs.GetSharedScrollWidth(), arrow) << "never narrower than an arrow";
    Mouse(WM_MOUSEMOVE, {-300, grip.y});
    EXPECT_EQ(tabs.GetSharedScrollWidth(), right - tabs.GetTabsArea().left - 1);
    Mouse(WM_LBUTTONUP, {-300, grip.y});
    EXPECT_NE(::GetCapture(), tabs.m_hWnd);
    const int kept = tabs.GetSharedScrollWidth();
    Mouse(WM_MOUSEMOVE, {grip.x, grip.y});
    EXPECT_EQ(tabs.GetSharedScrollWidth(), kept);

    // The bar's commands scroll the active page and reach the parent.
    host.notes.clear();
    auto* page = static_cast<TabPage*>(tabs.GetActiveWnd());
    tabs.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0),
                     reinterpret_cast<LPARAM>(tabs.GetSharedScrollBar(page)->m_hWnd));
    EXPECT_EQ(page->count, 1);
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0].kind, "hscroll");
    EXPECT_EQ(host.notes[0].wParam, static_cast<WPARAM>(MAKEWPARAM(SB_LINERIGHT, 0)));
}

} // namespace
