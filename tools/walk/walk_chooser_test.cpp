/*
 * Runs a StepChooser over small hand-made places and checks which steps come out. The fixture's
 * windows let a test turn a step's path back into a window and see that its point lies inside.
 * Steps are chosen but not carried out, and the seeds are fixed, so the sets and shares expected
 * here repeat from run to run.
 */
#include "tools/walk/walk_avoid.h"
#include "tools/walk/walk_chooser.h"
#include "tools/walk/walk_scene.h"

#include "lmr/tables/command_ids.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/control_messages.h"
#include "platform/window/frame_ids.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::testing::CreateTestWindow;

// A main window with two panes of one class, a button in the second, and a window floating beside it.
class WalkChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        main = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {0, 0, 800, 600});
        first = CreateTestWindow(nullptr, WS_CHILD | WS_VISIBLE, {0, 0, 400, 600}, main);
        second = CreateTestWindow(nullptr, WS_CHILD | WS_VISIBLE, {400, 0, 800, 600}, main);
        button = CreateTestWindow("Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, {10, 10, 90, 34}, second);
        floating = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {100, 100, 300, 200});
        place.main = main;
        // Two windows in tops raise the weight of a close from 4 to 4 + min(24, 3 * 1) = 7.
        place.tops = {main, floating};
    }
    // A new chooser for each call makes the steps depend on the seed and the place alone. Next
    // falls back to a key when nothing else fits, so its result is taken unchecked.
    std::vector<WalkStep> Walk(uint64_t seed, const WalkPlace& where, int count) {
        StepChooser chooser(seed);
        std::vector<WalkStep> steps;
        for (int i = 0; i < count; ++i)
            steps.push_back(*chooser.Next(where));
        return steps;
    }
    static std::string Line(const WalkStep& step) { return FormatStep(step); }

    HWND main, first, second, button, floating;
    WalkPlace place;
};

TEST_F(WalkChooserTest, ASeedChoosesTheSameStepsEachTimeInsideTheWindowsThatAreUp) {
    const std::vector<WalkStep> once = Walk(7, place, 300);
    const std::vector<WalkStep> again = Walk(7, place, 300);
    const std::vector<WalkStep> other = Walk(8, place, 300);
    std::vector<std::string> a, b, c;
    std::transform(once.begin(), once.end(), std::back_inserter(a), Line);
    std::transform(again.begin(), again.end(), std::back_inserter(b), Line);
    std::transform(other.begin(), other.end(), std::back_inserter(c), Line);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    std::set<std::string> actions;
    std::set<HWND> pointedAt;
    for (const WalkStep& step : once) {
        SCOPED_TRACE(Line(step));
        actions.insert(step.action);
        EXPECT_EQ(step.scope, "main");
        // These carry a key's name, a text or nothing as target, so there is no window to look up.
        if (step.action == "key" || step.action == "type" || step.action == "wait")
            continue;
        const HWND window = FindScenePath(place.tops, step.target);
        ASSERT_NE(window, nullptr);
        pointedAt.insert(window);
        if (step.action == "close") {
            EXPECT_EQ(window, floating) << "only a window beside the main one is closed";
            continue;
        }
        int x = 0, y = 0;
        ASSERT_TRUE(ParseStepPoint(step.detail, 0, x, y));
        const POINT at = ScreenPointIn(window, x, y);
        RECT r{};
        GetWindowRect(window, &r);
        // Coordinates run from 30 to 969 thousandths of the window, which keeps them off the right
        // and bottom edges that PtInRect leaves out.
        EXPECT_TRUE(PtInRect(&r, at));
    }
    // The main window is picked for 60% of the pointing and half of the other 40%, so floating
    // gets about a fifth, enough to turn up in 300 steps.
    EXPECT_EQ(pointedAt, (std::set<HWND>{main, first, second, button, floating}));
    // Without a menu bar the main window gives no menu commands; every other kind comes.
    EXPECT_EQ(actions, (std::set<std::string>{"key", "type", "click", "dclick", "rclick", "drag", "wheel",
                                              "close", "wait"}));
}

TEST_F(WalkChooserTest, APathFindsItsWindowAgainAmongWindowsOfOneClass) {
    const std::vector<SceneWindow> scene = SceneWindows(place.tops);
    std::vector<std::string> paths;
    for (const SceneWindow& window : scene) {
        paths.push_back(window.path);
        EXPECT_EQ(FindScenePath(place.tops, window.path), window.hwnd) << window.path;
    }
    EXPECT_EQ(scene.size(), 5u);
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size())
        << "each path names one";
    EXPECT_EQ(FindScenePath(place.tops, "Nothing#0"), nullptr);
    // Hiding second drops button too, though its own visible style stays: main, first and floating
    // remain.
    ShowWindow(second, SW_HIDE);
    EXPECT_EQ(SceneWindows(place.tops).size(), 3u) << "a hidden pane and its button are no place to point at";
}

TEST_F(WalkChooserTest, AModalDialogsButtonsAreClickedAndALongStayEndsWithEsc) {
    WalkPlace modal;
    modal.scope = "modal Dialog";
    modal.main = main;
    // A child pane serves as the dialog: a non-null modal is enough for the chooser to switch
    // weights, with 28 steps in 100 for a button and none for the main menu.
    modal.modal = second;
    modal.tops = {second};
    bool buttonClicked = false;
    for (const WalkStep& step : Walk(3, modal, 200))
        buttonClicked =
            buttonClicked || (step.action == "click" && FindScenePath(modal.tops, step.target) == button);
    EXPECT_TRUE(buttonClicked);
    // Esc is one key of many at first, about every second key after a long stay.
    const auto escapeShare = [&](int stepsHere) {
        modal.stepsHere = stepsHere;
        int keys = 0, escapes = 0;
        for (const WalkStep& step : Walk(3, modal, 400)) {
            keys += step.action == "key" ? 1 : 0;
            escapes += step.action == "key" && step.target == "Esc" ? 1 : 0;
        }
        return keys == 0 ? 0 : escapes * 100 / keys;
    };
    // From 12 steps on, half the keys are Esc before the list of keys is even drawn from; 50 is
    // past that, 0 is not.
    EXPECT_LT(escapeShare(0), 15);
    EXPECT_GT(escapeShare(50), 35);
}

TEST(WalkChooserMenuTest, APopUpMenuGivesOnlyItsOpenCommandsNeverTheOnesThatEndTheProgramOrLeaveTheMachine) {
    WalkPlace menu;
    menu.scope = "menu";
    menu.menu = {{{0}, 30013, "分时走势", false, false},
                 {{1}, 30014, "greyed", true, false},
                 {{2}, 0, "empty", false, true},
                 {{3}, ID_APP_EXIT, "退出", false, false},
                 {{4}, kDataDownloadCommand, "数据下载", false, false}};
    ASSERT_NE(WhyCommandAvoided(ID_APP_EXIT), nullptr);
    ASSERT_NE(WhyCommandAvoided(kDataDownloadCommand), nullptr);
    StepChooser chooser(11);
    std::set<std::string> chosen;
    for (int i = 0; i < 200; ++i) {
        const WalkStep step = *chooser.Next(menu);
        EXPECT_EQ(step.scope, "menu");
        chosen.insert(step.action + " " + step.target);
    }
    // An empty target leaves the blank after dismiss. At 85% to choose, some 30 of the 200 steps
    // leave the menu, so both lines come up.
    EXPECT_EQ(chosen, (std::set<std::string>{"choose 30013", "dismiss "}));
}

} // namespace
