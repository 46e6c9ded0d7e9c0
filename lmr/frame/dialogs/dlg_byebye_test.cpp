// The countdown notice on a clock the test moves: it counts the seconds down in its text and
// accepts itself at 0; a wait shorter than a second never counts and waits for the user.
#include "lmr/frame/dialogs/dlg_byebye.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/control_messages.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::testing;

namespace {

std::string MessageText(HWND dialog) {
    return DialogItemText(dialog, CDlgByebye::kMessageId);
}

class ByebyeTest : public AppWindowTest {
protected:
    // Time moves only when a test advances this clock, so a count of 1000 seconds takes no real
    // wait.
    FakeClock clock;
};

TEST_F(ByebyeTest, TheCountRunsDownInTheTextAndTheNoticeAcceptsItselfAtZero) {
    // 1000000 ms gives 1000 ticks, and the text before the last one shows 1. 999 ms gives a count
    // of 0 that the first tick takes to -1, so the text keeps its 0 through all five ticks and the
    // dialog stays open.
    const struct {
        int waitMillis;
        int ticks;
        std::string first;
        std::string last;
        INT_PTR result;
    } cases[] = {
        {1000000, 1000, "请稍候。等待时间: 1000 秒", "请稍候。等待时间: 1 秒", IDOK},
        {999, 5, "请稍候。等待时间: 0 秒", "请稍候。等待时间: 0 秒", IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waitMillis);
        std::string first, last;
        ModalAnswers answers;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) {
                first = MessageText(dialog);
                for (int tick = 1; tick <= c.ticks; ++tick) {
                    // Read before the clock moves, because the last tick of the first case ends
                    // the dialog.
                    if (tick == c.ticks)
                        last = MessageText(dialog);
                    AdvanceClock(clock, 1000);
                }
                // A notice that did not accept itself waits for the user.
                if (c.result == IDCANCEL)
                    ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, CDlgByebye::kTemplateId);
        // The callback's fallback answer is IDCANCEL, so an IDOK here can only come from the
        // countdown.
        CDlgByebye notice("请稍候。", c.waitMillis, 0, nullptr);
        EXPECT_EQ(notice.DoModal(), c.result) << "IDOK when the count reached 0, else the user's answer";
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last) << "the text before the last tick";
    }
}

TEST_F(ByebyeTest, EachClickOnTheBoxFlipsItsAnswer) {
    for (int clicks : {1, 2}) {
        ModalAnswers answers;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) {
                // BM_CLICK acts as a user's click: the box changes its mark and notifies the
                // dialog, which flips its flag.
                for (int i = 0; i < clicks; ++i)
                    ::SendDlgItemMessage(dialog, CDlgByebye::kDoNotShowAgainId, BM_CLICK, 0, 0);
            },
            IDOK, CDlgByebye::kTemplateId);
        CDlgByebye notice("请稍候。", 1000000, 0, nullptr);
        notice.DoModal();
        // Read after DoModal has returned, as a caller does: one click leaves 1, and a second
        // brings it back to 0.
        EXPECT_EQ(notice.m_doNotShowAgain, clicks == 1 ? 1 : 0) << clicks;
    }
}

} // namespace
