// The trend pane's text export: the header by export type, every filled minute, a fall that keeps its
// sign, and volumes in hands for a stock but raw for an index.
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/trend_interval_record.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/stock/stock_user_info.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

namespace trend_testing {

namespace {

// Feeds day answers to a pane, exports them to a file in the program folder and checks the text
// read back line by line; a further test checks the interval statistics on the same kind of pane.
// The splitter keeps blank lines as empty strings and drops text after the last line break, so the
// index of a line is its place in the file: names, blank, titles, then one line for each minute.
// The answers carry running volume totals, while the expected values are those of single minutes.
std::vector<std::string> TrendExportLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

} // namespace

TEST_F(TrendPaneTest, TheExportWritesEveryMinuteAndKeepsAFallsSign) {
    stock->prevClose = 10000;
    auto pane = MakePane();
    // The running totals 200 and 500 mean 200 shares in the first minute and 300 in the second,
    // written as 2 and 3 hands.
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, {{10050, 200}, {9880, 500}}));
    ASSERT_EQ(2, pane->filledCount);
    const std::string path = platform::testing::InProgramFolder("trend.txt");
    ASSERT_EQ(1, pane->Export(path.c_str(), 0, nullptr));
    const std::vector<std::string> lines = TrendExportLines(platform::testing::ReadTestFile(path));
    // Names, a blank line, titles and two minutes make five.
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ(0u,
              lines[0].find(std::string("股票名称:") + stock->GetName().GetString() + "\t股票代码:600036"));
    EXPECT_EQ(std::string("时间\t最新价\t涨跌幅\t均价\t量\t"), lines[2]);
    EXPECT_EQ(std::string("09:30\t10.05\t0.05\t10.05\t2\t"), lines[3]);
    // The average weighs each price by its minute's volume: (2010000 + 2964000) / 500 = 9948,
    // shown as 9.95.
    const int average = static_cast<int>((10050.0 * 200 + 9880.0 * 300) / 500 + 0.5);
    char expected[96];
    std::snprintf(expected, sizeof(expected), "09:31\t9.88\t-0.12\t%.2f\t3\t", average / 1000.0);
    EXPECT_EQ(std::string(expected), lines[4]) << "a fall keeps its minus sign; volumes in hands";
    // Type 1 goes to the same path and replaces the first export; only its tab between label and
    // name is checked.
    ASSERT_EQ(1, pane->Export(path.c_str(), 1, nullptr));
    EXPECT_NE(std::string::npos,
              TrendExportLines(platform::testing::ReadTestFile(path))[0].find("股票名称:\t"));
}

TEST_F(TrendPaneTest, AnIndexExportsRawVolumesAndAMissingFileFails) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    auto pane = MakePane(0x3000, index);
    // The total of 250 has to come out as 250; a division by a hand size above 1 would change it.
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), index->code, {{3000, 250}}, {3000, 0, 0, 3000, 250}));
    const std::string path = platform::testing::InProgramFolder("index.txt");
    ASSERT_EQ(1, pane->Export(path.c_str(), 0, nullptr));
    const std::vector<std::string> lines = TrendExportLines(platform::testing::ReadTestFile(path));
    ASSERT_EQ(4u, lines.size());
    // The row ends in a tab, so the search starts one character before it and finds the tab in
    // front of the last cell.
    EXPECT_EQ(std::string("250\t"), lines[3].substr(lines[3].rfind('\t', lines[3].size() - 2) + 1));
    // This has to exist before the failing export, whose message box it answers and records.
    platform::testing::ModalAnswers answers;
    EXPECT_EQ(-1,
              pane->Export(platform::testing::InProgramFolder("missing/folder/x.txt").c_str(), 0, nullptr));
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(std::string("保存失败"), answers.Requests()[0].text);
}

