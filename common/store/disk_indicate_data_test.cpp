/*
 * Feeds hand-made quotes and stored answers to the bar lists and compares the bars that result.
 * The first tests build the raw records themselves and call the collection directly, the last ones
 * go through StoreAnswerBytes, and those between check the period kinds, bar ends and seconds
 * slots on which the lists depend. Fixtures register the demo markets before a test and free them
 * afterwards. The collections from GetDiskIndicateData outlive a test, so tests that store answers
 * use separate kinds and codes.
 */
#include "common/store/disk_indicate_data.h"

#include "common/config/byte_string_test_support.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/market_kind.h"
#include "common/store/indicator_bar_time.h"
#include "common/store/store_test_support.h"
#include "platform/base/pointer_token.h"
#include "platform/base/win_time.h"
#include "platform/testing/fake_clock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// CTime reads its parts as local time, the same reading the bar stamps use, so the expected stamps
// do not depend on the machine's time zone.
time_t IndicateLocal(int y, int mo, int d, int h, int mi, int s) {
    return CTime(y, mo, d, h, mi, s).GetTime();
}

struct IndicateQuoteStep {
    int minuteIndex;
    int seconds;
    time_t quoteTime;
    LONG open, high, low, latest;
    DWORD volume;
    // Held as a double for both record forms; IndicateRecords turns it into an integer for futures
    // and a float otherwise.
    double amount;
    LONG level;
};

struct IndicateCase {
    const char* name;
    WORD market;
    const char* code;
    WORD unit;
    SHORT multiplier;
    // Zero stands for the demo trade date, which the loop fills in.
    LONG tradeDate;
    std::vector<StockDay> filed;
    std::vector<IndicateQuoteStep> quotes;
    std::vector<StockDay> expected;
};

// Copies exactly six characters, so the code passed in must have at least that many; the zeroed
// body supplies the rest.
BarRequestBody IndicateBody(WORD market, const char* code, WORD unit, SHORT multiplier) {
    BarRequestBody body{};
    body.periodCount = multiplier;
    body.periodUnit = unit;
    body.code.market = market;
    std::memcpy(body.code.code, code, 6);
    return body;
}

// The real-time record (amount as a float, or an integer for futures) and the supplementary one.
void IndicateRecords(const IndicateQuoteStep& q, WORD market, BYTE* realTime, BYTE* supplementary) {
    // Fields not written below stay zero. The volume unit at offset 104 is one of them, and the
    // test with a unit of zero depends on it.
    std::memset(realTime, 0, kIndicateRealTimeSize);
    std::memset(supplementary, 0, kIndicateSupplementarySize);
    // Open, high, low and latest lie side by side in the first 16 bytes, in the order
    // ReadIndicateQuote expects.
    const LONG prices[4] = {q.open, q.high, q.low, q.latest};
    std::memcpy(realTime, prices, sizeof(prices));
    std::memcpy(realTime + 16, &q.volume, 4);
    if ((market & 0xF000) == 0x4000) {
        const LONG amount = static_cast<LONG>(q.amount);
        std::memcpy(realTime + 20, &amount, 4);
    } else {
        const float amount = static_cast<float>(q.amount);
        std::memcpy(realTime + 20, &amount, 4);
    }
    std::memcpy(realTime + 108, &q.level, 4);
    const SHORT index = static_cast<SHORT>(q.minuteIndex);
    const WORD seconds = static_cast<WORD>(q.seconds);
    const LONG time = static_cast<LONG>(q.quoteTime);
    std::memcpy(supplementary, &index, 2);
    std::memcpy(supplementary + 2, &seconds, 2);
    std::memcpy(supplementary + 20, &time, 4);
}

// Writes a bar as one readable line, so a failed comparison shows the differing value. The two
// values that follow the settlement in a bar are left out and therefore not compared.
std::string IndicateBarText(const StockDay& b) {
    char text[160];
    std::snprintf(text, sizeof(text), "%u o%d h%d l%d c%d a%d v%u s%d", b.date, b.open, b.high, b.low,
                  b.close, b.amount, b.volume, b.settlement);
    return text;
}

std::vector<std::string> IndicateBarTexts(const std::vector<StockDay>& bars) {
    std::vector<std::string> texts;
    for (const StockDay& b : bars)
        texts.push_back(IndicateBarText(b));
    return texts;
}

class DiskIndicateDataTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDemoMarkets(); }
    void TearDown() override { FreeAllBourseInfo(); }

    // Seconds stamps carry no year and StampDate takes it from the current time, so the clock is
    // held in 2024 to match the demo bars.
    platform::testing::FakeClock clock{2024, 1, 5, 10, 0, 0};
};

// Files the given bars of each case, sends its quotes one by one and compares the whole list,
// which also proves that earlier bars were left alone.
TEST_F(DiskIndicateDataTest, QuoteSequencesBuildTheExpectedBars) {
    // The stamp reads 2024-01-05 09:31, as 34 years after 1990 followed by month, day, hour and
    // minute. Amount 7 and volume 3 are small enough to show at once if a new bar wrongly kept
    // them.
    const StockDay flat1{3401050931, 10000, 10000, 10000, 10000, 7, 3, 0, 0, 0};
    // In the first case the total of 10000 only sets the base. The rise to 10500 opens the 09:32
    // bar with 500 / 100 = 5 hands and 50000 / 1000 = 50 of amount, and 10800 adds 3 and 30, which
    // gives 8 and 80; the level 7 becomes settlement 70. In the futures case the last quote adds 5
    // to volume 20, while the amount is the latest change, 7300 - 7000 = 300.
    const std::vector<IndicateCase> cases = {
        {"stock one minute: the first quote sets the totals, a new minute appends, the same minute updates",
         0x1101,
         "600000",
         192,
         1,
         0,
         {flat1},
         {{1, 0, 0, 10000, 10000, 10000, 10000, 10000, 1.0e6, 0},
          {2, 0, 0, 10000, 10600, 9900, 10500, 10500, 1.05e6, 0},
          {2, 0, 0, 10000, 10600, 9900, 10600, 10800, 1.08e6, 7}},
         {flat1, {3401050932, 10500, 10600, 10500, 10600, 80, 8, 70, 0, 0}}},
        {"index five minutes: amount times 100, volume unit 1",
         0x1100,
         "1A0001",
         48,
         1,
         0,
         {{3401050935, 3000, 3000, 3000, 3000, 1, 1, 0, 0, 0}},
         {{6, 0, 0, 3000, 3000, 3000, 3000, 1000, 5.0e6, 0},
          {7, 0, 0, 3000, 3010, 3000, 3010, 1500, 6.0e6, 0}},
         {{3401050935, 3000, 3000, 3000, 3000, 1, 1, 0, 0, 0},
          {3401050940, 3010, 3010, 3010, 3010, 100000, 500, 0, 0, 0}}},
        {"day: the last bar follows the day's totals",
         0x1101,
         "600000",
         16,
         1,
         0,
         {{20240104, 9000, 9500, 8900, 9400, 1, 1, 0, 0, 0},
          {20240105, 9400, 9600, 9300, 9500, 2, 2, 0, 0, 0}},
         {{30, 0, 0, 9400, 9700, 9300, 9600, 50000, 4.8e6, 0},
          {31, 0, 0, 9400, 9800, 9300, 9700, 60000, 5.8e6, 0}},
         {{20240104, 9000, 9500, 8900, 9400, 1, 1, 0, 0, 0},
          {20240105, 9400, 9800, 9300, 9700, 5800, 600, 0, 0, 0}}},
        {"week: a Monday starts a new bar",
         0x1101,
         "600000",
         16,
         7,
         20240108,
         {{20240105, 9000, 9500, 8900, 9400, 100, 10, 0, 0, 0}},
         {{1, 0, 0, 9400, 9400, 9400, 9400, 1000, 1.0e6, 0},
          {2, 0, 0, 9450, 9500, 9400, 9480, 1500, 1.5e6, 0}},
         {{20240105, 9000, 9500, 8900, 9400, 100, 10, 0, 0, 0},
          {20240108, 9450, 9500, 9400, 9480, 500, 5, 0, 0, 0}}},
        {"week: a later day of the same week keeps the bar's totals",
         0x1101,
         "600000",
         16,
         7,
         0,
         {{20240102, 9000, 9500, 8900, 9400, 100, 10, 0, 0, 0}},
         {{1, 0, 0, 9400, 9400, 9400, 9400, 1000, 1.0e6, 0},
          {2, 0, 0, 9450, 9700, 9300, 9600, 1500, 1.5e6, 0}},
         {{20240105, 9000, 9700, 8900, 9600, 100, 10, 0, 0, 0}}},
        {"month: a new month starts a new bar",
         0x1101,
         "600000",
         16,
         30,
         0,
         {{20231229, 9000, 9500, 8900, 9400, 100, 10, 0, 0, 0}},
         {{1, 0, 0, 9400, 9400, 9400, 9400, 1000, 1.0e6, 0},
          {2, 0, 0, 9450, 9500, 9400, 9480, 1500, 1.5e6, 0}},
         {{20231229, 9000, 9500, 8900, 9400, 100, 10, 0, 0, 0},
          {20240105, 9450, 9500, 9400, 9480, 500, 5, 0, 0, 0}}},
        {"five seconds: slots from the period's open, the second-last bar read like the last",
         0x1101,
         "600000",
         224,
         5,
         0,
         {{105093000, 10000, 10000, 10000, 10000, 1, 1, 0, 0, 0},
          {105093005, 10000, 10000, 10000, 10000, 1, 1, 0, 0, 0},
          {105093010, 10010, 10010, 10010, 10010, 1, 1, 0, 0, 0}},
         {{0, 11, 0, 10000, 10010, 10000, 10010, 1000, 1.0e6, 0},
          {0, 12, 0, 10000, 10020, 10000, 10020, 1100, 1.1e6, 0},
          {0, 14, 0, 10000, 10040, 10000, 10040, 1400, 1.4e6, 0},
          {0, 16, 0, 10000, 10040, 10000, 10000, 1500, 1.5e6, 0}},
         {{105093000, 10000, 10000, 10000, 10000, 1, 1, 0, 0, 0},
          {105093005, 10000, 10000, 10000, 10000, 1, 1, 0, 0, 0},
          {105093010, 10010, 10010, 10010, 10010, 1, 1, 0, 0, 0},
          {105093015, 10020, 10040, 10020, 10040, 400, 4, 0, 0, 0},
          {105093020, 10000, 10000, 10000, 10000, 100, 1, 0, 0, 0}}},
        {"futures night session across midnight: bars end on the quote's own calendar day",
         0x4000,
         "CU2501",
         192,
         1,
         0,
         {{3401042104, 70000, 70000, 70000, 70000, 1, 1, 0, 0, 0}},
         {{4, 0, IndicateLocal(2024, 1, 4, 21, 4, 30), 70000, 70000, 70000, 70000, 100, 5000, 0},
          {5, 0, IndicateLocal(2024, 1, 4, 21, 5, 10), 70000, 70100, 70000, 70100, 110, 5600, 0},
          {185, 0, IndicateLocal(2024, 1, 5, 0, 5, 20), 70000, 70200, 70000, 70200, 130, 7000, 0},
          {185, 0, IndicateLocal(2024, 1, 5, 0, 5, 40), 70000, 70300, 70000, 70300, 135, 7300, 0}},
         {{3401042104, 70000, 70000, 70000, 70000, 1, 1, 0, 0, 0},
          {3401042105, 70100, 70100, 70100, 70100, 600, 10, 0, 0, 0},
          {3401050005, 70200, 70300, 70200, 70300, 300, 25, 0, 0, 0}}},
        {"forex: bars from the first quote, no volume or amount kept",
         0x8000,
         "EURUSD",
         192,
         1,
         0,
         {},
         {{600, 0, IndicateLocal(2024, 1, 5, 10, 0, 20), 0, 0, 0, 10900, 1, 0, 5},
          {601, 0, IndicateLocal(2024, 1, 5, 10, 1, 5), 0, 0, 0, 10910, 2, 0, 5},
          {601, 0, IndicateLocal(2024, 1, 5, 10, 1, 30), 0, 0, 0, 10890, 3, 0, 5}},
         {{3401051000, 10900, 10900, 10900, 10900, 0, 0, 0, 0, 0},
          {3401051001, 10910, 10910, 10890, 10890, 0, 0, 0, 0, 0}}},
    };
    for (const IndicateCase& c : cases) {
        SCOPED_TRACE(c.name);
        CUOBourseInfo* bourse = GetBourseInfo(c.market);
        ASSERT_NE(nullptr, bourse);
        // The bourse entry is shared by all cases of its market, so the date is set for each case
        // and put back at the end of the loop.
        bourse->tradeDate = c.tradeDate ? c.tradeDate : kDemoTradeDate;
        // A new collection per case starts without remembered totals, so the first quote of a
        // stock, index or futures case sets the base again.
        CDiskIndicateData data;
        const BarRequestBody body = IndicateBody(c.market, c.code, c.unit, c.multiplier);
        // The forex case files no bars at all and still gets 1, because an empty list counts as a
        // new one.
        EXPECT_EQ(1, data.FileBarList(body.code, body, c.filed.data(), static_cast<int>(c.filed.size())));
        for (const IndicateQuoteStep& q : c.quotes) {
            BYTE realTime[kIndicateRealTimeSize];
            BYTE supplementary[kIndicateSupplementarySize];
            IndicateRecords(q, c.market, realTime, supplementary);
            // Looks the item up without creating it, so it must exist already from the filing
            // above.
            EXPECT_EQ(1, data.FindItem(&body.code, FALSE)->UpdateFromQuote(realTime, supplementary));
        }
        // Has to be a fatal check, since the next line reads through the pointer.
        ASSERT_NE(nullptr, data.FindBarList(body));
        EXPECT_EQ(IndicateBarTexts(c.expected), IndicateBarTexts(data.FindBarList(body)->bars));
        bourse->tradeDate = kDemoTradeDate;
    }
}

