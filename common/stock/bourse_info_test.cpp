/*
 * Checks a market descriptor from several sides: the byte layout of its header, how that header is
 * filled from a raw record, how the stock table grows and shrinks, and how a text leads to a table
 * position. InitRecord supplies the raw records, and FillThree sizes a table and then indexes
 * three rows in it. The descriptors are locals of the tests, so no state passes from one test to
 * the next. A table is sized before keys are added, because sizing it again drops the indexes.
 */
#include "common/stock/bourse_info.h"

#include "common/stock/fixed_text.h"
#include "common/stock/new_stock_position.h"
#include "common/stock/stock_test_util.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {
// The head of a server initialisation record followed by count kind entries, of which only held
// are present in the bytes.
std::vector<BYTE> InitRecord(SHORT count, int held) {
    // The vector starts zeroed, so whatever is not written below stays NUL. Its length follows
    // held and not count, which lets a test announce more kinds than the bytes contain: count 3
    // with held 1 gives 32 + 80 = 112 bytes.
    std::vector<BYTE> record(CUOBourseInfo::kInitHeaderSize +
                             sizeof(MarketKindEntry) * static_cast<size_t>(held));
    std::memcpy(record.data(), "上海市场", std::strlen("上海市场"));
    const WORD market = 0x1100;
    const LONG date = 20240105;
    const DWORD stamp = 0xA1B2C3D4;
    // The record has its own field order: market at 20, count at 22, date at 24, stamp at 28. The
    // descriptor's header keeps the stamp at 22 and the count at 30, so the head cannot be copied
    // over it as one block.
    std::memcpy(&record[20], &market, 2);
    std::memcpy(&record[22], &count, 2);
    std::memcpy(&record[24], &date, 4);
    std::memcpy(&record[28], &stamp, 4);
    for (int i = 0; i < held; ++i) {
        MarketKindEntry entry{};
        CString name;
        name.Format("kind%02d", i);
        SetFixedFieldText(entry.name, sizeof(entry.name), name);
        // The kind bits repeat after 16 slots, so slot 17 gets 0x1101 like slot 1. The decimals
        // equal the slot number and tell entries apart over the whole range.
        entry.market = static_cast<WORD>(0x1100 | (i & 0xF));
        entry.priceDecimals = static_cast<SHORT>(i);
        std::memcpy(
            &record[CUOBourseInfo::kInitHeaderSize + sizeof(MarketKindEntry) * static_cast<size_t>(i)],
            &entry, sizeof(entry));
    }
    return record;
}

// A table of three records indexed by code, name and abbreviation.
void FillThree(CUOBourseInfo& bourse) {
    // This must come first: AddStockKeys is given bare positions 0 to 2, and a later SetStockCount
    // would drop the keys again.
    bourse.SetStockCount(3);
    const struct {
        const char* code;
        const char* name;
        const char* abbreviation;
    } rows[] = {
        {"600000", "浦发银行", "PFYH"}, {"1A0001", "Index ABC", "SZZS"}, {"2A01  ", "深证成指", "SZCZ"}};
    for (int i = 0; i < 3; ++i)
        bourse.AddStockKeys(rows[i].code, rows[i].name, rows[i].abbreviation, i);
}
} // namespace

