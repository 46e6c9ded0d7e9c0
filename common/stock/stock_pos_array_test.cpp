#include "common/stock/stock_pos_array.h"

#include "common/stock/stock_test_util.h"
#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

TEST(StockPosArrayTest, InitRefusesEmptySizesAndStartsWithEmptyCells) {
    CUOStockPosArray array;
    const int position = 5;
    EXPECT_FALSE(array.SetAt(0, &position));
    EXPECT_FALSE(array.Init(0));
    EXPECT_FALSE(array.Init(-3));
    EXPECT_EQ(nullptr, array.GetAt(0));

    ASSERT_TRUE(array.Init(4));
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(nullptr, array.GetAt(slot));
    EXPECT_FALSE(array.SetAt(4, &position));

    ASSERT_TRUE(array.SetAt(2, &position));
    EXPECT_FALSE(array.Init(-1));
    EXPECT_EQ(nullptr, array.GetAt(2));
    EXPECT_FALSE(array.SetAt(0, &position));
}

TEST(StockPosArrayTest, SetAtFillsOnlyEmptyCellsInsideTheTable) {
    CUOStockPosArray array;
    ASSERT_TRUE(array.Init(3));
    const int first = 7, second = 9;
    EXPECT_TRUE(array.SetAt(1, &first));
    EXPECT_FALSE(array.SetAt(1, &second));
    EXPECT_FALSE(array.SetAt(0, nullptr));
    EXPECT_FALSE(array.SetAt(-1, &first));
    EXPECT_FALSE(array.SetAt(3, &first));
    ASSERT_NE(nullptr, array.GetAt(1));
    EXPECT_EQ(7, *array.GetAt(1));
    EXPECT_EQ(nullptr, array.GetAt(0));
    EXPECT_EQ(nullptr, array.GetAt(3));

    array.Free();
    EXPECT_EQ(nullptr, array.GetAt(1));
    EXPECT_FALSE(array.SetAt(0, &first));
}

TEST(StockPosArrayTest, TextKeysHashSignedBytesModuloTheTableSize) {
    struct Case {
        const char* text;
        int tableSize, slot;
    } cases[] = {
        {"A", 10, 5},        // 65
        {"AB", 1000, 211},   // 65 * 33 + 66 = 2211
        {"\xB0", 1000, 216}, // -80 wraps to 4294967216
        {"600000", 1000, 310}, {"", 10, 0},
    };
    for (const Case& c : cases) {
        CUOStockPosArray array;
        ASSERT_TRUE(array.Init(c.tableSize));
        const int position = 42;
        ASSERT_TRUE(array.SetAt(c.text, &position)) << c.text;
        ASSERT_NE(nullptr, array.GetAt(c.slot)) << c.text;
        EXPECT_EQ(array.GetAt(c.slot), array.GetAt(c.text));
        EXPECT_EQ(array.GetAt(c.slot), array.GetAt(CString(c.text)));
    }
}

TEST(StockPosArrayTest, CollidingKeysFindTheFirstKeysPosition) {
    CUOStockPosArray array;
    ASSERT_TRUE(array.Init(10));
    const int first = 1, second = 2;
    ASSERT_TRUE(array.SetAt("a", &first)); // 97 % 10 == 7
    EXPECT_FALSE(array.SetAt(CString("k"), &second));
    ASSERT_NE(nullptr, array.GetAt("u"));
    EXPECT_EQ(1, *array.GetAt("u"));
    EXPECT_EQ(nullptr, array.GetAt(static_cast<LPCSTR>(nullptr)));
    EXPECT_FALSE(array.SetAt(static_cast<LPCSTR>(nullptr), &first));
}

TEST(StockPosArrayTest, CodeKeysUseTheFixedModulusWhateverTheTableSize) {
    // "128180" hashes to 15 modulo 999999; "000001" to 203890 and "2A01" with two NULs to 634887.
    const CodeInfo small = MakeCode(0x1201, "128180");
    const CodeInfo large = MakeCode(0x1101, "000001");
    const CodeInfo nuls = MakeCode(0x1201, "2A01\0\0"sv);
    const int position = 3;

    CUOStockPosArray array;
    ASSERT_TRUE(array.Init(1000));
    EXPECT_TRUE(array.SetAt(&small, &position));
    EXPECT_EQ(array.GetAt(15), array.GetAt(&small));
    EXPECT_FALSE(array.SetAt(&large, &position));
    EXPECT_EQ(nullptr, array.GetAt(&large));

    CUOStockPosArray full;
    ASSERT_TRUE(full.Init(999999));
    StockUserInfo stock;
    stock.code = large;
    ASSERT_TRUE(full.SetAt(&stock, &position));
    EXPECT_NE(nullptr, full.GetAt(203890));
    EXPECT_EQ(full.GetAt(203890), full.GetAt(&large));
    ASSERT_TRUE(full.SetAt(&nuls, &position));
    EXPECT_NE(nullptr, full.GetAt(634887));
    EXPECT_EQ(nullptr, full.GetAt(static_cast<const CodeInfo*>(nullptr)));
    EXPECT_FALSE(full.SetAt(static_cast<const StockUserInfo*>(nullptr), &position));
}

TEST(StockPosArrayTest, TextAndCodeKeysMeetOnlyForSixCharactersInAFullTable) {
    const CodeInfo code = MakeCode(0x1101, "600000");
    const int position = 11;

    CUOStockPosArray full;
    ASSERT_TRUE(full.Init(999999));
    ASSERT_TRUE(full.SetAt(&code, &position));
    EXPECT_EQ(full.GetAt(&code), full.GetAt("600000"));

    CUOStockPosArray smaller;
    ASSERT_TRUE(smaller.Init(999998));
    ASSERT_TRUE(smaller.SetAt(&code, &position));
    EXPECT_NE(smaller.GetAt(&code), smaller.GetAt("600000"));
}

TEST(StockPosArrayTest, StockManagerPointsAtItself) {
    struct Manager : CStockManager {
        CStockManager* Self() const { return manager; }
    } manager;
    EXPECT_EQ(&manager, manager.Self());
}
