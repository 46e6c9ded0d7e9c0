/*
 * Checks packet reading, volume arithmetic, the append rules, the direction marker and the time
 * text on small hand-made ticks. DetailTick is given minute, second, price and volume, and for the
 * marker test bid and ask as well. The packet builders take the count apart from the ticks, so a
 * head can claim more or fewer ticks than follow. Only the time texts use a fixture, because they
 * need the trading hours of a registered market.
 */
#include "common/stock/bourse_registry.h"
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/trend_detail_ticks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reduces a list to its volumes so that one comparison covers both their values and how many ticks
// were stored.
std::vector<DWORD> Volumes(const CTrendDetailTicks& list) {
    std::vector<DWORD> volumes;
    for (const StockTick& tick : list.Ticks())
        volumes.push_back(tick.volume);
    return volumes;
}

// A tick answer as the server sends it: 16 bytes of head, the count and the ticks.
std::vector<BYTE> TickAnswer(const std::vector<StockTick>& ticks, LONG count) {
    return CountedRecordsAnswer(kTickAnswerType, count, ticks);
}

TEST(TickAnswerTest, ReadsOnlyTheTicksThePacketHolds) {
    const std::vector<StockTick> sent{DetailTick(1, 5, 1000, 300), DetailTick(2, 0, 1010, 500)};
    std::vector<StockTick> read;
    std::vector<BYTE> packet = TickAnswer(sent, 2);
    ASSERT_TRUE(ReadTickAnswer(packet.data(), static_cast<int>(packet.size()), read));
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(1010, read[1].price);
    EXPECT_EQ(500u, read[1].volume);

    // A count beyond the bytes, a negative count and a cut head all leave the list as it was.
    for (LONG count : {3, -1, 0x7FFFFFFF}) {
        // Two ticks follow the head, so 3 is one too many; 0x7FFFFFFF times the tick size would
        // overflow 32 bits.
        packet = TickAnswer(sent, count);
        EXPECT_FALSE(ReadTickAnswer(packet.data(), static_cast<int>(packet.size()), read)) << count;
        EXPECT_EQ(2u, read.size());
    }
    packet = TickAnswer(sent, 2);
    // One byte less cuts into the second tick, and 19 bytes cut into the count, which takes bytes
    // 16 to 19.
    EXPECT_FALSE(ReadTickAnswer(packet.data(), static_cast<int>(packet.size()) - 1, read));
    EXPECT_FALSE(ReadTickAnswer(packet.data(), 19, read));
    EXPECT_FALSE(ReadTickAnswer(nullptr, 100, read));
    EXPECT_EQ(2u, read.size());

    // A count of 0 is a valid answer and empties the list, whereas a pushed entry with no ticks is
    // refused.
    packet = TickAnswer({}, 0);
    ASSERT_TRUE(ReadTickAnswer(packet.data(), static_cast<int>(packet.size()), read));
    EXPECT_TRUE(read.empty());
}

