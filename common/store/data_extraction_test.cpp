/*
 * Feeds hand-built bars to the bar converter and checks which bars fall into one group, how a
 * group is merged and when nothing is converted. Small helpers make bars, stamps and requests
 * whose results can be worked out by hand. The plain tests register no markets; the fixture at the
 * end registers the demo markets, and drops them and any ex-rights data again because both are
 * process-wide.
 */
#include "common/store/data_extraction.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/ex_rights_adjust.h"
#include "common/store/finance_tables.h"
#include "common/store/server_capability.h"
#include "platform/base/win_time.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Derives the other prices from the open: price 1000 gives high 1010, low 990 and close 1005, so a
// merged bar shows which source bar a value came from. The last three fields stay 0 until a test
// sets them.
StockDay DayBar(DWORD date, LONG price, DWORD volume = 100) {
    return StockDay{date,   price, price + 10, price - 10, price + 5, static_cast<LONG>(volume * 10),
                    volume, 0,     0,          0};
}

// Packs a minute as years since 1990, then mmdd, then hhmm: 2024, 315, 935 gives 3400000000 +
// 3150000 + 935 = 3403150935. That is above the LONG maximum, hence the unsigned arithmetic; a
// year after 2032 would overflow the DWORD.
DWORD MinuteStamp(int year, int mmdd, int hhmm) {
    return static_cast<DWORD>(year - 1990) * 100000000u + static_cast<DWORD>(mmdd) * 10000u +
           static_cast<DWORD>(hhmm);
}

BarRequestBody ExtractionRequest(SHORT multiplier, SHORT base, WORD market = 0x7101) {
    BarRequestBody body{};
    body.periodCount = multiplier;
    body.periodUnit = static_cast<WORD>(base);
    body.code.market = market;
    std::memcpy(body.code.code, "600000", 6);
    return body;
}

// A null list gives no stamps, so a missing result shows up as a failed comparison rather than a
// crash.
std::vector<DWORD> StampsOf(const CDataExtraction::BarList* list) {
    std::vector<DWORD> stamps;
    for (int i = 0; list && i < list->count; ++i)
        stamps.push_back(list->bars[i].date);
    return stamps;
}

