// A page frame's own title bar as the user meets it: present only where the main window's page
// frames carry their own title, showing the frame's title along its top edge, and stretching the
// frame over the page area and back on a double click.
#include "lmr/ui/dialog_bar_title.h"

#include "lmr/frame/child_frame.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

namespace {

// Page frames keep their sizing border and carry their own title bar.
constexpr WORD kPagesWithOwnTitle = 0x0002 | 0x0010;

class PageTitleBarTest : public main_frame_testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The maker is registered before the main window exists, so each frame a test opens later
        // can find it.
        services.Fill(PageTitleBarMaker, &CDialogBarTitle::CreateOnFrame);
        ASSERT_NO_FATAL_FAILURE(CreateMainWindow(new CMainFrame));
    }
    CChildFrame* OpenFrame(WORD mainStyle) {
        // The style goes to the main window before the frame is created, so one test can open two
        // frames under different styles and compare them.
        main->SetFrameStyle(mainStyle);
        auto* frame = new CChildFrame;
        // EXPECT and not ASSERT: the fatal form compiles only in functions that return void, and
        // this one returns the frame.
        EXPECT_TRUE(frame->Create(nullptr, "沪深行情", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(30, 20, 430, 320), main));
        main->MDIActivate(frame);
        // Pending messages, paints among them, are handled here, so callers can read positions and
        // pixels at once.
        platform::testing::RunUntilIdle();
        return frame;
    }
    // The frame's rectangle in the page area's coordinates.
    CRect PlaceOf(CWnd* frame) {
        CRect place;
        frame->GetWindowRect(&place);
        CWnd::FromHandle(main->m_hWndMDIClient)->ScreenToClient(&place);
        return place;
    }

    // A member and not a local of SetUp, so it lives through the test body.
    ServiceSet services;
};

TEST_F(PageTitleBarTest, OnlyPagesOfAMainWindowThatAsksForItCarryTheirOwnTitle) {
    EXPECT_EQ(OpenFrame(CMainFrame::kCreatedFrameStyle)->GetTitleBar(), nullptr);
    CChildFrame* frame = OpenFrame(CMainFrame::kCreatedFrameStyle | kPagesWithOwnTitle);
    ASSERT_NE(frame->GetTitleBar(), nullptr);
    // The frame was created with WS_OVERLAPPEDWINDOW, which includes WS_CAPTION, so the bits must
    // have been taken away since. WS_CAPTION is two bits, and comparing with zero demands that
    // both are gone.
    EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u) << "the bar replaces the caption";
}

TEST_F(PageTitleBarTest, TheBarShowsTheFramesTitleAlongItsTopEdge) {
    CChildFrame* frame = OpenFrame(CMainFrame::kCreatedFrameStyle | kPagesWithOwnTitle);
    CControlBar* bar = frame->GetTitleBar();
    ASSERT_NE(bar, nullptr);
    CRect client, place;
    frame->GetClientRect(&client);
    // GetWindowRect below answers in screen coordinates, so the client rectangle is converted
    // before the two are compared.
    frame->ClientToScreen(&client);
    bar->GetWindowRect(&place);
    EXPECT_EQ(place.TopLeft(), client.TopLeft());
    EXPECT_EQ(place.Width(), client.Width());
    EXPECT_GT(place.Height(), 0);

    const COLORREF caption = ::GetSysColor(COLOR_ACTIVECAPTION);
    // The pixel at 2, 2 lies left of the title's 6 pixel indent, so it shows the fill and no
    // glyph.
    EXPECT_EQ(platform::WindowPixel(bar->m_hWnd, {2, 2}), caption);
    int textPixels = 0;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < place.Height(); ++y)
            textPixels += platform::WindowPixel(bar->m_hWnd, {x, y}) != caption;
    EXPECT_GT(textPixels, 0) << "the title is written on the bar";
}

TEST_F(PageTitleBarTest, ADoubleClickOnTheBarStretchesTheFrameOverThePageAreaAndBack) {
    CChildFrame* frame = OpenFrame(CMainFrame::kCreatedFrameStyle | kPagesWithOwnTitle);
    ASSERT_NE(frame->GetTitleBar(), nullptr);
    const CRect before = PlaceOf(frame);
    CRect area;
    CWnd::FromHandle(main->m_hWndMDIClient)->GetClientRect(&area);
    // If the frame filled the area from the start, the checks after the first double click would
    // pass without any stretching.
    ASSERT_NE(before, area);

    platform::testing::DoubleClick(frame->GetTitleBar()->m_hWnd, {150, 4});
    platform::testing::RunUntilIdle();
    const CRect stretched = PlaceOf(frame);
    // Bounds and not equality: a stretched frame may reach past the area with its borders.
    EXPECT_LE(stretched.left, area.left);
    EXPECT_LE(stretched.top, area.top);
    EXPECT_GE(stretched.right, area.right);
    EXPECT_GE(stretched.bottom, area.bottom);

    platform::testing::DoubleClick(frame->GetTitleBar()->m_hWnd, {150, 4});
    platform::testing::RunUntilIdle();
    EXPECT_EQ(PlaceOf(frame), before);
}

TEST_F(PageTitleBarTest, TheSkinsChartStripPaintsTheBarWithTheButtonOfTheDoubleClick) {
    const auto setting = [](const char* name) {
        return platform::NativePath(std::string(GetUserPath(kUserPathSettings, 0)) + name);
    };
    // Three distinct colours, so a single pixel tells which picture was painted there.
    const COLORREF strip = RGB(20, 60, 160);
    const COLORREF maximise = RGB(250, 0, 0);
    const COLORREF restore = RGB(0, 200, 0);
    // The pictures are written before the frame opens, so its first paint already finds them.
    main_frame_testing::WriteSolidBitmap(setting("title_Chart.bmp"), 10, 10, strip);
    main_frame_testing::WriteSolidBitmap(setting("title_Chart_Max.bmp"), 8, 8, maximise);
    main_frame_testing::WriteSolidBitmap(setting("title_Chart_Normal.bmp"), 8, 8, restore);
    CChildFrame* frame = OpenFrame(CMainFrame::kCreatedFrameStyle | kPagesWithOwnTitle);
    CControlBar* bar = frame->GetTitleBar();
    ASSERT_NE(bar, nullptr);
    CRect client;
    bar->GetClientRect(&client);
    // The middle of the button is expected 16 pixels from the right edge. At its own size an 8
    // pixel picture centred there ends well short of the pixel 31 from the edge, which must still
    // show the strip.
    const POINT buttonMiddle{client.right - 16, client.Height() / 2};
    EXPECT_EQ(platform::WindowPixel(bar->m_hWnd, {client.right - 40, 1}), strip) << "stretched over the bar";
    EXPECT_EQ(platform::WindowPixel(bar->m_hWnd, buttonMiddle), maximise);
    EXPECT_EQ(platform::WindowPixel(bar->m_hWnd, {client.right - 31, client.Height() / 2}), strip)
        << "the button is centred in its column";

    platform::testing::DoubleClick(bar->m_hWnd, {150, 4});
    platform::testing::RunUntilIdle();
    // The bar has become wider with the frame, so the old client rectangle no longer leads to the
    // button.
    bar->GetClientRect(&client);
    EXPECT_EQ(platform::WindowPixel(bar->m_hWnd, {client.right - 16, client.Height() / 2}), restore)
        << "a stretched frame offers to go back";
}

} // namespace
