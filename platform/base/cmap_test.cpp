/*
 * Checks the hash map template and the named and typed maps built on it: lookup, replacement,
 * removal, resizing and above all the order in which entries come out. KeysInOrder turns a walk
 * over a map into a vector, which the order tests compare with lists worked out from bucket
 * numbers. Buckets are walked upward from 0 and a new entry goes to the front of its bucket, so
 * both the hash and the insertion order show in the result.
 */
#include "platform/base/cmap.h"
#include "platform/base/coll_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// GetNextAssoc moves pos on while it fills key and value. After the last entry pos is null, which
// ends the loop; an empty map starts at null and gives an empty vector.
template <class Map, class Key, class Value> std::vector<Key> KeysInOrder(const Map& map) {
    std::vector<Key> keys;
    Key key{};
    Value value{};
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

} // namespace

TEST(CMap, LooksUpSetsAndRemoves) {
    CMap<int, int, CString, LPCSTR> map;
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    CString value;
    EXPECT_FALSE(map.Lookup(1, value));
    map.SetAt(1, "one");
    map[2] = "two";
    map.SetAt(1, "uno");
    EXPECT_EQ(map.GetCount(), 2);
    ASSERT_TRUE(map.Lookup(1, value));
    EXPECT_STREQ(value, "uno");
    // Reading a missing key through operator[] adds it with an empty value, so the count goes from
    // 2 to 3. The failed Lookup above added nothing.
    EXPECT_TRUE(map[3].IsEmpty());
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_TRUE(map.RemoveKey(2));
    EXPECT_FALSE(map.RemoveKey(2));
    EXPECT_FALSE(map.Lookup(2, value));
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt(4, "four");
    EXPECT_TRUE(map.Lookup(4, value));
}

TEST(CMap, IntegerKeysIterateInTheOriginalOrder) {
    struct Case {
        UINT tableSize;
        std::vector<int> inserted;
        std::vector<int> iterated;
    } cases[] = {
        // All below 16 share bucket 0; each newcomer goes to the head of the chain.
        {17, {1, 3, 2, 4, 5, 6}, {6, 5, 4, 2, 3, 1}},
        // 16 -> bucket 1, 272 (hash 17) -> bucket 0, 48 -> bucket 3.
        {17, {48, 16, 272, 1}, {1, 272, 16, 48}},
        // With 3 buckets: 16 -> 1, 32 -> 2, 48 -> 0, 64 -> 1.
        {3, {16, 32, 48, 64}, {48, 64, 16, 32}},
        // A negative key hashes by its 32-bit pattern, as on the 32-bit original: 0x0FFFFFFF % 17 = 15.
        {17, {-1, 160}, {160, -1}},
    };
    for (const Case& c : cases) {
        CMap<int, int, int, int> map;
        map.InitHashTable(c.tableSize);
        for (int key : c.inserted)
            map[key] = key * 10;
        // The extra parentheses keep the commas between the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ((KeysInOrder<decltype(map), int, int>(map)), c.iterated) << c.tableSize;
    }
}

TEST(CMap, TextKeysIterateInTheOriginalOrder) {
    // Hashes modulo 17: "a" 12, "b" 13, "ab" 1, "上海" 1 (bytes taken as signed), "深圳" 3,
    // "600000" 11, "000001" 1.
    CMapStringToPtr map;
    for (const char* key : {"a", "b", "ab", "上海", "深圳", "600000", "000001"})
        map.SetAt(key, nullptr);
    // Bucket 1 received "ab", "上海" and "000001" in that order, so they come back reversed. Buckets
    // 3, 11, 12 and 13 follow with one key each.
    std::vector<CString> expected = {"000001", "上海", "ab", "深圳", "600000", "a", "b"};
    EXPECT_EQ((KeysInOrder<CMapStringToPtr, CString, void*>(map)), expected);

    CMap<CString, const CString&, int, int> byCString;
    for (const char* key : {"a", "ab", "上海"})
        byCString[CString(key)] = 1;
    EXPECT_EQ((KeysInOrder<decltype(byCString), CString, int>(byCString)),
              (std::vector<CString>{"上海", "ab", "a"}));
}

TEST(CMap, InitHashTableKeepsEntries) {
    CMapWordToPtr map;
    int a = 0, b = 0;
    map.SetAt(1, &a);
    map.SetAt(100, &b);
    // Resizing a filled map has to place its entries again: key 100 moves from bucket 6 of 17 to
    // bucket 6 % 5 = 1.
    map.InitHashTable(5);
    EXPECT_EQ(map.GetHashTableSize(), 5u);
    void* found = nullptr;
    ASSERT_TRUE(map.Lookup(100, found));
    EXPECT_EQ(found, &b);
    EXPECT_EQ(map.GetCount(), 2);
    // 1 -> bucket 0, 100 (hash 6) -> bucket 1.
    EXPECT_EQ((KeysInOrder<CMapWordToPtr, WORD, void*>(map)), (std::vector<WORD>{1, 100}));
    map.RemoveAll();
    EXPECT_EQ(map.GetHashTableSize(), 5u);
}

TEST(CMap, NamedAndTypedMaps) {
    CMapStringToString names;
    names["code"] = "600000";
    CString value;
    ASSERT_TRUE(names.Lookup("code", value));
    EXPECT_STREQ(value, "600000");

    int x = 1, y = 2;
    CTypedPtrMap<CMapStringToPtr, CString, int*> typed;
    typed.SetAt("x", &x);
    typed["y"] = &y;
    int* found = nullptr;
    ASSERT_TRUE(typed.Lookup("y", found));
    EXPECT_EQ(*found, 2);
    EXPECT_TRUE(typed.RemoveKey("x"));
    // With "x" removed one entry is left, so a single step must deliver "y" and leave pos null.
    POSITION pos = typed.GetStartPosition();
    CString key;
    typed.GetNextAssoc(pos, key, found);
    EXPECT_STREQ(key, "y");
    EXPECT_EQ(found, &y);
    EXPECT_EQ(pos, nullptr);

    CMapPtrToWord byPointer;
    byPointer[&x] = 7;
    WORD word = 0;
    EXPECT_TRUE(byPointer.Lookup(&x, word));
    EXPECT_EQ(word, 7);
    CTypedPtrMap<CMapPtrToPtr, int*, int*> pointers;
    pointers.SetAt(&x, &y);
    int* key2 = nullptr;
    int* value2 = nullptr;
    pos = pointers.GetStartPosition();
    pointers.GetNextAssoc(pos, key2, value2);
    EXPECT_EQ(key2, &x);
    EXPECT_EQ(value2, &y);
}