TEST(TrendDetailTicksTest, CumulativeVolumesBecomePerTradeVolumes) {
    struct Case {
        const char* name;
        std::vector<DWORD> answer;
        std::vector<DWORD> stored;
    };
    // Volumes are day totals and the unit is 100. In the first case 1050 moves by 50 and is
    // dropped but becomes the base, so the second 1050 moves by 0 and is stored as 0. In the
    // fourth, 800 stores 0 and 900 is then measured from 800, giving 100.
    const Case cases[] = {
        {"a move below one unit is dropped, an equal total stays as 0", {1000, 1050, 1050}, {1000, 0}},
        {"whole moves are kept", {200, 500, 900}, {200, 300, 400}},
        {"a dropped tick is the base of the next", {1000, 1050, 1300}, {1000, 250}},
        {"a total that went down by a unit or more trades nothing", {1000, 800, 900}, {1000, 0, 100}},
        {"an empty answer", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<StockTick> answer;
        // The growing size serves as the minute, so the ticks run 0, 1, 2.
        for (DWORD volume : c.answer)
            answer.push_back(DetailTick(static_cast<int>(answer.size()), 0, 1000, volume));
        CTrendDetailTicks list;
        list.SetVolumeUnit(100);
        list.Ticks().push_back(DetailTick(0, 0, 1, 1)); // an earlier answer is replaced
        list.TakeAnswerTicks(answer, 0x1100);
        EXPECT_EQ(c.stored, Volumes(list)) << c.name;
        // The base is the last total as sent, whether its tick was stored, dropped or went down;
        // an empty answer sets it to 0.
        EXPECT_EQ(c.answer.empty() ? 0u : c.answer.back(), list.GetLastTotalVolume()) << c.name;
    }
}

TEST(TrendDetailTicksTest, HongKongAnswersAreKeptAsSent) {
    const std::vector<StockTick> answer{DetailTick(0, 0, 1000, 500), DetailTick(1, 0, 1005, 0),
                                        DetailTick(2, 0, 1010, 300)};
    CTrendDetailTicks list;
    // The unit has no effect on this market: only the tick with volume 0 goes missing below.
    list.SetVolumeUnit(100);
    list.TakeAnswerTicks(answer, 0x2100);
    EXPECT_EQ((std::vector<DWORD>{500, 300}), Volumes(list));
    EXPECT_EQ(0u, list.GetLastTotalVolume());
    // 0x2301 falls into the group that keeps zero volumes. Three volumes, not five, also show that
    // the second answer replaced the first.
    list.TakeAnswerTicks(answer, 0x2301);
    EXPECT_EQ((std::vector<DWORD>{500, 0, 300}), Volumes(list));
}

TEST(TrendDetailTicksTest, RealTimeRecordsAppendWhatTheDayTotalMoved) {
    CTrendDetailTicks stock;
    // The first tick of an answer has nothing before it, so it keeps its whole total of 1000,
    // which is also the base for the records below.
    stock.TakeAnswerTicks({DetailTick(0, 0, 1000, 1000)}, 0x1100);
    EXPECT_FALSE(stock.AppendRealTime(DetailTick(5, 3, 1010, 0), 1000, 0x1100)); // no trade since
    EXPECT_FALSE(stock.AppendRealTime(DetailTick(5, 3, 1010, 0), 0, 0x1100));
    // 1600 less the base of 1000 stores a trade of 600 and moves the base to 1600, where the
    // refused 1500 leaves it.
    EXPECT_TRUE(stock.AppendRealTime(DetailTick(5, 3, 1010, 0), 1600, 0x1100));
    EXPECT_FALSE(stock.AppendRealTime(DetailTick(6, 0, 1010, 0), 1500, 0x1100)); // went down
    EXPECT_EQ((std::vector<DWORD>{1000, 600}), Volumes(stock));
    EXPECT_EQ(1600u, stock.GetLastTotalVolume());

    // Futures take their first total as the base and trade from there.
    CTrendDetailTicks futures;
    // 70 only sets the base, so the next record stores 90 - 70 = 20. The two calls use 0x4100 and
    // 0x5100 because both classes follow the futures rule.
    EXPECT_FALSE(futures.AppendRealTime(DetailTick(1, 0, 3000, 0), 70, 0x4100));
    EXPECT_TRUE(futures.AppendRealTime(DetailTick(2, 0, 3001, 0), 90, 0x5100));
    EXPECT_EQ((std::vector<DWORD>{20}), Volumes(futures));

    // Foreign exchange has no volume: every record is a row.
    CTrendDetailTicks forex;
    // The total stays at 0 in both calls, which any other market class would refuse.
    EXPECT_TRUE(forex.AppendRealTime(DetailTick(1, 0, 7100, 0), 0, 0x8100));
    EXPECT_TRUE(forex.AppendRealTime(DetailTick(2, 0, 7101, 0), 0, 0x8100));
    EXPECT_EQ(2u, forex.Ticks().size());
}

TEST(TrendDetailTicksTest, PushedTicksStopAtAStepBackOrARepeatedPrice) {
    struct Case {
        const char* name;
        std::vector<StockTick> pushed;
        int appended;
    };
    // Every case starts from one stored tick at minute 9 and price 1000. In the second case the
    // tick at minute 12 has a new price but is still left out, because the repeat before it ends
    // the whole list.
    const Case cases[] = {
        {"new minutes and prices", {DetailTick(10, 0, 1001, 5), DetailTick(11, 0, 1002, 5)}, 2},
        {"the same price ends the list",
         {DetailTick(10, 0, 1001, 5), DetailTick(11, 0, 1001, 5), DetailTick(12, 0, 1003, 5)},
         1},
        {"an earlier minute ends the list", {DetailTick(8, 0, 1001, 5), DetailTick(11, 0, 1002, 5)}, 0},
        {"the last price of the answer ends it", {DetailTick(11, 0, 1000, 5)}, 0},
    };
    for (const Case& c : cases) {
        CTrendDetailTicks list;
        // With a Hong Kong market the starting tick is stored as sent.
        list.TakeAnswerTicks({DetailTick(9, 0, 1000, 100)}, 0x2100);
        EXPECT_EQ(c.appended, list.AppendPushed(c.pushed.data(), static_cast<int>(c.pushed.size()))) << c.name;
        EXPECT_EQ(1u + c.appended, list.Ticks().size()) << c.name;
    }
    // An empty list has no last tick to compare with, so the first pushed tick is always taken.
    CTrendDetailTicks empty;
    const StockTick first = DetailTick(3, 0, 1000, 5);
    EXPECT_EQ(1, empty.AppendPushed(&first, 1));
}

TEST(TrendDetailTicksTest, TradeDirectionAgainstThePreviousQuote) {
    // The quote is 998 bid and 1002 asked. Both limits count as reached, so only prices strictly
    // between them give a blank.
    const StockTick previous = DetailTick(0, 0, 1000, 1, 998, 1002);
    EXPECT_EQ(' ', GetTradeDirectionMarker(nullptr, 1000));
    EXPECT_EQ('-', GetTradeDirectionMarker(&previous, 998));
    EXPECT_EQ('+', GetTradeDirectionMarker(&previous, 1002));
    EXPECT_EQ(' ', GetTradeDirectionMarker(&previous, 1000));
}

class TickTimeTest : public ::testing::Test {
protected:
    // Periods are minutes since midnight: 570 to 690 is 09:30 to 11:30 and 780 to 900 is 13:00 to
    // 15:00. The morning holds 120 minutes, so index 121 falls on 13:01. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        for (WORD market : {WORD{0x1100}, WORD{0x2100}}) {
            auto* bourse = new CUOBourseInfo(market);
            bourse->tradeDate = 20261217;
            bourse->kindCount = 1;
            bourse->kinds[0].market = market;
            bourse->kinds[0].periods[0] = {570, 690};
            bourse->kinds[0].periods[1] = {780, 900};
            ASSERT_TRUE(RegisterBourseInfo(bourse));
        }
    }
    // The registry outlives a single test, so both markets are taken out again before the next
    // SetUp registers them.
    void TearDown() override {
        RemoveBourseInfo(0x1100);
        RemoveBourseInfo(0x2100);
    }
    std::string Text(const StockTick& tick, WORD market, int lastShown) {
        CString text;
        if (!FormatTickTime(tick, market, lastShown, text))
            return "<none>";
        return static_cast<LPCSTR>(text);
    }
};