TEST_F(TrendPaneTest, IntervalStatisticsOverClockTimesOrTheVisibleMinutes) {
    clock.SetLocal(2024, 1, 5, 10, 30, 0);
    stock->prevClose = 9950;
    auto pane = MakePane();
    // The running totals 100, 300, 600, 1000 and 1500 make minutes of 100, 200, 300, 400 and 500.
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code,
                             {{10000, 100}, {10100, 300}, {9900, 600}, {10050, 1000}, {10020, 1500}},
                             DayQuote{10000, 10100, 9900, 10020, 1500}));
    ASSERT_EQ(5, pane->filledCount);
    // The range is a valid one, so it is the missing active figure alone that makes the call
    // return 0.
    TrendIntervalRecord untouched;
    untouched.beginDate = untouched.endDate = 20240105;
    untouched.beginTime = 930;
    untouched.endTime = 932;
    EXPECT_EQ(0, pane->GetIntervalStatistics(&untouched)) << "no active figure";
    EXPECT_EQ(0, untouched.figures.count);
    pane->m_pActiveFigure = pane->trendFigure;
    TrendIntervalRecord unboxed;
    EXPECT_EQ(0, pane->GetIntervalStatistics(&unboxed)) << "no minutes boxed";
    // The right button's box over the first three minutes.
    const auto xOf = [&](int slot) { return static_cast<int>(pane->trendFigure->GetSlotX(slot)); };
    const int y = pane->trendFigure->GetChartRect().CenterPoint().y;
    // The box stays on the figure for all the cases below, but only the one with dates of -1 reads
    // it.
    ASSERT_EQ(1, pane->trendFigure->SelectRange(POINT{xOf(0), y}, POINT{xOf(2), y}, 0));
    // One request and what it should give: from is the first slot, endClock the end time written
    // back, and previous the price before the range.
    struct Case {
        const char* what;
        LONG date;
        LONG beginTime;
        LONG endTime;
        LONG from;
        LONG endClock;
        LONG previous;
        LONG high;
        LONG low;
        LONG last;
        double volume;
        double amount;
    };
    // The second case covers slots 1 to 3: 200 + 300 + 400 = 900 shares, and (2020000 + 2970000 +
    // 4020000) / 10000 = 901. Its previous price is slot 0's 10000, whereas ranges from slot 0
    // fall back on the close of 9950.
    const Case cases[] = {
        {"from the opening minute", 20240105, 930, 932, 0, 932, 9950, 10100, 9900, 9900, 600, 599},
        {"from the second minute", 20240105, 931, 933, 1, 933, 10000, 10100, 9900, 10050, 900, 901},
        // The boxed minutes, whose end time is that of the minute after them.
        {"the boxed minutes", -1, -1, -1, 0, 933, 9950, 10100, 9900, 9900, 600, 599},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrendIntervalRecord record;
        record.beginDate = record.endDate = c.date;
        // The boxed case passes -1 for both times, so the checks below also show that they are
        // filled in.
        record.beginTime = c.beginTime;
        record.endTime = c.endTime;
        ASSERT_EQ(1, pane->GetIntervalStatistics(&record));
        const TrendIntervalFigures& f = record.figures;
        EXPECT_EQ(3, f.count);
        EXPECT_EQ(c.from, record.fromSlot);
        EXPECT_EQ(c.from + 3, record.toSlot);
        // Slot 0 is 9:30, so adding the slot number gives the clock time for the starts used here.
        EXPECT_EQ(930 + c.from, record.beginTime);
        EXPECT_EQ(c.endClock, record.endTime);
        EXPECT_EQ(c.previous, f.previousPrice);
        EXPECT_EQ(c.high, f.highPrice);
        EXPECT_EQ(c.low, f.lowPrice);
        EXPECT_EQ(c.last, f.lastPrice);
        // The high of 10100 in slot 1 and the low of 9900 in slot 2 lie inside each of the three
        // ranges.
        EXPECT_EQ(pane->GetSlotCalendarTime(1), f.highTime) << "the first minute that reached it";
        EXPECT_EQ(pane->GetSlotCalendarTime(2), f.lowTime);
        EXPECT_DOUBLE_EQ(c.volume, f.volume);
        EXPECT_DOUBLE_EQ(c.amount, f.amount);
        EXPECT_TRUE(f.code == stock->code);
    }
}

} // namespace trend_testing
