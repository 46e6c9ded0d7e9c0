/*
 * Drives the replay dialog with simulated clicks, keys and clock steps, and compares its texts and
 * slider with the positions of figures that count their starts and stops. Each test hands its
 * figures and a callback to one helper, which opens the modal dialog, runs the callback inside it
 * and closes it again. The callback holds the same figures as the dialog, so it can read their
 * positions between clicks.
 */
#include "lmr/tools/dialogs/replay_dlg.h"

#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/control_messages.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::DialogItemText;

using Replay = CReplayDlg;

// A figure of a number of bars that clamps its position as the K-line does, and answers a fixed
// position for every moment.
class CountedFigure : public CReplayer {
public:
    // moment is the index answered to a search; -1 says that the figure cannot place the moment.
    explicit CountedFigure(int bars, int moment = -1) : bars(bars), moment(moment) {}
    CReplayer* StartReplay() override {
        ++starts;
        replaying = 1;
        replayEnd = bars;
        return this;
    }
    CReplayer* StopReplay() override {
        ++stops;
        replaying = 0;
        return this;
    }
    // Both ends can be reached, so 50 bars give the positions 0 to 50: ten forward from 45 stops
    // at 50, ten back from 4 stops at 0. The upper bound is the one StartReplay stores.
    void StepReplay(int step) override { replayPos = std::clamp(replayPos + step, 0, replayEnd); }
    int FindReplayIndex(const void* record) override {
        asked = record != nullptr;
        return moment;
    }
    int bars;
    int moment;
    int starts = 0;
    int stops = 0;
    bool asked = false;
};

class ReplayDlgTest : public ::testing::Test {
protected:
    void TearDown() override { platform::testing::DestroyTestWindows(); }
    static void ClickAt(HWND control, RECT rect) {
        // The middle of the rectangle in the control's client coordinates: 0 to 24 is clicked at
        // 12. Running until idle lets the command finish before the caller checks its effect.
        platform::testing::Click(control, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        platform::testing::RunUntilIdle();
    }
    // A click on the tool bar's button of the command.
    static void ClickButton(HWND dialog, UINT command) {
        HWND bar = ::GetDlgItem(dialog, Replay::kToolBarId);
        RECT rect{};
        // TB_GETRECT looks the button up by its command and fails when the bar has none. A failed
        // assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(::SendMessage(bar, TB_GETRECT, command, reinterpret_cast<LPARAM>(&rect))) << command;
        ClickAt(bar, rect);
    }
    static void ClickGo(HWND dialog) {
        HWND go = ::GetDlgItem(dialog, Replay::kGoButton);
        RECT rect{};
        ::GetClientRect(go, &rect);
        ClickAt(go, rect);
    }
    // Replaces the whole text: the selection 0 to -1 covers everything, and Delete empties the
    // edit before the new keys arrive. The focus is set first because keys go to the focused
    // window. An empty text leaves the edit blank.
    static void TypeSpeed(HWND dialog, const char* text) {
        HWND edit = ::GetDlgItem(dialog, Replay::kSpeedEdit);
        ::SetFocus(edit);
        ::SendMessage(edit, EM_SETSEL, 0, -1);
        platform::testing::PressKey(VK_DELETE);
        platform::testing::TypeText(text);
    }
    // Runs the dialog over the figures; act runs inside it, then the close box closes it.
    static INT_PTR Run(std::vector<CReplayer*> figures, const std::function<void(HWND)>& act) {
        CReplayDlg dialog(std::move(figures), true, nullptr);
        platform::testing::ModalAnswers answers;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND window) {
                platform::testing::RunUntilIdle();
                act(window);
                // Enter would end an ordinary dialog through its default button; this window has
                // to survive it.
                platform::testing::PressKey(VK_RETURN);
                platform::testing::RunUntilIdle();
                EXPECT_TRUE(::IsWindow(window)) << "Enter leaves the dialog open";
                ::SendMessage(window, WM_CLOSE, 0, 0);
            },
            IDOK, Replay::kTemplateId);
        const INT_PTR result = dialog.DoModal();
        // Catches a dialog that never opened, in which case none of act's expectations would have
        // run.
        EXPECT_TRUE(answers.Unanswered().empty());
        return result;
    }
};

