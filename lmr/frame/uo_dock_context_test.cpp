/*
 * Drives two tool bars docked in one frame with injected mouse and key input and compares their
 * window rectangles before and after. SetUp docks both bars and lays the frame out, and Drag
 * presses on a bar's separator, moves and releases. RunUntilIdle follows the input so that the
 * docking and layout it causes are finished before a rectangle is read. The wrapping test docks
 * through the frame directly instead of dragging.
 */
#include "lmr/frame/uo_dock_context.h"

#include <gtest/gtest.h>

#include "lmr/frame/dock_bar_ex.h"
#include "lmr/frame/uo_cj_tool_bar.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/window/dock_bar.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_injection.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

using namespace platform;
using namespace platform::testing;

namespace {

constexpr UINT kDockButtons = 31511;
// The 0 is the separator. It stands at index 2, the index OnSeparator asks for, so the two must
// change together.
const ToolBarResource kDockButtonTable(kDockButtons, {23, 22}, {16, 15}, {32911, 32912, 0, 32913});

class ToolBarDockingTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        frame = new CFrameWnd;
        // Docking is enabled on the frame before the bars, because DockControlBar needs a dock bar
        // to put them in.
        ASSERT_TRUE(frame->Create(nullptr, "停靠", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600)));
        EnableFrameDocking(frame, CBRS_ALIGN_ANY);
        for (CUOCJToolBar* bar : {&first, &second}) {
            ASSERT_TRUE(bar->CreateEx(frame, TBSTYLE_FLAT, 0x50002810, CRect(0, 0, 0, 0),
                                      bar == &first ? AFX_IDW_TOOLBAR : AFX_IDW_TOOLBAR + 1));
            ASSERT_TRUE(bar->LoadToolBar(kDockButtons));
            bar->EnableBarDocking(CBRS_ALIGN_ANY);
            frame->DockControlBar(bar);
        }
        frame->RecalcLayout();
        RunUntilIdle();
    }
    void TearDown() override {
        frame->DestroyWindow();
        platform::BringStatesToRest();
        AppWindowTest::TearDown();
    }
    static CRect WindowOf(CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(&rect);
        return rect;
    }
    // A press on the bar's separator (no button there), moved to `to` and released.
    static CPoint OnSeparator(CUOCJToolBar& bar) {
        CRect separator;
        bar.GetToolBarCtrl().GetItemRect(2, &separator);
        CPoint press = separator.CenterPoint();
        bar.ClientToScreen(&press);
        return press;
    }
    static void Drag(CUOCJToolBar& bar, CPoint to) {
        const CPoint press = OnSeparator(bar);
        InjectMouse(WM_LBUTTONDOWN, press);
        InjectMouse(WM_MOUSEMOVE, to);
        InjectMouse(WM_LBUTTONUP, to);
        RunUntilIdle();
    }
    CFrameWnd* frame = nullptr;
    CUOCJToolBar first;
    CUOCJToolBar second;
};

TEST_F(ToolBarDockingTest, DroppedOnTheMiddleOfABarTheDraggedBarGoesRightAfterIt) {
    ASSERT_NE(WindowOf(first).top, WindowOf(second).top) << "each bar starts in a row of its own";
    const CRect target = WindowOf(first);
    // Only the vertical centre picks the neighbour in a horizontal dock, so the 8 pixels sideways
    // do not change the result: the left edge still becomes the first bar's right edge.
    Drag(second, target.CenterPoint() - CSize(8, 0));
    EXPECT_EQ(frame->GetDockBarOf(&second)->GetDlgCtrlID(), AFX_IDW_DOCKBAR_TOP);
    const CRect after = WindowOf(second);
    EXPECT_EQ(after.top, WindowOf(first).top);
    // Flat customisable tool bars meet edge to edge.
    EXPECT_EQ(after.left, WindowOf(first).right);
    EXPECT_EQ(second.m_pDockContext->m_uMRUDockID, static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
}

TEST_F(ToolBarDockingTest, DroppedOverEmptyRowSpaceTheBarGoesToTheRowStart) {
    const CRect before = WindowOf(second);
    // The bar moves 400 pixels along its own row. PlaceInRow skips the dropped bar itself, finds
    // no other bar at that height and falls back to the dock bar's left edge.
    Drag(second, OnSeparator(second) + CSize(400, 0));
    const CRect after = WindowOf(second);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.left, WindowOf(*frame->GetDockBarOf(&second)).left);
}

TEST_F(ToolBarDockingTest, DroppedOnTheLeftSideTheBarStandsUprightBelowTheBarThere) {
    const CRect frameRect = WindowOf(*frame);
    // Three pixels inside the left edge is over the side dock, and 200 down is clear of the rows
    // at the top.
    Drag(first, CPoint(frameRect.left + 3, frameRect.top + 200));
    ASSERT_EQ(frame->GetDockBarOf(&first)->GetDlgCtrlID(), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_GT(WindowOf(first).Height(), WindowOf(first).Width());
    // The centre now lies within the first bar's width, so the column rule applies and the top
    // becomes that bar's bottom.
    Drag(second, WindowOf(first).CenterPoint());
    ASSERT_EQ(frame->GetDockBarOf(&second)->GetDlgCtrlID(), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(WindowOf(second).left, WindowOf(first).left);
    EXPECT_EQ(WindowOf(second).top, WindowOf(first).bottom);
}

TEST_F(ToolBarDockingTest, EscapeDuringADragLeavesTheBarWhereItWas) {
    const CRect before = WindowOf(second);
    InjectMouse(WM_LBUTTONDOWN, OnSeparator(second));
    InjectMouse(WM_MOUSEMOVE, before.TopLeft() + CSize(200, 250));
    // No button release is injected, so the free capture checked below shows that Escape alone
    // ended the drag.
    InjectKey(VK_ESCAPE, true);
    InjectKey(VK_ESCAPE, false);
    RunUntilIdle();
    EXPECT_EQ(WindowOf(second), before);
    EXPECT_FALSE(second.IsFloating());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ToolBarDockingTest, ARowTooLongForTheFrameWrapsItsBarThatStartsPastTheEdge) {
    frame->SetWindowPos(nullptr, 0, 0, 70, 600, SWP_NOMOVE | SWP_NOZORDER);
    CRect rect = WindowOf(first);
    // Shifted by its own width, the rectangle starts exactly at the first bar's right edge: the
    // same row, but too far right for a frame 70 wide.
    rect.OffsetRect(rect.Width(), 0);
    frame->DockControlBar(&second, static_cast<CDockBar*>(frame->GetDockBarOf(&first)), &rect);
    frame->RecalcLayout();
    EXPECT_GT(WindowOf(second).top, WindowOf(first).top);
}

} // namespace