TEST_F(TickTimeTest, AMinuteIsWrittenOnceThenItsSeconds) {
    // Index 1 is 09:31; index 121 the first afternoon minute.
    EXPECT_EQ("09:31", Text(DetailTick(1, 5, 0, 0), 0x1100, -1));
    // The last shown minute is 1 as well, so only the second appears; the next line has second 0
    // and gets the full time again.
    EXPECT_EQ("   .17", Text(DetailTick(1, 17, 0, 0), 0x1100, 1));
    EXPECT_EQ("09:31", Text(DetailTick(1, 0, 0, 0), 0x1100, 1));
    EXPECT_EQ("13:01", Text(DetailTick(121, 0, 0, 0), 0x1100, 1));
    // The fixture registers no market 0x1300, so there are no trading hours to turn the index into
    // a clock time.
    EXPECT_EQ("<none>", Text(DetailTick(0, 0, 0, 0), 0x1300, -1));

    // Type 'A' follows the common path and shortens a repeated minute to its second. Type 'P'
    // writes the clock minute and its letter even though minute 1 was the last shown.
    StockTick hongKong = DetailTick(1, 5, 0, 0);
    hongKong.count = 'A';
    EXPECT_EQ("   .05", Text(hongKong, 0x2100, 1));
    hongKong.count = 'P';
    EXPECT_EQ("09:31P", Text(hongKong, 0x2100, 1));
}

} // namespace

