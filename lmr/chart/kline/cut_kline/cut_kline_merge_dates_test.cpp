// Days a market lists in the settings fold into the next day's bar on a day chart of the demo
// market; a market without the list keeps every bar.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "common/config/ini_file.h"

using namespace kline_demo;

namespace {

class KLineMergeDatesTest : public KLineDemoTest {
protected:
    static CString InfoTree() { return GetUserPath(kUserPathSettings, 0) + "InfoTree.ini"; }
    // Searches the bars the pane kept after folding. Null means that no bar carries the date,
    // which is how a folded day shows.
    const StockDay* Held(DWORD date) const {
        for (int i = 0; i < BarCount(); ++i)
            if (Bar(i).date == date)
                return &Bar(i);
        return nullptr;
    }
};

TEST_F(KLineMergeDatesTest, AListedDayJoinsTheNextDaysBar) {
    const std::vector<StockDay>& days = model.DayBars(model.Find(0x1101, "600000"));
    ASSERT_GE(days.size(), 3u);
    // The third day from the end is listed so that a next day exists to take it in; the size check
    // above keeps the index in range.
    const StockDay listed = days[days.size() - 3];
    const StockDay next = days[days.size() - 2];
    // Keeps the listed year later than 2016, the other year written below.
    ASSERT_GT(listed.date, 20170101u);
    const CString year = std::to_string(listed.date / 10000).c_str();
    char monthDay[8];
    // The zero padding matters: 20240105 % 10000 is 105 and must be written as "0105".
    std::snprintf(monthDay, sizeof monthDay, "%04u", listed.date % 10000);
    // The settings form a chain: the market, then its years, then one section per year with the
    // month and day of each date. 2016 gets no section, so just the two dates of the listed year
    // are counted.
    WriteIniString("板块历史", "板块", "1100", InfoTree());
    WriteIniString("1100YY", "日期", "2016," + year, InfoTree());
    WriteIniString("1100YY-" + year, "日期", CString("0101,") + monthDay, InfoTree());
    MakePane();
    CStringArray dates;
    ASSERT_EQ(1, pane->ReadMergeDates(&dates));
    EXPECT_EQ(2, dates.GetSize());
    EXPECT_EQ(nullptr, Held(listed.date));
    const StockDay* merged = Held(next.date);
    // The merged bar keeps the later date, opens with the listed day and closes with the next one.
    ASSERT_NE(nullptr, merged);
    EXPECT_EQ(listed.open, merged->open);
    EXPECT_EQ(next.close, merged->close);
    EXPECT_EQ(std::max(listed.high, next.high), merged->high);
    EXPECT_EQ(std::min(listed.low, next.low), merged->low);
    EXPECT_EQ(listed.volume + next.volume, merged->volume);
    EXPECT_EQ(listed.amount, merged->amount);
}

TEST_F(KLineMergeDatesTest, AMarketWithoutTheListKeepsEveryDay) {
    WriteIniString("板块历史", "板块", "1100", InfoTree());
    MakePane();
    CStringArray dates;
    EXPECT_EQ(0, pane->ReadMergeDates(&dates));
    const std::vector<StockDay>& days = model.DayBars(model.Find(0x1101, "600000"));
    for (size_t i = days.size() - 3; i < days.size(); ++i)
        EXPECT_NE(nullptr, Held(days[i].date)) << days[i].date;
    CStringArray listed;
    // The list holds eight-digit texts, while the date asked for is a number.
    listed.Add("20240105");
    EXPECT_EQ(1, CCutTechAnalysis::IsDateListed(20240105, listed));
    EXPECT_EQ(0, CCutTechAnalysis::IsDateListed(20240104, listed));
}

} // namespace