// Covers two edge cases at once: a volume unit of zero in the quote, and totals that are lower
// than those of the quote before.
TEST_F(DiskIndicateDataTest, UnitsOfZeroAndFallingTotalsStaySound) {
    CDiskIndicateData data;
    const BarRequestBody body = IndicateBody(0x110A, "600000", 192, 1);
    const StockDay filed{3401050931, 100, 100, 100, 100, 0, 0, 0, 0, 0};
    data.FileBarList(body.code, body, &filed, 1);
    IndicateDataItem* item = data.FindItem(&body.code, FALSE);
    BYTE realTime[kIndicateRealTimeSize];
    BYTE supplementary[kIndicateSupplementarySize];
    // Kind 10 of Shanghai takes its volume unit from the quote, here 0; then the day's totals restart.
    IndicateRecords({1, 0, 0, 100, 100, 100, 100, 5000, 5.0e6, 0}, 0x110A, realTime, supplementary);
    item->UpdateFromQuote(realTime, supplementary);
    IndicateRecords({2, 0, 0, 100, 100, 100, 101, 300, 2.0e5, 0}, 0x110A, realTime, supplementary);
    item->UpdateFromQuote(realTime, supplementary);
    const std::vector<StockDay>& bars = data.FindBarList(body)->bars;
    ASSERT_EQ(2u, bars.size());
    // The total fell from 5000 to 300, so 300 counts from zero, and the unit of 0 is raised to 1,
    // which leaves 300.
    EXPECT_EQ(300u, bars[1].volume);
    // The amount fell from 5.0e6 to 2.0e5 and also counts from zero: 200000 / 1000 = 200.
    EXPECT_EQ(200, bars[1].amount);
}

