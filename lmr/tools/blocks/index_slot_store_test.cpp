/*
 * Checks the slot store through the file it writes, since the store itself is local to its source
 * file. Instrument builds the input, SetIndexSlot writes the file, and ReadSlotFile takes it apart
 * in the order in which the store wrote it. The fixture sets up the test program folder before
 * each test and empties the store afterwards.
 */
#include "lmr/tools/blocks/index_slot_store.h"

#include "common/config/config_test_support.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The copies bring no terminator; the zeros of the value-initialised record stand behind them, so
// code and name must fit their fields.
StockUserInfo Instrument(WORD market, const char* code, const char* name) {
    StockUserInfo stock{};
    stock.code.market = market;
    std::memcpy(stock.code.code, code, std::strlen(code));
    std::memcpy(stock.name, name, std::strlen(name));
    return stock;
}

// What the store's file holds, read back as the archive wrote it.
struct SlotFile {
    LONG header[4] = {};
    WORD currentClass = 0;
    DWORD count = 0;
    std::vector<std::pair<WORD, std::vector<StockUserInfo>>> entries;
};

SlotFile ReadSlotFile() {
    SlotFile read;
    CFile file;
    EXPECT_TRUE(file.Open(IndexSlotFile(), CFile::modeRead | CFile::typeBinary));
    CArchive ar(&file, CArchive::load);
    for (LONG& word : read.header)
        ar >> word;
    ar >> read.currentClass >> read.count;
    for (DWORD i = 0; i < read.count; ++i) {
        WORD marketClass = 0;
        ar >> marketClass;
        // The file holds four slots per class however few were picked; another number here would
        // shift every later read.
        std::vector<StockUserInfo> slots(4);
        for (StockUserInfo& slot : slots)
            slot.Serialize(ar);
        read.entries.emplace_back(marketClass, slots);
    }
    ar.Close();
    return read;
}

class IndexSlotStoreTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    // The store is static and outlives a test, so without this an entry of one test would be
    // counted in the next.
    void TearDown() override { platform::BringStatesToRest(); }
};

TEST_F(IndexSlotStoreTest, ASlotSetTwiceLeavesOneEntryHoldingTheSecondInstrument) {
    const StockUserInfo first = Instrument(0x1101, "600000", "浦发银行");
    const StockUserInfo second = Instrument(0x1201, "000001", "平安银行");
    ASSERT_TRUE(SetIndexSlot(&first, 1));
    ASSERT_TRUE(SetIndexSlot(&second, 1));
    const SlotFile read = ReadSlotFile();
    EXPECT_EQ((std::vector<LONG>(read.header, read.header + 4)), (std::vector<LONG>{0, 1, 0, 0}));
    EXPECT_EQ(read.currentClass, 0x1000);
    ASSERT_EQ(read.count, 1u);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].first, 0x1000);
    const std::vector<StockUserInfo>& slots = read.entries[0].second;
    EXPECT_EQ(slots[1].code.market, 0x1201);
    // Taken by length, so the check does not need a terminator behind the six characters.
    EXPECT_EQ(std::string(slots[1].code.code, 6), "000001");
    EXPECT_STREQ(slots[1].name, "平安银行");
    for (size_t empty : {0u, 2u, 3u})
        EXPECT_EQ(slots[empty].code.market, 0) << empty;
}

TEST_F(IndexSlotStoreTest, NoInstrumentOrASlotPastThePickedOnesWritesNothing) {
    const StockUserInfo stock = Instrument(0x1101, "600000", "浦发银行");
    const struct {
        const StockUserInfo* stock;
        // Slot 3 exists in the store but cannot be picked, 4 lies past the array and -1 before it.
        // The null instrument comes with the valid slot 0, so only the null can cause that
        // refusal.
        int slot;
    } cases[] = {{&stock, 3}, {&stock, 4}, {&stock, -1}, {nullptr, 0}};
    for (const auto& c : cases) {
        EXPECT_FALSE(SetIndexSlot(c.stock, c.slot)) << c.slot;
        EXPECT_EQ(GetFileAttributes(IndexSlotFile()), INVALID_FILE_ATTRIBUTES) << c.slot;
    }
}

} // namespace
