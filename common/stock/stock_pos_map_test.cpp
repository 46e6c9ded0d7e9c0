#include "common/stock/stock_pos_map.h"

#include "common/stock/stock_test_util.h"
#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

TEST(StockPosMapTest, WithoutAMapNothingIsAddedOrFound) {
    CUOStockPosMap index;
    int position = 1;
    EXPECT_FALSE(index.Add("600000", &position));
    EXPECT_EQ(nullptr, index.Lookup("600000"));

    ASSERT_TRUE(index.Init(17));
    index.SetBorrowedValues(TRUE);
    ASSERT_TRUE(index.Add("600000", &position));
    index.RemoveAll();
    EXPECT_FALSE(index.Add(CString("600001"), &position));
    EXPECT_EQ(nullptr, index.Lookup("600000"));
    EXPECT_FALSE(index.Remove(CString("600000")));

    ASSERT_TRUE(index.Init(17));
    EXPECT_EQ(nullptr, index.Lookup("600000"));
    EXPECT_TRUE(index.Add("600000", &position));
}

TEST(StockPosMapTest, TheFirstValueOfAKeyStays) {
    CUOStockPosMap index;
    index.SetBorrowedValues(TRUE);
    ASSERT_TRUE(index.Init(0));
    int first = 1, second = 2;
    EXPECT_TRUE(index.Add("600000", &first));
    EXPECT_FALSE(index.Add(CString("600000"), &second));
    EXPECT_EQ(&first, index.Lookup(CString("600000")));
    EXPECT_FALSE(index.Add(static_cast<LPCSTR>(nullptr), &second));
    EXPECT_EQ(nullptr, index.Lookup(static_cast<LPCSTR>(nullptr)));
    EXPECT_EQ(nullptr, index.Lookup("600001"));
}

TEST(StockPosMapTest, CodeAndRecordKeysAreTheSixCodeCharacters) {
    CUOStockPosMap index;
    index.SetBorrowedValues(TRUE);
    ASSERT_TRUE(index.Init(100));
    StockUserInfo stock;
    stock.code = MakeCode(0x1201, "2A01\0\0"sv);
    const CodeInfo otherMarket = MakeCode(0x1101, "2A01\0\0"sv);
    const CodeInfo blanks = MakeCode(0x1201, "2A01  ");
    int position = 4, blankPosition = 5;

    ASSERT_TRUE(index.Add(&stock, &position));
    EXPECT_EQ(&position, index.Lookup("2A01"));
    EXPECT_EQ(&position, index.Lookup(&otherMarket));
    EXPECT_FALSE(index.Add(&otherMarket, &blankPosition));
    ASSERT_TRUE(index.Add(&blanks, &blankPosition));
    EXPECT_EQ(&blankPosition, index.Lookup(&blanks));
    EXPECT_EQ(&position, index.Lookup(&stock));

    EXPECT_FALSE(index.Add(static_cast<const StockUserInfo*>(nullptr), &position));
    EXPECT_FALSE(index.Add(static_cast<const CodeInfo*>(nullptr), &position));
    EXPECT_EQ(nullptr, index.Lookup(static_cast<const StockUserInfo*>(nullptr)));
    EXPECT_EQ(nullptr, index.Lookup(static_cast<const CodeInfo*>(nullptr)));
}

// The descriptor's indexes: the code index owns the position cells, the name index borrows them.
// Removing and clearing both must free every cell exactly once (the sanitizer reports leaks and
// double frees).
TEST(StockPosMapTest, BorrowedValuesSurviveRemoveAndOwnedOnesAreFreed) {
    CUOStockPosMap byCode, byName;
    byName.SetBorrowedValues(TRUE);
    EXPECT_FALSE(byCode.HasBorrowedValues());
    EXPECT_TRUE(byName.HasBorrowedValues());
    ASSERT_TRUE(byCode.Init(10));
    ASSERT_TRUE(byName.Init(10));

    int* bank = new int(0);
    int* steel = new int(1);
    ASSERT_TRUE(byCode.Add("000001", bank));
    ASSERT_TRUE(byName.Add("平安银行", bank));
    ASSERT_TRUE(byCode.Add("600005", steel));
    ASSERT_TRUE(byName.Add("武钢股份", steel));

    EXPECT_TRUE(byName.Remove(CString("平安银行")));
    EXPECT_FALSE(byName.Remove(CString("平安银行")));
    EXPECT_EQ(nullptr, byName.Lookup("平安银行"));
    ASSERT_EQ(bank, byCode.Lookup("000001"));
    EXPECT_EQ(0, *bank);

    EXPECT_TRUE(byCode.Remove(CString("000001")));
    EXPECT_EQ(nullptr, byCode.Lookup("000001"));

    byName.RemoveAll();
    EXPECT_EQ(1, *byCode.Lookup("600005"));
    ASSERT_TRUE(byCode.Init(10)); // frees the remaining owned cell
    EXPECT_EQ(nullptr, byCode.Lookup("600005"));
}

TEST(StockPosMapTest, DestroyingAnOwningIndexFreesItsValues) {
    auto index = std::make_unique<CUOStockPosMap>();
    ASSERT_TRUE(index->Init(3));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(index->Add(CString(static_cast<char>('a' + i)), new int(i)));
    EXPECT_EQ(4, *index->Lookup("e"));
    index.reset();
}
