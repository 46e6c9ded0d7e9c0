#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/index_minute_details.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Minute i of a day on which 100 × (i + 1) has traded, for an amount of 1000 × (i + 1).
std::vector<IndexMinuteRecord> SteadyDay(int minutes) {
    std::vector<IndexMinuteRecord> items;
    for (int i = 0; i < minutes; ++i)
        items.push_back({300000 + i, 100u * (i + 1), 1000.0f * (i + 1), SHORT(i), SHORT(2 * i)});
    return items;
}

std::vector<BYTE> MinuteAnswer(const std::vector<IndexMinuteRecord>& items, WORD count) {
    return CountedRecordsAnswer(kIndexMinuteAnswerType, count, items);
}

TEST(IndexMinuteAnswerTest, ReadsOnlyTheMinutesThePacketHolds) {
    const std::vector<IndexMinuteRecord> sent = SteadyDay(3);
    std::vector<IndexMinuteRecord> read;
    std::vector<BYTE> packet = MinuteAnswer(sent, 3);
    ASSERT_TRUE(ReadIndexMinuteAnswer(packet.data(), static_cast<int>(packet.size()), read));
    ASSERT_EQ(3u, read.size());
    EXPECT_EQ(300u, read[2].totalVolume);
    EXPECT_EQ(4, read[2].falling);

    packet = MinuteAnswer(sent, 4);
    EXPECT_FALSE(ReadIndexMinuteAnswer(packet.data(), static_cast<int>(packet.size()), read));
    packet = MinuteAnswer(sent, 0xFFFF);
    EXPECT_FALSE(ReadIndexMinuteAnswer(packet.data(), static_cast<int>(packet.size()), read));
    packet = MinuteAnswer(sent, 3);
    EXPECT_FALSE(ReadIndexMinuteAnswer(packet.data(), static_cast<int>(packet.size()) - 1, read));
    EXPECT_FALSE(ReadIndexMinuteAnswer(packet.data(), 18, read));
    EXPECT_EQ(3u, read.size());
}

TEST(IndexMinuteDetailsTest, FiveMinuteListsTakeEveryFifthMinuteAndTheLast) {
    CIndexMinuteDetails list(true);
    list.TakeAnswer(SteadyDay(242));
    const auto& records = list.Records();
    ASSERT_EQ(50u, records.size()); // 0, 5, ..., 240 and 241
    EXPECT_EQ(0, records[0].minute);
    EXPECT_EQ(100u, records[0].volume);
    EXPECT_EQ(5, records[1].minute);
    EXPECT_EQ(500u, records[1].volume); // minutes 1 to 5
    EXPECT_FLOAT_EQ(5000.0f, records[1].amount);
    EXPECT_EQ(240, records[48].minute);
    EXPECT_EQ(241, records[49].minute);
    EXPECT_EQ(100u, records[49].volume);
    EXPECT_EQ(24200u, list.LatestPoint().totalVolume);

    EXPECT_FALSE(list.AppendRealTime({300300, 24300, 243000.0f, 1, 1}, 243));
    EXPECT_TRUE(list.AppendRealTime({300300, 24500, 245000.0f, 1, 1}, 245));
    EXPECT_EQ(300u, list.Records().back().volume);
    EXPECT_EQ(24500u, list.LatestPoint().totalVolume);
}

TEST(IndexMinuteDetailsTest, MinutesWithoutTradeOrAlreadyListedAreLeftOut) {
    std::vector<IndexMinuteRecord> items = SteadyDay(4);
    items[1].totalVolume = 0;
    items[2].totalAmount = 0;
    CIndexMinuteDetails list(false);
    list.TakeAnswer(items);
    ASSERT_EQ(2u, list.Records().size());
    EXPECT_EQ(3, list.Records()[1].minute);
    EXPECT_EQ(300u, list.Records()[1].volume); // minutes 1 to 3

    EXPECT_FALSE(list.AppendRealTime({1, 400, 1.0f, 0, 0}, 4));   // no new volume
    EXPECT_FALSE(list.AppendRealTime({1, 450, 1.0f, 0, 0}, 3));   // minute listed
    EXPECT_TRUE(list.AppendRealTime({1, 450, 4100.0f, 0, 0}, 4));
    EXPECT_EQ(50u, list.Records().back().volume);
    EXPECT_FLOAT_EQ(100.0f, list.Records().back().amount);

    list.TakeAnswer({});
    EXPECT_TRUE(list.Records().empty());
    EXPECT_EQ(450u, list.LatestPoint().totalVolume); // an empty answer keeps the latest point
}

} // namespace
