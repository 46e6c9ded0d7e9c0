// News events handed to a K-line pane of the demo market mark the bars they fall on.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/bar_information.h"

#include <string>

using namespace kline_demo;

namespace {

using KLineEventMarksTest = KLineDemoTest;

// Hands over two events of the same minute, one for the pane's instrument and one for another
// code, and expects a single group keyed by the bar's date.
TEST_F(KLineEventMarksTest, AnEventOfTheInstrumentMarksItsDayBar) {
    MakePane();
    ASSERT_GT(BarCount(), 3);
    // With more than three bars this index is at least 1, so the bar before it exists for the
    // comparison of mark words.
    const int marked = BarCount() - 3;
    const DWORD date = Bar(marked).date;
    char time[32];
    std::snprintf(time, sizeof time, "%04u-%02u-%02u 10:00:00", date / 10000, date / 100 % 100, date % 100);
    // Cut to six characters just as BuildEventMarks cuts the pane's own code, or the event would
    // not match.
    const std::string code(CodeInfoToText(&stock->code).Left(6));
    pane->BuildEventMarks({{code.c_str(), "1", "title", time, "D", "theme"},
                           {"000000", "2", "another instrument's", time, "D", "theme"}});
    ASSERT_EQ(1u, pane->GetEventGroups().size());
    EXPECT_EQ(date, pane->GetEventGroups()[0].key);
    EXPECT_NE(Bar(marked - 1).markWord, Bar(marked).markWord) << "only the event's bar is marked";
    const auto* news = static_cast<const BarNewsList*>(BarInformationNode(Bar(marked), 0));
    ASSERT_NE(news, nullptr) << "the bar's markers and tip read the event as its news";
    ASSERT_EQ(1u, news->items.size());
    EXPECT_EQ("title", news->items[0].title);
    EXPECT_EQ("theme", news->items[0].category);
    EXPECT_EQ("1", news->items[0].id);
    EXPECT_EQ(CString(time), news->items[0].time);

    // Period 7 returns before the groups are rebuilt, so the group of event 1 is still there; had
    // event 3 been taken, its id would stand here.
    pane->m_nPeriod = 7;
    pane->BuildEventMarks({{code.c_str(), "3", "title", time, "D", "theme"}});
    EXPECT_EQ("1", pane->GetEventGroups()[0].entries[0].newsId) << "a week chart takes no events";
    pane->m_nPeriod = 6;
}

TEST_F(KLineEventMarksTest, TheOpeningOfTheEventsDayComesFromTheViewsSeasonalHours) {
    MakePane();
    // A bar from Tuesday to Friday, not the first of its month: the weekday before is the day before.
    int marked = BarCount() - 1;
    for (; marked > 0; --marked) {
        const DWORD date = Bar(marked).date;
        const int weekday = CTime(static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                                  static_cast<int>(date % 100), 12, 0, 0)
                                .GetDayOfWeek();
        // GetDayOfWeek counts Sunday as 1, so 3 to 6 is Tuesday to Friday. A day above 1 keeps
        // date - 1 a real date: 20240105 gives 20240104, while 20240201 would give 20240200.
        if (weekday >= 3 && weekday <= 6 && date % 100 > 1)
            break;
    }
    ASSERT_GT(marked, 0);
    const DWORD date = Bar(marked).date;
    char time[32];
    std::snprintf(time, sizeof time, "%04u-%02u-%02u 10:00:00", date / 10000, date / 100 % 100, date % 100);
    const std::string code(CodeInfoToText(&stock->code).Left(6));
    MarketKindEntry summer{};
    // Opening at minute 660 puts the 10:00 event, minute 600, ahead of the session, so it counts
    // for the day before.
    summer.periods[0] = TradingPeriod{11 * 60, 15 * 60};
    view.seasonEntry = &summer;
    pane->BuildEventMarks({{code.c_str(), "1", "title", time, "D", "theme"}});
    // The view only borrows a pointer to the local entry, so it is cleared before the entry goes
    // out of scope.
    view.seasonEntry = nullptr;
    EXPECT_EQ(std::vector<LONG>{static_cast<LONG>(date)}, view.seasonDates) << "the hours of the event's day";
    ASSERT_EQ(1u, pane->GetEventGroups().size());
    EXPECT_EQ(date - 1, pane->GetEventGroups()[0].key) << "10:00 is before that day's 11:00 opening";
}

} // namespace
