// When a window holding the keyboard goes, the program hands the keyboard to the window it chose to
// take its place, and the window manager's own pick of another of the program's windows, coming
// with no key or click of the user's, does not take it away.
#include "platform/testing/desktop_session.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using platform::testing::DesktopSession;
using platform::testing::ReadTestFile;
using platform::testing::TestRootFolder;

void CreateMark(const std::string& path) {
    std::ofstream(path) << "\n";
}

TEST(FocusFallbackOwnProcess, TheManagersOwnPickAfterANoticeGoesLeavesTheKeyboardWithTheMainWindow) {
    DesktopSession desktop;
    if (!desktop.Ready())
        GTEST_SKIP() << desktop.Failure();
    const std::string folder = TestRootFolder();
    const std::string output = folder + "/probe.txt";
    const int probe = desktop.Start({.program = LMR_FOCUS_PROBE, .arguments = {folder}, .output = output});
    ASSERT_TRUE(desktop.WaitUntil([&] { return ReadTestFile(output).find("ready") != std::string::npos; }))
        << ReadTestFile(output);
    const auto main = desktop.WaitForWindow("Focus main");
    const auto side = desktop.WaitForWindow("Focus side");
    ASSERT_TRUE(main && side);
    ASSERT_TRUE(desktop.WaitForKeyboard("Focus main")) << "the keyboard is with " << desktop.KeyboardHolder();

    // The notice comes and takes the keyboard, then goes, all on the program's own schedule.
    CreateMark(folder + "/show");
    ASSERT_TRUE(desktop.WaitForKeyboard("Focus notice")) << "the keyboard is with " << desktop.KeyboardHolder();
    CreateMark(folder + "/hide");
    ASSERT_TRUE(desktop.WaitForWindowGone("Focus notice"));
    ASSERT_TRUE(desktop.WaitForKeyboard("Focus main")) << "the keyboard is with " << desktop.KeyboardHolder();

    // The manager then hands the keyboard to the side window by itself.
    desktop.MoveKeyboardTo(*side);
    EXPECT_TRUE(desktop.WaitUntil([&] { return desktop.HasKeyboard(*main); }))
        << "the main window takes the keyboard back; it is with " << desktop.KeyboardHolder();
    desktop.Type("7");
    EXPECT_TRUE(desktop.WaitUntil([&] { return ReadTestFile(output).find("typed 7") != std::string::npos; }));
    EXPECT_NE(ReadTestFile(output).find("main typed 7"), std::string::npos) << ReadTestFile(output);
    desktop.Stop(probe);
}

} // namespace
