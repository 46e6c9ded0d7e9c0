// The walk of the assembled program, as `make test` runs it: the test tree's program on the demo
// market with the walk's planted fault (a window whose third button reads freed memory). A seed
// finds it within a minute and leaves its steps, its report and a picture of the screen; the saved
// steps find it again.
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::testing::CommandOutput;
using platform::testing::ReadTestFile;

std::string Replay() {
    return fs::path(WALK_SCRIPT).parent_path().string() + "/replay";
}

// Over a minute: the demo market and the sanitized program start twice, as processes of their own.
TEST(WalkRunTest, ASeedFindsThePlantedFaultAndItsSavedStepsFindItAgain) {
    const fs::path folder = fs::path(platform::testing::TestProgramFolder()) / "walk";
    const std::string output =
        CommandOutput("WALK_PLANT=1 " + std::string(WALK_SCRIPT) + " " + LMR_DIST + " " + WALK_LIBRARY + " " +
                      folder.string() + " 1 60 2>&1; echo status $?");
    ASSERT_NE(output.find("status 1"), std::string::npos) << output;
    const std::string report = ReadTestFile((folder / "report.txt").string());
    EXPECT_NE(report.find("kind: sanitizer"), std::string::npos) << report;
    EXPECT_NE(report.find("signature: sanitizer: AddressSanitizer: heap-use-after-free"), std::string::npos)
        << report;
    EXPECT_NE(report.find("walk_plant.cpp"), std::string::npos) << report;
    EXPECT_NE(report.find("seed: 1"), std::string::npos) << report;
    EXPECT_TRUE(fs::exists(folder / "screen.png"));
    EXPECT_EQ(ReadTestFile((folder / "screen.png").string()).substr(1, 3), "PNG");
    // The step that found it is the last of the list, and the report names it.
    std::string steps = ReadTestFile((folder / "steps.txt").string());
    while (!steps.empty() && steps.back() == '\n')
        steps.pop_back();
    std::string lastStep = steps.substr(steps.rfind('\n') + 1);
    while (lastStep.rfind("# ", 0) == 0) {
        steps.erase(steps.rfind('\n'));
        lastStep = steps.substr(steps.rfind('\n') + 1);
    }
    EXPECT_NE(report.find(lastStep), std::string::npos) << lastStep;

    const std::string again =
        CommandOutput("WALK_PLANT=1 TREE=" + std::string(LMR_DIST) + " LIBRARY=" + WALK_LIBRARY + " " +
                      Replay() + " " + folder.string() + " 2>&1; echo status $?");
    EXPECT_NE(again.find("fails again: sanitizer: AddressSanitizer: heap-use-after-free"), std::string::npos)
        << again;
    EXPECT_NE(again.find("status 0"), std::string::npos) << again;
}

} // namespace
