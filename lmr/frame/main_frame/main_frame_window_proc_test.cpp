// The main window's own procedure as other code meets it: captions set by anyone but the program are
// refused, an unchanged activation paints nothing, and the caption follows the maximised state.
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace main_frame_testing;

namespace {

// Counts the caption paints the frame asks of itself.
using PaintCountingFrame = platform::testing::MessageCountingWindow<CMainFrame>;

class MainFrameWindowProcTest : public MainFrameTest {
protected:
    CMainFrame* MakeMainFrame() override { return new PaintCountingFrame(WM_NCPAINT); }
    PaintCountingFrame* Frame() { return static_cast<PaintCountingFrame*>(main); }
    std::string Caption() { return platform::testing::WindowCaption(main->m_hWnd); }
};

TEST_F(MainFrameWindowProcTest, OnlyTheProgramsOwnParameterChangesTheCaption) {
    const std::string before = Caption();
    for (WPARAM other : {WPARAM{0}, WPARAM{1}, WPARAM{13}}) {
        EXPECT_EQ(main->SendMessage(WM_SETTEXT, other, reinterpret_cast<LPARAM>("别的标题")), 0);
        EXPECT_EQ(Caption(), before) << other;
    }
    main->SetWindowText("类库的标题");
    EXPECT_EQ(Caption(), before);
    main->SendMessage(WM_SETTEXT, CMainFrame::kOwnCaptionText, reinterpret_cast<LPARAM>("本程序的标题"));
    EXPECT_EQ(Caption(), "本程序的标题");
}

TEST_F(MainFrameWindowProcTest, AnUnchangedActivationPaintsNothing) {
    const struct {
        WPARAM activation;
        int paints;
    } steps[] = {{TRUE, 1}, {TRUE, 0}, {FALSE, 1}, {FALSE, 0}, {TRUE, 1}};
    main->SendMessage(WM_NCACTIVATE, FALSE, 0);
    for (const auto& step : steps) {
        Frame()->count = 0;
        EXPECT_EQ(main->SendMessage(WM_NCACTIVATE, step.activation, 0), 1);
        EXPECT_EQ(Frame()->count, step.paints) << step.activation;
    }
    main->EnableWindow(FALSE);
    Frame()->count = 0;
    main->SendMessage(WM_NCACTIVATE, TRUE, 0);
    EXPECT_EQ(Frame()->count, 1) << "a disabled window paints as inactive";
    main->EnableWindow(TRUE);
}

TEST_F(MainFrameWindowProcTest, TheSkinnedTitleRowStaysTheCaptionWhenMaximised) {
    MINMAXINFO info{};
    ASSERT_TRUE(main->HasSkinnedTitleRow());
    EXPECT_EQ(main->GetStyle() & WS_CAPTION, 0u) << "the frame is made without the system caption";
    main->ShowWindow(SW_MAXIMIZE);
    main->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(main->GetStyle() & WS_CAPTION, 0u);
    EXPECT_TRUE(main->HasSkinnedTitleRow());
}

TEST_F(MainFrameWindowProcTest, TheCaptionShowsOnlyWhileMaximisedUnlessTheOptionKeepsIt) {
    MINMAXINFO info{};
    info.ptMinTrackSize = {100, 100};
    // Without the skinned title row, the system caption stands in while the window is maximised.
    main->GetMenuControlBar()->ShowWindow(SW_HIDE);
    main->ModifyStyle(WS_CAPTION, 0);
    main->ShowWindow(SW_MAXIMIZE);
    main->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(main->GetStyle() & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_EQ(info.ptMinTrackSize.y, 0);
    main->ShowWindow(SW_RESTORE);
    main->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(main->GetStyle() & WS_CAPTION, 0u);

    GetPublicData()->SetOptionBits(0x100, 0);
    main->ModifyStyle(0, WS_CAPTION);
    main->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(main->GetStyle() & WS_CAPTION, static_cast<DWORD>(WS_CAPTION))
        << "the option keeps the caption";
    GetPublicData()->ClearOptionBits(0x100, 0);
}

} // namespace
