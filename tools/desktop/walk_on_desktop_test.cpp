// The random walk at a real desktop, as `make walk DESKTOP=1` runs it: the test tree's program on
// an X server and a window manager with the walk's planted fault (a window of buttons, one of which
// reads freed memory). A list of steps that clicks each button finds the fault through X clicks on
// the window the X server shows, and the finding leaves its report and the X server's picture of the
// screen.
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::testing::CommandOutput;
using platform::testing::ReadTestFile;

TEST(WalkOnDesktopTest, XClicksOnThePlantedWindowFindItsFault) {
    const fs::path folder = fs::path(platform::testing::TestProgramFolder()) / "walk";
    const fs::path steps = fs::path(platform::testing::TestProgramFolder()) / "steps.txt";
    {
        // The window comes up as the walk begins: the clicks wait for it, and go round again for a
        // window the X server showed late.
        std::ofstream list(steps);
        int number = 0;
        for (int round = 0; round < 3; ++round) {
            list << ++number << "\tmain\twait\t\t2000\n";
            for (int button = 0; button < 3; ++button)
                list << ++number << "\tmain\tclick\tLmrWalkPlanted#0>BUTTON#" << button << "\t500,500\n";
        }
    }
    const std::string output = CommandOutput("WALK_PLANT=1 WALK_DISPLAY=desktop " + std::string(WALK_SCRIPT) +
                                             " " + LMR_DIST + " " + WALK_LIBRARY + " " + folder.string() +
                                             " 1 60 " + steps.string() + " 2>&1; echo status $?");
    ASSERT_NE(output.find("status 1"), std::string::npos) << output;
    const std::string report = ReadTestFile((folder / "report.txt").string());
    EXPECT_NE(report.find("display: desktop"), std::string::npos) << report;
    EXPECT_NE(report.find("signature: sanitizer: AddressSanitizer: heap-use-after-free"), std::string::npos)
        << report;
    EXPECT_NE(report.find("walk_plant.cpp"), std::string::npos) << report;
    // The step that found it is a click on a planted button.
    EXPECT_NE(report.find("click\tLmrWalkPlanted#0>BUTTON#"), std::string::npos) << report;
    const std::string picture = ReadTestFile((folder / "screen.png").string());
    ASSERT_GT(picture.size(), 24u);
    EXPECT_EQ(picture.substr(1, 3), "PNG");
}

} // namespace
