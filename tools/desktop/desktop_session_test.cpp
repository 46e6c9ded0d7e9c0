// The desktop fixture on its own probe: a modal dialog over a chart, and a click sent as an X event
// where the X server shows the dialog's button.
#include "platform/testing/desktop_session.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
