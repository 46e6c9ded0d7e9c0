/*
 * Checks what a grid puts on the clipboard and how pasted text spreads over its cells. The fixture
 * builds a grid of 8 rows and 5 columns whose focus instrument is known, and asks for an empty
 * clipboard before each test, so that earlier contents do not pass for a copy. Results are read
 * back as raw bytes by format.
 */
#include "common/stock/stock_user_info.h"
#include "lmr/grid/grid_test_support.h"
#include "platform/base/global_memory.h"
#include "platform/window/clipboard_api.h"

#include <cstring>

namespace {

using platform::testing::RunUntilIdle;

// Answers with its own instrument, or with null once hasStock is cleared, so a test decides
// whether there is anything to copy.
class StockGrid : public TestGrid {
public:
    StockUserInfo stock;
    bool hasStock = true;
    StockUserInfo* GetFocusStock() override { return hasStock ? &stock : nullptr; }
};

// Empty both when the clipboard cannot be opened and when it lacks the format.
std::string clipboardBytes(UINT format) {
    std::string bytes;
    if (!OpenClipboard(nullptr))
        return bytes;
    if (HANDLE memory = GetClipboardData(format)) {
        const char* data = static_cast<const char*>(GlobalLock(memory));
        // GlobalSize may exceed the size asked for, so bytes can follow the record; the copy test
        // therefore compares only the first 8.
        bytes.assign(data, GlobalSize(memory));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return bytes;
}

void clearClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

class GridClipboardTest : public GridWindowTest {
protected:
    StockGrid* stockGrid = nullptr;
    void SetUp() override {
        GridWindowTest::SetUp();
        ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        stockGrid = new StockGrid;
        stockGrid->stock.code.market = 0x1101;
        std::memcpy(stockGrid->stock.code.code, "600000", 6);
        ASSERT_NE(0, stockGrid->Create(RECT{0, 0, 400, 300}, &top, 0));
        stockGrid->SetColumnCount(5);
        stockGrid->SetRowCount(8);
        stockGrid->SetFixedRowCount(1);
        clearClipboard();
    }
    // Ctrl+C on the grid, as the user copies.
    void CopyByKeyboard() {
        stockGrid->SetFocus();
        platform::testing::KeyDown(VK_CONTROL);
        platform::testing::PressKey('C');
        platform::testing::KeyUp(VK_CONTROL);
    }
};

TEST_F(GridClipboardTest, CopyPutsTheFocusInstrumentsMarketAndCodeOnTheClipboard) {
    stockGrid->OnEditCopy();
    const std::string record = clipboardBytes(CUOGridCtrl::StockClipboardFormat());
    ASSERT_GE(record.size(), 8u);
    // The market word 0x1101 lies low byte first, as 01 11. The literal is split because the hex
    // escape would otherwise take in the digits after it.
    EXPECT_EQ(std::string("\x01\x11"
                          "600000",
                          8),
              record.substr(0, 8));
    EXPECT_STREQ("600000", clipboardBytes(CF_TEXT).c_str());
}

TEST_F(GridClipboardTest, WithoutAnInstrumentNothingIsCopied) {
    stockGrid->hasStock = false;
    CopyByKeyboard();
    EXPECT_TRUE(clipboardBytes(CUOGridCtrl::StockClipboardFormat()).empty());
    // Copying with an instrument shows that the key press does reach the grid, so the empty result
    // above was a refusal.
    stockGrid->hasStock = true;
    CopyByKeyboard();
    EXPECT_FALSE(clipboardBytes(CUOGridCtrl::StockClipboardFormat()).empty());
}

TEST_F(GridClipboardTest, PastedTextFillsCellsFromTheTargetOnwards) {
    stockGrid->ModifyStyleFlags(kGridEditable, FALSE);
    // The first line goes to row 5 and the second to row 6; row 7, the grid's last, must stay
    // empty.
    EXPECT_TRUE(stockGrid->PasteTextToGrid(CCellID(5, 2), "1,2\n3\t4\n"));
    EXPECT_STREQ("1", stockGrid->GetItemText(5, 2));
    EXPECT_STREQ("2", stockGrid->GetItemText(5, 3));
    EXPECT_STREQ("3", stockGrid->GetItemText(6, 2));
    EXPECT_STREQ("4", stockGrid->GetItemText(6, 3));
    EXPECT_STREQ("", stockGrid->GetItemText(7, 2));
    EXPECT_TRUE(stockGrid->HasStyle(kGridModified));
}

TEST_F(GridClipboardTest, AReadOnlyTargetRefusesThePaste) {
    stockGrid->ModifyStyleFlags(kGridEditable, FALSE);
    // The grid itself is editable, so the refusal comes from this cell's state.
    stockGrid->SetItemState(5, 2, kCellReadOnly);
    EXPECT_FALSE(stockGrid->PasteTextToGrid(CCellID(5, 2), "1"));
    EXPECT_STREQ("", stockGrid->GetItemText(5, 2));
}

} // namespace
