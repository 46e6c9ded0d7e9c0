// The block statistics as the formula library's block-analysis window runs them: the page frame
// builds the table of block types and starts a type, the program's calculator works through the
// type's instruments on its worker, and the frame files each one's values until the window is told
// the statistics are complete.
#include "lmr/analysis/selection_calculator.h"

#include "lmr/analysis/program_selection_sources.h"
#include "lmr/analysis/selection_test_support.h"
#include "lmr/analysis/sent_message_wait.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/frame_test_support.h"

#include "common/config/block_file.h"
#include "common/formula/block_calc_set.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/base/native_path.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace {

using analysis_testing::FiveBars;

// The block-analysis window: the table it was given and the kinds it was told.
CArray<BlockTypeInfo*, BlockTypeInfo*>* g_table = nullptr;
std::vector<WPARAM> g_told;
// A window procedure has no access to the fixture, so it leaves what it hears in globals, which
// SetUp resets for each test.
LRESULT CALLBACK AnalysisWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != messages::CompileDataMessage())
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Kind 0 carries the table in lParam. Only the pointer is kept; the table is freed through the
    // frame in TearDown.
    if (wParam == 0)
        g_table = reinterpret_cast<CArray<BlockTypeInfo*, BlockTypeInfo*>*>(lParam);
    g_told.push_back(wParam);
    return 0;
}

class BlockStatisticsRoadTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        g_table = nullptr;
        g_told.clear();
        // The two blocks overlap in 600004: three entries in all, but two different instruments.
        ASSERT_TRUE(WriteBlockFile(
            "甲", {{0x1101, {'6', '0', '0', '0', '0', '0'}}, {0x1101, {'6', '0', '0', '0', '0', '4'}}}));
        ASSERT_TRUE(WriteBlockFile("乙", {{0x1101, {'6', '0', '0', '0', '0', '4'}}}));
        const std::filesystem::path definitions =
            platform::NativePath(static_cast<LPCSTR>(GetBlockFolder() + "block.def"));
        // The section becomes a block type and its keys the blocks of that type, so this one has
        // two.
        std::ofstream(definitions, std::ios::binary) << "[地区]\r\n甲=\r\n乙=\r\n";
        platform::testing::RegisterLoggingClass("BlockAnalysisRoad", 0, AnalysisWindowProc);
        ASSERT_TRUE(window.CreateEx(0, "BlockAnalysisRoad", "", 0, CRect(0, 0, 10, 10), nullptr, 0));
        // Built late through the optional, and so that TearDown can end it at a chosen moment.
        calculator.emplace(bars, formulas, &CollectRangeStocks);
        services.Fill(FormulaCalculator, *calculator);
    }
    void TearDown() override {
        // The request needs the frame to answer it, so it comes before the base class takes the
        // frame down.
        Ask(compile_code::FreeBlockTable, 0);
        calculator.reset();
        StatisticsProgressSlot().Close();
        window.DestroyWindow();
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
    }

    // Declared ahead of the calculator, which is constructed from both: members are destroyed in
    // reverse order, so these outlive it.
    FiveBars bars;
    analysis_testing::MemoryFormulas formulas;
    std::optional<SelectionCalculator> calculator;
    CWnd window;
    ServiceSet services;
};

TEST_F(BlockStatisticsRoadTest, EveryInstrumentOfTheTypeIsCalculatedOnceUntilTheWindowIsToldItIsComplete) {
    // The window has to be known to the frame before the table is asked for, since the table
    // reaches the test through that window.
    Ask(compile_code::RegisterBlockReport, reinterpret_cast<LPARAM>(&window));
    Ask(compile_code::BlockTable, 0);
    Ask(compile_code::BlockTable, 1);
    ASSERT_NE(g_table, nullptr);
    BlockTypeInfo& region = *(*g_table)[1];
    ASSERT_EQ(region.blocks.GetSize(), 2);
    CStringArray items;
    items.Add("无此公式");
    // The type borrows the address of a local array, which must stay alive while the statistics
    // run.
    region.conditions = &items;

    EXPECT_EQ(Ask(compile_code::BlockBatch, 1), 0) << "the statistics run on";
    // A message sent from another thread blocks its sender until this thread takes it. Merely
    // waiting here would hold up the worker, so sent messages are served until it stops.
    ServeSentMessagesUntil([&] { return !calculator->IsRunning(); });
    EXPECT_EQ(g_told.back(), 1u) << "complete";
    // 甲 gives two entries and 乙 one, and the shared 600004 is merged: 3 - 1 = 2. The size checks
    // also guard the index used below.
    ASSERT_EQ(region.stocks.GetSize(), 2) << "an instrument of two blocks counts once";
    ASSERT_EQ(region.results.GetSize(), 2);
    ASSERT_EQ(region.others.GetSize(), 2);
    // One condition yields one value per instrument, so the expected list has a single 0.0 rather
    // than being empty.
    EXPECT_EQ(region.results[1]->values, std::vector<double>{0.0}) << "an unknown formula counts nothing";
    // Detached before the local array goes out of scope, as the table itself lives on until
    // TearDown.
    region.conditions = nullptr;
}

} // namespace
