/*
 * Builds hkstatic.dat images in memory, writes them to the test program folder and checks what
 * CUOHKStaticTable reads back. One builder, staticFile, makes well-formed images; the test of bad
 * files then overwrites single header or index fields in a copy, so each case differs from a good
 * file in one respect. The last two tests use the process-wide functions, whose table outlives a
 * test, which is why the fixture brings shared states to rest afterwards.
 */
#include "common/config/byte_string_test_support.h"
#include "common/config/config_test_support.h"
#include "common/config/hk_static_table.h"
#include "platform/base/program_folder.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using platform::testing::WriteTestFile;

namespace {

// At most six bytes are copied, with no terminating zero of their own; the zeroed struct pads
// shorter codes, so "00700" fills five bytes and leaves the rest 0.
CodeInfo hkCode(const char* code) {
    CodeInfo info{};
    info.market = 0x2101;
    memcpy(info.code, code, strnlen(code, 6));
    return info;
}

struct StaticRecord {
    const char* code;
    int32_t hand;
    size_t length;
};

// The header, the index, then each record with its hand size at 124 and its code at 0.
std::string staticFile(const std::vector<StaticRecord>& records) {
    std::string data;
    PutBytesField<int32_t>(data, 0, CUOHKStaticTable::kMagic);
    PutBytesField<uint32_t>(data, 12, static_cast<uint32_t>(records.size()));
    // Records start right behind the index: with one record at 16 + 16 = 32, with three at 16 + 48
    // = 64.
    size_t offset = 16 + 16 * records.size();
    for (size_t i = 0; i < records.size(); ++i) {
        const CodeInfo code = hkCode(records[i].code);
        // The plain memcpy below does not grow the string, so the index entry must have its room
        // first.
        data.resize(std::max(data.size(), 16 + 16 * (i + 1)));
        memcpy(data.data() + 16 + 16 * i, &code, 8);
        PutBytesField<uint32_t>(data, 16 + 16 * i + 8, static_cast<uint32_t>(offset));
        PutBytesField<uint32_t>(data, 16 + 16 * i + 12, static_cast<uint32_t>(records[i].length));
        std::string record(records[i].length, '\0');
        memcpy(record.data(), records[i].code, std::min(record.size(), strlen(records[i].code)));
        // A record under 128 bytes has no place for the field, so its hand value is not written;
        // the 64-byte one in the first test relies on this.
        if (record.size() >= 128)
            memcpy(record.data() + 124, &records[i].hand, 4);
        // In the first round this fills the rest of the index with zeros so that the record lands
        // at its offset; in later rounds the size already fits.
        data.resize(offset);
        data += record;
        offset += record.size();
    }
    return data;
}

} // namespace

class HkStaticTableTest : public ProgramFolderTest {
protected:
    // The process-wide table keeps its file open.
    void TearDown() override { platform::BringStatesToRest(); }
};

TEST_F(HkStaticTableTest, RecordsAndHandSizes) {
    WriteTestFile("Setting\\hkstatic.dat",
                  staticFile({{"00700", 100, 160}, {"00005", 400, 128}, {"00001", 9, 64}}));
    CUOHKStaticTable table;
    ASSERT_EQ(1, table.LoadHKStatic(nullptr));
    // The 64-byte record counts too: it lies inside the file, and its length is judged only when
    // the record is read.
    EXPECT_EQ(3, table.LoadHKStatic(nullptr));

    const CodeInfo tencent = hkCode("00700"), hsbc = hkCode("00005"), short_ = hkCode("00001");
    const BYTE* first = table.GetHKStaticRecord(&tencent);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, memcmp("00700", first, 5));
    EXPECT_EQ(160, table.GetRecordSize());
    // One buffer for all callers, now holding the second record.
    const BYTE* second = table.GetHKStaticRecord(&hsbc);
    EXPECT_EQ(0, memcmp("00005", second, 5));
    EXPECT_EQ(128, table.GetRecordSize());
    // Both sizes were remembered when the records were read above, so the shared buffer holding
    // the second record does not matter.
    EXPECT_EQ(100, table.GetHKHandSize(&tencent));
    EXPECT_EQ(400, table.GetHKHandSize(&hsbc));

    // Too short to hold the hand size.
    EXPECT_EQ(nullptr, table.GetHKStaticRecord(&short_));
    // 64 is below the 128 bytes needed, so the size falls back to 1.
    EXPECT_EQ(1, table.GetHKHandSize(&short_));
    const CodeInfo unknown = hkCode("99999");
    EXPECT_EQ(nullptr, table.GetHKStaticRecord(&unknown));
    EXPECT_EQ(nullptr, table.GetHKStaticRecord(nullptr));
    EXPECT_EQ(1, table.GetHKHandSize(nullptr));

    // A size can be set for a code the file does not have.
    table.SetHKHandSize(&unknown, 2000);
    EXPECT_EQ(2000, table.GetHKHandSize(&unknown));
}

