/*
 * Builds answer packets byte by byte and checks that the readers accept exact ones, refuse damaged
 * ones without touching their outputs, and that Hong Kong records expand into five levels. The
 * packet builder takes the count separately from the records, so a test can make the two disagree.
 * Price checks use a unit of 1000, so 10000 stands for 10.00.
 */
#include "lmr/grid/snapshot_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A snapshot answer as the server sends it: type, the day at 20, the count at 24 (countBytes wide)
// and the records from 28.
template <typename Record>
std::vector<BYTE> SnapshotAnswer(WORD type, DWORD day, LONG count, int countBytes, const std::vector<Record>& records) {
    // The vector starts zeroed, so head bytes that are not written below stay 0.
    std::vector<BYTE> packet(28 + records.size() * sizeof(Record));
    std::memcpy(packet.data(), &type, sizeof(type));
    std::memcpy(packet.data() + 20, &day, sizeof(day));
    // Copies the low bytes of the count, as the platform is little-endian; with a width of 2 the
    // word above stays zero.
    std::memcpy(packet.data() + 24, &count, static_cast<size_t>(countBytes));
    if (!records.empty())
        std::memcpy(packet.data() + 28, records.data(), records.size() * sizeof(Record));
    return packet;
}

TEST(SnapshotAnswerTest, EachLayoutIsReadWithinItsPacket) {
    std::vector<SnapshotRecord> stock(2, SnapshotRecord{});
    // The last level of the last record lies at 28 + 96 + 88 = 212 and ends at the packet's 220th
    // byte, so a wrong offset or record size would show.
    stock[1].asks[4] = {1234, 56};
    std::vector<SnapshotRecord> readStock;
    // Starts at a value the packet does not hold, so the later comparison proves it was written.
    DWORD day = 7;
    std::vector<BYTE> packet = SnapshotAnswer(0x0602, 20261216, 2, 4, stock);
    ASSERT_TRUE(ReadStockSnapshotAnswer(packet.data(), int(packet.size()), readStock, day));
    ASSERT_EQ(2u, readStock.size());
    EXPECT_EQ(1234, readStock[1].asks[4].price);
    EXPECT_EQ(56u, readStock[1].asks[4].volume);
    EXPECT_EQ(20261216u, day);

    std::vector<HkSnapshotRecord> hongKong(3, HkSnapshotRecord{});
    hongKong[2].askVolumes[4] = 99;
    std::vector<HkSnapshotRecord> readHongKong;
    // The Hong Kong count is 16 bits: the word above it is no part of it.
    packet = SnapshotAnswer(0x0607, 0, 3 | (0x7FFF << 16), 4, hongKong);
    ASSERT_TRUE(ReadHkSnapshotAnswer(packet.data(), int(packet.size()), readHongKong, day));
    ASSERT_EQ(3u, readHongKong.size());
    EXPECT_EQ(99u, readHongKong[2].askVolumes[4]);
    EXPECT_EQ(0u, day);

    std::vector<FuturesSnapshotRecord> futures(1, FuturesSnapshotRecord{});
    // The last field again, to catch a wrong record size: it occupies the final four of the 58
    // bytes.
    futures[0].further[3] = -8;
    std::vector<FuturesSnapshotRecord> readFutures;
    packet = SnapshotAnswer(0x0608, 0, 1, 2, futures);
    ASSERT_TRUE(ReadFuturesSnapshotAnswer(packet.data(), int(packet.size()), readFutures));
    ASSERT_EQ(1u, readFutures.size());
    EXPECT_EQ(-8, LONG{readFutures[0].further[3]}); // a copy: packed fields bind to no reference
}

