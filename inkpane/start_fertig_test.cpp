/*
 * Drives the tool window's start button through WM_COMMAND and checks what each press leaves
 * behind: the frozen screen picture, the surface window, the state number and the button caption.
 * A window of one known colour lies under the tool window, so a pixel of the picture tells which
 * part of the screen was taken and whether the tool window was on it. The button toggles, so a
 * second press ends what the first began. Starting by the stored AutoOpen setting and the choice
 * of monitor are checked through the same state and picture.
 */
#include <gtest/gtest.h>

#include "inkpane/settings.h"
#include "inkpane/surface_test_support.h"
#include "inkpane/tool_form.h"
#include "inkpane/zeichenhilfen.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/test_environment.h"
#include "platform/window/control_messages.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/monitors.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

namespace inkpane {
namespace {

using platform::testing::WindowCaption;

// Fills far more than the window's size; painting is clipped to the client area, so the whole
// window shows the one colour the tests look for.
LRESULT CALLBACK StartFertigFillProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT)
        return DefWindowProc(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FlaecheFuellen(dc, {0, 0, 2000, 2000}, RGB(200, 30, 60));
    EndPaint(hwnd, &ps);
    return 0;
}

class InkpaneStartFertigTest : public testing::ToolFormTest {
protected:
    void SetUp() override {
        // The skip returns from SetUp, so neither the fixture window nor the form is created.
        if (!platform::testing::Headless())
            GTEST_SKIP() << "the screen of a display backend is not the test's";
        WNDCLASS wc{};
        wc.lpfnWndProc = StartFertigFillProc;
        wc.lpszClassName = "InkpaneStartFertigFill";
        RegisterClass(&wc);
        // A coloured block reaching under the place of the tool window at the right edge.
        const int width = GetSystemMetrics(SM_CXSCREEN);
        // The block begins at x 100, so column 150 of the screen is red and column 50 is not; the
        // tests probe both. It is shown before the form, which then comes up over it.
        fixture_ =
            platform::testing::CreateTestWindow("InkpaneStartFertigFill", WS_POPUP, {100, 0, width, 300});
        ShowWindow(fixture_, SW_SHOW);
        ASSERT_TRUE(form_.Erzeugen());
        form_.ShowWindow(SW_SHOW);
    }

    void pressStartFertig() {
        // SendMessage returns only after the window has handled the click, so callers can check
        // the state at once.
        SendMessage(form_.m_hWnd, WM_COMMAND, MAKEWPARAM(TToolForm::kStartFertigId, BN_CLICKED),
                    reinterpret_cast<LPARAM>(form_.StartFertigBtn().m_hWnd));
    }

