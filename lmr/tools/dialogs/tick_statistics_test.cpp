/*
 * Checks the tick statistics on four hand-made ticks of a demo market, and the packet reader on
 * answers built byte by byte. The fixture supplies the ticks and a whole-day input, which a test
 * may narrow to a range before computing. Expected clock texts come from the market's own minute
 * lookup, so no session hours are written into the tests.
 */
#include "lmr/tools/dialogs/tick_statistics.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/minute_axis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr WORD kShanghai = 0x1101;

std::vector<std::string> Strings(const std::array<CString, kTickFieldCount>& texts) {
    std::vector<std::string> out;
    for (const CString& text : texts)
        out.push_back(text.GetString());
    return out;
}

class TickStatisticsTest : public ::testing::Test {
protected:
    // The demo markets are registered before the minute lookups that set the day's edges. A price
    // unit of 1000 makes 10000 read as 10.00.
    void SetUp() override {
        RegisterDemoMarkets();
        input.market = kShanghai;
        input.hand = 100;
        input.threshold = 500;
        input.priceUnit = 1000;
        input.decimals = 2;
        input.tradingMinutes = 240;
        ASSERT_EQ(1, MinuteIndexToTime(input.dayStart, kShanghai, 0, FALSE));
        ASSERT_EQ(1, MinuteIndexToTime(input.dayEnd, kShanghai, 240, TRUE));
        // Volumes are the day's so far. 600 hands at the ask; 500 (the threshold) at a price that is
        // both ask and bid; 200 and 100 below the ask.
        ticks = {{0, 0, 10000, 60000, 10000, 9990, 0},
                 {0, 0, 10010, 110000, 10010, 10010, 0},
                 {1, 0, 9990, 130000, 10000, 9980, 0},
                 {2, 0, 10020, 140000, 10030, 10010, 0}};
    }
    void TearDown() override { FreeAllBourseInfo(); }
    static CString Clock(const CTime& time) {
        CString text;
        text.Format("%02d/%02d %02d:%02d", time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute());
        return text;
    }

    TickStatInput input;
    std::vector<AreaTick> ticks;
};

TEST_F(TickStatisticsTest, TheDaysTicksAreClassedBySideAndSize) {
    // The ticks trade 600, 500, 200 and 100 hands. The first two are large buys, 1100 together,
    // and the others small sells, 300 together; 1400 hands over 4 ticks average 350. The change is
    // 20 over 10000, or 0.20%, and the span 30 over 9990, or 0.30%.
    const TickStatResult result = ComputeTickStatistics(ticks, input);
    // The weighted price: (10.000 x 600 + 10.010 x 500 + 9.990 x 200 + 10.020 x 100) / 1400 = 10.0036.
    const std::vector<std::string> expected = {Clock(input.dayStart).GetString(),
                                               Clock(input.dayEnd).GetString(),
                                               "241个",
                                               "10.00",
                                               "10.02",
                                               "9.99",
                                               "10.02",
                                               "10.00",
                                               "350",
                                               "0.02(0.20%)",
                                               "0.03(0.30%)",
                                               "1100",
                                               "300",
                                               "4",
                                               "1400",
                                               "1100[2个]",
                                               "1100[2个]",
                                               "0[0个]"};
    EXPECT_EQ(expected, Strings(TickFieldTexts(result, input)));
    // 1100 / 1400 = 78%, 300 / 1400 = 21%, 1% unknown.
    EXPECT_EQ((std::array<int, kTickClassCount>{78, 0, 0, 21, 1}), TickShares(result));
    // The second large trade has exactly the threshold's 500 hands.
    ASSERT_EQ(2u, result.bigTicks.size());
    EXPECT_STREQ("主买", result.bigTicks[1].direction);
    EXPECT_EQ(500, result.bigTicks[1].hands);
    EXPECT_EQ(10010, result.bigTicks[1].price);
    EXPECT_EQ(std::string(Clock(input.dayStart).Left(5).GetString()), result.bigTicks[0].date);
}

// Only the third tick lies in minute 1. Its volume is still the step from the second tick, which
// the range leaves out: 130000 - 110000 = 20000, or 200 hands.
TEST_F(TickStatisticsTest, ARangeCountsItsFirstTickByItsOwnVolume) {
    CTime second;
    ASSERT_EQ(1, MinuteIndexToTime(second, kShanghai, 1, FALSE));
    // The clock is written as hhmm, so 9:31 would be 931. Equal ends make a range of one minute.
    input.startClock = input.endClock = second.GetHour() * 100 + second.GetMinute();
    const std::vector<std::string> texts =
        Strings(TickFieldTexts(ComputeTickStatistics(ticks, input), input));
    EXPECT_EQ(Clock(second).GetString(), texts[0]);
    EXPECT_EQ("1个", texts[2]);
    EXPECT_EQ("200", texts[12]) << "200 hands, not the day's 1300 before it";
    EXPECT_EQ("1", texts[13]);
}

