#include "lmr/info/pages/view_mini.h"

#include "lmr/info/pages/pages_test_support.h"
#include "lmr/info/pages/view_rl.h"

#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::testing::RunUntilIdle;

class MiniInfoTest : public pages_testing::CalendarPageTest {
protected:
    static std::vector<std::string> CalendarCalls(const std::string& prefix) {
        return pages_testing::BrowserCalls(CViewRL::SharedBrowser(), prefix);
    }
};

TEST_F(MiniInfoTest, TheTabsSelectTheirPanelsAndTellThePageFrame) {
    auto* view = MakePage<CViewMini>();
    ASSERT_NE(view->GetTabStrip(), nullptr);
    EXPECT_EQ(view->GetTabStrip()->GetItemCount(), 3);
    struct Case {
        short index;
        int panel;
        const char* notice;
    };
    for (const Case& c : {Case{1, CViewMini::kQuotes, "1&0"}, Case{3, CViewMini::kQuotes, "3&0"},
                          Case{2, CViewMini::kCalendar, "2&0"}, Case{0, CViewMini::kNewsFlash, "0&0"}}) {
        frame->notices.clear();
        view->SelectTab(c.index);
        EXPECT_EQ(view->GetCurrentPanel(), c.panel) << c.index;
        ASSERT_EQ(frame->notices.size(), 1u) << c.index;
        EXPECT_EQ(frame->notices[0],
                  std::make_pair(WPARAM{CViewMini::kTabNoticeOffset}, std::string(c.notice)));
        // The quote grid's tree comes with the program's own tree control; without it the panel is
        // skipped.
        if (CWnd* shown = view->PanelWindow(c.panel)) {
            EXPECT_TRUE(shown->IsWindowVisible()) << c.index;
        }
    }
    view->DestroyWindow();
}

TEST_F(MiniInfoTest, TheCalendarIsTwoPixelsWiderThanItsPanelAndReloadsWhenDrawn) {
    auto* view = MakePage<CViewMini>();
    EXPECT_EQ(CalendarCalls("Navigate "), std::vector<std::string>{"http://127.0.0.1:9/rili"});
    view->SelectTab(2);
    RunUntilIdle();
    CWnd* calendar = view->PanelWindow(CViewMini::kCalendar);
    ASSERT_NE(calendar, nullptr);
    CRect client;
    calendar->GetClientRect(&client);
    const std::vector<std::string> places = CalendarCalls("Place ");
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.back(),
              "0,0," + std::to_string(client.Width() + 2) + "," + std::to_string(client.Height()));
    const size_t loads = CalendarCalls("Navigate ").size();
    view->Invalidate();
    view->UpdateWindow();
    EXPECT_GT(CalendarCalls("Navigate ").size(), loads) << "a repaint loads the calendar again";
    view->DestroyWindow();
}

} // namespace
