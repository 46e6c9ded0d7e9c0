/*
 * Checks the record sorts, the bisection search, the trimmed copy, the news scroll mode and the
 * named pointer record by their results. The sort and search tests share a small packed record: a
 * helper wraps a vector of them in a descriptor, and two checks judge the outcome, keys in order
 * and no record lost or torn. Serials number the records before a sort, so afterwards they tell
 * where each one came from.
 */
#include "common/config/record_sort.h"

#include "common/config/named_pointer_record.h"
#include "common/config/news_scroll_mode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

#pragma pack(push, 1)
// Packed to 7 bytes with the key at offset 1, so the sorts must cope with unaligned keys and an
// odd record size; without padding, whole records can also be compared by memcmp.
struct SortTestRecord {
    BYTE tag;
    LONG key;
    WORD serial;
};
#pragma pack(pop)

// Covers the whole vector: 5 records give the range 0..4, and an empty one gives last = -1, below
// first. The descriptor keeps a raw pointer to the vector's storage, so the vector must not grow
// while it is in use.
SortDescriptor DescriptorOf(std::vector<SortTestRecord>& records, SHORT keyType = kSortKeySigned) {
    return SortDescriptor{records.data(),
                          static_cast<SHORT>(sizeof(SortTestRecord)),
                          static_cast<SHORT>(offsetof(SortTestRecord, key)),
                          keyType,
                          0,
                          static_cast<LONG>(records.size()) - 1};
}

// The fixed seed gives the same keys on each run. Only 0 to 4 occur, so 5000 records hold large
// groups of equals. The tag wraps at 256, while the serial stays unique up to 65536 records.
std::vector<SortTestRecord> ManyEqualKeys(size_t count) {
    std::mt19937 random(7);
    std::vector<SortTestRecord> records(count);
    for (size_t i = 0; i < count; ++i)
        records[i] = {BYTE(i), static_cast<LONG>(random() % 5), WORD(i)};
    return records;
}

bool KeysOrdered(const std::vector<SortTestRecord>& records, int direction) {
    for (size_t i = 1; i < records.size(); ++i) {
        // With direction -1 a rise from 2 to 3 gives -1 and fails; equal neighbours give 0 and
        // pass either way. The keys must be small enough for the subtraction not to overflow.
        if (direction * (records[i].key - records[i - 1].key) < 0)
            return false;
    }
    return true;
}

// The records are moved whole: every (tag, serial) pair survives.
bool SameRecords(std::vector<SortTestRecord> a, std::vector<SortTestRecord> b) {
    // Serials must be distinct, since std::sort leaves equal ones in no fixed order. Both vectors
    // need the same length: only a's size bounds the comparison.
    auto bySerial = [](const SortTestRecord& x, const SortTestRecord& y) { return x.serial < y.serial; };
    std::sort(a.begin(), a.end(), bySerial);
    std::sort(b.begin(), b.end(), bySerial);
    return std::memcmp(a.data(), b.data(), a.size() * sizeof(SortTestRecord)) == 0;
}

TEST(CompareRecordKeysTest, EachKeyTypeComparesByItsOwnForm) {
    const DWORD allOnes = 0xFFFFFFFF;
    const DWORD one = 1;
    const DWORD zero = 0;
    EXPECT_EQ(1, CompareRecordKeys(&allOnes, &one, kSortKeyDword)) << "unsigned: after 1";
    EXPECT_EQ(1, CompareRecordKeys(&allOnes, &one, kSortKeyUnsigned));
    EXPECT_EQ(-1, CompareRecordKeys(&allOnes, &zero, kSortKeyLong)) << "signed: before 0";
    EXPECT_EQ(-1, CompareRecordKeys(&allOnes, &zero, kSortKeySigned));
    const WORD bigWord = 0xFFFF;
    const WORD smallWord = 1;
    EXPECT_EQ(1, CompareRecordKeys(&bigWord, &smallWord, kSortKeyWord));
    EXPECT_EQ(-1, CompareRecordKeys(&bigWord, &smallWord, kSortKeyShort));
    const float f1 = 1.5f, f2 = 2.5f;
    const double d1 = -3.0, d2 = -3.0;
    EXPECT_EQ(-1, CompareRecordKeys(&f1, &f2, kSortKeyFloat));
    EXPECT_EQ(0, CompareRecordKeys(&d1, &d2, kSortKeyDouble));
    EXPECT_EQ(0, CompareRecordKeys(&one, &zero, 0)) << "no key";
    EXPECT_EQ(0, CompareRecordKeys(&one, &zero, -9));
}

