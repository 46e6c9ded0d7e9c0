/*
 * Drives the default instrument record through test frames. Constructing a frame installs the
 * hook, a later GetDefaultStockUserInfo call runs it, and the record behind viewStock is copied
 * into the default record. Because the result is a copy, it outlives both the view and the frame,
 * so the tests check the switch to a new instrument as well as what remains once the source is
 * gone.
 */
#include "common/stock/current_stock_frame.h"

#include "common/stock/stock_test_util.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A main frame whose current view shows the given record (or none).
class TestFrame : public CCurrentStockFrame {
public:
    StockUserInfo* viewStock = nullptr;
    StockUserInfo* GetCurrentViewStock() override { return viewStock; }
};

class CurrentStockFrameTest : public FreshDefaultStockTest {};

TEST_F(CurrentStockFrameTest, DefaultRecordFollowsTheActiveViewAndKeepsTheLastOne) {
    auto frame = std::make_unique<TestFrame>();
    EXPECT_EQ(frame.get(), CCurrentStockFrame::GetCurrentFrame());
    EXPECT_TRUE(GetDefaultStockUserInfo()->code == MakeCode(0x1101, "000001"));

    StockUserInfo bank = MakeStock(0x1201, "000001", "平安银行");
    frame->viewStock = &bank;
    StockUserInfo* stock = GetDefaultStockUserInfo();
    EXPECT_TRUE(stock->code == bank.code);
    EXPECT_EQ(CString("平安银行"), stock->GetName());
    EXPECT_EQ(-1250, stock->prevClose);

    // A view without an instrument must not clear the default record, so 0x1201 000001 is still
    // expected.
    frame->viewStock = nullptr;
    EXPECT_TRUE(GetDefaultStockUserInfo()->code == bank.code);

    StockUserBlock block;
    block.code = MakeCode(0x1400, "BK0001");
    std::memcpy(block.blockName, "银行", 4);
    frame->viewStock = &block;
    EXPECT_TRUE(GetDefaultStockUserInfo()->code == block.code);

    // The destructor clears the current-frame pointer but leaves the hook installed; the hook then
    // finds no frame and returns before touching the default record.
    frame.reset();
    EXPECT_EQ(nullptr, CCurrentStockFrame::GetCurrentFrame());
    EXPECT_TRUE(GetDefaultStockUserInfo()->code == block.code);
}

TEST_F(CurrentStockFrameTest, TheFrameConstructedLastIsCurrent) {
    StockUserInfo first = MakeStock(0x1101, "600000", "浦发银行");
    StockUserInfo second = MakeStock(0x1101, "600036", "招商银行");
    TestFrame older;
    older.viewStock = &first;
    {
        TestFrame newer;
        newer.viewStock = &second;
        EXPECT_TRUE(GetDefaultStockUserInfo()->code == second.code);
    }
    // Destroying the newer frame sets the pointer to null and does not hand it back to the older
    // one, so the default record keeps 600036 and never turns to 600000.
    EXPECT_EQ(nullptr, CCurrentStockFrame::GetCurrentFrame());
    EXPECT_TRUE(GetDefaultStockUserInfo()->code == second.code);
}

void KeepShenzhenHook(StockUserInfo* stock) {
    stock->code = MakeCode(0x1201, "399001");
}

TEST_F(CurrentStockFrameTest, AFrameLeavesAnInstalledHookInPlace) {
    // The hook has to be in place before the frame exists: the frame's own installation then has
    // no effect, and 399001 wins over the view's 000001.
    ASSERT_TRUE(InstallCurrentStockHook(KeepShenzhenHook));
    StockUserInfo bank = MakeStock(0x1201, "000001", "平安银行");
    TestFrame frame;
    frame.viewStock = &bank;
    EXPECT_TRUE(GetDefaultStockUserInfo()->code == MakeCode(0x1201, "399001"));
}

} // namespace
