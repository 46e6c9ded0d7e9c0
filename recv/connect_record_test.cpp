#include "recv/connect_record.h"
#include "recv/connect_record_test_support.h"
#include "recv/packet_tag.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

TEST(ConnectRecordTest, FieldsSitAtTheirOffsets) {
    EXPECT_EQ(sizeof(ConnectRecord), 962u);
    EXPECT_EQ(offsetof(ConnectRecord, szUser), 193u);
    EXPECT_EQ(offsetof(ConnectRecord, szPassword), 257u);
    EXPECT_EQ(offsetof(ConnectRecord, wPort), 338u);
    EXPECT_EQ(offsetof(ConnectRecord, wFlags), 340u);
    EXPECT_EQ(offsetof(ConnectRecord, dwNotifyWindow), 342u);
    EXPECT_EQ(offsetof(ConnectRecord, dwHandleAddress), 346u);
    EXPECT_EQ(offsetof(ConnectRecord, dwServerKind), 354u);
    EXPECT_EQ(offsetof(ConnectRecord, nVersion), 830u);
    EXPECT_EQ(offsetof(ConnectRecord, szAddress), 834u);

    // The accessors write little-endian values where the host puts them.
    ConnectRecord record;
    ClearServerRecord(record);
    SetConnectServerKindPart(record, -2);
    SetConnectTagNumber(record, 0x01020304);
    SetConnectFlagsAll(record, 0xA0B0C0D0);
    const auto* bytes = reinterpret_cast<const BYTE*>(&record);
    const BYTE expected[] = {0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0};
    EXPECT_EQ(0, std::memcmp(bytes + 496, expected, sizeof(expected)));
}

TEST(ConnectRecordTest, FlagsAndServerKindCompose) {
    struct Case {
        WORD flagsLow;
        DWORD flagsAll;
        DWORD kindHigh;
        short kindPart;
        DWORD flags;
        DWORD kind;
        DWORD notified;
    };
    const Case cases[] = {
        {0x8000, 0, 0x0108, 0, 0x8000, 0x0108, 0x0108},
        {0x0800, 0x10800, 0x0102, 16, 0x10800, 0x0112, 0x0102},
        {0x0001, 0xFFFF0002, 0, -1, 0xFFFF0001, 0xFFFFFFFF, 0xFF0F},
    };
    for (const Case& c : cases) {
        ConnectRecord record;
        ClearServerRecord(record);
        record.wFlags = c.flagsLow;
        SetConnectFlagsAll(record, c.flagsAll);
        record.dwServerKind = c.kindHigh;
        SetConnectServerKindPart(record, c.kindPart);
        EXPECT_EQ(ConnectFlags(record), c.flags) << std::hex << c.flagsLow << " " << c.flagsAll;
        EXPECT_EQ(ConnectServerKind(record), c.kind) << std::hex << c.kindHigh << " " << c.kindPart;
        EXPECT_EQ(NotifiedServerKind(ConnectServerKind(record)), c.notified);
    }
}

TEST(PacketTagTest, NumbersAndTexts) {
    struct Case {
        LONG number;
        const char* tag;
    };
    const Case cases[] = {{12345, "12345"}, {7, "0007"}, {0, "0419"}, {-3, "0419"}, {123456, "12345"}};
    for (const Case& c : cases) {
        PacketTag tag;
        tag.SetTagNumber(c.number);
        // Five bytes are kept; the wire carries the first four.
        EXPECT_EQ(std::string(tag.text, strnlen(tag.text, sizeof(tag.text))), c.tag) << c.number;
    }
    PacketTag tag;
    tag.SetTagNumber(12345);
    EXPECT_EQ(std::string(tag.text, 4), "1234");
    tag.SetTag("AB");
    EXPECT_EQ(0, std::memcmp(tag.text, "AB\0\0\0", 5));
}

} // namespace
