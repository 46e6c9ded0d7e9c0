#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/dialog_bar.h"
#include "platform/window/dialog_template.h"
#include "platform/window/dock_bar.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/mdi_frame_wnd.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Dialog units of 宋体 9 (6 × 12 base units): 18 high is 27 pixels, 37 wide is 56, 13 high is 20.
constexpr UINT kTopBarTemplate = 30701, kLeftBarTemplate = 30702, kStatusTemplate = 30703;
constexpr UINT kTopBarId = 0xE810, kLeftBarId = 0xE811, kStatusId = 0xE812;
constexpr int kTopButton = 301, kLeftButton = 302;

const DialogResource topBarTemplate(DialogTemplate{kTopBarTemplate,
                                                   "",
                                                   WS_CHILD,
                                                   0,
                                                   0,
                                                   0,
                                                   200,
                                                   18,
                                                   "宋体",
                                                   9,
                                                   {{kTopButton, "Button", "顶", WS_VISIBLE, 2, 2, 30, 14}}});
const DialogResource leftBarTemplate(DialogTemplate{
    kLeftBarTemplate,
    "",
    WS_CHILD,
    0,
    0,
    0,
    37,
    200,
    "宋体",
    9,
    {{kLeftButton, "Button", "左", WS_VISIBLE, 2, 2, 30, 14}}});
const DialogResource statusTemplate(DialogTemplate{
    kStatusTemplate, "", WS_CHILD, 0, 0, 0, 200, 13, "宋体", 9, {}});

class LayoutFrame : public CMDIFrameWnd {
public:
    CDialogBar top, left, status;

    bool Build() {
        if (!Create(nullptr, "主窗口", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 1000, 700)))
            return false;
        // Bars lay out in creation order: the top bar, the status bar, then the left bar between them.
        return top.Create(this, kTopBarTemplate, WS_VISIBLE | CBRS_TOP, kTopBarId) &&
               status.Create(this, kStatusTemplate, WS_VISIBLE | CBRS_BOTTOM, kStatusId) &&
               left.Create(this, kLeftBarTemplate, WS_VISIBLE | CBRS_LEFT, kLeftBarId);
    }
};

class FrameLayout : public WindowTest {};

TEST_F(FrameLayout, DialogBarsTakeTheirEdgesAndTheClientGetsTheRest) {
    auto* frame = new LayoutFrame;
    ASSERT_TRUE(frame->Build());
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    EXPECT_EQ(frame->top.m_sizeDefault, CSize(300, 27));
    EXPECT_EQ(RectInParent(frame->top), CRect(0, 0, 1000, 27));
    EXPECT_EQ(RectInParent(frame->status), CRect(0, 680, 1000, 700));
    EXPECT_EQ(RectInParent(frame->left), CRect(0, 27, 56, 680));
    EXPECT_EQ(RectInParent(frame->m_hWndMDIClient), CRect(56, 27, 1000, 680));
    EXPECT_EQ(::GetDlgCtrlID(frame->m_hWndMDIClient), AFX_IDW_PANE_FIRST);

    // A second layout changes nothing.
    frame->RecalcLayout();
    EXPECT_EQ(RectInParent(frame->left), CRect(0, 27, 56, 680));
    EXPECT_EQ(RectInParent(frame->m_hWndMDIClient), CRect(56, 27, 1000, 680));

    // Hidden without delay: the client takes the bar's room at once.
    frame->ShowControlBar(&frame->left, FALSE, FALSE);
    EXPECT_FALSE(frame->left.IsWindowVisible());
    EXPECT_EQ(RectInParent(frame->m_hWndMDIClient), CRect(0, 27, 1000, 680));
    // Shown with delay: nothing moves until the next idle update.
    frame->ShowControlBar(&frame->left, TRUE, TRUE);
    EXPECT_EQ(RectInParent(frame->m_hWndMDIClient), CRect(0, 27, 1000, 680));
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(frame->left.IsWindowVisible());
    EXPECT_EQ(RectInParent(frame->m_hWndMDIClient), CRect(56, 27, 1000, 680));

    // A resized frame lays out again.
    frame->MoveWindow(0, 0, 800, 500);
    EXPECT_EQ(RectInParent(frame->top), CRect(0, 0, 800, 27));
    EXPECT_EQ(RectInParent(frame->m_hWndMDIClient), CRect(56, 27, 800, 480));
    frame->DestroyWindow();
}

TEST_F(FrameLayout, RepositionBarsQueryMeasuresWithoutMoving) {
    auto* frame = new LayoutFrame;
    ASSERT_TRUE(frame->Build());
    frame->RecalcLayout();
    CRect remaining;
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &remaining);
    EXPECT_EQ(remaining, CRect(56, 27, 1000, 680));
    CRect total;
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &total, nullptr, FALSE);
    // Unstretched: the horizontal bars' heights add up, the vertical bar's width adds to the widest
    // horizontal one, and the left bar's own height (300) is the tallest.
    EXPECT_EQ(total, CRect(0, 0, 300 + 56, 300));
    frame->DestroyWindow();
}

TEST_F(FrameLayout, RepositionBarsWorksInAnyWindow) {
    // A plain child window holding a bar and a pane lays them out the same way.
    HWND host = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
    CWnd* hostWnd = CWnd::FromHandle(host);
    auto* bar = new CDialogBar;
    bar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(bar->Create(hostWnd, kTopBarTemplate, WS_VISIBLE | CBRS_TOP, kTopBarId));
    HWND pane = ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, host,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), nullptr,
                                 nullptr);
    hostWnd->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    EXPECT_EQ(RectInParent(*bar), CRect(0, 0, 400, 27));
    EXPECT_EQ(RectInParent(pane), CRect(0, 27, 400, 300));
    ::DestroyWindow(host);
}

