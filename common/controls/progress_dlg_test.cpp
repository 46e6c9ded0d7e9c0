/*
 * Drives CProgressDlg as a live window on the headless backend and checks it from outside, through
 * control text, window rectangles, painted pixels and the calls a job receives. Make builds and
 * shows a window in the mode under test, ClickStop presses its Stop button, and BarReach reads the
 * bar back from the screen. The fixture passes no owner slot, so its unique_ptr keeps the object
 * after the window has gone and IsDestroyed can still be asked. One test passes a slot instead and
 * lets the object free itself.
 */
#include "common/controls/progress_dlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;

class ProgressDlgTest : public platform::testing::WindowTest {
protected:
    // The window is destroyed before the object is released, and a picture is written first if the
    // test failed, while there is still a window to capture. Tests that already lost their window
    // skip both steps.
    void TearDown() override {
        if (dialog && dialog->m_hWnd != nullptr) {
            if (HasFailure())
                platform::WriteWindowPng(dialog->m_hWnd, "progress_dlg_failure.png");
            dialog->DestroyWindow();
        }
        dialog.reset();
        RunUntilIdle();
    }
    // The mode is set after construction, so the window is always created as kModePlain. A failed
    // ASSERT here returns from Make only, not from the calling test.
    void Make(int mode, BOOL details = FALSE, ProgressJob job = {}) {
        dialog = std::make_unique<CProgressDlg>(nullptr, nullptr, details, std::move(job));
        ASSERT_NE(dialog->m_hWnd, nullptr);
        dialog->m_mode = mode;
        dialog->ShowWindow(SW_SHOW);
        RunUntilIdle();
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog->m_hWnd, id); }
    void ClickStop() {
        CRect button;
        ::GetClientRect(Item(CProgressDlg::kStopButton), &button);
        platform::testing::Click(Item(CProgressDlg::kStopButton), button.CenterPoint());
        RunUntilIdle();
    }
    // How far along the bar's gradient reaches, as a fraction of its width.
    double BarReach() {
        RunUntilIdle();
        HWND bar = Item(CProgressDlg::kBar);
        CRect client;
        ::GetClientRect(bar, &client);
        // Counts the pixels of row 1 that differ from the button face colour; on a bar 200 pixels
        // wide, 50 such pixels give 0.25.
        int painted = 0;
        for (int x = 0; x < client.Width(); ++x)
            painted += platform::WindowPixel(bar, {x, 1}) != GetSysColor(COLOR_BTNFACE);
        return static_cast<double>(painted) / client.Width();
    }
    std::unique_ptr<CProgressDlg> dialog;
};

TEST_F(ProgressDlgTest, NoticesMoveTheBarByTheirShareAndKeepItWithoutATotal) {
    Make(CProgressDlg::kModeClose);
    // The cases share one window, so their order matters: 7 of 0 has no total and keeps the 0.25
    // left by the first case, 90 of 100 with reset gives 0 and not 0.9, and 3 of 4 shows that the
    // bar moves again after a reset.
    struct Case {
        UINT done, total;
        int reset;
        double reach;
    } const cases[] = {{25, 100, 0, 0.25}, {7, 0, 0, 0.25}, {90, 100, 1, 0.0}, {3, 4, 0, 0.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.done << " of " << c.total << " reset " << c.reset);
        EXPECT_EQ(dialog->NotifyProgress({c.done, c.total, c.reset, CString()}), 1);
        EXPECT_NEAR(BarReach(), c.reach, 0.03);
    }
}

TEST_F(ProgressDlgTest, AMessageBecomesTheStatusLineAndALineOfTheDetails) {
    Make(CProgressDlg::kModeClose, TRUE);
    // One text arrives inside a progress notice and the other through AppendMessage: the status
    // line holds just the latest, while the box gathers both, each ended by a line break.
    dialog->NotifyProgress({1, 2, 0, "进行中: 1 / 2"});
    dialog->AppendMessage("进行中: 2 / 2");
    char text[64] = {};
    ::GetWindowText(Item(CProgressDlg::kStatusLine), text, sizeof text);
    EXPECT_STREQ(text, "进行中: 2 / 2");
    char details[128] = {};
    ::GetWindowText(Item(CProgressDlg::kDetailsBox), details, sizeof details);
    EXPECT_STREQ(details, "进行中: 1 / 2\r\n进行中: 2 / 2\r\n");
}

TEST_F(ProgressDlgTest, OpensShortWithCloseAndTheDetailsButtonTogglesTheBox) {
    Make(CProgressDlg::kModeClose, TRUE);
    char text[32] = {};
    ::GetWindowText(Item(CProgressDlg::kStopButton), text, sizeof text);
    EXPECT_STREQ(text, "关闭");
    CRect frame, button, box;
    // The rectangles are in screen coordinates and each toggle changes the window's height, so
    // they are read afresh before every check.
    auto read = [&] {
        dialog->GetWindowRect(&frame);
        ::GetWindowRect(Item(CProgressDlg::kDetailsButton), &button);
        ::GetWindowRect(Item(CProgressDlg::kDetailsBox), &box);
    };
    read();
    EXPECT_EQ(frame.bottom, button.bottom + 10);
    CRect details;
    ::GetClientRect(Item(CProgressDlg::kDetailsButton), &details);
    platform::testing::Click(Item(CProgressDlg::kDetailsButton), details.CenterPoint());
    RunUntilIdle();
    read();
    EXPECT_EQ(frame.bottom, box.bottom + 5);
    platform::testing::Click(Item(CProgressDlg::kDetailsButton), details.CenterPoint());
    RunUntilIdle();
    read();
    EXPECT_EQ(frame.bottom, box.top - 5);
}