TEST(BourseInfoTest, RecordLayoutsAreTheStoredOnes) {
    // The periods run from 32 to 76, which is 44 bytes, and the two-byte priceDecimals at 78
    // closes the entry at 80 bytes, the step InitRecord uses from one kind to the next.
    EXPECT_EQ(20u, offsetof(MarketKindEntry, market));
    EXPECT_EQ(22u, offsetof(MarketKindEntry, stockCount));
    EXPECT_EQ(24u, offsetof(MarketKindEntry, firstPosition));
    EXPECT_EQ(26u, offsetof(MarketKindEntry, priceUnit));
    EXPECT_EQ(28u, offsetof(MarketKindEntry, totalMinutes));
    EXPECT_EQ(30u, offsetof(MarketKindEntry, elapsedMinutes));
    EXPECT_EQ(32u, offsetof(MarketKindEntry, periods));
    EXPECT_EQ(76u, offsetof(MarketKindEntry, reserved));
    EXPECT_EQ(78u, offsetof(MarketKindEntry, priceDecimals));

    EXPECT_EQ(20u, offsetof(BourseInfoHeader, market));
    EXPECT_EQ(22u, offsetof(BourseInfoHeader, stamp));
    EXPECT_EQ(26u, offsetof(BourseInfoHeader, tradeDate));
    EXPECT_EQ(30u, offsetof(BourseInfoHeader, kindCount));
    EXPECT_EQ(32u, offsetof(BourseInfoHeader, kinds));
    // From 32 to 4832 lie 60 entries of 80 bytes, and from 4832 to 6032 lie 60 names of 20 bytes.
    // Both arrays therefore end at the 60 kinds where a header copy stops.
    EXPECT_EQ(4832u, offsetof(BourseInfoHeader, kindNames));
    EXPECT_EQ(6032u, offsetof(BourseInfoHeader, kindCommandIds));
}

TEST(BourseInfoTest, ANewDescriptorIsEmpty) {
    CUOBourseInfo bourse(0x1100);
    EXPECT_EQ(0x1100, bourse.key);
    EXPECT_EQ(0, bourse.GetStockCount());
    EXPECT_EQ(nullptr, bourse.GetStockAt(0));
    EXPECT_EQ(nullptr, bourse.trendFile);
    // The cast to the base limits the check to the plain header, so members of the descriptor
    // outside it, such as the nonzero key, do not take part.
    const auto* header = reinterpret_cast<const BYTE*>(static_cast<const BourseInfoHeader*>(&bourse));
    for (size_t i = 0; i < sizeof(BourseInfoHeader); ++i)
        ASSERT_EQ(0, header[i]) << "byte " << i;
    EXPECT_EQ(-1, bourse.FindCodePosition("600000", 0, 1));
}

TEST(BourseInfoTest, HeaderCopyTakesTheRecordAndReportsItsAnnouncedSize) {
    // The returned size follows the announced count and not what was stored: 65 announced kinds
    // give 32 + 80 * 65 = 5232 although 60 are kept. A caller can then step over the whole record
    // to the data behind it.
    const struct {
        SHORT announced;
        int held;
        int expectedKinds;
        int expectedCopied;
        int expectedSize;
    } cases[] = {
        {2, 2, 2, 2, 32 + 160},
        {0, 0, 0, 0, 32},
        {65, 65, 60, 60, 32 + 80 * 65},
        // A record cut short leaves the kinds it does not hold cleared.
        {3, 1, 3, 1, 32 + 240},
        // A negative count is no kinds, and the caller still moves forward over the head.
        {-4, 0, 0, 0, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.announced);
        CUOBourseInfo bourse(0x1100);
        const std::vector<BYTE> record = InitRecord(c.announced, c.held);
        EXPECT_EQ(c.expectedSize, bourse.CopyHeaderFrom(record.data(), record.size()));
        EXPECT_GBK_EQ("上海市场", FixedFieldText(bourse.name, sizeof(bourse.name)));
        EXPECT_EQ(0x1100, bourse.market);
        // The unary plus makes a temporary value. tradeDate at offset 26 and stamp at 22 are not
        // aligned to 4 bytes, and EXPECT_EQ takes its arguments by reference, which must not bind
        // to a misaligned packed field.
        EXPECT_EQ(20240105, +bourse.tradeDate);
        EXPECT_EQ(0xA1B2C3D4u, +bourse.stamp);
        EXPECT_EQ(c.expectedKinds, bourse.kindCount);
        for (int i = 0; i < c.expectedKinds; ++i) {
            CString name;
            // With 3 announced and 1 held, slots 1 and 2 still count as kinds but are expected
            // with an empty name and 0 decimals.
            if (i < c.expectedCopied)
                name.Format("kind%02d", i);
            EXPECT_EQ(name, FixedFieldText(bourse.kinds[i].name, 20)) << i;
            EXPECT_EQ(name, FixedFieldText(bourse.kindNames[i], 20)) << i;
            EXPECT_EQ(i < c.expectedCopied ? i : 0, bourse.kinds[i].priceDecimals) << i;
        }
    }
    CUOBourseInfo bourse(0x1100);
    const std::vector<BYTE> record = InitRecord(1, 1);
    EXPECT_EQ(0, bourse.CopyHeaderFrom(nullptr, 100));
    // 31 bytes are one short of the 32-byte head, so nothing is taken and kindCount stays 0.
    EXPECT_EQ(0, bourse.CopyHeaderFrom(record.data(), 31));
    EXPECT_EQ(0, bourse.kindCount);
}