TEST(DataExtractionTest, GroupsOfEachPeriod) {
    struct Case {
        const char* what;
        std::vector<StockDay> bars;
        BarRequestBody request;
        std::vector<DWORD> stamps;
    };
    // Runs from 2 to 24 January, weekends included: the limit of 23 bars ends the loop before day
    // 25.
    std::vector<StockDay> january;
    for (int day = 2; day <= 31 && january.size() < 23; ++day)
        january.push_back(DayBar(20240100 + day, 1000 + day));
    std::vector<StockDay> minutes;
    for (int m = 31; m <= 40; ++m)
        minutes.push_back(DayBar(MinuteStamp(2024, 315, 900 + m), 1000));
    // The expected stamps are the dates of each group's last bar. Counts 7 and 30 on day bars ask
    // for weeks and months, while 2 asks for pairs and leaves the fifth bar alone. On minute bases
    // the count multiplies the base: 3 times five minutes makes fifteen, and 14:50 and 14:55 close
    // without a third bar because the next one belongs to another day.
    const Case cases[] = {
        {"23 days of a month", january, ExtractionRequest(30, kBasePeriodDay), {20240124}},
        {"Friday, Monday, Tuesday",
         {DayBar(20240105, 1), DayBar(20240108, 2), DayBar(20240109, 3)},
         ExtractionRequest(7, kBasePeriodDay),
         {20240105, 20240109}},
        {"a Sunday starts its own week",
         {DayBar(20240107, 1), DayBar(20240108, 2)},
         ExtractionRequest(7, kBasePeriodDay),
         {20240107, 20240108}},
        {"months of two years",
         {DayBar(20231229, 1), DayBar(20240102, 2), DayBar(20240131, 3), DayBar(20240201, 4)},
         ExtractionRequest(30, kBasePeriodDay),
         {20231229, 20240131, 20240201}},
        {"two-day groups",
         {DayBar(20240102, 1), DayBar(20240103, 2), DayBar(20240104, 3), DayBar(20240105, 4),
          DayBar(20240108, 5)},
         ExtractionRequest(2, kBasePeriodDay),
         {20240103, 20240105, 20240108}},
        {"9:31 to 9:40 by five",
         minutes,
         ExtractionRequest(5, kBasePeriodMinute1),
         {MinuteStamp(2024, 315, 935), MinuteStamp(2024, 315, 940)}},
        {"across the midday break without a kind entry",
         {DayBar(MinuteStamp(2024, 315, 1129), 1), DayBar(MinuteStamp(2024, 315, 1130), 2),
          DayBar(MinuteStamp(2024, 315, 1301), 3)},
         ExtractionRequest(5, kBasePeriodMinute1),
         {MinuteStamp(2024, 315, 1130), MinuteStamp(2024, 315, 1301)}},
        {"fifteen minutes of five-minute bars across days",
         {DayBar(MinuteStamp(2024, 315, 1450), 1), DayBar(MinuteStamp(2024, 315, 1455), 2),
          DayBar(MinuteStamp(2024, 318, 935), 3)},
         ExtractionRequest(3, kBasePeriodMinute5),
         {MinuteStamp(2024, 315, 1455), MinuteStamp(2024, 318, 935)}},
        {"outside the trading day one bar each",
         {DayBar(MinuteStamp(2024, 315, 2001), 1), DayBar(MinuteStamp(2024, 315, 2002), 2)},
         ExtractionRequest(5, kBasePeriodMinute1),
         {MinuteStamp(2024, 315, 2001), MinuteStamp(2024, 315, 2002)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDataExtraction extraction;
        // ConvertBars takes a non-const pointer and can adjust bars in place, so each row works on
        // a copy.
        std::vector<StockDay> bars = c.bars;
        const BarRequestBody request = c.request;
        EXPECT_EQ(c.stamps, StampsOf(extraction.ConvertBars(bars.data(), static_cast<int>(bars.size()),
                                                            &request, 0, 0, 0)));
    }
}

TEST(DataExtractionTest, CombinedBarTakesOpenFirstCloseLastAndSums) {
    std::vector<StockDay> bars = {DayBar(20240102, 1000, 100), DayBar(20240103, 1200, 200),
                                  DayBar(20240104, 900, 300)};
    // Two bars carry marks and the first has none, so the result tells the first marked bar from
    // the first bar and from the last.
    bars[1].markWord = kBarMarkLinked | 1;
    bars[1].markValue = 77;
    bars[2].markWord = kBarMarkLinked | 2;
    bars[2].markValue = 88;
    bars[2].settlement = 55;
    const BarRequestBody request = ExtractionRequest(30, kBasePeriodDay);
    CDataExtraction extraction;
    const auto* list = extraction.ConvertBars(bars.data(), 3, &request, 2, 0, 0);
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(1, list->count);
    const StockDay& month = list->bars[0];
    EXPECT_EQ(20240104u, month.date);
    EXPECT_EQ(1000, month.open);
    // The high is 1200 + 10 from the second bar, the low 900 - 10 from the third.
    EXPECT_EQ(1210, month.high);
    EXPECT_EQ(890, month.low);
    EXPECT_EQ(905, month.close);
    EXPECT_EQ(600u, month.volume);
    EXPECT_EQ(6000, month.amount);
    EXPECT_EQ(55, month.settlement);
    EXPECT_EQ(kBarMarkLinked | 1, month.markWord) << "the first marked bar wins";
    EXPECT_EQ(77u, month.markValue);
}

TEST(DataExtractionTest, VolumeAndAmountSumsSaturate) {
    std::vector<StockDay> bars = {DayBar(20240102, 1000, 3000000000u), DayBar(20240103, 1000, 3000000000u)};
    // 3000000000 does not fit a LONG and is stored as a negative number, so the sum has to read it
    // as unsigned. Two of them make 6000000000, which must stop at 4294967295 instead of wrapping
    // to 1705032704.
    bars[0].amount = bars[1].amount = static_cast<LONG>(3000000000u);
    const BarRequestBody request = ExtractionRequest(30, kBasePeriodDay);
    CDataExtraction extraction;
    const auto* list = extraction.ConvertBars(bars.data(), 2, &request, 0, 0, 0);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(4294967295u, list->bars[0].volume);
    EXPECT_EQ(4294967295u, static_cast<DWORD>(list->bars[0].amount));
}

// One day is already the base period, so there is nothing to group: the result is null until copy
// is 1, and then the bars arrive unchanged in the chosen list.
TEST(DataExtractionTest, WhatIsNotConvertedIsCopiedOrLeftToTheCaller) {
    std::vector<StockDay> bars = {DayBar(20240102, 1), DayBar(20240103, 2)};
    CDataExtraction extraction;
    BarRequestBody request = ExtractionRequest(1, kBasePeriodDay);
    EXPECT_EQ(nullptr, extraction.ConvertBars(bars.data(), 2, &request, 0, 0, 0));
    const auto* copy = extraction.ConvertBars(bars.data(), 2, &request, 1, 0, 1);
    ASSERT_NE(nullptr, copy);
    ASSERT_EQ(2, copy->count);
    EXPECT_EQ(0, std::memcmp(copy->bars.data(), bars.data(), 2 * sizeof(StockDay)));

    request = ExtractionRequest(7, kBasePeriodOther);
    EXPECT_EQ(nullptr, extraction.ConvertBars(bars.data(), 2, &request, 0, 0, 1));
    request = ExtractionRequest(7, kBasePeriodDay);
    EXPECT_EQ(nullptr, extraction.ConvertBars(bars.data(), 2, &request, 3, 0, 1));
    EXPECT_EQ(nullptr, extraction.ConvertBars(nullptr, 2, &request, 0, 0, 1));

    // The word is process-wide and is put back before the next assertion, because a failing ASSERT
    // leaves the test at once. Grouping would have made one week bar of these two days.
    ServerCapabilityWord = kServerServesStandardPeriods;
    const auto* served = extraction.ConvertBars(bars.data(), 2, &request, 0, 0, 1);
    ServerCapabilityWord = 0;
    ASSERT_NE(nullptr, served);
    EXPECT_EQ(2, served->count) << "a server that serves the periods gets the bars unconverted";
}

class DataExtractionRightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        RegisterDemoMarkets();
    }
    void TearDown() override {
        ReleaseExRightsData(1);
        FreeAllBourseInfo();
    }
};