TEST(SnapshotAnswerTest, ShortWrongOrOvercountedAnswersChangeNothing) {
    const std::vector<SnapshotRecord> two(2, SnapshotRecord{});
    // Five records and a day found in none of the packets serve as markers: any write by a refused
    // read would change one of them.
    std::vector<SnapshotRecord> read(5, SnapshotRecord{});
    DWORD day = 20261217;
    struct Case {
        const char* name;
        std::vector<BYTE> packet;
        // Bytes withheld from the length passed on; the packet itself stays whole.
        int cut;
    };
    // Two records make 28 + 2 * 96 = 220 bytes, so a count of 3 would need 316, and a cut of 1
    // leaves the second record a byte short. A bare head cut by 1 is 27 bytes.
    const Case cases[] = {
        {"count beyond the records", SnapshotAnswer(0x0602, 1, 3, 4, two), 0},
        {"negative count", SnapshotAnswer(0x0602, 1, -1, 4, two), 0},
        {"huge count", SnapshotAnswer(0x0602, 1, 0x7FFFFFFF, 4, two), 0},
        {"last record cut", SnapshotAnswer(0x0602, 1, 2, 4, two), 1},
        {"head cut", SnapshotAnswer(0x0602, 1, 0, 4, std::vector<SnapshotRecord>{}), 1},
        {"another type", SnapshotAnswer(0x0607, 1, 2, 4, two), 0},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadStockSnapshotAnswer(c.packet.data(), int(c.packet.size()) - c.cut, read, day)) << c.name;
        EXPECT_EQ(5u, read.size()) << c.name;
        EXPECT_EQ(20261217u, day) << c.name;
    }
    std::vector<HkSnapshotRecord> hongKong;
    // The count of 2 needs 28 + 2 * 84 = 196 bytes, while the packet has 112.
    std::vector<BYTE> packet = SnapshotAnswer(0x0607, 0, 2, 2, std::vector<HkSnapshotRecord>(1, HkSnapshotRecord{}));
    EXPECT_FALSE(ReadHkSnapshotAnswer(packet.data(), int(packet.size()), hongKong, day));
    std::vector<FuturesSnapshotRecord> futures;
    packet = SnapshotAnswer(0x0608, 0, 1, 2, std::vector<FuturesSnapshotRecord>(1, FuturesSnapshotRecord{}));
    EXPECT_FALSE(ReadFuturesSnapshotAnswer(packet.data(), int(packet.size()) - 1, futures));
    EXPECT_TRUE(hongKong.empty());
    EXPECT_TRUE(futures.empty());
}

TEST(SnapshotAnswerTest, HongKongLevelsStepFromTheBestPrices) {
    // Price unit 1000: 10.00 lies in the 0.05 band, 0.30 in the 0.005 band.
    struct Case {
        LONG price;
        LONG step;
    };
    // 300 is the price 0.30 and its step 0.005 becomes 5 units; 60000 is 60.00 with a step of
    // 0.25, or 250.
    for (const Case& c : {Case{10000, 50}, Case{300, 5}, Case{1000, 10}, Case{60000, 250}})
        EXPECT_EQ(c.step, GetHongKongPriceStep(c.price, 0x2100, 1000)) << c.price;

    HkSnapshotRecord record{};
    record.minute = 12;
    record.hand = 500;
    record.totalVolume = 70000;
    record.price = 10000;
    record.askPrice = 10000;
    record.bidPrice = 9950;
    for (int k = 0; k < 5; ++k) {
        // Each level gets a different volume, so swapped sides or shifted levels cannot pass.
        record.askVolumes[k] = 100u * (k + 1);
        record.bidVolumes[k] = 10u * (k + 1);
    }
    // The previous close is passed in as 9900 because the record has no such field.
    const SnapshotRecord snapshot = HkSnapshotToSnapshot(record, 0x2100, 1000, 9900);
    EXPECT_EQ(9900, snapshot.previousClose);
    EXPECT_EQ(500, snapshot.hand);
    EXPECT_EQ(12, snapshot.minute);
    // Asks climb from 10000 to 10200 and bids fall from 9950 to 9750, both by 50.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(10000 + 50 * k, snapshot.asks[k].price) << k;
        EXPECT_EQ(9950 - 50 * k, snapshot.bids[k].price) << k;
        EXPECT_EQ(100u * (k + 1), snapshot.asks[k].volume) << k;
        EXPECT_EQ(10u * (k + 1), snapshot.bids[k].volume) << k;
    }
}

} // namespace