TEST_F(ReplayDlgTest, EveryFigureStepsTogetherWithinItsBarsAndTheFirstOneIsShown) {
    CountedFigure first(50);
    CountedFigure second(30);
    const INT_PTR result = Run({&first, &second}, [&](HWND window) {
        EXPECT_EQ("0/50", DialogItemText(window, Replay::kPositionText));
        EXPECT_EQ(50, ::SendDlgItemMessage(window, Replay::kPositionSlider, TBM_GETRANGEMAX, 0, 0));
        // The rows depend on their order, each starting from the positions the one before left.
        // The last bar puts the figures at 50 and 30, one more step forward moves neither, and ten
        // back gives 40 and 20: each figure stops at its own end, while the text and the slider
        // follow the first.
        const struct {
            UINT command;
            int first;
            int second;
        } cases[] = {
            {Replay::kForwardOneCommand, 1, 1}, {Replay::kForwardTenCommand, 11, 11},
            {Replay::kBackOneCommand, 10, 10},  {Replay::kBackTenCommand, 0, 0},
            {Replay::kBackTenCommand, 0, 0},    {Replay::kBackOneCommand, 0, 0},
            {Replay::kLastBarCommand, 50, 30},  {Replay::kForwardOneCommand, 50, 30},
            {Replay::kBackTenCommand, 40, 20},  {Replay::kFirstBarCommand, 0, 0},
        };
        for (const auto& c : cases) {
            ClickButton(window, c.command);
            EXPECT_EQ(c.first, first.GetReplayPos()) << c.command;
            EXPECT_EQ(c.second, second.GetReplayPos()) << c.command;
            EXPECT_EQ(std::to_string(c.first) + "/50", DialogItemText(window, Replay::kPositionText))
                << c.command;
            EXPECT_EQ(c.first, ::SendDlgItemMessage(window, Replay::kPositionSlider, TBM_GETPOS, 0, 0))
                << c.command;
        }
    });
    EXPECT_EQ(IDCANCEL, result);
    for (const CountedFigure* figure : {&first, &second}) {
        EXPECT_EQ(1, figure->starts);
        EXPECT_EQ(1, figure->stops) << "closing ends the replay";
        EXPECT_FALSE(figure->IsReplaying());
    }
}

TEST_F(ReplayDlgTest, PlayingStepsOnceAnIntervalOfTheSpeedInTheEdit) {
    platform::testing::FakeClock clock;
    CountedFigure figure(100);
    Run({&figure}, [&](HWND window) {
        HWND bar = ::GetDlgItem(window, Replay::kToolBarId);
        HWND speed = ::GetDlgItem(window, Replay::kSpeedEdit);
        EXPECT_EQ("120", DialogItemText(window, Replay::kSpeedEdit));
        ClickButton(window, Replay::kPlayCommand);
        EXPECT_EQ(0, ::SendMessage(bar, TB_COMMANDTOINDEX, Replay::kPauseCommand, 0)) << "the pause face";
        EXPECT_FALSE(::IsWindowEnabled(speed)) << "no speed change while playing";
        // One millisecond short of 60000 / 120 = 500, so a timer that fires early shows up here.
        platform::testing::AdvanceClock(clock, 499);
        EXPECT_EQ(0, figure.GetReplayPos());
        platform::testing::AdvanceClock(clock, 1);
        EXPECT_EQ(1, figure.GetReplayPos()) << "500 ms a bar at 120 bars a minute";
        for (int tick = 0; tick < 2; ++tick)
            platform::testing::AdvanceClock(clock, 500);
        EXPECT_EQ(3, figure.GetReplayPos());
        ClickButton(window, Replay::kPauseCommand);
        EXPECT_EQ(0, ::SendMessage(bar, TB_COMMANDTOINDEX, Replay::kPlayCommand, 0)) << "the play face";
        EXPECT_TRUE(::IsWindowEnabled(speed));
        platform::testing::AdvanceClock(clock, 5000);
        EXPECT_EQ(3, figure.GetReplayPos()) << "paused";
        // The speed typed while paused is the next play's; an empty or zero speed becomes 1.
        const struct {
            const char* typed;
            const char* kept;
            int interval;
        } cases[] = {{"60", "60", 1000}, {"0", "1", 60000}, {"", "1", 60000}};
        for (const auto& c : cases) {
            TypeSpeed(window, c.typed);
            // The position carries over from row to row, so each row measures its single step from
            // where the last one ended.
            const int before = figure.GetReplayPos();
            ClickButton(window, Replay::kPlayCommand);
            EXPECT_EQ(c.kept, DialogItemText(window, Replay::kSpeedEdit)) << c.typed;
            platform::testing::AdvanceClock(clock, static_cast<uint64_t>(c.interval - 1));
            EXPECT_EQ(before, figure.GetReplayPos()) << c.typed;
            platform::testing::AdvanceClock(clock, 1);
            EXPECT_EQ(before + 1, figure.GetReplayPos()) << c.typed;
            ClickButton(window, Replay::kPauseCommand);
        }
    });
}

TEST_F(ReplayDlgTest, GoTakesTheFirstFigureThatPlacesTheMomentAndNoFigureMeansNothing) {
    CountedFigure first(40, -1);
    CountedFigure second(40, 25);
    Run({&first, &second}, [&](HWND window) {
        // Moving ten bars first makes the step differ from the answer: 25 - 10 = 15 takes both
        // figures from 10 to 25.
        ClickButton(window, Replay::kForwardTenCommand);
        ClickGo(window);
        EXPECT_TRUE(first.asked);
        EXPECT_EQ(25, first.GetReplayPos()) << "every figure steps by the answer less the first's position";
        EXPECT_EQ(25, second.GetReplayPos());
        EXPECT_EQ("25/40", DialogItemText(window, Replay::kPositionText));
        second.moment = -1;
        ClickGo(window);
        EXPECT_EQ(25, first.GetReplayPos()) << "a moment nothing places changes nothing";
    });
    // With an empty list there is no first figure to take a position or an end from, and the
    // commands and the search still have to run.
    Run({}, [&](HWND window) {
        for (UINT command : {Replay::kForwardOneCommand, Replay::kLastBarCommand, Replay::kFirstBarCommand})
            ClickButton(window, command);
        ClickGo(window);
        EXPECT_EQ("0/0", DialogItemText(window, Replay::kPositionText));
    });
}

} // namespace
