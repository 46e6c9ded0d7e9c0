/*
 * Drives a tool bar through a real frame window and checks its layout, idle updates and resizing
 * while floating. The fixture builds a popup frame, creates the bar in it, loads a registered
 * four-item resource and recalculates the layout, so each test starts with the bar docked at the
 * top. Tests then ask the bar for sizes and button rectangles, send it the idle message or inject
 * mouse input, and compare pixels or state bits. The frame's message map decides which buttons
 * idle updating enables.
 */
#include "platform/controls/tool_bar.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/dock_context.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_map.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_api.h"

using namespace platform;
using namespace platform::testing;

namespace {

constexpr UINT kToolRes = 31001;
constexpr UINT kOpenCmd = 33001, kSaveCmd = 33002, kPrintCmd = 33003;

// Four items at indexes 0 to 3; the 0 at index 2 is the separator, so the print button is index 3.
const ToolBarResource toolBarTable(kToolRes, {23, 22}, {16, 15}, {kOpenCmd, kSaveCmd, 0, kPrintCmd});

// The open and print commands have handlers and the save command has none, which the idle test
// relies on. The canPrint flag lets a test change one button's state between two updates.
class ToolFrame : public CFrameWnd {
public:
    CToolBar bar;
    bool canPrint = true;
    void OnOpen() {}
    void OnPrint() {}
    void OnUpdatePrint(CCmdUI* ui) { ui->Enable(canPrint); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ToolFrame, CFrameWnd)
ON_COMMAND(kOpenCmd, &ToolFrame::OnOpen)
ON_COMMAND(kPrintCmd, &ToolFrame::OnPrint)
ON_UPDATE_COMMAND_UI(kPrintCmd, &ToolFrame::OnUpdatePrint)
END_MESSAGE_MAP()

class ToolBarTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        frame = new ToolFrame;
        ASSERT_TRUE(frame->Create(nullptr, "工具", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        ASSERT_TRUE(frame->bar.Create(frame));
        ASSERT_TRUE(frame->bar.LoadToolBar(kToolRes));
        frame->RecalcLayout();
    }
    // The frame is not deleted here because a CFrameWnd deletes itself once its window is
    // destroyed.
    void TearDown() override {
        frame->DestroyWindow();
        WindowTest::TearDown();
    }
    ToolFrame* frame = nullptr;
};

TEST_F(ToolBarTest, DockedAtTheTopItSpansTheFrameOneButtonHigh) {
    EXPECT_EQ(frame->bar.GetDlgCtrlID(), AFX_IDW_TOOLBAR);
    EXPECT_EQ(frame->bar.GetCount(), 4);
    // Borders of 2 around buttons 22 high, and the 1-pixel line below a bar docked at the top.
    EXPECT_EQ(RectInParent(frame->bar), CRect(0, 0, 1000, 27));
    // Unstretched: three buttons and a separator.
    EXPECT_EQ(frame->bar.CalcFixedLayout(FALSE, TRUE), CSize(2 + 23 + 23 + 8 + 23 + 2, 27));
    CRect item;
    frame->bar.GetItemRect(3, &item);
    // The left edge is the border, two buttons and the separator: 2 + 23 + 23 + 8 = 56.
    EXPECT_EQ(item, CRect(56, 2, 79, 24));
    EXPECT_EQ(frame->bar.CommandToIndex(kPrintCmd), 3);
    EXPECT_EQ(frame->bar.GetItemID(2), 0u);
    EXPECT_EQ(frame->bar.GetToolBarCtrl().GetButtonCount(), 4);
    EXPECT_EQ(CWnd::FromHandlePermanent(frame->bar.m_hWnd), &frame->bar);
}

TEST_F(ToolBarTest, GivenALengthTheButtonsWrapIntoRows) {
    // 50 pixels hold two buttons; the separator does not start the next row.
    EXPECT_EQ(frame->bar.CalcDynamicLayout(50, LM_HORZ | LM_COMMIT), CSize(50, 2 + 22 + 22 + 2 + 1));
    CRect item;
    frame->bar.GetItemRect(3, &item);
    // The first row is full at 2 + 23 + 23 + 2 = 50, so print starts again at the left border, one
    // button height down: 2 + 22 = 24.
    EXPECT_EQ(item, CRect(2, 24, 25, 46));
    EXPECT_EQ(frame->bar.m_nMRUWidth, 50u);
    // Docked on the left: one button a row, the separator a gap.
    EXPECT_EQ(frame->bar.CalcFixedLayout(FALSE, FALSE), CSize(2 + 23 + 2, 2 + 22 * 3 + 8 + 2 + 1));
}

TEST_F(ToolBarTest, IdleUpdateEnablesTheButtonsTheFrameHandles) {
    // The TRUE asks for buttons without a handler to be disabled, which is what turns the save
    // button off.
    frame->bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    auto enabled = [&](UINT id) { return (frame->bar.SendMessage(TB_GETSTATE, id) & TBSTATE_ENABLED) != 0; };
    EXPECT_TRUE(enabled(kOpenCmd));
    EXPECT_FALSE(enabled(kSaveCmd));
    EXPECT_TRUE(enabled(kPrintCmd));
}

TEST_F(ToolBarTest, AnIdleUpdateThatChangesNoButtonLeavesTheBarPainted) {
    frame->bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    frame->UpdateWindow();
    frame->bar.UpdateWindow();
    // Both windows must have nothing left to paint first, or the next check could not tell old
    // damage from new.
    ASSERT_FALSE(::GetUpdateRect(frame->bar.m_hWnd, nullptr, FALSE));
    frame->bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(::GetUpdateRect(frame->bar.m_hWnd, nullptr, FALSE));
    // A button whose state changes is painted again.
    frame->canPrint = false;
    frame->bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(::GetUpdateRect(frame->bar.m_hWnd, nullptr, FALSE));
    EXPECT_FALSE(frame->bar.SendMessage(TB_GETSTATE, kPrintCmd) & TBSTATE_ENABLED);
}

TEST_F(ToolBarTest, AnUnknownResourceIsRefused) {
    CToolBar other;
    ASSERT_TRUE(other.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_TOOLBAR + 1));
    EXPECT_FALSE(other.LoadToolBar(kToolRes + 99));
    EXPECT_EQ(other.GetItemID(0), 0u);
}

TEST_F(ToolBarTest, AFloatingDynamicBarIsResizedByItsFramesBorder) {
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->bar.SetBarStyle(frame->bar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    frame->bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&frame->bar);
    frame->FloatControlBar(&frame->bar, CPoint(200, 200));
    RunUntilIdle();
    HWND mini = ::GetAncestor(frame->bar.m_hWnd, GA_ROOT);
    ASSERT_NE(mini, frame->m_hWnd);
    EXPECT_TRUE(::GetWindowLong(mini, GWL_STYLE) & WS_THICKFRAME);
    CRect before, barBefore;
    ::GetWindowRect(mini, &before);
    frame->bar.GetWindowRect(&barBefore);

    // The right border dragged in by 30 pixels: the buttons wrap into more rows.
    const CPoint border(before.right - 1, before.top + before.Height() / 2);
    // The point must hit the sizing border, otherwise the injected drag would not resize anything.
    ASSERT_EQ(::SendMessage(mini, WM_NCHITTEST, 0, MAKELPARAM(border.x, border.y)), HTRIGHT);
    InjectMouse(WM_LBUTTONDOWN, border);
    InjectMouse(WM_MOUSEMOVE, border - CSize(30, 0));
    InjectMouse(WM_LBUTTONUP, border - CSize(30, 0));
    RunUntilIdle();
    CRect after, barAfter, client;
    ::GetWindowRect(mini, &after);
    frame->bar.GetWindowRect(&barAfter);
    ::GetClientRect(mini, &client);
    EXPECT_TRUE(frame->bar.IsFloating());
    // Only the right border moved, so the top left corner has to stay where it was.
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_LT(barAfter.Width(), barBefore.Width());
    EXPECT_GT(barAfter.Height(), barBefore.Height());
    EXPECT_EQ(static_cast<int>(frame->bar.m_nMRUWidth), barAfter.Width());
    EXPECT_EQ(client.Size(), barAfter.Size());
}

} // namespace
