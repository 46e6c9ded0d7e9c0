/*
 * Checks the step list's text form, the reading of points, and the replay that hands steps out by
 * place. The first test goes through a real file, the second through a table of details, and the
 * third plays one list against changing places, where the order of the calls matters because each
 * given or skipped step moves the replay on.
 */
#include "tools/walk/walk_replay.h"
#include "tools/walk/walk_step.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(WalkStepTest, AStepListReadsBackAsItWasWrittenNotesAndBrokenLinesLeftOut) {
    const WalkStep steps[] = {
        {1, "main", "click", "CMainFrame#0>CViewKLine#1", "500,333"},
        {2, "menu", "choose", "30013", "分析 > 分时走势"},
        {3, "modal CDlgFind", "key", "Esc", ""},
        {4, "main", "drag", "CMainFrame#0", "100,100 900,500"},
    };
    const std::string path = platform::testing::TestProgramFolder() + "/steps.txt";
    {
        std::ofstream file(path);
        file << "# seed 7\n";
        for (const WalkStep& step : steps)
            file << FormatStep(step) << "\n";
        // Four lines to be dropped: an empty one, one with a single field, one whose number is not
        // digits, and one with a number but no scope or action.
        file << "\nnot a step\nx\tmain\tkey\n3\n";
    }
    const std::vector<WalkStep> read = ReadSteps(path);
    // Stops the test on a wrong count, since the loop below indexes both lists with the same i.
    ASSERT_EQ(read.size(), std::size(steps));
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].number, steps[i].number);
        EXPECT_EQ(read[i].scope, steps[i].scope);
        EXPECT_EQ(read[i].action, steps[i].action);
        EXPECT_EQ(read[i].target, steps[i].target);
        EXPECT_EQ(read[i].detail, steps[i].detail);
    }
    // A caption with a tab or a line end keeps the line one step.
    const std::optional<WalkStep> caption = ParseStep(FormatStep({5, "main", "close", "CDlgX#0", "a\tb\nc"}));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->detail, "a b c");
}

TEST(WalkStepTest, APointIsReadInThousandthsOfTheWindow) {
    struct Case {
        const char* detail;
        int index;
        bool read;
        int x, y;
    };
    // A wheel's "-120" has no comma and so is no second point, 1000 is one past the range, and a
    // caption after the point does no harm.
    const Case cases[] = {
        {"500,333", 0, true, 500, 333},      {"100,100 900,500", 1, true, 900, 500},
        {"500,500 -120", 0, true, 500, 500}, {"500,500 -120", 1, false, 0, 0},
        {"1000,5", 0, false, 0, 0},          {"", 0, false, 0, 0},
        {"500,500 确定", 0, true, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        int x = 0, y = 0;
        EXPECT_EQ(ParseStepPoint(c.detail, c.index, x, y), c.read);
        if (c.read) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

// A shortened list brings the program to places other than the walk's: a step whose place is not up
// is left out beside the main window, and a modal dialog is left for a step of the main window.
TEST(WalkStepTest, AReplayGivesEachStepWhereItRanAndLeavesOutWhatHasNoPlace) {
    std::vector<std::string> skipped;
    StepReplay replay({{1, "main", "click", "A#0", "1,1"},
                       {2, "modal CDlgFind", "key", "Tab", ""},
                       {3, "menu", "choose", "7", "x"},
                       {4, "main", "key", "F5", ""},
                       {5, "modal CDlgFind", "key", "Esc", ""},
                       {6, "main", "key", "F6", ""}},
                      [&](const WalkStep& step) { skipped.push_back(std::to_string(step.number)); });
    // Its scope stays at the default, which is where the steps marked "main" are given.
    WalkPlace main;
    WalkPlace modal;
    modal.scope = "modal CDlgFind";
    EXPECT_EQ(replay.Next(main)->number, 1);
    WalkPlace other;
    other.scope = "modal COther";
    // Step 2 is not used up by this refusal: the right dialog still gets it next.
    EXPECT_FALSE(replay.Next(other)) << "a step of another dialog leaves this one";
    EXPECT_EQ(replay.Next(modal)->number, 2);
    EXPECT_FALSE(replay.Next(modal)) << "the menu's step is not this dialog's";
    // Back at the main window, the menu's step 3 has no place, so it goes to the skip callback and
    // step 4 is given in the same call.
    EXPECT_EQ(replay.Next(main)->number, 4);
    EXPECT_EQ(skipped, std::vector<std::string>{"3"});
    EXPECT_EQ(replay.Next(modal)->number, 5);
    EXPECT_EQ(replay.Next(main)->number, 6);
    // With the list used up even the main window gets nothing, and only then is Done checked.
    EXPECT_FALSE(replay.Next(main));
    EXPECT_TRUE(replay.Done());
}

} // namespace
