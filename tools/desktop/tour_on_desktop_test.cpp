// The tour at a real desktop, as `make tour DESKTOP=1` runs it: the short tour of the test tree's
// program headless, then on an X server and a window manager with X input and the X server's
// pictures, held against the headless one's steps.
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::testing::CommandOutput;
using platform::testing::ReadTestFile;

std::string RunTour(const std::string& settings, const fs::path& folder) {
    return CommandOutput(settings + " TOUR_LIBRARY=" + TOUR_LIBRARY + " " + TOUR_SCRIPT + " " + LMR_DIST +
                         " " + folder.string() + " 4 2>&1; echo status $?");
}

TEST(TourOnDesktopTest, TheShortTourOnTheDesktopIsHeldAgainstTheHeadlessOne) {
    const fs::path root = platform::testing::TestProgramFolder();
    const std::string headless = RunTour("", root / "headless");
    ASSERT_NE(headless.find("status 0"), std::string::npos) << headless;
    const std::string desktop =
        RunTour("TOUR_DISPLAY=desktop TOUR_HEADLESS=" + (root / "headless").string(), root / "desktop");
    ASSERT_NE(desktop.find("status 0"), std::string::npos) << desktop;

    const std::string summary = ReadTestFile((root / "desktop" / "summary.txt").string());
    // The comparison read the headless steps and met each of them on the desktop.
    EXPECT_NE(
        summary.find("Held against the headless tour in " + fs::canonical(root / "headless").string() + " ("),
        std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("did not come to"), std::string::npos) << summary;
    // What the program's windows do on the desktop is the tour's finding, not this test's: the
    // chart's menu came up there, as headless.
    const std::string table = ReadTestFile((root / "desktop" / "steps.tsv").string());
    EXPECT_NE(table.find("#32768"), std::string::npos) << table;
    const std::string picture =
        ReadTestFile((root / "desktop" / "001-start-the_program_as_it_starts.png").string());
    ASSERT_GT(picture.size(), 24u);
    EXPECT_EQ(picture.substr(1, 3), "PNG");
}

} // namespace
