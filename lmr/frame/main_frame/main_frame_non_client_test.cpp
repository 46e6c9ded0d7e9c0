// The main window's frame as the skinned look sizes and paints it: how much of a proposed window
// rectangle stays client in each mode and state, and the border bands drawn around it.
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/settings/public_data.h"

#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"

#include <gtest/gtest.h>

using namespace main_frame_testing;

namespace {

// Notes the erases the frame asks of itself.
class EraseCountingFrame : public CMainFrame {
public:
    // Set to 0 by the tests right before each step they measure, since creating or resizing the
    // window may erase too.
    int erases = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // wParam carries the device context to erase in; a message without one is not counted.
        // Counted or not, the message goes on to the frame.
        if (message == WM_ERASEBKGND && wParam != 0)
            ++erases;
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
};

class MainFrameNonClientTest : public MainFrameTest {
protected:
    CMainFrame* MakeMainFrame() override { return new EraseCountingFrame; }
    // The cast holds because MakeMainFrame above is what supplies the fixture's window.
    EraseCountingFrame* Frame() { return static_cast<EraseCountingFrame*>(main); }
    // The client the frame gives for the proposed window rectangle.
    CRect ClientFor(const CRect& proposed) {
        RECT rect = proposed;
        // With wParam FALSE, lParam points to a single rectangle that is read as the proposed
        // window and overwritten with the client, hence the local copy.
        main->SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
        return CRect(rect);
    }
    // What the system's frame alone leaves of it.
    CRect SystemClientFor(const CRect& proposed) {
        // Calling DefWindowProc directly goes round the frame's own handler. The answer depends on
        // the window's present style, so it is asked anew in each state rather than kept.
        RECT rect = proposed;
        ::DefWindowProc(main->m_hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
        return CRect(rect);
    }
};

TEST_F(MainFrameNonClientTest, TheSkinnedWindowIsAllClientWhenMaximisedOrWithTheOption) {
    const CRect onScreen(0, 0, 800, 600);
    // A top of -4 leads a maximised window into the branch that holds it at the screen's top; a
    // top of 0 returns before that.
    const CRect aboveScreen(-4, -4, 804, 604);
    ASSERT_NE(SystemClientFor(onScreen), onScreen) << "the window has a frame of its own";
    ASSERT_FALSE(main->HasNativeCaptionMode());

    EXPECT_EQ(ClientFor(onScreen), SystemClientFor(onScreen)) << "restored";
    // The handler tests this option before it asks whether the window is maximised, so it works on
    // the restored window too.
    GetPublicData()->SetOptionBits(0x100, 0);
    EXPECT_EQ(ClientFor(onScreen), onScreen) << "the option makes it all client";
    // Left set, the option would answer the later skinned checks before the maximised state was
    // looked at.
    GetPublicData()->ClearOptionBits(0x100, 0);

    main->ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(main->IsZoomed());
    EXPECT_EQ(ClientFor(onScreen), onScreen) << "maximised on the screen";
    // The expected client keeps the system's left and right insets. Only the top is moved to 0 and
    // the bottom taken up by one pixel.
    CRect held = SystemClientFor(aboveScreen);
    held.top = 0;
    held.bottom -= 1;
    EXPECT_EQ(ClientFor(aboveScreen), held) << "maximised above the screen's top";

    // The window stays maximised, so the style alone now sends both rectangles to the system, and
    // the one above the screen is not held at 0.
    main->SetFrameStyle(0x2);
    ASSERT_TRUE(main->HasNativeCaptionMode());
    EXPECT_EQ(ClientFor(onScreen), SystemClientFor(onScreen)) << "the system's caption";
    EXPECT_EQ(ClientFor(aboveScreen), SystemClientFor(aboveScreen));
    main->SetFrameStyle(0x2 | 0x8);
    EXPECT_FALSE(main->HasNativeCaptionMode()) << "0x8 leaves the caption to the skin";
    EXPECT_EQ(ClientFor(onScreen), onScreen);
    main->SetFrameStyle(CMainFrame::kCreatedFrameStyle);

    // Without its skinned title row the window keeps the system's frame.
    main->GetMenuControlBar()->ShowWindow(SW_HIDE);
    // Still maximised and back in its created style: the hidden bar is the only thing that differs
    // from the all-client case.
    EXPECT_EQ(ClientFor(onScreen), SystemClientFor(onScreen));
    main->GetMenuControlBar()->ShowWindow(SW_SHOW);
    main->ShowWindow(SW_RESTORE);
}

TEST_F(MainFrameNonClientTest, OnlyTheMaximisedSkinnedWindowPaintsItsOwnFrameAndErasesWithIt) {
    Frame()->erases = 0;
    main->SendMessage(WM_NCPAINT, 1, 0);
    EXPECT_EQ(Frame()->erases, 0) << "restored: the system paints the frame";
    main->ShowWindow(SW_MAXIMIZE);
    // Cleared again because maximising may itself erase; only the paint message below should
    // count.
    Frame()->erases = 0;
    main->SendMessage(WM_NCPAINT, 1, 0);
    EXPECT_EQ(Frame()->erases, 1) << "maximised: the bands, then the erase in the window's context";
    main->SetFrameStyle(0x2);
    Frame()->erases = 0;
    main->SendMessage(WM_NCPAINT, 1, 0);
    EXPECT_EQ(Frame()->erases, 0) << "the system's caption";
    main->SetFrameStyle(CMainFrame::kCreatedFrameStyle);
    main->ShowWindow(SW_RESTORE);
}

TEST_F(MainFrameNonClientTest, TheMaximisedWindowsPagesTakeThePressesWhereTheSystemsCaptionWasNot) {
    main->ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(main->IsZoomed());
    CRect window;
    main->GetWindowRect(&window);
    CRect client;
    main->GetClientRect(&client);
    main->ClientToScreen(&client);
    ASSERT_EQ(client, window) << "all client";
    // Half way down the row a system caption would fill: with a frame of 4 and a caption of 18
    // this is 4 + 9 = 13 pixels below the window's top.
    const int captionMiddle = ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2;
    const CPoint inCaption(window.CenterPoint().x, window.top + captionMiddle);
    const CPoint inFrame(window.left + 1, window.CenterPoint().y);
    // Hit testing takes screen coordinates. Any answer but HTCLIENT would make the press a window
    // move or resize instead of passing it to the page.
    for (const CPoint& at : {inCaption, inFrame})
        EXPECT_EQ(main->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTCLIENT)
            << at.x << "," << at.y;
    main->ShowWindow(SW_RESTORE);
}

TEST_F(MainFrameNonClientTest, TheBordersRunAlongTheLeftTopAndBottomButNotTheRight) {
    // The picture and the final rectangle below hold only for one-pixel borders.
    ASSERT_EQ(::GetSystemMetrics(SM_CXBORDER), 1);
    ASSERT_EQ(::GetSystemMetrics(SM_CYBORDER), 1);
    platform::testing::Canvas canvas(12, 14);
    CDC dc;
    dc.Attach(canvas.dc);
    CRect rect(0, 0, 12, 14);
    CMainFrame::DrawFrameBorders(&dc, rect);
    // The canvas supplied the context, so it is detached before the CDC's destructor could delete
    // it.
    dc.Detach();
    // Each band is 4 wide and drawn twice, one pixel further in, so it covers 5. The top fills
    // rows 0 to 4, the bottom rows 8 to 12 and the left columns 0 to 4. The bottom band stops one
    // short of the edge, so row 13 has only the left band.
    EXPECT_EQ(canvas.Picture(::GetSysColor(COLOR_BTNFACE)),
              platform::testing::Rows({"############", "############", "############", "############",
                                       "############", "#####.......", "#####.......", "#####.......",
                                       "############", "############", "############", "############",
                                       "############", "#####......."}));
    // Left and top move in by 2 and the bottom goes from 14 to 12, while the right edge stays at
    // 12.
    EXPECT_EQ(rect, CRect(2, 2, 12, 12));
}

} // namespace