TEST_F(TickStatisticsTest, SharesLeaveTheRestUnknownAndNothingTradedShowsNone) {
    struct Case {
        std::array<long long, 4> sums;
        std::array<int, kTickClassCount> shares;
    };
    // Shares of 33, 33, 16 and 16 add up to 98 and leave 2 unknown; three equal trades truncate to
    // 33 each and leave 1. With nothing traded the unknown share is 0 as well, not 100.
    const Case cases[] = {{{33, 33, 16, 16}, {33, 33, 16, 16, 2}},
                          {{1, 1, 1, 0}, {33, 33, 33, 0, 1}},
                          {{0, 0, 0, 0}, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        TickStatResult result;
        // TickShares reads only the sums and the total, so the other fields keep their defaults.
        result.sums = c.sums;
        result.total = c.sums[0] + c.sums[1] + c.sums[2] + c.sums[3];
        EXPECT_EQ(c.shares, TickShares(result)) << result.total;
    }
    EXPECT_EQ(std::vector<std::string>(kTickFieldCount, ""),
              Strings(TickFieldTexts(ComputeTickStatistics({}, input), input)));
}

// The zero fill also supplies the zero marker at byte 20 that the 0x0602 and 0x0607 answers need.
// The count is written only where it fits, so a packet may be shorter than its count field.
std::vector<BYTE> Answer(WORD type, size_t size, size_t countAt, LONG count) {
    std::vector<BYTE> packet(size, 0);
    std::memcpy(packet.data(), &type, 2);
    if (countAt + 4 <= size)
        std::memcpy(packet.data() + countAt, &count, 4);
    return packet;
}

TEST(TickAnswerTest, CountsAreCheckedAgainstThePacket) {
    struct Case {
        std::vector<BYTE> packet;
        TickAnswer answer;
        size_t ticks;
    };
    // Valid except for the marker: a single byte that is not 0 has to make the whole answer
    // unusable.
    std::vector<BYTE> marked = Answer(0x0602, 28 + 96, 24, 1);
    marked[20] = 1;
    // The sizes sit at the limits: 68 bytes hold two 24-byte ticks but not three, and 124 bytes
    // hold one 96-byte tick but not two. The 12-byte packet ends before its count.
    const Case cases[] = {
        {Answer(0x0601, 20 + 2 * 24, 16, 2), TickAnswer::Ticks, 2},
        {Answer(0x0601, 20 + 2 * 24, 16, 3), TickAnswer::Unusable, 0},
        {Answer(0x0601, 20, 16, 0), TickAnswer::Unusable, 0},
        {Answer(0x0601, 20, 16, -1), TickAnswer::Unusable, 0},
        {Answer(0x0601, 12, 16, 0), TickAnswer::Unusable, 0},
        {Answer(0x0607, 28 + 2 * 96, 24, 2), TickAnswer::Ticks, 2},
        {Answer(0x0602, 28 + 96, 24, 2), TickAnswer::Unusable, 0},
        {marked, TickAnswer::Unusable, 0},
        {Answer(0x0A01, 40, 16, 1), TickAnswer::OtherType, 0},
    };
    for (const Case& c : cases) {
        // A fresh vector for each case, so its size shows whether a refused answer wrote anything.
        std::vector<AreaTick> held;
        EXPECT_EQ(c.answer, ReadTickAnswer(c.packet.data(), static_cast<int>(c.packet.size()), &held))
            << c.packet.size();
        EXPECT_EQ(c.ticks, held.size());
    }
    // A 96-byte tick keeps its first 24 bytes.
    std::vector<BYTE> wide = Answer(0x0602, 28 + 96, 24, 1);
    const LONG price = 12345;
    // Byte 4 of the record is the price, after the two WORDs. Byte 40 lies beyond the 24 kept, so
    // the value put there must not appear in the held tick.
    std::memcpy(wide.data() + 28 + 4, &price, 4);
    std::memcpy(wide.data() + 28 + 40, &price, 4);
    std::vector<AreaTick> held;
    ASSERT_EQ(TickAnswer::Ticks, ReadTickAnswer(wide.data(), static_cast<int>(wide.size()), &held));
    EXPECT_EQ(12345, held[0].price);
    EXPECT_EQ(0, held[0].unused20);
}

} // namespace
