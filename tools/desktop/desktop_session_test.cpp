// The desktop fixture on its own probe: a modal dialog over a chart, and a click sent as an X event
// where the X server shows the dialog's button; and a click held by a window manager a while.
#include "platform/testing/desktop_session.h"
#include "platform/testing/test_environment.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using platform::testing::DesktopSession;
using platform::testing::ReadTestFile;

constexpr COLORREF kCross = RGB(255, 255, 0);

// The probe's dialog is a plain pop-up: its button lies at (100, 70)-(200, 100) of the window.
POINT ButtonOf(const RECT& dialog) {
    return POINT{dialog.left + 150, dialog.top + 85};
}

TEST(DesktopProbeOwnProcess, AClickOnADialogsButtonReachesTheButtonAndNotTheChartBehindIt) {
    DesktopSession desktop;
    if (!desktop.Ready())
        GTEST_SKIP() << desktop.Failure();
    const std::string output = platform::testing::TestRootFolder() + "/probe.txt";
    const int probe = desktop.Start({.program = LMR_DESKTOP_PROBE, .output = output});
    ASSERT_TRUE(desktop.WaitUntil([&] { return ReadTestFile(output).find("ready") != std::string::npos; }))
        << ReadTestFile(output);
    const auto dialog = desktop.WaitForWindow("Probe dialog");
    const auto chart = desktop.WaitForWindow("Probe chart");
    ASSERT_TRUE(dialog && chart);
    const POINT button = ButtonOf(dialog->rect);
    ASSERT_EQ(desktop.WindowAt(button)->id, dialog->id) << "the X server shows the dialog over the chart";

    // The chart's window is disabled while its modal dialog is up: a click beside the dialog reaches
    // nothing. The button takes the click meant for it.
    const POINT beside{chart->rect.left + 50, chart->rect.top + 50};
    desktop.Click(beside);
    desktop.Click(button);
    EXPECT_TRUE(desktop.WaitForWindow("Probe dialog pressed")) << ReadTestFile(output);
    EXPECT_EQ(ReadTestFile(output).find("chart"), std::string::npos) << ReadTestFile(output);
    const auto picture = desktop.Picture(chart->rect);
    EXPECT_EQ(picture.Count(RECT{chart->rect.left, button.y, chart->rect.right, button.y + 1}, kCross) +
                  picture.Count(RECT{chart->rect.left, beside.y, chart->rect.right, beside.y + 1}, kCross),
              0)
        << "no cross on the chart";
    desktop.Stop(probe);
}

// A stand-in for a window manager that sees each press first, with a grab of the buttons that holds
// the pointer's events until it lets the press through, late as a loaded manager does. The click's
// release is reported where the click was made, though the next input moves the pointer on.
TEST(DesktopProbeOwnProcess, AClickHeldByTheWindowManagerIsReleasedWhereItWasMade) {
    DesktopSession desktop;
    if (!desktop.Ready())
        GTEST_SKIP() << desktop.Failure();
    Display* manager = XOpenDisplay(desktop.DisplayName().c_str());
    ASSERT_NE(manager, nullptr);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    const Window window = XCreateWindow(manager, DefaultRootWindow(manager), 100, 100, 300, 200, 0,
                                        CopyFromParent, InputOutput, CopyFromParent,
                                        CWOverrideRedirect | CWEventMask, &attributes);
    XGrabButton(manager, AnyButton, AnyModifier, window, False, ButtonPressMask | ButtonReleaseMask,
                GrabModeSync, GrabModeAsync, None, None);
    XMapRaised(manager, window);
    XEvent event{};
    XWindowEvent(manager, window, StructureNotifyMask, &event);
    while (event.type != MapNotify)
        XWindowEvent(manager, window, StructureNotifyMask, &event);

    POINT released{};
    std::thread holder([&] {
        XEvent held{};
        XWindowEvent(manager, window, ButtonPressMask, &held);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        XAllowEvents(manager, ReplayPointer, CurrentTime);
        XFlush(manager);
        XWindowEvent(manager, window, ButtonReleaseMask, &held);
        released = POINT{held.xbutton.x_root, held.xbutton.y_root};
    });
    const POINT click{200, 150};
    desktop.Click(click);
    desktop.MoveTo(POINT{350, 250});
    holder.join();
    EXPECT_EQ(released.x, click.x);
    EXPECT_EQ(released.y, click.y);
    XCloseDisplay(manager);
}

} // namespace
