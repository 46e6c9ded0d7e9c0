#include "common/stock/real_time_record.h"

#include "common/stock/stock_test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(RealTimeRecordTest, RecordSizeFollowsTheMarketClass) {
    const struct {
        WORD market;
        int extra;
        int size;
    } cases[] = {
        {0x1101, 0, 112},
        {0x1101, 32, 144},
        {0x1100, 0, 80},
        {0x120E, 32, 112},
        // Kind 14 without an exchange is no index.
        {0x100E, 0, 112},
        {0x1203, 0, 112},
        {0x2000, 0, 108},
        {0x4000, 32, 128},
        {0x5100, 0, 96},
        {0x8000, 0, 24},
        {0x8000, 32, 56},
        // No record: the extra is not added either, so a list walker sees 0 and skips the entry.
        {0x3000, 32, 0},
        {0x0000, 0, 0},
        {0xF100, 32, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        const CodeInfo code = MakeCode(c.market, "600000");
        EXPECT_EQ(c.size, GetRealTimeRecordSize(&code, c.extra));
    }
    EXPECT_EQ(0, GetRealTimeRecordSize(nullptr, 32));
}

TEST(RealTimeRecordTest, HandSizeReadsTheUnitFieldOfTheClass) {
    // Each record is exactly as long as its class says, filled with 0x11 bytes so a read at the
    // wrong offset gives 0x1111; the case's field gets a word whose high half must be ignored.
    const struct {
        WORD market;
        size_t offset;
        DWORD word;
        int hand;
    } cases[] = {
        {0x1101, 104, 0x00030064, 100},
        {0x1201, 104, 0x00000190, 400},
        {0x1100, 76, 0x0005000A, 10},
        {0x120E, 76, 0x00000000, 1},
        // Shanghai kind 10 is always one share, whatever the record says.
        {0x110A, 104, 500, 1},
        {0x120A, 104, 500, 500},
        // Non-positive units fall back to the market's rule.
        {0x1101, 104, 0x0001FFFF, 100},
        {0x1101, 104, 0, 100},
        {0x1103, 104, 0, 1},
        {0x4000, 68, 0x0002000A, 10},
        {0x5100, 68, 300, 300},
        {0x4000, 68, 0, 1},
        // Classes with a fixed unit never read the record.
        {0x2000, 0, 0x1111, 1},
        {0x8000, 0, 0x1111, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        const CodeInfo code = MakeCode(c.market, "600000");
        std::vector<BYTE> record(static_cast<size_t>(GetRealTimeRecordSize(&code, 0)), 0x11);
        ASSERT_LE(c.offset + sizeof(c.word), record.size());
        std::memcpy(record.data() + c.offset, &c.word, sizeof(c.word));
        EXPECT_EQ(c.hand, GetHandSize(&code, record.data()));
    }
}

TEST(RealTimeRecordTest, HandSizeWithoutRecordOrOfOtherClasses) {
    const BYTE unused[4] = {0x11, 0x11, 0x11, 0x11};
    const struct {
        WORD market;
        const void* record;
        int hand;
    } cases[] = {
        {0x1101, nullptr, 100}, {0x1100, nullptr, 1},  {0x110A, nullptr, 1},  {0x2000, nullptr, 1},
        {0x4000, nullptr, 1},   {0x3000, unused, 100}, {0x0000, unused, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        const CodeInfo code = MakeCode(c.market, "600000");
        EXPECT_EQ(c.hand, GetHandSize(&code, c.record));
    }
    EXPECT_EQ(1, GetHandSize(nullptr, unused));
}

TEST(NextRealTimeRecordTest, StepsByTheHeadAndTheBodyOfTheClassOrTheGivenBody) {
    const BYTE list[512] = {};
    const struct {
        WORD market; // 0: no code at all
        int givenBody;
        int body; // written to the out parameter; -1: left alone
        int step; // 0: the walk stays on the entry
    } cases[] = {
        {0x1101, 0, 112, 144},   {0x1100, 0, 80, 112},    {0x110E, 0, 80, 112}, {0x2101, 0, 108, 140},
        {0x4101, 0, 96, 128},    {0x5101, 0, 96, 128},    {0x8101, 0, 24, 56},  {0x3101, 0, 0, 0},
        {0x1101, 100, 100, 132}, {0x3101, 100, 100, 132}, {0, 0, -1, 0},        {0, 100, -1, 0},
    };
    for (const auto& c : cases) {
        const CodeInfo code = MakeCode(c.market, "600000");
        int body = -1;
        int total = 10;
        const BYTE* next =
            NextRealTimeRecord(list, c.market != 0 ? &code : nullptr, &body, &total, c.givenBody);
        EXPECT_EQ(list + c.step, next) << std::hex << c.market << " given " << std::dec << c.givenBody;
        EXPECT_EQ(c.body, body) << std::hex << c.market;
        EXPECT_EQ(10 + c.step, total) << std::hex << c.market;
    }
    const CodeInfo stock = MakeCode(0x1101, "600000");
    EXPECT_EQ(list + 144, NextRealTimeRecord(list, &stock, nullptr, nullptr, 0))
        << "the out parameters are optional";
}