// One event on 4 January doubles the shares, so the two days before it get half the price and
// twice the volume: 20000 becomes 10000 and 100 becomes 200. The event day keeps its values, hence
// the close of 10005. Grouping first would mix both price levels in one bar.
TEST_F(DataExtractionRightsTest, RightsAreAppliedBeforeGrouping) {
    std::string file(kExRightsFileHeader, '\0');
    file += std::string(2, '\0') + "600000" + std::string(8, '\0');
    const LONG time = static_cast<LONG>(CTime(2024, 1, 4, 0, 0, 0).GetTime());
    const float values[] = {1.0f, 0, 0, 0};
    file.append(reinterpret_cast<const char*>(&time), 4);
    file.append(reinterpret_cast<const char*>(values), 16);
    file += std::string("\xFF\xFF\xFF\xFF", 4);
    platform::testing::WriteTestFile("Setting\\default.PWR", file);
    ASSERT_EQ(1, LoadExRightsFile(""));

    std::vector<StockDay> bars = {DayBar(20240102, 20000), DayBar(20240103, 20000), DayBar(20240104, 10000)};
    BarRequestBody request = ExtractionRequest(7, kBasePeriodDay, 0x1101);
    CDataExtraction extraction;
    const auto* week = extraction.ConvertBars(bars.data(), 3, &request, 0, 1, 0);
    ASSERT_NE(nullptr, week);
    ASSERT_EQ(1, week->count);
    EXPECT_EQ(10000, week->bars[0].open) << "the first day halved by the bonus shares";
    EXPECT_EQ(10005, week->bars[0].close);
    EXPECT_EQ(100u * 2 + 100 * 2 + 100, week->bars[0].volume);
}

// For a registered market 13:00 still joins 11:29 and 11:30, and 13:01 opens the next group.
TEST_F(DataExtractionRightsTest, MinutesFollowTheKindsTradingPeriods) {
    std::vector<StockDay> bars = {
        DayBar(MinuteStamp(2024, 315, 1129), 1), DayBar(MinuteStamp(2024, 315, 1130), 2),
        DayBar(MinuteStamp(2024, 315, 1300), 3), DayBar(MinuteStamp(2024, 315, 1301), 4)};
    const BarRequestBody request = ExtractionRequest(5, kBasePeriodMinute1, 0x1101);
    CDataExtraction extraction;
    const std::vector<DWORD> expected = {MinuteStamp(2024, 315, 1300), MinuteStamp(2024, 315, 1301)};
    EXPECT_EQ(expected, StampsOf(extraction.ConvertBars(bars.data(), 4, &request, 0, 0, 0)))
        << "the afternoon's first minute closes the morning's last group";
}

} // namespace