TEST_F(DiskIndicateDataTest, UpdatesUpToAQuoteTimeSkipListsUpdatedLater) {
    CDiskIndicateData data;
    const BarRequestBody body = IndicateBody(0x1101, "600000", 192, 1);
    const StockDay filed{3401050931, 100, 100, 100, 100, 0, 0, 0, 0, 0};
    data.FileBarList(body.code, body, &filed, 1);
    IndicateDataItem* item = data.FindItem(&body.code, FALSE);
    RetDiskDataEx* list = data.FindBarList(body);
    // A volume set by hand replaces the quote that would otherwise only set the base, so the first
    // quote sent here can build a bar at once.
    list->lastVolume = 1000;
    // Later than the quote's 09:32, which makes UpdateFromQuoteUpTo pass over the list.
    list->lastUpdate = IndicateLocal(2024, 1, 5, 9, 40, 0);
    BYTE realTime[kIndicateRealTimeSize];
    BYTE supplementary[kIndicateSupplementarySize];
    IndicateRecords({2, 0, IndicateLocal(2024, 1, 5, 9, 32, 0), 100, 101, 100, 101, 1100, 0, 0}, 0x1101,
                    realTime, supplementary);
    // The result is 1 although the only list was skipped: it says that the quote was taken, not
    // that a bar changed.
    EXPECT_EQ(1, item->UpdateFromQuoteUpTo(realTime, supplementary));
    EXPECT_EQ(1u, list->bars.size());
    EXPECT_EQ(0, std::memcmp(item->snapshot + kIndicateSupplementarySize, realTime, kIndicateRealTimeSize))
        << "the quote is kept all the same";
    // The same records without the time limit now reach the list, and minute 2 appends a bar after
    // 09:31.
    item->UpdateFromQuote(realTime, supplementary);
    EXPECT_EQ(2u, list->bars.size());
}