namespace {

// A pushed tick list: the head, then entries of {code, count, ticks}.
std::vector<BYTE> PushedTicks(const std::vector<std::pair<LONG, std::vector<StockTick>>>& entries) {
    std::vector<BYTE> packet(20, 0);
    for (const auto& [count, ticks] : entries) {
        const size_t at = packet.size();
        // An entry has 8 bytes of code, the count at 8 and the ticks from 12. The code stays zero,
        // as the reader under test does not look at it.
        packet.resize(at + 12 + ticks.size() * sizeof(StockTick));
        std::memcpy(packet.data() + at + 8, &count, sizeof(count));
        // data() of an empty vector may be null, which memcpy must not be given even for 0 bytes.
        if (!ticks.empty())
            std::memcpy(packet.data() + at + 12, ticks.data(), ticks.size() * sizeof(StockTick));
    }
    return packet;
}

TEST(PushedTickEntryTest, OnlyEntriesWhoseTicksLieInsideThePacketAreRead) {
    const std::vector<StockTick> two{DetailTick(1, 0, 1000, 5), DetailTick(2, 0, 1010, 7)};
    const std::vector<BYTE> packet = PushedTicks({{2, two}, {1, {DetailTick(3, 0, 990, 9)}}});
    std::vector<StockTick> read;
    ASSERT_TRUE(ReadPushedTickEntry(packet.data(), static_cast<int>(packet.size()), 0, read));
    EXPECT_EQ(2u, read.size());
    // Offsets count from the end of the 20-byte head. The first entry takes 12 + 2 * 24 = 60
    // bytes, so the second starts at 60. Its single tick replaces the two read before.
    const int second = 12 + 2 * static_cast<int>(sizeof(StockTick));
    ASSERT_TRUE(ReadPushedTickEntry(packet.data(), static_cast<int>(packet.size()), second, read));
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ(990, read[0].price);

    const struct {
        const char* what;
        std::vector<BYTE> packet;
        int offset;
    } bad[] = {
        {"a count past the packet", PushedTicks({{3, two}}), 0},
        {"no ticks", PushedTicks({{0, {}}}), 0},
        {"a negative count", PushedTicks({{-1, two}}), 0},
        {"an entry past the packet", PushedTicks({{2, two}}), 12 + 2 * static_cast<int>(sizeof(StockTick))},
        {"a negative offset", PushedTicks({{2, two}}), -1},
    };
    // The list still holds the one tick read above, so a size of 1 after each refusal shows that
    // it was left untouched. The entry past the packet fails before its count is read: offset 60
    // exceeds 80 - 20 - 12 = 48.
    for (const auto& c : bad) {
        EXPECT_FALSE(ReadPushedTickEntry(c.packet.data(), static_cast<int>(c.packet.size()), c.offset, read)) << c.what;
        EXPECT_EQ(1u, read.size()) << c.what;
    }
}

} // namespace