TEST_F(HkStaticTableTest, HandSizeIsReadFromTheRecordWhenNoneIsKnown) {
    WriteTestFile("Setting\\hkstatic.dat", staticFile({{"00700", 100, 160}}));
    CUOHKStaticTable table;
    ASSERT_EQ(1, table.LoadHKStatic(nullptr));
    const CodeInfo tencent = hkCode("00700");
    EXPECT_EQ(100, table.GetHKHandSize(&tencent));
    // A size set by hand takes the place of the 100 just read, and the next query finds it without
    // going back to the record.
    table.SetHKHandSize(&tencent, 500);
    EXPECT_EQ(500, table.GetHKHandSize(&tencent));
}

TEST_F(HkStaticTableTest, FilesThatLieAreRefusedOrTheirEntriesDropped) {
    // The image is 192 bytes long: header at 0, the single index entry at 16 with its offset at 24
    // and its length at 28, and the record from 32 on.
    const std::string good = staticFile({{"00700", 100, 160}});
    std::string badMagic = good;
    PutBytesField<int32_t>(badMagic, 0, 1);
    std::string hugeCount = good;
    // An index of this many entries would take about 64 GiB, so the count must be refused before
    // memory is reserved.
    PutBytesField<uint32_t>(hugeCount, 12, 0xFFFFFFFF);
    std::string countPastEnd = good;
    // Twelve entries need 192 bytes, but only 176 follow the header.
    PutBytesField<uint32_t>(countPastEnd, 12, 12);
    const struct {
        const char* name;
        std::string data;
    } refused[] = {{"empty", ""},
                   {"short header", good.substr(0, 10)},
                   {"magic", badMagic},
                   {"huge count", hugeCount},
                   {"count past the end", countPastEnd}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        WriteTestFile("Setting\\hkstatic.dat", c.data);
        CUOHKStaticTable table;
        EXPECT_EQ(-1, table.LoadHKStatic(nullptr));
        const CodeInfo tencent = hkCode("00700");
        // After a refused load the queries must still answer, with null and with 1.
        EXPECT_EQ(nullptr, table.GetHKStaticRecord(&tencent));
        EXPECT_EQ(1, table.GetHKHandSize(&tencent));
    }

    std::string offsetPastEnd = good;
    PutBytesField<uint32_t>(offsetPastEnd, 24, 0xFFFFFF00);
    std::string lengthPastEnd = good;
    // The record starts at 32, so at most 160 bytes can follow; the longer length drops the entry.
    PutBytesField<uint32_t>(lengthPastEnd, 28, 0x7FFFFFFF);
    for (const std::string& data : {offsetPastEnd, lengthPastEnd}) {
        WriteTestFile("Setting\\hkstatic.dat", data);
        CUOHKStaticTable table;
        // One bad entry does not fail the load; its code is just unknown afterwards.
        EXPECT_EQ(1, table.LoadHKStatic(nullptr));
        const CodeInfo tencent = hkCode("00700");
        EXPECT_EQ(nullptr, table.GetHKStaticRecord(&tencent));
    }
    CUOHKStaticTable missing;
    EXPECT_EQ(-1, missing.LoadHKStatic(app + "none.dat"));
}

TEST_F(HkStaticTableTest, ProcessWideAccessors) {
    WriteTestFile("Setting\\hkstatic.dat", staticFile({{"00700", 100, 160}}));
    const CodeInfo tencent = hkCode("00700");
    ASSERT_NE(nullptr, GetHKStaticRecord(&tencent));
    EXPECT_EQ(100, GetHKHandSize(&tencent));
    SetHKHandSize(&tencent, 200);
    EXPECT_EQ(200, GetHKHandSize(&tencent));
}

TEST_F(HkStaticTableTest, TheProcessWideTableIsReadAgainOnceTheProgramFolderMoved) {
    WriteTestFile("Setting\\hkstatic.dat", staticFile({{"00700", 100, 160}}));
    const CodeInfo tencent = hkCode("00700");
    // This loads the shared table and remembers 100 for the code; the 500 below shows that neither
    // the file nor the remembered size survives the move.
    EXPECT_EQ(100, GetHKHandSize(&tencent));
    WriteTestFile("moved\\Setting\\hkstatic.dat", staticFile({{"00700", 500, 160}}));
    platform::SetProgramFolderOverride(platform::testing::InProgramFolder("moved/"));
    ResetUserPathCaches();
    SetAppPath(app + "moved\\");
    EXPECT_EQ(500, GetHKHandSize(&tencent));
    platform::SetProgramFolderOverride(platform::testing::TestProgramFolder());
    UseTestProgramFolder();
}