TEST_F(DiskIndicateDataTest, ListsKeyedByPeriodAndReplacedWhole) {
    CDiskIndicateData data;
    const BarRequestBody day = IndicateBody(0x1101, "600000", 16, 1);
    const StockDay bars[2] = {{20240104, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {20240105, 2, 2, 2, 2, 0, 0, 0, 0, 0}};
    EXPECT_EQ(1, data.FileBarList(day.code, day, bars, 2));
    // Filing one bar over two must leave one, so the new bars take the place of the old ones and
    // are not added to them.
    EXPECT_EQ(0, data.FileBarList(day.code, day, bars + 1, 1)) << "the same period replaces its list";
    EXPECT_EQ(1u, data.FindBarList(day)->bars.size());
    EXPECT_EQ(1000, data.FindBarList(day)->priceUnit);
    // Base period 0x20 has no key, so nothing is filed and the result is 0, the same as for a
    // replaced list.
    EXPECT_EQ(0, data.FileBarList(day.code, IndicateBody(0x1101, "600000", 0x20, 1), bars, 2));
    EXPECT_EQ(nullptr, data.FindBarList(IndicateBody(0x1101, "600000", 192, 1)));
    const BarRequestBody other = IndicateBody(0x1101, "600036", 16, 1);
    // Looking up another stock without the create flag must return null.
    EXPECT_EQ(nullptr, data.FindItem(&other.code, FALSE));
    EXPECT_EQ("10,1", IndicatePeriodKey(day));
    EXPECT_EQ("c0,1", IndicatePeriodKey(IndicateBody(0x1101, "600000", 192, 1)));
    // Kinds outside 1 to 6 share the last collection, whether they lie above or below that range.
    EXPECT_EQ(GetDiskIndicateData(7), GetDiskIndicateData(0));
    EXPECT_EQ(GetDiskIndicateData(7), GetDiskIndicateData(-3));
    EXPECT_NE(GetDiskIndicateData(1), GetDiskIndicateData(6));
}

TEST(IndicatorBarTimeTest, PeriodKindsAndSuffixes) {
    // One row pairs a base period and multiplier with the expected kind and sub-kind; -1 as the
    // sub-kind goes with the basic periods.
    struct KindRow {
        WORD unit;
        SHORT multiplier;
        int kind;
        int sub;
    };
    // Some multipliers of a base period have a kind of their own, such as 7 and 30 days for week
    // and month. Others fall to kind 9, where the sub-kind tells days (0), minutes (1) and seconds
    // (2) apart. A multiplier of 0 on one-minute bars counts like 1, and an unknown base period
    // gives -1 for both.
    const KindRow rows[] = {{192, 0, 1, -1},  {192, 1, 1, -1}, {192, 2, 9, 1}, {48, 3, 3, -1},
                            {48, 6, 4, -1},   {48, 12, 5, -1}, {48, 2, 2, -1}, {16, 1, 6, -1},
                            {16, 7, 7, -1},   {16, 30, 8, -1}, {16, 90, 9, 0}, {224, 5, 9, 2},
                            {0x20, 1, -1, -1}};
    for (const KindRow& row : rows) {
        const PeriodKind kind = GetPeriodKind(IndicateBody(0x1101, "600000", row.unit, row.multiplier));
        EXPECT_EQ(row.kind, kind.kind) << row.unit << "," << row.multiplier;
        EXPECT_EQ(row.sub, kind.sub) << row.unit << "," << row.multiplier;
    }
    // Three five-minute units are written as 15 minutes, and 24 of them as 120 in the next check.
    EXPECT_EQ(CString(",M15"), PeriodSuffix(3, 48));
    EXPECT_EQ(CString(",M120"), PeriodSuffix(24, 48));
    EXPECT_EQ(CString(",M7"), PeriodSuffix(7, 48));
    EXPECT_EQ(CString(",D90"), PeriodSuffix(90, 16));
    EXPECT_EQ(CString(",S5"), PeriodSuffix(5, 224));
    EXPECT_EQ(CString(",M3"), PeriodSuffix(3, 192));
    EXPECT_EQ(CString(",MM"), PeriodSuffix(1, 0xFFFF));
    // A base period without a known form gives an empty suffix and not a default one.
    EXPECT_EQ(CString(), PeriodSuffix(1, 0x20));
}

// Needs no fake clock, because the dates and times used here are passed in with the calls.
class IndicatorBarTimeMarketsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDemoMarkets(); }
    void TearDown() override { FreeAllBourseInfo(); }
};

