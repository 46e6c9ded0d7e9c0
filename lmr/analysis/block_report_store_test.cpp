// The block report's results written to "BlockReport.dat" and read back, the freshness rule, and
// files that lie about their counts.
#include "lmr/analysis/block_report_store.h"
#include "lmr/analysis/grid_report_analysis_base.h"
#include "lmr/grid/column_dictionary.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/stock_test_util.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Sets up three named blocks in the block market and a file path for each test, so that loading
// can match stored names to live instruments.
class BlockReportStoreTest : public ::testing::Test {
protected:
    // The special bourses must be created before the block market can be looked up. The names are
    // distinct because LoadBytes finds blocks by name.
    void SetUp() override {
        CreateSpecialBourses();
        blocks = FindBourseInfo(kBlockMarket);
        blocks->SetStockCount(3);
        const char* codes[] = {"BK0001", "BK0002", "BK0003"};
        const char* names[] = {"有色金属", "银行", "券商"};
        for (int i = 0; i < 3; ++i) {
            StockUserInfo* block = blocks->GetStockAt(i);
            block->code = MakeCode(kBlockMarket, codes[i]);
            // Only a StockUserBlock has the blockName field, so the cast guards that copy, while
            // the general name is set for any instrument.
            if (auto* named = dynamic_cast<StockUserBlock*>(block))
                std::strcpy(named->blockName, names[i]);
            std::strcpy(block->name, names[i]);
            blocks->AddStockKeys(codes[i], names[i], "BK", i);
        }
        path = CString(platform::testing::InProgramFolder("BlockReport.dat").c_str());
    }
    // The bourses and the column dictionary are reached through free functions and not held by the
    // fixture, so they are released here to keep one test's data out of the next.
    void TearDown() override {
        FreeAllBourseInfo();
        FreeColumnDictionary();
    }

    // Rows of the owner for the first two blocks, with the three string length forms among them.
    void FillOwner(CGridReportAnalysisBase& owner, BlockReportStore& store) {
        // The 300-character text needs the 16-bit length and the 70000-character one the 32-bit
        // length, while the others fit the single byte. The third block gets no row, so the owner
        // ends up with two.
        ZovOneRowData* first = owner.GetOrAddRowData(blocks->GetStockAt(0));
        first->SetItem(11525, "+3.25", "", ZovDataItem::kNumericText);
        first->SetItem(11528, "1.5", "亿", ZovDataItem::kNumericText);
        first->SetItem(11532, CString(std::string(300, 'x').c_str()), "", ZovDataItem::kPlainText);
        ZovOneRowData* second = owner.GetOrAddRowData(blocks->GetStockAt(1));
        second->SetItem(11525, "--1.10", "", ZovDataItem::kNumericText);
        second->SetItem(11532, CString(std::string(70000, 'y').c_str()), "万", ZovDataItem::kPlainText);
        store.Add(blocks->GetStockAt(0), first);
        store.Add(blocks->GetStockAt(1), second);
    }
    // Turns the items into strings such as "1.5|亿|" followed by the kind number, so that two rows
    // compare by content and not by the address of their items.
    static std::map<int, std::string> Items(const ZovOneRowData* data) {
        std::map<int, std::string> items;
        for (const auto& [id, item] : data->Items())
            items[id] = std::string(item->text) + "|" + std::string(item->unit) + "|" + std::to_string(item->kind);
        return items;
    }

    CUOBourseInfo* blocks = nullptr;
    CString path;
};

