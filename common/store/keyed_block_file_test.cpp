#include "common/store/keyed_block_file.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;

// Items of kind 20031003 (24 bytes) whose first int32 is their number, counting from first.
std::vector<BYTE> NumberedTicks(int count, int first) {
    std::vector<BYTE> items(static_cast<size_t>(count) * 24);
    for (int i = 0; i < count; ++i) {
        const LONG number = first + i;
        std::memcpy(items.data() + i * 24, &number, 4);
        std::memset(items.data() + i * 24 + 4, first & 0x7F, 20);
    }
    return items;
}

std::vector<LONG> ItemNumbers(const ByteBuffer& items) {
    std::vector<LONG> numbers;
    for (int offset = 0; offset + 24 <= items.m_nLength; offset += 24) {
        LONG number = 0;
        std::memcpy(&number, items.m_pData + offset, 4);
        numbers.push_back(number);
    }
    return numbers;
}

CHisDataIndex KeyedEntryOnDisk(const std::string& bytes, int index) {
    CHisDataIndex entry{};
    const size_t at = 28 + static_cast<size_t>(index) * 16;
    if (at + sizeof(entry) <= bytes.size())
        std::memcpy(&entry, bytes.data() + at, sizeof(entry));
    return entry;
}

class KeyedBlockFileTest : public ::testing::Test {
protected:
    void SetUp() override { path = InProgramFolder("TICK.dat"); }

    // One request's life: open, load, then the operation; the object closes at the end of the scope.
    int Write(LONG key, int count, int first) {
        KeyedBlockFile file;
        if (!file.Open(path.c_str(), kKeyedBlockTicks) || !file.Load())
            return 0;
        const std::vector<BYTE> items = NumberedTicks(count, first);
        return file.WriteBlock(items.data(), count, nullptr, key);
    }
    std::vector<LONG> Read(LONG key, int skip, int count, LONG today) {
        KeyedBlockFile file;
        ByteBuffer items;
        if (!file.Open(path.c_str(), kKeyedBlockTicks, FALSE) || !file.Load() ||
            !file.ReadBlock(&items, nullptr, key, skip, count, today))
            return {};
        return ItemNumbers(items);
    }
    std::string Bytes() const { return ReadTestFile(path); }

    std::string path;
};

TEST_F(KeyedBlockFileTest, FirstBlockGoesBehindTheDirectoryAndRewritesStayInPlace) {
    ASSERT_EQ(1, Write(20260105, 10, 1));
    std::string bytes = Bytes();
    EXPECT_EQ(4268u, bytes.size());
    CHisDataIndex entry = KeyedEntryOnDisk(bytes, 0);
    EXPECT_EQ(20260105, entry.key);
    EXPECT_EQ(4028, entry.offset);
    EXPECT_EQ(10, entry.itemCount);
    EXPECT_EQ(10, entry.room);

    ASSERT_EQ(1, Write(20260105, 8, 100));
    bytes = Bytes();
    EXPECT_EQ(4268u, bytes.size());
    entry = KeyedEntryOnDisk(bytes, 0);
    EXPECT_EQ(4028, entry.offset);
    EXPECT_EQ(8, entry.itemCount);
    EXPECT_EQ(10, entry.room);
    EXPECT_EQ((std::vector<LONG>{100, 101, 102, 103, 104, 105, 106, 107}), Read(20260105, -1, 0, 20260105));
}

TEST_F(KeyedBlockFileTest, GrowingBlockMovesTheBlocksBehindIt) {
    ASSERT_EQ(1, Write(20260105, 10, 1));
    ASSERT_EQ(1, Write(20260106, 5, 50));
    EXPECT_EQ(4388u, Bytes().size());
    ASSERT_EQ(1, Write(20260105, 12, 200));
    const std::string bytes = Bytes();
    EXPECT_EQ(4148u + 12 * 24, bytes.size());
    EXPECT_EQ(4148, KeyedEntryOnDisk(bytes, 0).offset);
    EXPECT_EQ(4028, KeyedEntryOnDisk(bytes, 1).offset);
    EXPECT_EQ((std::vector<LONG>{50, 51, 52, 53, 54}), Read(20260106, -1, 0, 0));
    EXPECT_EQ(12u, Read(20260105, -1, 0, 0).size());
    EXPECT_EQ(200, Read(20260105, -1, 0, 0).front());
}

TEST_F(KeyedBlockFileTest, SkipAndCountReadFromTheEnd) {
    ASSERT_EQ(1, Write(20260105, 10, 1));
    EXPECT_EQ((std::vector<LONG>{6, 7, 8}), Read(20260105, 2, 3, 0));
    EXPECT_EQ((std::vector<LONG>{1, 2}), Read(20260105, 8, 5, 0));
    EXPECT_TRUE(Read(20260105, 10, 3, 0).empty());
    EXPECT_TRUE(Read(20260105, 40, 3, 0).empty());
    EXPECT_TRUE(Read(20260107, -1, 0, 0).empty());
}

