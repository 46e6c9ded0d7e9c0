// An answer's view: made only of a whole packet with a head, the head's fields as sent, and no read
// or record run passing the packet's end.
#include "lmr/chart/framework/answer_view.h"

#include "common/config/comm_notify_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// The little-endian head spells type 0x0A01, serial 7, channel byte 0x24, requester 0x12345678,
// market 0x1101 and code 600000. Bytes after the sixteenth stay zero, and a length under 16 cuts
// the head short instead of writing past the vector.
std::vector<BYTE> Packet(size_t length) {
    std::vector<BYTE> packet(length, 0);
    const BYTE head[16] = {0x01, 0x0A, 0x07, 0x24, 0x78, 0x56, 0x34, 0x12,
                           0x01, 0x11, '6',  '0',  '0',  '0',  '0',  '0'};
    if (length > 0)
        std::memcpy(packet.data(), head, std::min(length, sizeof head));
    return packet;
}

// The record only points into the packet's storage, so the packet has to outlive it. An empty
// packet gives a null pointer with length 0.
CommNotifyRecord RecordOf(const std::vector<BYTE>& packet, DWORD kind) {
    CommNotifyRecord record{};
    record.dwSize = kCommNotifyRecordSize;
    record.dwType = kCommNotifyData;
    record.dwDataKind = kind;
    record.dwDataLength = static_cast<DWORD>(packet.size());
    record.pData = packet.empty() ? nullptr : packet.data();
    return record;
}

TEST(AnswerView, OnlyAWholePacketWithAHeadMakesAView) {
    // The lengths stand on both sides of the 16-byte head: 16 is enough without a body, 15 is not.
    // The 40-byte rows show that the kind alone can refuse a packet long enough.
    struct Case {
        size_t length;
        DWORD kind;
        bool view;
    } cases[] = {
        {16, kCommDataWholePacket, true}, {40, kCommDataWholePacket, true}, {15, kCommDataWholePacket, false},
        {0, kCommDataWholePacket, false}, {40, kCommDataPartial, false},    {40, kCommDataStarted, false},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> packet = Packet(c.length);
        const CommNotifyRecord record = RecordOf(packet, c.kind);
        EXPECT_EQ(c.view, AnswerView::OfRecord(&record).has_value()) << c.length << " bytes, kind " << c.kind;
    }
    EXPECT_FALSE(AnswerView::OfRecord(nullptr).has_value());
    // The temporary vector is empty, so pData is null and nothing dangles; only the length is then
    // made to claim 64 bytes.
    CommNotifyRecord lying = RecordOf({}, kCommDataWholePacket);
    lying.dwDataLength = 64;
    EXPECT_FALSE(AnswerView::OfRecord(&lying).has_value()) << "a length without bytes";
}

TEST(AnswerView, TheHeadIsReadAsSent) {
    const std::vector<BYTE> packet = Packet(24);
    const auto answer = AnswerView::OfBytes(packet.data(), packet.size());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(0x0A01, answer->Type());
    EXPECT_EQ(0x07, answer->Serial());
    EXPECT_EQ(0x24, answer->Channel());
    EXPECT_EQ(0x12345678u, answer->Requester());
    EXPECT_EQ(0x1101, answer->Code().market);
    EXPECT_EQ(0, std::memcmp(answer->Code().code, "600000", 6));
    // 24 bytes less the 16-byte head.
    EXPECT_EQ(8u, answer->BodySize());
    EXPECT_EQ(packet.data(), answer->Data());
    EXPECT_EQ(24, answer->Length());
}

TEST(AnswerView, ReadsAndRecordRunsStopAtThePacketsEnd) {
    std::vector<BYTE> packet = Packet(24);
    // Low byte of the last DWORD, which fills bytes 20 to 23; one byte further on, a DWORD would
    // need byte 24.
    packet[20] = 0x2A;
    const auto answer = AnswerView::OfBytes(packet.data(), packet.size());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(std::optional<DWORD>(0x2A), answer->Read<DWORD>(20)) << "the last field";
    EXPECT_EQ(std::nullopt, answer->Read<DWORD>(21));
    EXPECT_EQ(std::nullopt, answer->Read<BYTE>(24));
    // Offset plus size would wrap round to 0 here, so a plain sum compared with the length would
    // let the read through.
    EXPECT_EQ(std::nullopt, answer->Read<BYTE>(SIZE_MAX));
    // Two 4-byte records from 16 end exactly at 24, three would end at 28. An empty run may start
    // at the end, 24, but not beyond it at 25. The last two rows overflow if count and size are
    // simply multiplied and added.
    struct Case {
        size_t offset;
        long long count;
        size_t size;
        bool holds;
    } runs[] = {
        {16, 2, 4, true},   {16, 3, 4, false},         {24, 0, 8, true},         {25, 0, 8, false},
        {16, -1, 4, false}, {16, LLONG_MAX, 4, false}, {16, 1, SIZE_MAX, false},
    };
    for (const Case& c : runs)
        EXPECT_EQ(c.holds, answer->Holds(c.offset, c.count, c.size))
            << c.count << " × " << c.size << " from " << c.offset;
}

} // namespace
