/*
 * Checks that cells are shared by equal instruments, replaced in place on a second save, and
 * cleared for one instrument without touching the rest. The local Save helper builds a cell from a
 * text and a state and passes it to the cache; results are read back through Find and
 * FindCachedCell.
 */
#include "lmr/grid/zov_grid_save_data.h"

#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

StockUserInfo Instrument(WORD market, const char* code) {
    StockUserInfo stock{};
    stock.code.market = market;
    // The record is zeroed first and strncpy pads with zeros, so a code shorter than the array
    // ends in zeros.
    std::strncpy(stock.code.code, code, sizeof stock.code.code);
    return stock;
}

// Saves a cell of that text and state.
void Save(CZovGridSaveData& cache, const StockUserInfo* stock, WORD column, const char* text, UINT state) {
    CGridCell cell;
    cell.text = text;
    cell.text2 = text;
    cell.state = state;
    cache.Save(stock, column, cell);
}

TEST(ZovGridSaveDataTest, RecordsOfOneInstrumentShareTheirCellsAndOthersKeepTheirOwn) {
    CZovGridSaveData cache;
    const StockUserInfo first = Instrument(0x8100, "USD");
    const StockUserInfo copy = first;
    const StockUserInfo otherMarket = Instrument(0x1101, "USD");
    EXPECT_EQ(nullptr, cache.Find(&first));
    EXPECT_EQ(nullptr, cache.Find(nullptr));
    Save(cache, &first, 1, "7.10", 34);
    ASSERT_NE(nullptr, cache.Find(&copy));
    // Equal addresses prove one shared entry, since the two records are separate objects with the
    // same market and code.
    EXPECT_EQ(cache.Find(&first), cache.Find(&copy));
    EXPECT_EQ(nullptr, cache.Find(&otherMarket));
    Save(cache, nullptr, 1, "lost", 0);
    EXPECT_EQ(1u, cache.Find(&first)->size());
}

TEST(ZovGridSaveDataTest, SavingAColumnTwiceKeepsOneCellWithTheSecondContentAndNoState) {
    CZovGridSaveData cache;
    const StockUserInfo stock = Instrument(0x1101, "600000");
    Save(cache, &stock, 5, "10.00", 34);
    const CGridCell* kept = FindCachedCell(cache.Find(&stock), 5);
    Save(cache, &stock, 5, "10.05", 34);
    ASSERT_EQ(1u, cache.Find(&stock)->size());
    // The first pointer must survive the second save, because the cell is overwritten and not
    // allocated again.
    EXPECT_EQ(kept, FindCachedCell(cache.Find(&stock), 5));
    EXPECT_STREQ("10.05", kept->text);
    EXPECT_EQ(0u, kept->state);
    EXPECT_EQ(nullptr, FindCachedCell(cache.Find(&stock), 6));
    EXPECT_EQ(nullptr, FindCachedCell(nullptr, 5));
}

TEST(ZovGridSaveDataTest, ClearingAnInstrumentsCellsLeavesTheOthers) {
    // Three instruments of five columns each; whatever stays is freed with the cache.
    CZovGridSaveData cache;
    const StockUserInfo stocks[] = {Instrument(0x1101, "600000"), Instrument(0x1201, "000002"),
                                    Instrument(0x1101, "600004")};
    for (const StockUserInfo& stock : stocks)
        for (WORD column = 1; column <= 5; ++column)
            Save(cache, &stock, column, "1", 0);
    ClearSavedCells(cache.Find(&stocks[1]));
    ClearSavedCells(nullptr);
    // Clearing empties the instrument's map but keeps its entry, so Find still returns a pointer
    // that can be dereferenced.
    EXPECT_EQ(0u, cache.Find(&stocks[1])->size());
    EXPECT_EQ(5u, cache.Find(&stocks[0])->size());
    EXPECT_EQ(5u, cache.Find(&stocks[2])->size());
}

} // namespace