TEST(CompareRecordKeysTest, TextKeysEndAtANulPastTheFirstByte) {
    struct Case {
        const char* a;
        const char* b;
        int width;
        int sign;
    };
    // Each text is padded with its own terminator, then whatever follows in the literal.
    const Case cases[] = {
        {"ABC\0XY", "ABCD\0Y", 6, 0},    // cut at 3 by the first key
        {"ABD\0\0\0", "ABCD\0\0", 6, 1}, // byte 3 differs
        {"\0BCDEF", "\0BCDEG", 6, -1},   // a NUL at offset 0 does not shorten
        {"ABCDEF", "ABCDEG", 5, 0},      // only the field's width counts
        {"\xB0\xA1", "AB", 2, 1},        // bytes are unsigned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        const int result = CompareRecordKeys(c.a, c.b, c.width);
        // Text keys answer with a byte difference, so it is reduced to -1, 0 or 1: 0xB0 against
        // 'A' (0x41) gives 111, which counts as 1.
        EXPECT_EQ(c.sign, (result > 0) - (result < 0));
    }
    EXPECT_EQ('D' - 'C', CompareRecordKeys("ABD", "ABC", 3)) << "the difference, not only its sign";
}

TEST(RecordSortTest, TwoRecordsSwapOnlyWhenOutOfOrder) {
    using Sort = std::function<void(std::vector<SortTestRecord>&)>;
    const Sort ascending = [](auto& r) {
        auto d = DescriptorOf(r);
        QuickSortAscending(&d);
    };
    const Sort descending = [](auto& r) {
        auto d = DescriptorOf(r);
        QuickSortDescending(&d);
    };
    const Sort recursive = [](auto& r) {
        auto d = DescriptorOf(r);
        QuickSortRecursive(&d);
    };
    struct Case {
        Sort sort;
        LONG first, second;
        WORD firstSerialAfter;
    };
    const Case cases[] = {{ascending, 5, 3, 1},  {ascending, 3, 5, 0},  {ascending, 4, 4, 0},
                          {descending, 3, 5, 1}, {descending, 5, 3, 0}, {descending, 4, 4, 0},
                          {recursive, 5, 3, 1},  {recursive, 3, 5, 0}};
    for (const Case& c : cases) {
        std::vector<SortTestRecord> records = {{0, c.first, 0}, {1, c.second, 1}};
        c.sort(records);
        // The braces make a copy, because EXPECT_EQ takes references and an unaligned packed field
        // cannot be bound to one.
        EXPECT_EQ(c.firstSerialAfter, WORD{records[0].serial}) << c.first << " " << c.second;
    }
}

TEST(RecordSortTest, ManyEqualKeysEndFullyOrderedBothWays) {
    const std::vector<SortTestRecord> original = ManyEqualKeys(5000);
    std::vector<SortTestRecord> up = original;
    SortDescriptor upDescriptor = DescriptorOf(up);
    QuickSortAscending(&upDescriptor);
    EXPECT_TRUE(KeysOrdered(up, 1));
    EXPECT_TRUE(SameRecords(original, up));

    std::vector<SortTestRecord> down = original;
    SortDescriptor downDescriptor = DescriptorOf(down);
    QuickSortDescending(&downDescriptor);
    EXPECT_TRUE(KeysOrdered(down, -1));
    EXPECT_TRUE(SameRecords(original, down));

    std::vector<SortTestRecord> recursive = original;
    SortDescriptor recursiveDescriptor = DescriptorOf(recursive);
    QuickSortRecursive(&recursiveDescriptor);
    EXPECT_TRUE(KeysOrdered(recursive, 1));
    EXPECT_TRUE(SameRecords(original, recursive));
}

TEST(RecordSortTest, RecursiveSortOfIdenticalKeysKeepsItsStackShallow) {
    // With every key 42, a partition that puts all equals on one side would recurse about 20000
    // deep. The depth is not measured: the test passes by finishing with its records intact.
    std::vector<SortTestRecord> records(20000, SortTestRecord{0, 42, 0});
    for (size_t i = 0; i < records.size(); ++i)
        records[i].serial = WORD(i);
    const std::vector<SortTestRecord> original = records;
    SortDescriptor d = DescriptorOf(records);
    QuickSortRecursive(&d);
    EXPECT_TRUE(SameRecords(original, records));
}

TEST(RecordSortTest, OnlyTheRangeIsSortedAndBadDescriptorsDoNothing) {
    std::vector<SortTestRecord> records = {{0, 9, 0}, {0, 8, 1}, {0, 7, 2}, {0, 6, 3}, {0, 5, 4}};
    SortDescriptor d = DescriptorOf(records);
    // Keys 8, 7, 6 at indexes 1 to 3 become 6, 7, 8, while 9 and 5 outside the range stay although
    // they are out of order.
    d.first = 1;
    d.last = 3;
    QuickSortAscending(&d);
    const LONG expected[] = {9, 6, 7, 8, 5};
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(expected[i], LONG{records[i].key}) << i;

    const std::vector<SortTestRecord> before = records;
    QuickSortAscending(nullptr);
    d = DescriptorOf(records);
    d.recordSize = 0;
    QuickSortAscending(&d);
    QuickSortDescending(&d);
    QuickSortRecursive(&d);
    EXPECT_EQ(0, std::memcmp(before.data(), records.data(), records.size() * sizeof(SortTestRecord)));
}