TEST_F(FrameLayout, MaximisedChildFillsTheClientAndNewChildrenFollow) {
    auto* frame = new LayoutFrame;
    ASSERT_TRUE(frame->Build());
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    auto* first = new CMDIChildWnd;
    ASSERT_TRUE(first->Create(nullptr, "一", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, frame));
    EXPECT_EQ(first->GetDlgCtrlID(), AFX_IDM_FIRST_MDICHILD);
    BOOL maximized = TRUE;
    EXPECT_EQ(frame->MDIGetActive(&maximized), first);
    EXPECT_FALSE(maximized);

    // The client (944 × 653) has a 2-pixel sunken edge; a maximised child fills what is inside it.
    frame->MDIMaximize(first);
    EXPECT_EQ(RectInParent(*first), CRect(0, 0, 940, 649));
    EXPECT_EQ(frame->MDIGetActive(&maximized), first);
    EXPECT_TRUE(maximized);

    auto* second = new CMDIChildWnd;
    ASSERT_TRUE(second->Create(nullptr, "二", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CFrameWnd::rectDefault, frame));
    EXPECT_EQ(second->GetDlgCtrlID(), AFX_IDM_FIRST_MDICHILD + 1);
    EXPECT_EQ(frame->MDIGetActive(&maximized), second);
    EXPECT_TRUE(maximized);
    EXPECT_TRUE(second->GetStyle() & WS_MAXIMIZE);
    EXPECT_FALSE(first->GetStyle() & WS_MAXIMIZE);
    EXPECT_EQ(RectInParent(*second), CRect(0, 0, 940, 649));

    // The client follows the frame, and its maximised child follows the client.
    frame->ShowControlBar(&frame->left, FALSE, FALSE);
    EXPECT_EQ(RectInParent(*second), CRect(0, 0, 996, 649));

    // The first child goes: the second is renumbered to the first id.
    first->MDIDestroy();
    EXPECT_EQ(second->GetDlgCtrlID(), AFX_IDM_FIRST_MDICHILD);
    second->MDIDestroy();
    EXPECT_EQ(frame->MDIGetActive(&maximized), nullptr);
    EXPECT_FALSE(maximized);
    frame->DestroyWindow();
}

TEST_F(FrameLayout, TwoBarsDockedInOneTopRowAndTheClientBelowThem) {
    auto* frame = new LayoutFrame;
    ASSERT_TRUE(frame->Build());
    frame->ShowWindow(SW_SHOW);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CDialogBar first, second;
    ASSERT_TRUE(first.Create(frame, kTopBarTemplate, WS_VISIBLE | CBRS_TOP, 0xE820));
    ASSERT_TRUE(second.Create(frame, kTopBarTemplate, WS_VISIBLE | CBRS_TOP, 0xE821));
    first.EnableDocking(CBRS_ALIGN_ANY);
    second.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&first);
    CControlBar* topDock = frame->GetDockBarOf(&first);
    ASSERT_NE(topDock, nullptr);
    EXPECT_EQ(topDock->GetDlgCtrlID(), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(topDock->m_dwStyle & 0xFF00, 0x2800u);
    // Dropped over the first bar's row, 400 pixels along it.
    CRect drop(400, 5, 700, 20);
    topDock->ClientToScreen(&drop);
    frame->DockControlBar(&second, AFX_IDW_DOCKBAR_TOP, &drop);
    EXPECT_EQ(static_cast<CDockBar*>(topDock)->RowOf(&second), 0);
    EXPECT_EQ(RectInParent(*topDock), CRect(56, 27, 1000, 54));
    EXPECT_EQ(RectInParent(first), CRect(0, 0, 300, 27));
    EXPECT_EQ(RectInParent(second), CRect(400, 0, 700, 27));
    EXPECT_EQ(RectInParent(frame->m_hWndMDIClient), CRect(56, 54, 1000, 680));
    // A bar hidden at once gives its row's room back when the row is empty.
    frame->ShowControlBar(&first, FALSE, FALSE);
    frame->ShowControlBar(&second, FALSE, FALSE);
    EXPECT_EQ(RectInParent(frame->m_hWndMDIClient), CRect(56, 27, 1000, 680));
    frame->DestroyWindow();
}

TEST_F(FrameLayout, AFloatedBarLivesInAMiniFrameAtThePointAndDocksBack) {
    auto* frame = new LayoutFrame;
    ASSERT_TRUE(frame->Build());
    frame->ShowWindow(SW_SHOW);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, kTopBarTemplate, WS_VISIBLE | CBRS_TOP, 0xE820));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar);
    EXPECT_EQ(RectInParent(frame->m_hWndMDIClient), CRect(56, 54, 1000, 680));

    frame->FloatControlBar(&bar, CPoint(300, 200));
    EXPECT_TRUE(bar.IsFloating());
    HWND mini = ::GetAncestor(bar.m_hWnd, GA_ROOT);
    ASSERT_NE(mini, frame->m_hWnd);
    EXPECT_EQ(::GetWindow(mini, GW_OWNER), frame->m_hWnd);
    CRect miniRect, miniClient;
    ::GetWindowRect(mini, &miniRect);
    ::GetClientRect(mini, &miniClient);
    EXPECT_EQ(miniRect.TopLeft(), CPoint(300, 200));
    EXPECT_EQ(miniClient.Size(), CSize(300, 27));
    // The frame's top row is empty again.
    EXPECT_EQ(RectInParent(frame->m_hWndMDIClient), CRect(56, 27, 1000, 680));

    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_FALSE(::IsWindow(mini));
    EXPECT_EQ(RectInParent(frame->m_hWndMDIClient), CRect(56, 54, 1000, 680));
    frame->DestroyWindow();
}

} // namespace
