/*
 * Checks the market word predicates, the minute formatting, the trading-day reading and two
 * helpers of the quote records against fixed numbers. The session test works on a bourse that its
 * fixture registers for market 0x7100 before the test and removes afterwards, so that nothing
 * stays in the shared registry. The other tests need no set-up and build their input in place.
 */
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_user_info.h"
#include "lmr/grid/market_word.h"
#include "lmr/grid/real_time_quote_records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(MarketWordTest, IndexAndSettlementPricedMarkets) {
    for (WORD market : {0x1100, 0x110E, 0x1200})
        EXPECT_TRUE(IsIndexMarket(market)) << market;
    for (WORD market : {0x1000, 0x1101, 0x2100})
        EXPECT_FALSE(IsIndexMarket(market)) << market;
    EXPECT_TRUE(IsSettlementPricedMarket(0x5D9F));
    EXPECT_TRUE(IsSettlementPricedMarket(0x4400));
    EXPECT_FALSE(IsSettlementPricedMarket(0x4000));
    EXPECT_FALSE(IsSettlementPricedMarket(0x5D70));
}

TEST(MarketWordTest, MinuteIndexesCrossTheMiddayBreak) {
    // Indexes 0 to 120 are the 121 minutes of the first period, both ends included. From 121 on
    // the second period's minute is the base: 121 gives 781 (13:01) and 240 gives 781 + 119 = 900
    // (15:00).
    struct Case {
        int index;
        const char* text;
    };
    // Open 570 (09:30), first period to 690 (11:30), second period from 780 (13:00).
    for (const Case& c :
         {Case{0, "09:30"}, Case{120, "11:30"}, Case{121, "13:01"}, Case{122, "13:02"}, Case{240, "15:00"}})
        EXPECT_EQ(CString(c.text), FormatTradeMinute(c.index, 121, 781, 570)) << c.index;
}

class TradeSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* bourse = new CUOBourseInfo(0x7100);
        bourse->tradeDate = 20261217;
        bourse->kindCount = 1;
        bourse->kinds[0].market = 0x7100;
        bourse->kinds[0].periods[0] = {570, 690};
        // The period is stored from 779 (12:59), a minute before trading resumes, so the expected
        // second minute is 779 + 1 = 780. The first period's length is 690 - 570 + 1 = 121.
        bourse->kinds[0].periods[1] = {779, 900};
        ASSERT_TRUE(RegisterBourseInfo(bourse));
        stock.code.market = 0x7100;
    }
    void TearDown() override { RemoveBourseInfo(0x7100); }
    StockUserInfo stock{};
};

TEST_F(TradeSessionTest, ReadsThePeriodsOfTheInstrumentsKind) {
    SHORT length = 0, open = 0, second = 0;
    CTime openTime, secondTime;
    ASSERT_EQ(1, GetTradeSessionInfo(&stock, &length, &open, &second, &openTime, &secondTime));
    EXPECT_EQ(121, length);
    EXPECT_EQ(570, open);
    EXPECT_EQ(780, second); // 12:59 + 1 carries into 13:00
    EXPECT_EQ(CString("2026-12-17 13:00"), secondTime.Format("%Y-%m-%d %H:%M"));
    EXPECT_EQ(CString("09:30"), openTime.Format("%H:%M"));

    GetBourseInfo(0x7100)->tradeDate = 0;
    // A value no session could give shows that a failed call leaves the outputs alone.
    length = -5;
    EXPECT_EQ(0, GetTradeSessionInfo(&stock, &length, &open, &second, &openTime, &secondTime));
    EXPECT_EQ(-5, length);
    stock.code.market = 0x7300;
    EXPECT_EQ(0, GetTradeSessionInfo(&stock, &length, &open, &second, &openTime, &secondTime));
    EXPECT_EQ(0, GetTradeSessionInfo(nullptr, &length, &open, &second, &openTime, &secondTime));
}

TEST(RealTimeQuoteRecordsTest, RecordPreviousCloseOnlyWhenAskedAndGiven) {
    RealTimeEntryHead head{};
    head.tally.previousClose = 1234;
    LONG close = 1000;
    EXPECT_EQ(0, ApplyRecordPreviousClose(&head, &close, 0x0001));
    EXPECT_EQ(1000, close);
    EXPECT_EQ(1, ApplyRecordPreviousClose(&head, &close, 0x4000));
    EXPECT_EQ(1234, close);
    // A previous close of 0 counts as not given, so the earlier 1234 stays.
    head.tally.previousClose = 0;
    EXPECT_EQ(0, ApplyRecordPreviousClose(&head, &close, 0x4000));
    EXPECT_EQ(1234, close);
    EXPECT_EQ(0, ApplyRecordPreviousClose(&head, nullptr, 0x4000));

    IndexQuoteRecord index{};
    index.issueCountOld = 10;
    index.risingCount = 4;
    index.fallingCount = 3;
    EXPECT_EQ(3, UnchangedIssueCount(index));
    // A filled issueCount takes precedence over issueCountOld: 10 - 4 - 3 gave 3, while 5 - 4 - 3
    // would be -2 and is held at 0.
    index.issueCount = 5;
    EXPECT_EQ(0, UnchangedIssueCount(index));
}

} // namespace