// Covers the full path through the file: rows of one owner are saved, then loaded into the rows of
// a second owner that starts without them.
TEST_F(BlockReportStoreTest, ASavedStoreReadsBackEqual) {
    CGridReportAnalysisBase writer;
    BlockReportStore saved(&writer);
    FillOwner(writer, saved);
    // A block that is no longer one when the file is read back.
    StockUserBlock gone;
    // This block is never added to the block market, so the lookup by name finds nothing when the
    // file is loaded.
    gone.code = MakeCode(kBlockMarket, "BK0009");
    std::strcpy(gone.blockName, "旧板块");
    // The store keeps only a pointer to this row, so it has to live until Save has run.
    ZovOneRowData goneValues;
    goneValues.SetItem(11525, "+9.99", "", ZovDataItem::kNumericText);
    saved.Add(&gone, &goneValues);
    ASSERT_EQ(1, saved.Save(path));
    // A successful save moves the temporary file into place, so none may remain.
    EXPECT_FALSE(std::filesystem::exists(std::string(path) + ".tmp"));

    CGridReportAnalysisBase reader;
    BlockReportStore loaded(&reader);
    // The second pass loads into the same store and owner, to show that entries and rows are
    // replaced and do not pile up.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(1, loaded.Load(path)) << pass;
        EXPECT_EQ(saved.Header().date, loaded.Header().date);
        EXPECT_EQ(saved.Header().time, loaded.Header().time);
        ASSERT_EQ(3u, loaded.Entries().size()) << pass;
        const BlockReportEntry* unknown = loaded.Find(&gone);
        ASSERT_NE(nullptr, unknown) << "an unknown block keeps its entry";
        EXPECT_EQ(nullptr, unknown->values) << "its values are skipped";
        for (int i = 0; i < 2; ++i) {
            StockUserInfo* block = blocks->GetStockAt(i);
            const BlockReportEntry* entry = loaded.Find(block);
            ASSERT_NE(nullptr, entry);
            EXPECT_EQ(block->GetName(), entry->block.GetName());
            EXPECT_EQ(kBlockMarket, entry->block.code.market);
            // Compares addresses: the entry must point at the reader's own row and not at a copy.
            ASSERT_EQ(reader.GetRowData(block), entry->values) << "the entry refers to the owner's row";
            EXPECT_EQ(Items(writer.GetRowData(block)), Items(entry->values)) << i;
        }
        // Fixed rows are subtracted first. The unknown block must not have added a row, which
        // leaves the two known ones.
        EXPECT_EQ(2, reader.GetCodeList().GetSize() - reader.GetFixedRowCount()) << "loading twice, the same rows";
    }
}

// Each case sets the stamp by hand and moves the fake clock, so the result does not depend on when
// the test runs.
TEST_F(BlockReportStoreTest, FreshnessIsLessThanAnHourOfTheSameDay) {
    platform::testing::FakeClock clock(2026, 3, 2, 10, 0, 0);
    StockUserBlock block;
    std::strcpy(block.code.code, "BK0001");
    ZovOneRowData row;
    // The refused cases isolate one condition each. Yesterday's stamp gives (30 - 235959) / 100 =
    // -2359, which passes the hour test, so only the date can refuse it. The last two reuse the
    // fresh times of the first case, so only the missing entry or the negative word can refuse
    // them.
    const struct {
        const char* what;
        int stampDate;
        int stampTime;
        int validity;
        bool withEntry;
        int nowHour, nowMinute, nowSecond;
        bool fresh;
    } cases[] = {
        {"a second before the hour", 20260302, 105959, 0, true, 11, 0, 0, true},
        {"a whole hour", 20260302, 100000, 0, true, 11, 0, 0, false},
        {"clock values, not elapsed minutes", 20260302, 95900, 0, true, 10, 5, 0, true},
        {"yesterday, a minute ago", 20260301, 235959, 0, true, 0, 0, 30, false},
        {"no entries", 20260302, 105959, 0, false, 11, 0, 0, false},
        {"a negative last word", 20260302, 105959, -1, true, 11, 0, 0, false},
    };
    for (const auto& c : cases) {
        clock.SetLocal(2026, 3, 2, c.nowHour, c.nowMinute, c.nowSecond);
        BlockReportStore store;
        // The constructor has already stamped the header with the fake time, so the case values
        // must be written after it.
        store.Header().date = c.stampDate;
        store.Header().time = c.stampTime;
        store.Header().validity = c.validity;
        if (c.withEntry)
            store.Add(&block, &row);
        EXPECT_EQ(c.fresh, store.IsFresh()) << c.what;
    }
    // The clock still stands at 11:00:00 from the last case, so the constructor's stamp is zero
    // seconds old.
    BlockReportStore stamped;
    stamped.Add(&block, &row);
    EXPECT_TRUE(stamped.IsFresh()) << "a reset stamps now";
}

