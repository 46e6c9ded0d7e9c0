#include "platform/window/dock_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/backend/headless_testing.h"
#include "platform/window/dialog_bar.h"
#include "platform/window/dialog_template.h"
#include "platform/window/dock_bar.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_injection.h"
#include "platform/window/mini_dock_frame.h"
#include "platform/window/non_client.h"

using namespace platform;
using namespace platform::testing;

namespace {

// 200 × 18 dialog units of 宋体 9: a bar of 300 × 27 pixels with nothing on it to press.
constexpr UINT kDockDragTemplate = 30761, kDockDragBarId = 0xE830;
const DialogResource dockDragTemplate(DialogTemplate{
    kDockDragTemplate, "", WS_CHILD, 0, 0, 0, 200, 18, "宋体", 9, {}});

// Runs a check from inside the drag loop: the loop dispatches what is not input, so a message
// posted between injected moves reaches this window while the drag goes on.
class LoopProbe {
public:
    LoopProbe() {
        static const ATOM registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                if (message == WM_USER)
                    (*reinterpret_cast<std::function<void()>*>(lParam))();
                return ::DefWindowProc(hwnd, message, wParam, lParam);
            };
            wc.lpszClassName = "DockContextLoopProbe";
            return ::RegisterClass(&wc);
        }();
        EXPECT_NE(registered, 0);
        hwnd_ = ::CreateWindowEx(0, "DockContextLoopProbe", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~LoopProbe() { ::DestroyWindow(hwnd_); }
    void Post(std::function<void()>* check) {
        ::PostMessage(hwnd_, WM_USER, 0, reinterpret_cast<LPARAM>(check));
    }

private:
    HWND hwnd_ = nullptr;
};

class DockContextTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "停靠", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(bar.Create(frame, kDockDragTemplate, WS_VISIBLE | CBRS_TOP, kDockDragBarId));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_NE(bar.m_pDockContext, nullptr);
        frame->DockControlBar(&bar);
        RunUntilIdle();
        bar.GetWindowRect(&docked);
        press = docked.TopLeft() + CSize(150, 13);
    }
    void TearDown() override {
        frame->DestroyWindow();
        WindowTest::TearDown();
    }
    UINT dockId() {
        CControlBar* dock = frame->GetDockBarOf(&bar);
        return dock ? static_cast<UINT>(dock->GetDlgCtrlID()) : 0;
    }
    // What the drag loop shows when the pointer, pressed on the bar, has moved to `to`: the outline
    // and whether it is dithered (the look of a floating place). The button goes up there and the
    // drag ends; nothing when the loop never got as far.
    struct DragLook {
        CRect outline;
        BOOL dithered = FALSE;
    };
    std::optional<DragLook> DragTo(CPoint to) {
        LoopProbe probe;
        std::optional<DragLook> seen;
        std::function<void()> look = [&] {
            seen = DragLook{bar.m_pDockContext->m_outline.Shown(), bar.m_pDockContext->m_bDitherLast};
        };
        InjectMouse(WM_LBUTTONDOWN, press);
        InjectMouse(WM_MOUSEMOVE, to);
        probe.Post(&look);
        InjectMouse(WM_LBUTTONUP, to);
        RunUntilIdle();
        return seen;
    }
    // The mini frame's caption and border around a client rectangle.
    static CSize miniFrameInset() {
        NonClientLayout layout =
            LayoutNonClient(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, {500, 500});
        return CSize(layout.client.left, layout.client.top);
    }
    CFrameWnd* frame = nullptr;
    CDialogBar bar;
    CRect docked;
    CPoint press;
};

TEST_F(DockContextTest, DraggedIntoTheFrameTheBarFloatsWhereItsOutlineWas) {
    const CSize move(100, 250);
    const std::optional<DragLook> look = DragTo(press + move);
    ASSERT_TRUE(look);

    // The floating frame's outline: the bar's rectangle grown by the mini frame's borders, moved with
    // the pointer.
    const CPoint frameCorner = docked.TopLeft() + move - miniFrameInset();
    EXPECT_TRUE(look->dithered);
    EXPECT_EQ(look->outline.TopLeft(), frameCorner);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.m_pDockContext->m_ptMRUFloatPos, frameCorner);
    HWND mini = ::GetAncestor(bar.m_hWnd, GA_ROOT);
    ASSERT_NE(mini, frame->m_hWnd);
    CRect miniRect;
    ::GetWindowRect(mini, &miniRect);
    EXPECT_EQ(miniRect.TopLeft(), frameCorner);
    EXPECT_TRUE(bar.m_pDockContext->m_outline.Shown().IsRectEmpty());
    EXPECT_EQ(::GetCapture(), nullptr);

    // A press on its caption released where it began leaves the floating bar where it is.
    const CPoint caption(miniRect.left + 20, miniRect.top + 4);
    InjectMouse(WM_LBUTTONDOWN, caption);
    InjectMouse(WM_LBUTTONUP, caption);
    RunUntilIdle();
    CRect after;
    ::GetWindowRect(mini, &after);
    EXPECT_EQ(after, miniRect);
}