TEST_F(IndicatorBarTimeMarketsTest, BarEndsAndSecondsSlots) {
    const MarketKindEntry* stock = GetMarketTypeEntry(0x1101);
    const MarketKindEntry* futures = GetMarketTypeEntry(0x4000);
    // Counts start at the 09:30 open, so minute 5 ends at 09:35. The morning has 120 minutes up to
    // 11:30, so minute 125 is the fifth after 13:00.
    EXPECT_EQ(3401050935u, BarEndStamp(20240105, 5, stock, 0));
    EXPECT_EQ(3401051305u, BarEndStamp(20240105, 125, stock, 0)) << "past the midday break";
    EXPECT_EQ(3401051500u, BarEndStamp(20240105, 999, stock, 0)) << "the last close when no period takes it";
    EXPECT_EQ(3401060905u, BarEndStamp(20240105, 335, futures, 0)) << "a day that crossed midnight";
    // With a quote time given, the stamp takes its calendar day from the quote: minute 185 after
    // 21:00 is 00:05 on the 5th, where the quote lies.
    EXPECT_EQ(3401050005u, BarEndStamp(20240105, 185, futures, IndicateLocal(2024, 1, 5, 0, 4, 50)));
    // The quote is still on the 4th at 23:59:30 but its bar ends at midnight, so the stamp has to
    // move on to the 5th.
    EXPECT_EQ(3401050000u, BarEndStamp(20240105, 180, futures, IndicateLocal(2024, 1, 4, 23, 59, 30)));
    EXPECT_EQ(3401042105u, BarEndStamp(20240105, 5, futures, IndicateLocal(2024, 1, 4, 21, 4, 10)));
    // Minute stamps are unsigned and read back as their date in every year.
    EXPECT_EQ(4212312359u, MinuteStampOf(IndicateLocal(2032, 12, 31, 23, 59, 0)));
    EXPECT_EQ(20321231u, 4212312359u / 10000 + 19900000);
    // In 1990 the year part is 0 and the stamp is just 1020930; dividing by 10000 leaves 102,
    // which still reads back as 2 January.
    EXPECT_EQ(19900102u, MinuteStampOf(IndicateLocal(1990, 1, 2, 9, 30, 0)) / 10000 + 19900000);

    long elapsed = 0;
    time_t open = 0, end = 0;
    // Twelve seconds after the open lie in the third five-second slot, which runs from 10 to 15.
    ASSERT_EQ(1, SecondsSlotOf(stock, 5, &elapsed, &open, IndicateLocal(2024, 1, 5, 9, 30, 12), &end));
    EXPECT_EQ(12, elapsed);
    EXPECT_EQ(IndicateLocal(2024, 1, 5, 9, 30, 0), open);
    EXPECT_EQ(IndicateLocal(2024, 1, 5, 9, 30, 15), end);
    ASSERT_EQ(1, SecondsSlotOf(stock, 60, &elapsed, &open, IndicateLocal(2024, 1, 5, 11, 30, 0), &end));
    EXPECT_EQ(IndicateLocal(2024, 1, 5, 11, 30, 0), end) << "no slot ends past the period's close";
    ASSERT_EQ(1, SecondsSlotOf(stock, 5, &elapsed, &open, IndicateLocal(2024, 1, 5, 12, 58, 30), &end));
    // A time shortly before an open is placed, but with a negative elapsed time; OpensSecondsBar
    // opens no bar for it because it asks for more than 0.
    EXPECT_EQ(-90, elapsed) << "two minutes before an open belong to its period";
    // Noon is too far from either period to belong to one, so the call reports 0, as it does for a
    // missing market entry below.
    EXPECT_EQ(0, SecondsSlotOf(stock, 5, &elapsed, &open, IndicateLocal(2024, 1, 5, 12, 0, 0), &end));
    EXPECT_EQ(0, SecondsSlotOf(nullptr, 5, &elapsed, &open, IndicateLocal(2024, 1, 5, 9, 31, 0), &end));
}

