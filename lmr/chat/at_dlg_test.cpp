/*
 * Moves a test clock through the notice's timer, compares the window rectangle after each step and
 * closes the notice by its button.
 */
#include "lmr/chat/at_dlg.h"

#include "lmr/chat/chat_test_support.h"

#include "platform/gdi/sys_metrics.h"

#include <gtest/gtest.h>

using namespace chat_testing;

TEST_F(ChatWindowTest, TheMentionNoticeSlidesInThirtyPixelsAStepAndStops) {
    Open();
    CATDlg notice;
    ASSERT_TRUE(notice.CreatePopup(dialog->GetPageWindow()));
    notice.ShowNotice("<b>分析师 @了我</b>", CString(std::string(61, 'x').c_str()));
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const int width = notice.GetManager().GetInitSize().cx;
    // Rounds up so that a partial last step counts: a width of 200 gives (200 + 29) / 30 = 7.
    const int steps = (width + CATDlg::kSlideStep - 1) / CATDlg::kSlideStep;
    // Two ticks beyond the last step show that the window then stays put.
    for (int step = 1; step <= steps + 2; ++step) {
        SCOPED_TRACE(step);
        platform::testing::AdvanceClock(clock, CATDlg::kSlideMs);
        const int revealed = std::min(step * CATDlg::kSlideStep, width);
        // The window has its full width from the start, partly beyond the work area's edge.
        EXPECT_EQ(
            RectText(work.right - revealed, work.top + 100, work.right - revealed + width, work.top + 240),
            WindowRect(notice));
    }
    EXPECT_EQ(CString("<b>分析师 @了我</b>"), notice.GetManager().FindControl("AT")->GetText());
    platform::testing::Click(notice,
                             CentreIn(notice.GetManager(), notice.GetManager().FindControl("closebtn")));
    EXPECT_FALSE(notice.IsShown());
    ::DestroyWindow(notice);
}
