#include "lmr/account/account_packets.h"

#include "platform/base/byte_fields.h"
#include "platform/base/resting_state.h"
#include "tools/peers/account_records_service.h"

#include <gtest/gtest.h>

#include <string>

namespace {

DWORD BigEndianAt(const BYTE* data, size_t at) {
    return (DWORD{data[at]} << 24) | (DWORD{data[at + 1]} << 16) | (DWORD{data[at + 2]} << 8) | data[at + 3];
}

TEST(AccountPacketsTest, TheRequestRecordCarriesItsHeadBeforeTheText) {
    PacketBuffer buffer;
    EXPECT_EQ(0, BuildAccountRecord("", 20054, 9, buffer));
    EXPECT_EQ(nullptr, buffer.data);
    ASSERT_EQ(3 + 19, BuildAccountRecord("a\x01"
                                         "b",
                                         20054, 0x01020304, buffer));
    EXPECT_EQ(1, buffer.data[0]);
    EXPECT_EQ(0, buffer.data[1]);
    EXPECT_EQ(1, ReadField<WORD>(buffer.data, 2));
    EXPECT_EQ(20054, ReadField<WORD>(buffer.data, 4));
    EXPECT_EQ(0x01020304u, ReadField<DWORD>(buffer.data, 6));
    EXPECT_EQ(3, ReadField<LONG>(buffer.data, 11));
    EXPECT_EQ(0, ReadField<LONG>(buffer.data, 15));
    EXPECT_EQ("a\x01"
              "b",
              std::string(reinterpret_cast<char*>(buffer.data) + 19, 3));
}

// Framing numbers the process's frames; the test leaves the count as the next test finds it.
class AccountFramesTest : public ::testing::Test {
protected:
    void TearDown() override { platform::BringStatesToRest(); }
};

TEST_F(AccountFramesTest, FramesCountFromZeroAndTheirCheckIsTheOneTheServiceVerifies) {
    const BYTE payload[20] = {1, 2, 3};
    for (DWORD sequence : {0u, 1u}) {
        PacketBuffer buffer;
        ASSERT_EQ(36, BuildFramedPacket(payload, sizeof payload, buffer));
        EXPECT_EQ(account_packet::kFrameMark, BigEndianAt(buffer.data, 0));
        EXPECT_EQ(36u, BigEndianAt(buffer.data, 4));
        EXPECT_EQ(sequence, BigEndianAt(buffer.data, 8));
        EXPECT_EQ(peers::AccountHeadCheck(ReadField<DWORD>(buffer.data, 4), ReadField<DWORD>(buffer.data, 8)),
                  ReadField<DWORD>(buffer.data, 12));
        EXPECT_EQ(1, buffer.data[16]);
    }
    PacketBuffer empty;
    EXPECT_EQ(0, BuildFramedPacket(payload, 0, empty));
}

TEST(AccountPacketsTest, QuoteChannelWrappersGiveTheirSizesAndTheTextMark) {
    const BYTE payload[100] = {7};
    PacketBuffer wrapper;
    ASSERT_EQ(124, BuildQuoteChannelPacket(payload, sizeof payload, wrapper, 77));
    EXPECT_EQ(0x0C0A, ReadField<WORD>(wrapper.data, 0));
    EXPECT_EQ(77u, ReadField<DWORD>(wrapper.data, 4));
    EXPECT_EQ(124, ReadField<WORD>(wrapper.data, 16));
    EXPECT_EQ(100u, ReadField<DWORD>(wrapper.data, 20));
    EXPECT_EQ(7, wrapper.data[24]);
    PacketBuffer text;
    ASSERT_EQ(34, BuildQuoteChannelText("abcd", text, 5));
    EXPECT_EQ(34, ReadField<WORD>(text.data, 16));
    EXPECT_EQ(10u, ReadField<DWORD>(text.data, 20));
    EXPECT_EQ(1974, ReadField<WORD>(text.data, 24));
    EXPECT_EQ(4, ReadField<LONG>(text.data, 26));
    EXPECT_EQ("abcd", std::string(reinterpret_cast<char*>(text.data) + 30, 4));
}

TEST(AccountPacketsTest, AHeaderAlreadyInNetworkOrderIsStoredAsGiven) {
    BYTE head[16] = {};
    SetFrameHeader(head, 1, 2, 3, true);
    EXPECT_EQ(1u, ReadField<DWORD>(head, 0));
    EXPECT_EQ(2u, ReadField<DWORD>(head, 4));
    EXPECT_EQ(3u, ReadField<DWORD>(head, 8));
    EXPECT_EQ(AccountHeadChecksum(2, 3), ReadField<DWORD>(head, 12));
}

} // namespace