TEST_F(DockContextTest, DraggedOverTheLeftEdgeTheBarDocksThereUpright) {
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    const CPoint over(frameRect.left + 2, frameRect.top + 300);
    const std::optional<DragLook> look = DragTo(over);
    ASSERT_TRUE(look);

    EXPECT_FALSE(look->dithered);
    EXPECT_EQ(dockId(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_ALIGN_LEFT);
    EXPECT_EQ(bar.m_pDockContext->m_uMRUDockID, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
    // The upright place turns about the press point; the outline is drawn one pixel inside it.
    const CRect upright = bar.m_pDockContext->m_rectDragVert;
    EXPECT_EQ(upright.TopLeft(), over - CSize(docked.Height() / 2, docked.Height() / 2));
    CRect inside(upright);
    inside.DeflateRect(1, 1);
    EXPECT_EQ(look->outline, inside);
}

TEST_F(DockContextTest, EscapeTheRightButtonOrAnotherCaptureLeaveTheBarWhereItWas) {
    const std::vector<std::pair<const char*, std::function<void(CPoint)>>> cancels = {
        {"escape",
         [](CPoint) {
             InjectKey(VK_ESCAPE, true);
             InjectKey(VK_ESCAPE, false);
         }},
        {"right button",
         [](CPoint at) {
             InjectMouse(WM_RBUTTONDOWN, at);
             InjectMouse(WM_RBUTTONUP, at);
         }},
    };
    int along = 0;
    for (const auto& [name, cancel] : cancels) {
        SCOPED_TRACE(name);
        // Each press elsewhere on the bar, so two are never taken for a double click.
        press.x += (along += 20);
        const CPoint away = press + CSize(100, 250);
        InjectMouse(WM_LBUTTONDOWN, press);
        InjectMouse(WM_MOUSEMOVE, away);
        cancel(away);
        RunUntilIdle();
        InjectMouse(WM_LBUTTONUP, away);
        RunUntilIdle();
        EXPECT_EQ(dockId(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
        EXPECT_TRUE(bar.m_pDockContext->m_outline.Shown().IsRectEmpty());
        EXPECT_EQ(::GetCapture(), nullptr);
    }
    HWND other = CreateTestWindow();
    ::SetCapture(other);
    bar.m_pDockContext->BeginDrag(press);
    EXPECT_EQ(::GetCapture(), other);
    EXPECT_EQ(dockId(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
    ::ReleaseCapture();
    ::DestroyWindow(other);
}

TEST_F(DockContextTest, CtrlFloatsTheBarEvenOverADockEdge) {
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    const CPoint over(frameRect.left + 2, frameRect.top + 300);
    InjectMouse(WM_LBUTTONDOWN, press);
    InjectKey(VK_CONTROL, true);
    InjectMouse(WM_MOUSEMOVE, over);
    InjectMouse(WM_LBUTTONUP, over);
    InjectKey(VK_CONTROL, false);
    RunUntilIdle();
    EXPECT_TRUE(bar.IsFloating());
}

TEST_F(DockContextTest, DoubleClicksFloatADockedBarAndDockItBack) {
    // Never floated: it floats where it was docked.
    bar.m_pDockContext->m_rectMRUDockPos = CRect(0, 0, 300, 27);
    CPoint dockCorner(0, 0);
    frame->GetDockBarOf(&bar)->ClientToScreen(&dockCorner);
    InjectMouse(WM_LBUTTONDOWN, press);
    InjectMouse(WM_LBUTTONUP, press);
    InjectMouse(WM_LBUTTONDOWN, press);
    InjectMouse(WM_LBUTTONUP, press);
    RunUntilIdle();
    ASSERT_TRUE(bar.IsFloating());
    HWND mini = ::GetAncestor(bar.m_hWnd, GA_ROOT);
    CRect miniRect;
    ::GetWindowRect(mini, &miniRect);
    EXPECT_EQ(miniRect.TopLeft(), dockCorner);

    // A double click on the mini frame's caption docks it back at its last docked place.
    bar.m_pDockContext->m_uMRUDockID = AFX_IDW_DOCKBAR_LEFT;
    bar.m_pDockContext->m_rectMRUDockPos = CRect(0, 40, 27, 340);
    const CPoint caption(miniRect.left + 20, miniRect.top + 4);
    ASSERT_EQ(::SendMessage(mini, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
    InjectMouse(WM_LBUTTONDOWN, caption);
    InjectMouse(WM_LBUTTONUP, caption);
    InjectMouse(WM_LBUTTONDOWN, caption);
    InjectMouse(WM_LBUTTONUP, caption);
    RunUntilIdle();
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(dockId(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_FALSE(::IsWindow(mini));
}

} // namespace
