/*
 * Checks the channel mappings value by value, then the channel field written into a request
 * record, the rights bits and the two channel tables. The tables are process-wide, so the test
 * that fills them ends by clearing both, which leaves nothing set for later tests.
 */
#include "common/config/channel_routing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ChannelRoutingTest, ServerKindsAndMarketClassesMapToChannels) {
    struct Case {
        int kind;
        int channel;
    } kinds[] = {{258, 1}, {264, 2}, {267, 3}, {265, 4}, {263, 5}, {266, 6}, {999, 0}};
    for (const Case& c : kinds)
        EXPECT_EQ(ChannelOfServerKind(c.kind), c.channel) << c.kind;
    // The lower twelve bits vary to show that they play no part; 0x3000 and 0x0000 are classes
    // without a channel.
    struct MarketCase {
        WORD market;
        int channel;
    } markets[] = {{0x1101, 1}, {0x4201, 2},  {0x8100, 4}, {0x2100, 5},
                   {0x5000, 6}, {0x3000, -1}, {0x0000, -1}};
    for (const MarketCase& c : markets)
        EXPECT_EQ(ChannelOfMarketClass(c.market), c.channel) << c.market;
    EXPECT_EQ(SameMarketClass(0x1101, 0x1FFF), 1);
    EXPECT_EQ(SameMarketClass(0x1101, 0x2101), 0);
    EXPECT_EQ(SameMarketClass(0x8123, 0x8FFF), 1);
}

TEST(ChannelRoutingTest, SetRequestChannelKeepsTheLowBitsAndNeeds28Bytes) {
    std::vector<BYTE> record(28, 0);
    record[3] = 0xFF;
    SetRequestChannel(record.data(), 28, 267);
    EXPECT_EQ(record[3], 0x0F); // channel 3 in bits 2-7, bits 0-1 kept
    // An unknown kind maps to channel 0, which clears bits 2-7 and leaves 0x03.
    SetRequestChannel(record.data(), 28, 999);
    EXPECT_EQ(record[3], 0x03);
    // One byte short of the minimum. Had the record been accepted, channel 1 would have turned the
    // byte into 0x07.
    SetRequestChannel(record.data(), 27, 258);
    EXPECT_EQ(record[3], 0x03);
}

TEST(ChannelRoutingTest, RightsBitsPerChannel) {
    EXPECT_NE(ChannelInRights(1, 0x01), 0);
    EXPECT_NE(ChannelInRights(5, 0x02), 0);
    EXPECT_NE(ChannelInRights(6, 0x04), 0);
    EXPECT_NE(ChannelInRights(2, 0x08), 0);
    EXPECT_NE(ChannelInRights(4, 0x10), 0);
    EXPECT_EQ(ChannelInRights(3, 0xFF), 0);
    // 0xFE has every bit of the low byte except the one channel 1 looks at.
    EXPECT_EQ(ChannelInRights(1, 0xFE), 0);
}

TEST(ChannelRoutingTest, TablesKeepChannelsZeroToSevenAndClearWithMinusOne) {
    SetChannelRights(2, 0x08);
    SetChannelRights(1, 0x08);
    SetChannelRights(8, 0x01);
    EXPECT_EQ(IsChannelServedByLogin(2), 1);
    EXPECT_EQ(IsChannelServedByLogin(1), 0); // only the channel's own bit counts
    EXPECT_EQ(IsChannelServedByLogin(8), 0);
    SetChannelConnected(7, 1);
    // Only -1 is the clearing marker; -2 is simply outside the table, so the call changes nothing
    // and channel 7 stays set.
    SetChannelConnected(-2, 1);
    EXPECT_EQ(IsChannelConnected(7), 1);
    EXPECT_EQ(IsChannelConnected(-2), 0);
    SetChannelConnected(-1, 0);
    EXPECT_EQ(IsChannelConnected(7), 0);
    SetChannelConnected(3, 1);
    // Clearing the rights also drops the connected flag just set for channel 3, while
    // SetChannelConnected(-1) above cleared the connected flags alone.
    SetChannelRights(-1, 0);
    EXPECT_EQ(IsChannelServedByLogin(2), 0);
    EXPECT_EQ(IsChannelConnected(3), 0);
}

} // namespace