TEST(BourseInfoTest, SizingTheTableGrowsItAndRestartsTheIndexes) {
    CUOBourseInfo bourse(0x1100);
    EXPECT_EQ(nullptr, bourse.SetStockCount(0));
    EXPECT_EQ(nullptr, bourse.SetStockCount(0x10000));
    EXPECT_EQ(0, bourse.GetStockCount());

    FillThree(bourse);
    auto* table = bourse.SetStockCount(3);
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(3u, table->size());
    EXPECT_EQ(-1, bourse.FindCodePosition("600000", 0, 1)) << "the indexes start afresh";

    StockUserInfo* kept = bourse.GetStockAt(2);
    // From here the count and the table length differ: 0x10002 is taken as 2, yet the third record
    // stays. GetStockAt goes by the table, so position 2 still answers although GetStockCount says
    // 2.
    EXPECT_EQ(table, bourse.SetStockCount(0x10002)) << "only the low 16 bits count";
    EXPECT_EQ(2, bourse.GetStockCount());
    EXPECT_EQ(kept, bourse.GetStockAt(2)) << "the table is not shortened";
    EXPECT_EQ(nullptr, bourse.GetStockAt(3));
    EXPECT_EQ(nullptr, bourse.GetStockAt(-1));

    // GrowStocks(2) returns 0 because at least two records are there already; it never cuts the
    // table here. ResizeStocks below does cut: after ResizeStocks(2) position 2 is gone.
    EXPECT_EQ(0, bourse.GrowStocks(2));
    EXPECT_EQ(5, bourse.GrowStocks(5));
    EXPECT_EQ(5, bourse.GetStockCount());
    EXPECT_NE(nullptr, bourse.GetStockAt(4));
    EXPECT_EQ(2, bourse.ResizeStocks(2));
    EXPECT_EQ(nullptr, bourse.GetStockAt(2));
    EXPECT_EQ(4, bourse.ResizeStocks(4));
    EXPECT_NE(nullptr, bourse.GetStockAt(3));

    bourse.GetPositionIndex()["600000"] = new NewStockPosition;
    bourse.ClearStocks();
    EXPECT_EQ(0, bourse.GetStockCount());
    EXPECT_EQ(nullptr, bourse.GetStockAt(0));
    EXPECT_TRUE(bourse.GetPositionIndex().IsEmpty()) << "its entries are freed with the records";
}

TEST(BourseInfoTest, BlockMarketsHoldBlockRecords) {
    CUOBourseInfo blocks(kBlockMarket);
    CUOBourseInfo shanghai(0x1100);
    blocks.SetStockCount(2);
    shanghai.SetStockCount(2);
    // The table hands out StockUserInfo pointers in both cases, so only a dynamic_cast shows which
    // record type the market word selected.
    EXPECT_NE(nullptr, dynamic_cast<StockUserBlock*>(blocks.GetStockAt(1)));
    EXPECT_EQ(nullptr, dynamic_cast<StockUserBlock*>(shanghai.GetStockAt(1)));
    EXPECT_EQ(132, blocks.GetRecordSize());
    EXPECT_EQ(100, shanghai.GetRecordSize());
}