TEST_F(ProgressDlgTest, WithoutTheDetailsButtonAskedForItIsHidden) {
    Make(CProgressDlg::kModeClose, FALSE);
    EXPECT_FALSE(::IsWindowVisible(Item(CProgressDlg::kDetailsButton)));
}

TEST_F(ProgressDlgTest, StopByModeAsksAndStopsTheJobOrKeepsTheWindow) {
    // Each row is one press of Stop. A busy block refresh answered with IDYES counts 2 stops, one
    // for the answer and one as the window goes; an idle one asks nothing and counts just the
    // latter. With noConfirmation set, the partial-wrong batch stops without its question.
    struct Case {
        int mode;
        bool busy;
        int noConfirmation;
        INT_PTR answer; // 0: no question expected
        int stops;
        bool gone;
    } const cases[] = {
        {CProgressDlg::kModeClose, false, 0, 0, 0, true},
        {CProgressDlg::kModeBatch, false, 0, 0, 1, true},
        {CProgressDlg::kModeBatchPartialWrong, false, 0, IDNO, 0, false},
        {CProgressDlg::kModeBatchPartialWrong, false, 0, IDYES, 1, true},
        {CProgressDlg::kModeBatchPartialWrong, false, 1, 0, 1, true},
        {CProgressDlg::kModeBlockRefresh, false, 0, 0, 1, true},
        {CProgressDlg::kModeBlockRefresh, true, 0, IDNO, 0, false},
        {CProgressDlg::kModeBlockRefresh, true, 0, IDYES, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " busy " << c.busy << " answer " << c.answer);
        int stops = 0;
        // Both callbacks refer to locals of this loop pass, so the dialog has to be reset before
        // the pass ends.
        Make(c.mode, FALSE, {[&] { return c.busy; }, [&] { ++stops; }});
        dialog->m_noConfirmation = c.noConfirmation;
        ModalAnswers answers;
        if (c.answer != 0)
            answers.Return(ModalKind::MessageBox, c.answer);
        ClickStop();
        EXPECT_EQ(answers.Requests().size(), c.answer != 0 ? 1u : 0u);
        // EXPECT does not end the test, so the empty check guards the access to the first request.
        if (c.answer != 0 && !answers.Requests().empty()) {
            EXPECT_EQ(answers.Requests()[0].caption,
                      c.mode == CProgressDlg::kModeBlockRefresh ? "提示：" : "提示");
        }
        EXPECT_EQ(dialog->IsDestroyed() != 0, c.gone);
        // After its window is gone the object answers 0, which tells the job to stop.
        EXPECT_EQ(dialog->NotifyProgress({1, 2, 0, CString()}), c.gone ? 0 : 1);
        // A refresh window clears the busy flag once more as it goes, whatever was asked.
        if (dialog->m_hWnd != nullptr)
            dialog->DestroyWindow();
        EXPECT_EQ(stops, c.stops + (c.mode == CProgressDlg::kModeBlockRefresh && !c.gone ? 1 : 0));
        dialog.reset();
    }
}

TEST_F(ProgressDlgTest, HideModeOnlyHidesAndNoStopWithoutCancelAllowed) {
    Make(CProgressDlg::kModeHide);
    ClickStop();
    EXPECT_FALSE(::IsWindowVisible(dialog->m_hWnd));
    EXPECT_FALSE(dialog->IsDestroyed());
    EXPECT_EQ(dialog->NotifyProgress({1, 2, 0, CString()}), 1);

    dialog->m_mode = CProgressDlg::kModeClose;
    dialog->ShowWindow(SW_SHOW);
    dialog->EnableCancel(FALSE);
    EXPECT_FALSE(::IsWindowVisible(Item(CProgressDlg::kStopButton)));
    // The command is sent directly because the hidden button cannot be clicked; IDCANCEL can also
    // come from the Esc key, so hiding the button alone would not keep the window open.
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    RunUntilIdle();
    EXPECT_FALSE(dialog->IsDestroyed());
}

TEST_F(ProgressDlgTest, TheWindowsEndClearsTheOwnersSlotAndFreesTheObject) {
    // The constructor takes the slot's address before the assignment fills it. Nothing is deleted
    // here, since the object frees itself when its window ends.
    CProgressDlg* slot = nullptr;
    slot = new CProgressDlg(&slot, nullptr, FALSE);
    slot->ShowWindow(SW_SHOW);
    RunUntilIdle();
    slot->SendMessage(WM_COMMAND, IDCANCEL, 0);
    RunUntilIdle();
    EXPECT_EQ(slot, nullptr);
}

TEST_F(ProgressDlgTest, ClicksAreBlockedOnlyWhenAskedAndOnlyLeftPresses) {
    Make(CProgressDlg::kModeClose);
    MSG press{nullptr, WM_LBUTTONDOWN, 0, 0, 0, {}};
    MSG release{nullptr, WM_LBUTTONUP, 0, 0, 0, {}};
    EXPECT_FALSE(dialog->BlocksClick(&press));
    dialog->m_clickBlocking = 1;
    EXPECT_TRUE(dialog->BlocksClick(&press));
    EXPECT_FALSE(dialog->BlocksClick(&release));
}

} // namespace
