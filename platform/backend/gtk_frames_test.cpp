// Frames, bars and panes on a real X server: what is its own X window and what is not, and where.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include "platform/backend/gtk_backend.h"
#include "platform/backend/gtk_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/dialog_bar.h"
#include "platform/window/dialog_template.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/splitter_wnd.h"

using namespace platform;
using namespace platform::testing;

namespace {

constexpr COLORREF kFramesRed = RGB(210, 20, 20);
constexpr UINT kGtkBarTemplate = 30771, kGtkBarId = 0xE840;
const DialogResource gtkBarTemplate(DialogTemplate{
    kGtkBarTemplate, "", WS_CHILD, 0, 0, 0, 200, 18, "宋体", 9, {}});

class GtkFramesOwnProcess : public GtkWindowTest {
protected:
    // Null for a window that has no X window of its own; the tests below use that to tell the two
    // sorts apart.
    static GtkWidget* widgetOf(HWND hwnd) {
        return static_cast<GtkBackend&>(CurrentBackend()).WidgetOf(hwnd);
    }
    // GTK lists hidden top-level windows too, so only visible ones are counted. The list is freed
    // but its widgets are not, as they are merely borrowed.
    static guint topLevelCount() {
        GList* all = gtk_window_list_toplevels();
        guint count = 0;
        for (GList* item = all; item; item = item->next)
            count += gtk_widget_get_visible(GTK_WIDGET(item->data)) ? 1 : 0;
        g_list_free(all);
        return count;
    }
    // Stays at (-1, -1) while there is no widget or no X window yet, so a test that polls for a
    // real position just goes on waiting.
    static CPoint xOrigin(HWND hwnd) {
        CPoint at(-1, -1);
        if (GtkWidget* widget = widgetOf(hwnd))
            if (GdkWindow* window = gtk_widget_get_window(widget))
                gdk_window_get_origin(window, &at.x, &at.y);
        return at;
    }
};

TEST_F(GtkFramesOwnProcess, FullScreenCoversTheScreenAndTheCaptionComesBack) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = CreateSolidBrush(kFramesRed);
    wc.lpszClassName = "GtkFullScreen";
    RegisterClass(&wc);
    HWND main = CreateTestWindow("GtkFullScreen", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {40, 30, 340, 230});
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(Until([] { return ScreenPixel(190, 130) == kFramesRed; }));
    // The window spans 40 to 340 by 30 to 230. The point (190, 130) is its middle, and (600, 400)
    // lies outside, where the bare screen is black.
    EXPECT_EQ(ScreenPixel(600, 400), RGB(0, 0, 0));

    // This style has the border bit but not the dialog frame bit. A caption needs both, so the
    // window has none.
    SetWindowLong(main, GWL_STYLE, static_cast<LONG>(0x80880000));
    ShowWindow(main, SW_SHOWMAXIMIZED);
    // Red at (600, 400) shows that the window has grown over the screen; red at (100, 5) shows
    // that no caption takes up the top.
    EXPECT_TRUE(
        Until([] { return ScreenPixel(600, 400) == kFramesRed && ScreenPixel(100, 5) == kFramesRed; }));
    EXPECT_EQ(xOrigin(main), CPoint(0, 0));

    // The value equals WS_OVERLAPPEDWINDOW, so the caption is back in the style. Going through the
    // normal state makes the second maximizing a real change of state.
    SetWindowLong(main, GWL_STYLE, static_cast<LONG>(0xCF0000));
    ShowWindow(main, SW_SHOWNORMAL);
    ShowWindow(main, SW_SHOWMAXIMIZED);
    // The caption is back across the top.
    EXPECT_TRUE(
        Until([] { return ScreenPixel(100, 5) != kFramesRed && ScreenPixel(320, 240) == kFramesRed; }));
    DestroyWindow(main);
}

TEST_F(GtkFramesOwnProcess, AFloatedBarIsItsOwnXWindowAtThePointAndDocksBackOnADoubleClick) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "停靠", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400)));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, kGtkBarTemplate, WS_VISIBLE | CBRS_TOP, kGtkBarId));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar);
    // A docked bar is drawn within the frame's X window and so has no widget.
    EXPECT_EQ(widgetOf(bar.m_hWnd), nullptr);

    frame->FloatControlBar(&bar, CPoint(150, 150));
    // Once floated, the bar has a new root: the mini frame, which does have an X window.
    HWND mini = ::GetAncestor(bar.m_hWnd, GA_ROOT);
    ASSERT_NE(mini, frame->m_hWnd);
    ASSERT_NE(widgetOf(mini), nullptr);
    // Polled, because the X server moves windows in its own time.
    EXPECT_TRUE(Until([mini] { return xOrigin(mini) == CPoint(150, 150); }));

    // Two clicks on the caption, as the X server delivers them.
    GdkWindow* window = gtk_widget_get_window(widgetOf(mini));
    for (int click = 0; click < 2; ++click) {
        gdk_test_simulate_button(window, 20, 4, 1, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS);
        // X reports the buttons as they were just before an event, so the release carries the mask
        // of button 1 and the press carries none.
        gdk_test_simulate_button(window, 20, 4, 1, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE);
    }
    EXPECT_TRUE(Until([&bar] { return !bar.IsFloating(); }));
    EXPECT_EQ(frame->GetDockBarOf(&bar)->GetDlgCtrlID(), AFX_IDW_DOCKBAR_TOP);
    EXPECT_TRUE(Until([mini] { return !::IsWindow(mini); }));
    // The last release went to the mini frame's X window, gone by then: the button is up all the same.
    EXPECT_GE(::GetAsyncKeyState(VK_LBUTTON), 0);
    frame->DestroyWindow();
}

TEST_F(GtkFramesOwnProcess, MdiChildrenAndPanesMakeNoXWindows) {
    // Pending work is finished first, so that the baseline does not count windows still on their
    // way in or out.
    RunUntilIdle();
    const guint before = topLevelCount();
    auto* frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "主窗口", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, "一", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, frame));
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(child, 1, 2));
    // The result is not checked here, since the count below does that. Idling once more gives a
    // surplus window the time to appear, so that before + 1 also rules out late ones.
    Until([&] { return topLevelCount() > before; });
    RunUntilIdle();
    EXPECT_EQ(topLevelCount(), before + 1);
    EXPECT_NE(widgetOf(frame->m_hWnd), nullptr);
    for (HWND inside : {frame->m_hWndMDIClient, child->m_hWnd, splitter.m_hWnd})
        EXPECT_EQ(widgetOf(inside), nullptr);
    frame->DestroyWindow();
}

} // namespace