TEST(BourseInfoTest, CodesNamesAndAbbreviationsFindTheirPosition) {
    CUOBourseInfo bourse(0x1100);
    FillThree(bourse);
    // The flags select the index: 1 for codes, 2 for names, 4 for abbreviations, and 0 selects
    // none. A text longer than the key counts by its first characters, so "600000XYZ" finds
    // "600000" and "SZZSX" finds "SZZS". A shorter one is no prefix search: "60000" gives -1.
    const struct {
        const char* text;
        int flags;
        int expected;
    } cases[] = {
        {"600000", 1, 0},
        {"1a0001", 1, 1},
        {"1A0001", 1, 1},
        {"2a01  ", 1, 2},
        {"600000XYZ", 1, 0},
        {"60000", 1, -1},
        {"浦发银行", 2, 0},
        {"深证成指  ", 2, 2},
        // A name with Latin letters is found by its all-lower or all-upper form only.
        {"Index ABC", 2, -1},
        {"pfyh", 4, 0},
        {"SzCz", 4, 2},
        {"SZZSX", 4, 1},
        {"600000", 2, -1},
        {"600000", 0, -1},
        {"", 1, -1},
        {nullptr, 1, -1},
        // The last selected index decides; the name copy overwrote the code copy.
        {"pfyh", 1 | 4, 0},
        {"浦发银行", 1 | 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(c.expected, bourse.FindCodePosition(c.text, 0x1101, c.flags));
    }

    CUOBourseInfo upper(0x1200);
    upper.SetStockCount(2);
    upper.AddStockKeys("000001", "ABC BANK", "PAYH", 0);
    upper.AddStockKeys("000002", "abc fund", "WKA", 1);
    // The two rows need opposite conversions: "abc bank" meets the stored "ABC BANK" in its
    // upper-case form, and "ABC FUND" meets "abc fund" in its lower-case form.
    EXPECT_EQ(0, upper.FindCodePosition("abc bank", 0, 2));
    EXPECT_EQ(1, upper.FindCodePosition("ABC FUND", 0, 2));
}

TEST(BourseInfoTest, TheFirstRecordOfAKeyKeepsIt) {
    CUOBourseInfo bourse(0x1100);
    bourse.SetStockCount(3);
    // Position 1 repeats a code and loses its name entry with it. Position 2 brings a new code
    // with a taken name and abbreviation, so it is found by code while the other two keys still
    // lead to position 0.
    bourse.AddStockKeys("600000", "浦发银行", "PFYH", 0);
    bourse.AddStockKeys("600000", "别的名字", "BDMZ", 1);
    bourse.AddStockKeys("600001", "浦发银行", "PFYH", 2);
    EXPECT_EQ(0, bourse.FindCodePosition("600000", 0, 1));
    EXPECT_EQ(-1, bourse.FindCodePosition("别的名字", 0, 2)) << "a record without its code is not indexed";
    EXPECT_EQ(2, bourse.FindCodePosition("600001", 0, 1));
    EXPECT_EQ(0, bourse.FindCodePosition("浦发银行", 0, 2));
    EXPECT_EQ(0, bourse.FindCodePosition("pfyh", 0, 4));
}

TEST(BourseInfoTest, LongNamesAreLookedUpByTheirFirst32Characters) {
    CUOBourseInfo bourse(0x1100);
    bourse.SetStockCount(2);
    const CString name32 = "上海浦东发展银行股份有限公司优先"; // 16 characters, 32 bytes
    const CString name40 = name32 + "第一二三";
    bourse.AddStockKeys("600000", name32, "PFYH", 0);
    // Four more characters of two bytes each make 40 bytes. The first 32 equal name32, whose key
    // already belongs to position 0, so this row can be reached by its code but not by its name.
    bourse.AddStockKeys("600001", name40, "PFYX", 1);
    EXPECT_EQ(0, bourse.FindCodePosition(name32, 0, 2));
    EXPECT_EQ(0, bourse.FindCodePosition(name40, 0, 2)) << "the cut key meets the shorter name";
}

TEST(BourseInfoTest, TakenRecordsAreReusedAndPutFirst) {
    CUOBourseInfo bourse(0x1100);
    EXPECT_EQ(nullptr, bourse.TakeRecord(MakeCode(0x1101, "600000"), TRUE));
    bourse.SetStockCount(4);
    bourse.GetStockAt(0)->code = MakeCode(0x1101, "600000");
    bourse.GetStockAt(1)->code = MakeCode(0x1101, "600004");
    // Positions 2 and 3 never get a code and so count as cleared. The pointers are kept before
    // anything moves, since the later checks ask for the same objects and not for equal ones.
    StockUserInfo* cleared2 = bourse.GetStockAt(2);
    StockUserInfo* cleared3 = bourse.GetStockAt(3);
    StockUserInfo* a = bourse.GetStockAt(0);
    StockUserInfo* b = bourse.GetStockAt(1);

    EXPECT_EQ(b, bourse.TakeRecord(MakeCode(0x1101, "600004"), FALSE));
    EXPECT_EQ(4, static_cast<int>(bourse.GetStockCount()));
    // No record of that key: the last cleared one is handed out.
    EXPECT_EQ(cleared3, bourse.TakeRecord(MakeCode(0x1101, "600036"), FALSE));

    // With TRUE a record leaves the table and belongs to the caller, so each result goes straight
    // into a unique_ptr. With FALSE, as above, the table keeps it and the pointer must not be
    // freed.
    std::vector<std::unique_ptr<StockUserInfo>> list;
    list.emplace_back(bourse.TakeRecord(MakeCode(0x1101, "600004"), TRUE));
    list.emplace_back(bourse.TakeRecord(MakeCode(0x1101, "600036"), TRUE));
    EXPECT_EQ(b, list[0].get());
    EXPECT_EQ(cleared3, list[1].get());
    // The gaps are closed: a stays at 0, cleared2 slides from 2 to 1, and position 2 is now past
    // the end.
    EXPECT_EQ(a, bourse.GetStockAt(0));
    EXPECT_EQ(cleared2, bourse.GetStockAt(1));
    EXPECT_EQ(nullptr, bourse.GetStockAt(2));

    // Ownership goes back to the table. The list keeps its own order in front, and the records
    // that had stayed follow in theirs.
    bourse.PutRecordsFirst(std::move(list));
    EXPECT_EQ(4, bourse.GetStockCount());
    const StockUserInfo* expected[] = {b, cleared3, a, cleared2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], bourse.GetStockAt(i)) << i;

    CUOBourseInfo full(0x1100);
    full.SetStockCount(1);
    full.GetStockAt(0)->code = MakeCode(0x1101, "600000");
    // The only record carries another code, so there is neither a match nor a cleared record to
    // hand out.
    EXPECT_EQ(nullptr, full.TakeRecord(MakeCode(0x1101, "600001"), TRUE));
}

TEST(BourseInfoTest, ExtraDataIsKeptPerCode) {
    CUOBourseInfo bourse(0x1100);
    auto first = std::make_unique<StockInfoData>();
    first->text = "first";
    EXPECT_TRUE(bourse.SetExtraData("600000", std::move(first)));
    EXPECT_EQ(CString("first"), bourse.GetExtraData("600000")->text);
    auto second = std::make_unique<StockInfoData>();
    second->data[43] = 7;
    // FALSE means that data of this code was there before, not that the call was refused: the
    // second object replaces the first, as its data[43] shows.
    EXPECT_FALSE(bourse.SetExtraData("600000", std::move(second)));
    EXPECT_EQ(7, bourse.GetExtraData("600000")->data[43]);
    EXPECT_EQ(nullptr, bourse.GetExtraData("600001"));
}
