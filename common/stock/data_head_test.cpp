/*
 * Pins the byte layout of the packed heads by copying raw bytes over them and reading the fields
 * back, and checks the channel accessors, which share one byte with the requester's bits.
 */
#include "common/stock/data_head.h"

#include "common/stock/stock_test_util.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {
// The size assertion ties the array to the head, so the copy neither overruns the head nor leaves
// part of it unset.
template <typename Head, size_t N> Head FromBytes(const unsigned char (&bytes)[N]) {
    static_assert(N == sizeof(Head));
    Head head;
    std::memcpy(&head, bytes, N);
    return head;
}
} // namespace

TEST(DataHeadTest, AskHeadFieldsSitAtTheirOffsetsLittleEndian) {
    // 0x0D is binary 00001101, so the channel is 0x0D >> 2 = 3 and the requester's bits are 01.
    // The pair 0xF4, 0xFF is 0xFFF4, which as a signed word is -12.
    const unsigned char bytes[20] = {0x02, 0x04, 0x7F, 0x0D, 0x78, 0x56, 0x34, 0x12, 0x01, 0x11,
                                     '6',  '0',  '0',  '0',  '0',  '0',  0xF4, 0xFF, 0xCD, 0xAB};
    const AskDataHead head = FromBytes<AskDataHead>(bytes);
    EXPECT_EQ(0x0402, head.type);
    EXPECT_EQ(0x7F, head.serial);
    EXPECT_EQ(3, head.GetChannel());
    EXPECT_EQ(0x12345678u, head.key);
    EXPECT_TRUE(head.code == MakeCode(0x1101, "600000"));
    EXPECT_EQ(-12, head.count);
    EXPECT_EQ(0xABCD, head.option);
}

TEST(DataHeadTest, SettingTheChannelKeepsTheRequesterBits) {
    struct Case {
        // In the third case 5 << 2 gives 0x14 and the low bits of 0xFE are 10, so the byte becomes
        // 0x16 and nothing of the old channel remains.
        BYTE before, channel, after;
    } cases[] = {{0x00, 1, 0x04}, {0x03, 6, 0x1B}, {0xFE, 5, 0x16}, {0x01, 0, 0x01}};
    for (const Case& c : cases) {
        AskDataHead head{};
        head.channel = c.before;
        head.SetChannel(c.channel);
        EXPECT_EQ(c.after, head.channel) << int(c.before) << " " << int(c.channel);
        EXPECT_EQ(c.channel, head.GetChannel());
    }
}

TEST(DataHeadTest, AnswerHeadFieldsSitAtTheirOffsetsLittleEndian) {
    const unsigned char bytes[16] = {0x01, 0x01, 0x09, 0x06, 0x04, 0x03, 0x02, 0x01,
                                     0x01, 0x12, '3',  '9',  '9',  '0',  '0',  '1'};
    const AnsDataHead head = FromBytes<AnsDataHead>(bytes);
    EXPECT_EQ(0x0101, head.type);
    EXPECT_EQ(0x09, head.serial);
    EXPECT_EQ(0x06, head.channel);
    EXPECT_EQ(0x01020304u, head.key);
    EXPECT_TRUE(head.code == MakeCode(0x1201, "399001"));
}
