// The trend pane's title texts: the kind of trend, the average under the cursor or the last one, and
// the compact price line of the special views.
#include "lmr/chart/toptext_type.h"
#include "lmr/chart/trend_pane_test_support.h"

#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

namespace trend_testing {

namespace {

// Keeps only the text of each item GetTopTexts adds and leaves their order alone, so a test can
// name a title by its position.
std::vector<CString> TrendTitleTexts(CCutStockTrend& pane) {
    std::vector<CToptextType> items;
    pane.GetTopTexts(&items);
    std::vector<CString> texts;
    for (const CToptextType& item : items)
        texts.push_back(item.text);
    return texts;
}

// A view in its special mode, outside state 2.
class SpecialView : public RecordingUOView {
public:
    BOOL IsSpecialMode() override { return TRUE; }
};

} // namespace

TEST_F(TrendPaneTest, TheTitleNamesTheKindOfTrend) {
    auto day = MakePane();
    std::vector<CString> texts = TrendTitleTexts(*day);
    // Asserted, not expected: operator[] on a shorter vector would read past its end in the lines
    // below.
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(CString("分时"), texts[1]);
    EXPECT_EQ(CString("均线"), texts[2]);
    EXPECT_EQ(CString("买卖力道"), texts[4]) << "the page's bottom chart 49";
    auto multi = MakePane(0x3000 | CCutStockTrend::TrendStyleMultiDay);
    // The title counts one day more than multiDays holds, so 4 reads as 5.
    multi->multiDays = 4;
    EXPECT_EQ(CString("最近5日分时"), TrendTitleTexts(*multi)[1]);
    auto tick = MakePane(CCutStockTrend::TrendStyleTick);
    EXPECT_EQ(CString("TICK图"), TrendTitleTexts(*tick)[1]);
    EXPECT_TRUE(TrendTitleTexts(*MakePane(CCutStockTrend::TrendStyleSmall)).empty()) << "small panes have no title";
}

TEST_F(TrendPaneTest, TheAverageTextFollowsTheCursorOnlyWhileItIsOn) {
    auto pane = MakePane();
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, {{10000, 100}, {12000, 200}}));
    // Prices and averages are held in thousandths, so 11000 shows as 11.00. The static is set
    // after the delivery, so the value expected below doesn't depend on what the answer left in
    // it.
    CCutStockTrend::s_lastAverage = 11000;
    pane->cursorIndex = 0;
    pane->SetCursorMode(0);
    EXPECT_EQ(CString(" 11.00"), TrendTitleTexts(*pane)[3]) << "the last average";
    pane->SetCursorMode(1);
    EXPECT_EQ(CString(" 10.00"), TrendTitleTexts(*pane)[3]) << "the cursor's minute";
    // Two minutes were delivered, so 0 and 1 are filled and 2 is the first index past them.
    pane->cursorIndex = 2;
    EXPECT_EQ(CString(" 11.00"), TrendTitleTexts(*pane)[3]) << "a cursor past the filled minutes shows the last average";
}

TEST_F(TrendPaneTest, TheCompactLineOfTheSpecialViews) {
    SpecialView special;
    special.SetMainFrame(&frame);
    stock->prevClose = 10000;
    auto pane = std::make_unique<CCutStockTrend>(CRect(0, 0, 800, 600), &special, stock, 0x3000);
    std::vector<CString> texts = TrendTitleTexts(*pane);
    ASSERT_EQ(5u, texts.size());
    EXPECT_EQ(CString(" -"), texts[1]) << "no price yet";
    EXPECT_EQ(CString(" 高: -"), texts[3]);
    // The last price 10000 equals prevClose, hence the unchanged line. The high 10100 and the low
    // 9900 are then checked as the numbers 10.1 and 9.9 in value, and the list grows from five
    // items to six.
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, {{10000, 100}}, DayQuote{10000, 10100, 9900, 10000, 100}));
    std::vector<CToptextType> items;
    pane->GetTopTexts(&items);
    ASSERT_EQ(6u, items.size());
    EXPECT_EQ(CString(" - -"), items[1].text) << "unchanged";
    EXPECT_EQ(CString(""), items[2].text);
    EXPECT_EQ(CString("%"), items[3].text);
    EXPECT_DOUBLE_EQ(10.1, items[4].value);
    EXPECT_DOUBLE_EQ(9.9, items[5].value);
    EXPECT_EQ(0, items[0].flags) << "a blue box only in the active view";
}

} // namespace trend_testing
