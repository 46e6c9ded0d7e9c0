/*
 * Checks how a table gets its rows from a code list: the split fill against a fake clock, a page
 * drawn from kept cells, and the collecting of visible or all instruments. A generated list of
 * instruments feeds a shown table through ApplyTableUpdate, and the update flags choose between
 * the split and the immediate fill. Expected counts include the header row, so an instrument's row
 * number is its index in the generated list plus one.
 */
#include "lmr/grid/grid_table_test_support.h"
#include "platform/testing/fake_clock.h"

#include <string>

namespace {

using platform::testing::AdvanceClock;

// Instruments 600000, 600001, ... of Shanghai A shares named 股票0, 股票1, ...
class ManyStocks {
public:
    // m_stocks gets its full size up front and never grows, so the addresses stored in m_pointers
    // stay good. The modulo keeps the text at six characters, the number memcpy takes without the
    // terminator.
    explicit ManyStocks(int count) : m_stocks(static_cast<size_t>(count)) {
        for (int i = 0; i < count; ++i) {
            StockUserInfo& stock = m_stocks[static_cast<size_t>(i)];
            stock.code.market = 0x1101;
            char code[16];
            std::snprintf(code, sizeof(code), "6%05d", i % 100000);
            std::memcpy(stock.code.code, code, 6);
            std::snprintf(stock.name, sizeof(stock.name), "股票%d", i);
            m_pointers.push_back(&stock);
        }
    }
    StockUserInfo* const* data() const { return m_pointers.data(); }
    int size() const { return static_cast<int>(m_pointers.size()); }
    StockUserInfo* operator[](int i) { return m_pointers[static_cast<size_t>(i)]; }

private:
    std::vector<StockUserInfo> m_stocks;
    std::vector<StockUserInfo*> m_pointers;
};

class TableRowsTest : public GridTableTest {
protected:
    // A shown table of 序, 名称, 代码, 现价 over the instruments (序 and 名称 fixed); rows set by the
    // update flags.
    void ShowList(ManyStocks& list, int flags) {
        for (WORD id : {10073, 10047, 10058, 10049})
            table->AddColumn(id);
        TableUpdateParam update;
        table->ApplyTableUpdate(&update);
        ShowTable(500, 300);
        Table()->SetCodeList(list.data(), list.size());
        update.flags = flags;
        Table()->ApplyTableUpdate(&update);
    }
};

// With 28 instruments the list has 29 entries, below the limit of 30, and is filled in one go.
// With 29 it has exactly 30, and the later fill adds nothing. With 31 it has 32, so two rows
// arrive when the clock reaches 1000 ms.
TEST_F(TableRowsTest, LongListsFillThirtyRowsAtOnceAndTheRestASecondLater) {
    platform::testing::FakeClock clock;
    struct Case {
        int instruments;
        int firstRows;
    };
    // The list holds the header row's place as well.
    for (const Case c : {Case{28, 29}, Case{29, 30}, Case{31, 30}}) {
        SCOPED_TRACE(c.instruments);
        ManyStocks list(c.instruments);
        table = std::make_unique<CUOGridTable>();
        ShowList(list, kTableUpdateRowsFromCodes);
        CUOGridTable* grid = Table();
        EXPECT_EQ(c.firstRows, grid->GetRowCount());
        EXPECT_EQ(CString("股票0"), grid->GetItemText(1, grid->FindColumnIndex(10047)));
        AdvanceClock(clock, 999);
        EXPECT_EQ(c.firstRows, grid->GetRowCount());
        AdvanceClock(clock, 1);
        EXPECT_EQ(c.instruments + 1, grid->GetRowCount());
        EXPECT_EQ(list[c.instruments - 1], grid->GetStockByRow(c.instruments));
        window.DestroyWindow();
        // Pending messages are drained before the next case builds its own table and window.
        platform::testing::RunUntilIdle();
        shown = nullptr;
    }
}

TEST_F(TableRowsTest, APageShowsTheKeptCellsOfItsInstrumentsAtOnce) {
    ManyStocks list(40);
    ShowList(list, kTableUpdateRowsFromCodes | kTableUpdateAllRowsAtOnce);
    CUOGridTable* grid = Table();
    const int price = grid->FindColumnIndex(10049);
    // Row 3 has shown a price; its instrument's cells are kept.
    grid->SetCellLong(3, price, 1050, 1000, 100, 2, 0, nullptr);
    grid->SaveRowCells(list[2], 3);
    // A page of list entries 2 to 6 starts with that instrument in its first row.
    PAGEINFO page{3, 7};
    grid->LoadPage(&page);
    EXPECT_EQ(6, grid->GetRowCount());
    EXPECT_EQ(list[2], grid->GetStockByRow(1));
    EXPECT_EQ(CString("+10.50"), grid->GetItemText(1, price));
    // List index 3 holds the third instrument, because index 0 is the header's place; the number
    // shown follows the list and not the row on the page.
    EXPECT_EQ(CString("3"), grid->GetItemText(1, grid->FindColumnIndex(10073)));
    // The second row's instrument has no kept cells, so its price stays empty.
    EXPECT_EQ(CString(""), grid->GetItemText(2, price));
    EXPECT_EQ(kCellSelected | kCellInFocusRow, grid->GetItemState(1, 0)) << "the focus moves to the first row";
}

TEST_F(TableRowsTest, VisibleRowsAndTheOneAboveAreCollected) {
    ManyStocks list(40);
    ShowList(list, kTableUpdateRowsFromCodes | kTableUpdateAllRowsAtOnce);
    CUOGridTable* grid = Table();
    const CellRange visible = grid->GetVisibleNonFixedCellRange();
    const int visibleRows = visible.maxRow - visible.minRow + 1;
    // With three rows or fewer at the top, CollectStocks swaps in a count of up to 30, and the
    // comparison with visibleRows would not hold.
    ASSERT_GT(visibleRows, 3);
    CUOGridTable::CodeList collected;
    // The walk starts at row 0, but the header has no stock to add, so the result equals the
    // visible rows.
    EXPECT_EQ(visibleRows, grid->CollectStocks(&collected, 2));
    EXPECT_EQ(list[0], collected[0]);
    collected.RemoveAll();
    // The whole list, the header row's empty place included.
    EXPECT_EQ(41, grid->CollectStocks(&collected, 1));
    EXPECT_EQ(nullptr, collected[0]);
}

} // namespace
