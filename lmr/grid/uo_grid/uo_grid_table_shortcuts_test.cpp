#include "lmr/grid/grid_table_test_support.h"

#include "platform/window/input_injection.h"
#include "platform/window/program_loop_test_support.h"

#include <string>

namespace {

// A table that notes the keys that reach it.
class KeyNotingTable : public CUOGridTable {
public:
    std::vector<UINT> keys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN && wParam != VK_CONTROL)
            keys.push_back(static_cast<UINT>(wParam));
        return CUOGridTable::WindowProc(message, wParam, lParam);
    }
};

class TableShortcutsTest : public GridTableTest {
protected:
    // 名称, 代码, 现价, 买价 over the four instruments, with their prices written in.
    void ShowPrices() {
        MakeColumns({10047, 10058, 10049, 10055});
        ShowTable(600, 300);
        ListStocks();
        Table()->SetItemText(1, Table()->FindColumnIndex(10049), "+9.50");
        Table()->SetItemText(1, Table()->FindColumnIndex(10055), "9.47");
    }
    POINT CentreOf(int row, WORD columnId) {
        RECT rect{};
        EXPECT_TRUE(Table()->GetCellRect(row, Table()->FindColumnIndex(columnId), &rect));
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    static void Key(UINT vk, bool ctrl) {
        if (ctrl)
            platform::InjectKey(VK_CONTROL, true);
        platform::InjectKey(vk, true);
        platform::InjectKey(vk, false);
        if (ctrl)
            platform::InjectKey(VK_CONTROL, false);
        platform::testing::PumpAsTheProgram();
    }
};

TEST_F(TableShortcutsTest, CtrlF1AndCtrlF6NeverReachTheTable) {
    table = std::make_unique<KeyNotingTable>();
    ShowPrices();
    auto* noting = static_cast<KeyNotingTable*>(Table());
    noting->SetFocus();
    Key(VK_F1, true);
    Key(VK_F6, true);
    Key(VK_F1, false);
    Key(VK_F6, false);
    Key(VK_F2, true);
    EXPECT_EQ((std::vector<UINT>{VK_F1, VK_F6, VK_F2}), noting->keys);
}

TEST_F(TableShortcutsTest, TheQuoteUnderAPointIsThePriceColumnsOwnOrTheRowsLastPrice) {
    ShowPrices();
    std::strcpy(stocks[0].name, "一个名字很长的股票甲乙");
    stocks[0].prevClose = 9300;
    stocks[0].avgVolume5 = 77;
    CellQuote quote;
    POINT at = CentreOf(1, 10047);
    ASSERT_EQ(1, Table()->GetCellQuote(0, at.x, at.y, &quote));
    EXPECT_FLOAT_EQ(9.5f, quote.price);
    EXPECT_EQ(stocks[0].code, quote.code);
    EXPECT_EQ(0, std::memcmp(quote.name, stocks[0].name, 16)) << "the first 16 bytes of the name";
    EXPECT_EQ(9300, quote.previousClose);
    EXPECT_EQ(77, quote.afterPreviousClose);
    at = CentreOf(1, 10055);
    ASSERT_EQ(1, Table()->GetCellQuote(0, at.x, at.y, &quote));
    EXPECT_FLOAT_EQ(9.47f, quote.price);
    // A row whose price cell is empty gives nothing.
    at = CentreOf(2, 10047);
    EXPECT_EQ(0, Table()->GetCellQuote(0, at.x, at.y, &quote));
    EXPECT_EQ(0, Table()->GetCellQuote(0, at.x, at.y, nullptr));
}

TEST_F(TableShortcutsTest, TheQuotesNameFieldsHoldOnlyWholeCharacters) {
    ShowPrices();
    // Sixteen bytes would end on the first byte of the eighth character.
    std::strcpy(stocks[0].name, "A一个名字很长的股票");
    std::memcpy(stocks[0].abbreviation, "ABCDEFGHIJKLMN\xD6\xD0", 16);
    CellQuote quote;
    const POINT at = CentreOf(1, 10049);
    ASSERT_EQ(1, Table()->GetCellQuote(0, at.x, at.y, &quote));
    EXPECT_EQ(std::string("A一个名字很长的"), std::string(quote.name, strnlen(quote.name, 16)));
    EXPECT_EQ(0, quote.name[15]);
    EXPECT_EQ(std::string("ABCDEFGHIJKLMN\xD6\xD0"), std::string(quote.shortName, 16))
        << "a last character that fits whole stays";
}

TEST_F(TableShortcutsTest, CancellingASortNeedsOneAndLeavesTheTableUnsorted) {
    ShowPrices();
    EXPECT_FALSE(Table()->CancelSort());
    Table()->SetQuickSortField(10049, 0);
    EXPECT_EQ(Table()->GetFixedColumnCount(), Table()->GetSortColumn());
    EXPECT_FALSE(Table()->IsSortAscending());
    EXPECT_TRUE(Table()->CancelSort());
    EXPECT_EQ(-1, Table()->GetSortColumn());
    EXPECT_EQ(-1, Table()->GetSortState().LastColumnId());
    EXPECT_FALSE(Table()->CancelSort());
}

} // namespace
