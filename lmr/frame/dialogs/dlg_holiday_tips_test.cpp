#include "lmr/frame/dialogs/dlg_holiday_tips.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

class HolidayNoticeTest : public platform::testing::WindowTest {
protected:
    void TearDown() override {
        platform::BringStatesToRest();
        WindowTest::TearDown();
    }
    static int FontHeight(CWnd* control) {
        LOGFONT font{};
        ::GetObject(reinterpret_cast<HGDIOBJ>(control->SendMessage(WM_GETFONT)), sizeof font, &font);
        return std::abs(static_cast<int>(font.lfHeight));
    }
};

TEST_F(HolidayNoticeTest, TheMessageShowsInLargeTypeUnderItsHeadingAndTheFontsAreMadeOnce) {
    for (int shown = 0; shown < 2; ++shown) {
        CDlgHoliDayTips notice;
        notice.SetMessage("2026年10月1日\r\n  上海、深圳 节假日休市，节后照常开市。");
        ASSERT_TRUE(notice.Create(CDlgHoliDayTips::kTemplate, nullptr));
        notice.ShowWindow(SW_SHOW);
        notice.UpdateWindow();
        platform::testing::RunUntilIdle();
        CString text;
        notice.GetDlgItem(CDlgHoliDayTips::kMessage)->GetWindowText(text);
        EXPECT_EQ(text, CString("2026年10月1日\r\n  上海、深圳 节假日休市，节后照常开市。"));
        EXPECT_EQ(FontHeight(notice.GetDlgItem(CDlgHoliDayTips::kHeading)), CDlgHoliDayTips::kHeadingHeight);
        EXPECT_EQ(FontHeight(notice.GetDlgItem(CDlgHoliDayTips::kMessage)), CDlgHoliDayTips::kMessageHeight);
        EXPECT_EQ(CDlgHoliDayTips::FontsMade(), 4) << "the initialisation's pair and the painting's, once";
        notice.DestroyWindow();
    }
}

} // namespace
