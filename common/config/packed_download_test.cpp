#include "common/config/packed_download.h"

#include "common/config/packet_body_codec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

namespace {

std::vector<BYTE> PackedDownloadRecord(const std::string& plain, LONG statedPlain, LONG packedDelta = 0) {
    uLongf packedLength = compressBound(static_cast<uLong>(plain.size()));
    std::vector<BYTE> packed(packedLength);
    compress(packed.data(), &packedLength, reinterpret_cast<const Bytef*>(plain.data()),
             static_cast<uLong>(plain.size()));
    const PackedDownloadHead head{7, static_cast<LONG>(packedLength) + packedDelta, statedPlain};
    std::vector<BYTE> record(sizeof head + packedLength);
    std::memcpy(record.data(), &head, sizeof head);
    std::memcpy(record.data() + sizeof head, packed.data(), packedLength);
    return record;
}

TEST(PackedDownloadTest, InflatesIntoAKeptBufferAndFreesThePreviousOne) {
    const std::string plain(500, 'q');
    PackedDownloadBuffer buffer;
    const auto record = PackedDownloadRecord(plain, 500);
    const LRESULT address = buffer.InflateMessage(reinterpret_cast<LPARAM>(record.data()));
    ASSERT_NE(0, address);
    EXPECT_EQ(0, std::memcmp(reinterpret_cast<const void*>(address), plain.data(), plain.size()));
    EXPECT_EQ(500u, buffer.Size());
    EXPECT_EQ(0, buffer.InflateMessage(0));
    EXPECT_FALSE(buffer.HasBuffer());
}

TEST(PackedDownloadTest, LengthsThatDoNotFitGiveNoBuffer) {
    const std::string plain(300, 'z');
    struct Case {
        const char* what;
        LONG statedPlain;
        LONG packedDelta;
    } cases[] = {
        {"plain length does not match what inflates", 299, 0},
        {"plain length larger than what inflates", 301, 0},
        {"plain length beyond a packet", kPacketLengthLimit, 0},
        {"negative plain length", -1, 0},
        {"packed length past the record", 300, 1},
    };
    for (const Case& c : cases) {
        PackedDownloadBuffer buffer;
        ASSERT_NE(0, buffer.Inflate(PackedDownloadRecord(plain, 300).data(),
                                    PackedDownloadRecord(plain, 300).size()));
        const auto record = PackedDownloadRecord(plain, c.statedPlain, c.packedDelta);
        EXPECT_EQ(0, buffer.Inflate(record.data(), record.size())) << c.what;
        EXPECT_FALSE(buffer.HasBuffer()) << c.what;
    }
    PackedDownloadBuffer buffer;
    const auto record = PackedDownloadRecord(plain, 300);
    EXPECT_EQ(0, buffer.Inflate(record.data(), 11));
}

} // namespace