// A file written by hand: header, extra words, entries.
class HandFile {
public:
    // The writers append raw bytes in the widths BlockReportReader expects and return the object,
    // so that a file can be written as one chain.
    HandFile& Int(int value) { return Raw(&value, 4); }
    HandFile& Word(WORD value) { return Raw(&value, 2); }
    HandFile& Byte(BYTE value) { return Raw(&value, 1); }
    // Writes only the one-byte length form, so the text must be shorter than 255 bytes; 0xFF would
    // be read as the mark of a longer form.
    HandFile& Text(const std::string& text) {
        Byte(static_cast<BYTE>(text.size()));
        return Raw(text.data(), text.size());
    }
    HandFile& Header() { return Int(1001).Int(20260302).Int(100000).Int(0).Int(0); }
    HandFile& Raw(const void* data, size_t n) {
        bytes.append(static_cast<const char*>(data), n);
        return *this;
    }
    int LoadInto(BlockReportStore& store) const {
        return store.LoadBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    }
    std::string bytes;
};

// The store has no owner, so values are read and dropped; what is tested is the parsing and the
// entries that remain.
TEST_F(BlockReportStoreTest, CountsAndStringsAreCheckedAgainstTheBytesLeft) {
    BlockReportStore store;
    HandFile good;
    // Two extra words, then one entry whose code has 10 characters, to show the cut to the 6 that
    // form the key.
    good.Header().Int(2).Int(7).Int(8).Int(1).Word(kBlockMarket).Text("BK00012345").Text("有色金属").Text("YSJS");
    good.Int(1).Int(11525).Byte(0).Text("+1.00").Text("");
    ASSERT_EQ(1, good.LoadInto(store));
    EXPECT_EQ((std::vector<int>{7, 8}), store.ExtraWords());
    ASSERT_EQ(1u, store.Entries().size());
    EXPECT_EQ(CString("BK0001"), store.Entries().begin()->first) << "codes are cut to 6";

    // Each chain is copied into the table before its temporary ends. In the string case exactly 9
    // bytes follow the entry count, the least an entry may take, so the count passes and the
    // string's own length check has to refuse it.
    const struct {
        const char* what;
        HandFile file;
    } cases[] = {
        {"extra words beyond the file", HandFile().Header().Int(0x7FFFFFFF).Int(1)},
        {"a negative extra count", HandFile().Header().Int(-1)},
        {"entries beyond the file", HandFile().Header().Int(0).Int(0x10000000).Word(1)},
        {"values beyond the file", HandFile().Header().Int(0).Int(1).Word(1).Text("BK0001").Text("a").Text("b").Int(0x7FFFFFFF)},
        {"a string running past the end", HandFile().Header().Int(0).Int(1).Word(1).Byte(0xFF).Word(0xFFFF).Int(0x7FFFFFF0)},
        {"a header cut short", HandFile().Int(1001).Int(20260302)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(0, c.file.LoadInto(store)) << c.what;
    // What was read before the fault stays.
    HandFile cut;
    // The second entry ends after its code. An entry is stored only once its code, name and
    // abbreviation are read, so BK0002 stays and BK0003 never appears.
    cut.Header().Int(0).Int(2).Word(kBlockMarket).Text("BK0002").Text("银行").Text("YH").Int(0).Word(kBlockMarket).Text("BK0003");
    EXPECT_EQ(0, cut.LoadInto(store));
    ASSERT_EQ(1u, store.Entries().size());
    EXPECT_EQ(CString("BK0002"), store.Entries().begin()->first);
}

// A directory in the temporary file's place makes the open fail, so Save returns before it touches
// the real file.
TEST_F(BlockReportStoreTest, AFailedSaveKeepsTheLastResult) {
    CGridReportAnalysisBase owner;
    BlockReportStore store(&owner);
    FillOwner(owner, store);
    ASSERT_EQ(1, store.Save(path));
    // The temporary file cannot be made: the save fails and the last file stays whole.
    std::filesystem::create_directory(std::string(path) + ".tmp");
    // Emptied on purpose: had the second save gone through, the file would hold no entries and the
    // count of 2 below would fail.
    store.Clear();
    EXPECT_EQ(0, store.Save(path));
    // Loading without an owner still brings back the entries, though their row pointers are null.
    BlockReportStore reread;
    EXPECT_EQ(1, reread.Load(path));
    EXPECT_EQ(2u, reread.Entries().size()) << "the last result, whole";
    EXPECT_EQ(0, reread.Load(path + ".missing"));
}

} // namespace