// A head of type and requester key for the stored answers, the stock in the head.
std::string IndicateAnswerHead(WORD type, LONG key) {
    std::string head(16, '\0');
    std::memcpy(head.data(), &type, 2);
    std::memcpy(head.data() + 4, &key, 4);
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
    std::memcpy(head.data() + 8, &code, 8);
    return head;
}

// One 20-byte quote item: minute index, quote time, latest price, volume, amount.
std::string IndicateItem(SHORT minuteIndex, LONG quoteTime, LONG latest, LONG volume, LONG amount) {
    // The two zero bytes after the index bring the quote time to offset 4 and the item to 20 bytes
    // in total.
    std::string item = ValueBytes(minuteIndex) + std::string(2, '\0');
    return item + ValueBytes(quoteTime) + ValueBytes(latest) + ValueBytes(volume) + ValueBytes(amount);
}

TEST_F(DiskIndicateDataTest, AStoredBarListGrowsWithTheStoredQuoteItemsOfTheNextMinute) {
    const BarRequestBody body = IndicateBody(0x1101, "600036", 192, 1);
    const StockDay bar{3401050931, 10000, 10000, 10000, 10000, 7, 3, 0, 0, 0};
    // The body is followed by the bar count and the bars. The key 4 in the head selects the
    // collection of kind 4, which the checks on kinds 4 and 5 confirm.
    StoreAnswerBytes(IndicateAnswerHead(0x040C, 4) + ValueBytes(body) + ValueBytes(LONG{1}) +
                     ValueBytes(bar));
    RetDiskDataEx* list = GetDiskIndicateData(4)->FindBarList(body);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(nullptr, GetDiskIndicateData(5)->FindBarList(body));
    StoreAnswerBytes(IndicateAnswerHead(0x0A10, 4) + ValueBytes(LONG{1}) +
                     IndicateItem(2, 0, 10100, 20000, 2000000));
    EXPECT_EQ(1u, list->bars.size()) << "the first item sets the totals";
    // Both items belong to minute 2. The first opens the bar with (20500 - 20000) / 100 = 5 hands
    // and an amount of 100, the second adds 1 and 50, giving the v6 and a150 expected below.
    StoreAnswerBytes(IndicateAnswerHead(0x0A10, 4) + ValueBytes(LONG{2}) +
                     IndicateItem(2, 0, 10200, 20500, 2100000) + IndicateItem(2, 0, 10300, 20600, 2150000));
    ASSERT_EQ(2u, list->bars.size());
    EXPECT_EQ("3401050932 o10200 h10300 l10200 c10300 a150 v6 s0", IndicateBarText(list->bars[1]));

    // A count past the answer's bars files nothing, an item cut short is not read.
    const BarRequestBody five = IndicateBody(0x1101, "600036", 48, 1);
    // The answer claims two bars but holds one. It must be refused as a whole and not filed with
    // the one bar that is there.
    StoreAnswerBytes(IndicateAnswerHead(0x040C, 4) + ValueBytes(five) + ValueBytes(LONG{2}) +
                     ValueBytes(bar));
    EXPECT_EQ(nullptr, GetDiskIndicateData(4)->FindBarList(five));
    // One byte is missing from the 20-byte item, so minute 3 must not append a bar and the list
    // keeps its two.
    StoreAnswerBytes(IndicateAnswerHead(0x0A10, 4) + ValueBytes(LONG{1}) +
                     IndicateItem(3, 0, 10400, 30000, 3000000).substr(0, 19));
    EXPECT_EQ(2u, list->bars.size());
}