TEST(SearchSortedRecordsTest, FindsEveryKeyInItsOrder) {
    std::vector<SortTestRecord> records;
    for (LONG k = 0; k < 50; ++k)
        records.push_back({0, k * 3, WORD(k)});
    SortDescriptor d = DescriptorOf(records);
    for (LONG k = 0; k < 50; ++k) {
        const LONG key = k * 3;
        const LONG missing = k * 3 + 1;
        EXPECT_EQ(k, SearchSortedRecords(&d, &key, TRUE));
        EXPECT_EQ(-1, SearchSortedRecords(&d, &missing, TRUE));
    }
    // Reversing in place keeps the storage, so d still points at the records; key k * 3 moves from
    // index k to 49 - k.
    std::reverse(records.begin(), records.end());
    for (LONG k = 0; k < 50; ++k) {
        const LONG key = k * 3;
        EXPECT_EQ(49 - k, SearchSortedRecords(&d, &key, FALSE));
    }
    // Key 3 is now at index 48. Read as ascending, a middle key near 75 looks too big and sends
    // the search to the low indexes, away from it.
    const LONG key = 3;
    EXPECT_EQ(-1, SearchSortedRecords(&d, &key, TRUE)) << "a descending array searched as ascending";
    EXPECT_EQ(-1, SearchSortedRecords(nullptr, &key, TRUE));
    EXPECT_EQ(-1, SearchSortedRecords(&d, nullptr, TRUE));
    d.last = -1;
    EXPECT_EQ(-1, SearchSortedRecords(&d, &key, TRUE));
}

TEST(CopyTrimmedRightTest, DropsTrailingBlanksOfTheCopiedPart) {
    struct Case {
        const char* source;
        int length;
        const char* expected;
    };
    const Case cases[] = {
        {"600000  ", 8, "600000"}, {"AB  CD", 4, "AB"}, {"  ", 2, ""}, {"ABC", 10, "ABC"}, {"ABC", 0, ""},
    };
    for (const Case& c : cases) {
        char destination[16];
        std::memset(destination, 'x', sizeof(destination));
        EXPECT_EQ(destination, CopyTrimmedRight(destination, c.source, c.length));
        EXPECT_STREQ(c.expected, destination) << c.source;
    }
}

TEST(NewsScrollModeTest, ComparesTheBarsCurrentMode) {
    EXPECT_EQ(0, IsNewsScrollMode(0)) << "no bar";
    LONG mode = 2;
    RegisterNewsScrollMode(&mode);
    EXPECT_EQ(1, IsNewsScrollMode(2));
    // Changed after registration and without a new call, so the check must read through the
    // registered pointer.
    mode = 1;
    EXPECT_EQ(0, IsNewsScrollMode(2));
    // Unregisters before mode goes out of scope; otherwise the pointer would outlive it.
    RegisterNewsScrollMode(nullptr);
    EXPECT_EQ(0, IsNewsScrollMode(1));
}

} // namespace

namespace {

TEST(NamedPointerRecordTest, NamesAreCutToLeaveTheLastByteZeroAndSortByText) {
    std::vector<NamedPointerRecord> records(3);
    int objects[3] = {};
    const char* names[] = {"RSI-相对强弱", "MACD", "KDJ"};
    for (int i = 0; i < 3; ++i) {
        records[static_cast<size_t>(i)].pointer = &objects[i];
        records[static_cast<size_t>(i)].SetText(names[i]);
    }
    // A positive key type is the width of a text field, so the names sort by bytes (K, M, R) and
    // each pointer moves with its name.
    const SortDescriptor sort{records.data(),
                              static_cast<SHORT>(sizeof(NamedPointerRecord)),
                              kNamedPointerTextOffset,
                              NamedPointerRecord::kTextSize,
                              0,
                              2};
    QuickSortAscending(&sort);
    EXPECT_STREQ("KDJ", records[0].text);
    EXPECT_EQ(&objects[2], records[0].pointer);
    EXPECT_STREQ("RSI-相对强弱", records[2].text);

    NamedPointerRecord record;
    record.SetText(std::string(70, 'A').c_str());
    EXPECT_EQ(63u, std::strlen(record.text));
    record.SetText(nullptr);
    EXPECT_EQ(63u, std::strlen(record.text)) << "a null text changes nothing";
    // 31 two-byte characters and one more: the last whole one ends at byte 62.
    std::string wide;
    // Needs two-byte characters: 32 of them make 64 bytes, and a cut at 63 would split the last.
    // Three-byte characters would give 63 instead, from 21 whole ones.
    for (int i = 0; i < 32; ++i)
        wide += "字";
    record.SetText(wide.c_str());
    EXPECT_EQ(62u, std::strlen(record.text));
}

} // namespace