    HWND fixture_ = nullptr;
};

TEST_F(InkpaneStartFertigTest, StartFreezesTheScreenWithoutTheToolWindow) {
    RECT tool;
    ::GetWindowRect(form_.m_hWnd, &tool);
    pressStartFertig();
    ASSERT_NE(form_.OrigScrBmp(), nullptr);
    EXPECT_EQ(form_.WinZustand(), 1);
    EXPECT_EQ(testing::BitmapPixelAt(form_.OrigScrBmp(), 150, 150), RGB(200, 30, 60));
    // This point lies inside the tool window, so red here shows that the picture was taken with
    // the tool window out of the way.
    EXPECT_EQ(testing::BitmapPixelAt(form_.OrigScrBmp(), tool.left + 5, tool.top + 5), RGB(200, 30, 60));
    EXPECT_NE(testing::BitmapPixelAt(form_.OrigScrBmp(), 50, 150), RGB(200, 30, 60));
    ASSERT_NE(form_.ScreenForm().m_hWnd, nullptr);
    EXPECT_TRUE(::IsWindowVisible(form_.ScreenForm().m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(form_.m_hWnd));
    EXPECT_EQ(testing::BitmapPixelAt(form_.ScreenForm().Zeichnung(), 150, 150), RGB(200, 30, 60));
    EXPECT_EQ(WindowCaption(form_.StartFertigBtn().m_hWnd), "Fertig");
}

TEST_F(InkpaneStartFertigTest, FertigClosesTheSurfaceAndKeepsTheTool) {
    pressStartFertig();
    pressStartFertig();
    EXPECT_EQ(form_.WinZustand(), 0);
    EXPECT_EQ(form_.ScreenForm().m_hWnd, nullptr);
    EXPECT_EQ(WindowCaption(form_.StartFertigBtn().m_hWnd), "Start");
    MSG msg;
    // The filter lets through WM_QUIT alone, and the message stays in the queue: ending by the
    // button must not end the program.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(InkpaneStartFertigTest, ClosingTheSurfaceOtherwiseEndsTheProgram) {
    pressStartFertig();
    SendMessage(form_.ScreenForm().m_hWnd, WM_CLOSE, 0, 0);
    MSG msg;
    bool quit = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessage has already removed the quit message, so none is left over for a later loop.
        if (msg.message == WM_QUIT) {
            quit = true;
            break;
        }
        DispatchMessage(&msg);
    }
    EXPECT_TRUE(quit);
}

TEST_F(InkpaneStartFertigTest, WithAutoOpenTheScreenFreezesSoonAfterTheFirstActivationWithoutAClick) {
    Einstellungen stored;
    stored.AutoOpen = true;
    // The form is not told of AutoOpen directly; the setting reaches it only by way of the store,
    // so it must be saved before the activation.
    EinstellungenSpeichern(stored);
    form_.ErsteAktivierung(platform::testing::TestProgramFolder());
    EXPECT_EQ(form_.WinZustand(), 0) << "not during the activation itself";
    // The start comes through the message loop, so nothing happens until messages are pumped.
    ASSERT_TRUE(platform::PumpUntil([&] { return form_.WinZustand() == 1; }, 30000));
    ASSERT_NE(form_.ScreenForm().m_hWnd, nullptr);
    EXPECT_TRUE(::IsWindowVisible(form_.ScreenForm().m_hWnd));
    // A second start would press the toggle again and bring the state back to 0.
    platform::testing::RunUntilIdle();
    EXPECT_EQ(form_.WinZustand(), 1) << "once only";
}

TEST_F(InkpaneStartFertigTest, TheSurfaceCoversTheChosenMonitor) {
    // Two monitors side by side: the fixture is red from x 100; the tool window is on the right.
    platform::SetMonitorLayout({{0, 0, 960, 1080}, {960, 0, 1920, 1080}});
    const struct {
        int mode;
        LONG left;
    } cases[] = {{0, 960}, {1, 0}, {2, 960}};
    // Mode 0 takes the monitor with the tool window, here the right one; 1 and 2 name the first
    // and second monitor.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        form_.OptionenAendern().MonitorMode = c.mode;
        pressStartFertig();
        ASSERT_NE(form_.OrigScrBmp(), nullptr);
        EXPECT_EQ(BildGroesse(form_.OrigScrBmp()).cx, 960);
        RECT surface;
        ::GetWindowRect(form_.ScreenForm().m_hWnd, &surface);
        EXPECT_EQ(surface.left, c.left);
        EXPECT_EQ(surface.right, c.left + 960);
        EXPECT_EQ(testing::BitmapPixelAt(form_.OrigScrBmp(), 150, 150), RGB(200, 30, 60));
        // Picture coordinates count from the chosen monitor's left edge. Picture column 50 is
        // screen column 50 on the left monitor, before the block, but 960 + 50 = 1010 on the right
        // one, inside it.
        EXPECT_EQ(testing::BitmapPixelAt(form_.OrigScrBmp(), 50, 150) == RGB(200, 30, 60), c.left != 0);
        // Ends the surface, so that the next press starts again with the new mode.
        pressStartFertig();
    }
    // One monitor: the second is asked for, the one holding the tool window is taken.
    platform::SetMonitorLayout({});
    form_.OptionenAendern().MonitorMode = 2;
    pressStartFertig();
    EXPECT_EQ(BildGroesse(form_.OrigScrBmp()).cx, 1920);
}

} // namespace
} // namespace inkpane