// One masked item: the code, then latest price, volume and amount of the first table and the
// minute index and quote time of the second.
std::string IndicateMaskedItem(const char* code, LONG minuteIndex, LONG latest, LONG volume, float amount) {
    const CodeInfo info{0x1101, {code[0], code[1], code[2], code[3], code[4], code[5]}};
    return ValueBytes(info) + ValueBytes(latest) + ValueBytes(volume) + ValueBytes(amount) +
           ValueBytes(minuteIndex) + ValueBytes(LONG{0});
}

std::string IndicateMaskedAnswer(LONG key, const std::string& items, LONG total) {
    // The first mask has three bits set and the second two, matching the three and two values that
    // an item carries after its code.
    return IndicateAnswerHead(0x0A0F, key) + ValueBytes(DWORD{0x38}) + ValueBytes(DWORD{0x21}) +
           ValueBytes(total) + items;
}

TEST_F(DiskIndicateDataTest, ABarAnswerNamingBarsByTokenCopiesNothing) {
    // Whatever token the answer carries, even one of live bars of this process, nothing is read
    // through it: the address would have come over the wire.
    const BarRequestBody body = IndicateBody(0x1101, "601988", 192, 1);
    // The second bar is left zero; the array only has to be live memory to which a real token can
    // point.
    const StockDay bars[2] = {{3401050931, 10000, 10000, 10000, 10000, 7, 3, 0, 0, 0}};
    const DWORD live = platform::PointerToken(const_cast<StockDay*>(bars));
    for (const WORD type : {WORD{0x1400}, WORD{0x1401}}) {
        // Tries a run of low token numbers, each with a count of two bars, before the real token
        // is sent with a count of one.
        for (DWORD token = 0; token <= 1000; ++token)
            StoreAnswerBytes(IndicateAnswerHead(type, 9) + ValueBytes(body) + ValueBytes(LONG{0}) +
                             ValueBytes(LONG{2}) + ValueBytes(token));
        StoreAnswerBytes(IndicateAnswerHead(type, 9) + ValueBytes(body) + ValueBytes(LONG{0}) +
                         ValueBytes(LONG{1}) + ValueBytes(live));
    }
    // Released only after both answer types were sent, since the token has to be valid while the
    // answers are handled.
    platform::ReleasePointerToken(live);
    // Kind 9 lands in the shared seventh collection, and the code 601988 is used by no other test
    // here, so a list found there could only come from these answers.
    EXPECT_EQ(nullptr, GetDiskIndicateData(9)->FindBarList(body));
}

TEST_F(DiskIndicateDataTest, MaskedItemsReachTheirCollection) {
    const BarRequestBody body = IndicateBody(0x1101, "600000", 192, 1);
    const StockDay bar{3401050931, 10000, 10000, 10000, 10000, 7, 3, 0, 0, 0};
    StoreAnswerBytes(IndicateAnswerHead(0x040C, 6) + ValueBytes(body) + ValueBytes(LONG{1}) +
                     ValueBytes(bar));
    RetDiskDataEx* list = GetDiskIndicateData(6)->FindBarList(body);
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(1u, list->bars.size());

    const std::string first = IndicateMaskedItem("600000", 2, 10100, 20000, 2.0e6f);
    // Sets the base of 20000 and 2.0e6 and builds no bar, although the item belongs to minute 2,
    // which has no bar yet.
    StoreAnswerBytes(IndicateMaskedAnswer(6, first, 28));
    const std::string second = IndicateMaskedItem("600000", 2, 10300, 20600, 2.15e6f);
    // The count the total gives is walked by decoded length; a cut item ends the walk.
    StoreAnswerBytes(IndicateMaskedAnswer(6, second + second.substr(0, 20), 56));
    ASSERT_EQ(2u, list->bars.size());
    // The bar opens at 10300 and not at 10100, because the first item left only its totals behind:
    // 600 / 100 = 6 hands and 150000 / 1000 = 150.
    EXPECT_EQ("3401050932 o10300 h10300 l10300 c10300 a150 v6 s0", IndicateBarText(list->bars[1]));
}

} // namespace