TEST_F(KeyedBlockFileTest, NegativeKeysCountDaysBackFromToday) {
    ASSERT_EQ(1, Write(20260105, 3, 1));
    ASSERT_EQ(1, Write(20260106, 3, 10));
    ASSERT_EQ(1, Write(20260107, 3, 20));
    // Today's block present: one day back is the block before it.
    EXPECT_EQ(10, Read(-1, -1, 0, 20260107).front());
    // Today's block absent: one day back is the last block.
    EXPECT_EQ(20, Read(-1, -1, 0, 20260108).front());
    EXPECT_EQ(20, Read(0, -1, 0, 20260107).front());
    EXPECT_TRUE(Read(-3, -1, 0, 20260107).empty());
    EXPECT_EQ(1, Read(-3, -1, 0, 20260108).front());
}

TEST_F(KeyedBlockFileTest, FullDirectoryReplacesTheSmallestKeyWithRoomForTheNewBlock) {
    {
        KeyedBlockFile file;
        ASSERT_TRUE(file.Open(path.c_str(), kKeyedBlockTicks));
        ASSERT_EQ(1, file.Load());
        const std::vector<BYTE> one = NumberedTicks(4, 1);
        for (int day = 0; day < 250; ++day)
            ASSERT_EQ(1, file.WriteBlock(one.data(), 4, nullptr, 20250000 + day));
    }
    ASSERT_EQ(1, Write(20260101, 2, 500));
    ASSERT_EQ(1, Write(20260102, 2, 600));
    EXPECT_TRUE(Read(20250000, -1, 0, 0).empty());
    EXPECT_TRUE(Read(20250001, -1, 0, 0).empty());
    // Growing the first reused block must not overwrite the one filed behind it.
    ASSERT_EQ(1, Write(20260101, 4, 700));
    EXPECT_EQ((std::vector<LONG>{600, 601}), Read(20260102, -1, 0, 0));
    EXPECT_EQ((std::vector<LONG>{700, 701, 702, 703}), Read(20260101, -1, 0, 0));
    EXPECT_EQ(4u, Read(20250002, -1, 0, 0).size());
}

TEST_F(KeyedBlockFileTest, ForeignHeaderEmptiesOnlyForAWriter) {
    ASSERT_EQ(1, Write(20260105, 10, 1));
    std::string bytes = Bytes();
    const LONG otherVersion = 2004;
    std::memcpy(bytes.data() + 12, &otherVersion, 4);
    platform::testing::WriteTestFile("TICK.dat", bytes);
    EXPECT_TRUE(Read(20260105, -1, 0, 0).empty());
    EXPECT_EQ(bytes, Bytes());
    {
        KeyedBlockFile file;
        ASSERT_TRUE(file.Open(path.c_str(), kKeyedBlockQueue));
        ASSERT_EQ(1, file.Load());
    }
    EXPECT_EQ(28u, Bytes().size());
}

TEST_F(KeyedBlockFileTest, ReaderNeverCreatesAFile) {
    KeyedBlockFile file;
    EXPECT_FALSE(file.Open(path.c_str(), kKeyedBlockTicks, FALSE));
    EXPECT_EQ(0, file.Load());
    EXPECT_TRUE(Bytes().empty());
    EXPECT_FALSE(file.Open("", kKeyedBlockTicks));
}

TEST_F(KeyedBlockFileTest, BlockPointingPastTheEndReadsOnlyWhatIsThere) {
    ASSERT_EQ(1, Write(20260105, 10, 1));
    std::string bytes = Bytes();
    bytes.resize(4028 + 24 * 4 + 7);
    platform::testing::WriteTestFile("TICK.dat", bytes);
    EXPECT_EQ((std::vector<LONG>{1, 2, 3, 4}), Read(20260105, -1, 0, 0));
    CHisDataIndex entry = KeyedEntryOnDisk(bytes, 0);
    entry.offset = 0x7FFFFF00;
    std::memcpy(bytes.data() + 28, &entry, sizeof(entry));
    platform::testing::WriteTestFile("TICK.dat", bytes);
    EXPECT_TRUE(Read(20260105, -1, 0, 0).empty());
}

TEST_F(KeyedBlockFileTest, EntryFieldsOfTheCallerAreFiled) {
    {
        KeyedBlockFile file;
        ASSERT_TRUE(file.Open(path.c_str(), kKeyedBlockQueue));
        ASSERT_EQ(1, file.Load());
        BYTE entry[140] = {};
        std::memset(entry + 16, 0x5A, sizeof(entry) - 16);
        const std::vector<BYTE> items(20 * 3, 7);
        ASSERT_EQ(1, file.WriteBlock(items.data(), 3, entry, 20260105));
        LONG offset = 0;
        std::memcpy(&offset, entry + 8, 4);
        EXPECT_EQ(28 + 140 * 250, offset);
    }
    KeyedBlockFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kKeyedBlockQueue, FALSE));
    ASSERT_EQ(1, file.Load());
    BYTE entry[140] = {};
    ASSERT_EQ(1, file.ReadBlock(nullptr, entry, 20260105, -1, 0, 0));
    EXPECT_EQ(0x5A, entry[139]);
    EXPECT_EQ(3, reinterpret_cast<CHisDataIndex*>(entry)->itemCount);
}

} // namespace
