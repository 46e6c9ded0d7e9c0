// News events handed to a K-line pane of the demo market mark the bars they fall on.
#include "lmr/chart/kline_demo_test_support.h"

#include <string>

using namespace kline_demo;

namespace {

using KLineEventMarksTest = KLineDemoTest;

TEST_F(KLineEventMarksTest, AnEventOfTheInstrumentMarksItsDayBar) {
    MakePane();
    ASSERT_GT(BarCount(), 3);
    // With more than three bars the index is at least 1, so the bar before it exists for the
    // comparison below.
    const int marked = BarCount() - 3;
    const DWORD date = Bar(marked).date;
    char time[32];
    // The date is packed as year, month and day digits: 20240315 splits into 2024, 03 and 15.
    std::snprintf(time, sizeof time, "%04u-%02u-%02u 10:00:00", date / 10000, date / 100 % 100, date % 100);
    const std::string code(CodeInfoToText(&stock->code).Left(6));
    pane->BuildEventMarks({{code.c_str(), "1", "title", time, "D", "theme"},
                           {"000000", "2", "another instrument's", time, "D", "theme"}});
    ASSERT_EQ(1u, pane->GetEventGroups().size());
    EXPECT_EQ(date, pane->GetEventGroups()[0].key);
    EXPECT_NE(Bar(marked - 1).markWord, Bar(marked).markWord) << "only the event's bar is marked";

    pane->m_nPeriod = 7;
    // Period 7 returns before the groups are replaced, so the group from the first call, with news
    // id "1", is still there.
    pane->BuildEventMarks({{code.c_str(), "3", "title", time, "D", "theme"}});
    EXPECT_EQ("1", pane->GetEventGroups()[0].entries[0].newsId) << "a week chart takes no events";
    pane->m_nPeriod = 6;
}

} // namespace
