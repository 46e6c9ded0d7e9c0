// The block statistics' table as the library's block-analysis window gets it: every block under
// "所有板块", the types of both definition files, a type's blocks when the window asks, and nothing
// once the window was let go.
#include "lmr/frame/block_statistics_relay.h"

#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/formula_calc_test_support.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include "common/config/block_file.h"
#include "common/formula/block_calc_set.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/stock_area.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using BlockTypes = CArray<BlockTypeInfo*, BlockTypeInfo*>;

// What the block-analysis window was told: the kind, then the table's types with their block counts.
std::vector<std::string> g_told;
// Set by the notice of kind 0 and kept, because the later notices carry an index or zero instead
// of the table.
BlockTypes* g_table = nullptr;
// Writes down the whole table at every notice, so a test sees its state at that moment: "2: 地区/2"
// within a line means the type had two blocks when kind 2 arrived. Before any table is known the
// line is just the kind, such as "3:".
LRESULT CALLBACK AnalysisWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != messages::CompileDataMessage())
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (wParam == 0)
        g_table = reinterpret_cast<BlockTypes*>(lParam);
    std::string told = std::to_string(wParam) + ":";
    for (INT_PTR i = 0; g_table != nullptr && i < g_table->GetSize(); ++i)
        told +=
            " " + std::string((*g_table)[i]->name) + "/" + std::to_string((*g_table)[i]->blocks.GetSize());
    g_told.push_back(told);
    return 0;
}

// Plays the library's side: a real window of its own class receives the notices, and Ask sends the
// requests.
class BlockStatisticsTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        g_told.clear();
        g_table = nullptr;
        // Two sections in the first file and the second together give types 1 and 2 after entry 0:
        // "地区" with two blocks and "我的分类" with one.
        WriteTestFileAt(GetBlockFolder() + "block.def", "[地区]\r\n上海=\r\n北京=\r\n");
        WriteTestFileAt(GetBlockFolder() + "UsrDefblock.def", "[我的分类]\r\n自选一=\r\n");
        platform::testing::RegisterLoggingClass("BlockAnalysis", 0, AnalysisWindowProc);
        ASSERT_TRUE(window.CreateEx(0, "BlockAnalysis", "", 0, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override {
        StatisticsProgressSlot().Close();
        // The tests' calculators are gone by now.
        services.Clear();
        // Freeing the table asks for the calculator to stop it, so this has to follow the clearing
        // of the services. It also empties the relay's global state, which would otherwise carry
        // over into the next test.
        Ask(compile_code::FreeBlockTable, 0);
        window.DestroyWindow();
        PageFrameTest::TearDown();
    }
    // The calculator in place, its ranges giving the instruments, and the window holding the table
    // with the first type's blocks filled.
    void PrepareRegion(frame_testing::RecordingCalculator& calculator,
                       std::initializer_list<StockUserInfo*> stocks) {
        // Filled through the fixture's set, so the calculator stays in place until TearDown clears
        // it.
        services.Fill(FormulaCalculator, calculator);
        for (StockUserInfo* stock : stocks)
            calculator.areaList.Add(stock);
        // Registered before the table is asked for; otherwise the notice of kind 0 has no receiver
        // and g_table stays null.
        Ask(compile_code::RegisterBlockReport, reinterpret_cast<LPARAM>(&window));
        Ask(compile_code::BlockTable, 0);
        Ask(compile_code::BlockTable, 1);
    }

    CWnd window;
    ServiceSet services;
};

TEST_F(BlockStatisticsTest, TheWindowGetsEveryBlockThenTheTypesAndATypesBlocksWhenItAsks) {
    // The number of blocks is read from the program's own list, so the test does not depend on
    // which block files are there.
    CStringArray blocks;
    GetPublicData()->EnumBlocks(BlockFiles, &blocks, nullptr, CString());
    const std::string all = "所有板块/" + std::to_string(blocks.GetSize());
    // The table is built all the same; only the notice is missing.
    EXPECT_EQ(Ask(compile_code::BlockTable, 0), 0);
    EXPECT_TRUE(g_told.empty()) << "no window registered";
    Ask(compile_code::RegisterBlockReport, reinterpret_cast<LPARAM>(&window));
    Ask(compile_code::BlockTable, 0);
    Ask(compile_code::BlockTable, 1);
    // The second request appends 上海 and 北京 again, which takes the type from two blocks to four.
    Ask(compile_code::BlockTable, 1);
    // The table has three entries, so 3 is the first index past the end; like 9 it sends no
    // notice.
    Ask(compile_code::BlockTable, 3);
    Ask(compile_code::BlockTable, 9);
    const std::vector<std::string> expected = {
        "0: " + all + " 地区/0 我的分类/0",
        "2: " + all + " 地区/2 我的分类/0",
        "2: " + all + " 地区/4 我的分类/0",
    };
    EXPECT_EQ(g_told, expected) << "a type asked twice gets its blocks twice; a type that is none nothing";

    Ask(compile_code::FreeBlockTable, 0);
    // The table is built again, but freeing it also dropped the window, so the number of notices
    // stays at three.
    Ask(compile_code::BlockTable, 0);
    EXPECT_EQ(g_told.size(), expected.size()) << "the window was let go";
}

TEST_F(BlockStatisticsTest, TheStatisticsWaitInAWindowWhoseClosingCancelsThem) {
    frame_testing::RecordingCalculator calculator;
    const ServiceHandle formulaCalculator = FormulaCalculator.Fill(calculator);
    platform::testing::ModalAnswers modals;
    Ask(compile_code::RegisterBlockReport, reinterpret_cast<LPARAM>(&window));
    Ask(compile_code::ImportProgress, 50);
    EXPECT_TRUE(g_told.empty()) << "import progress without a window does nothing";

    const CString opening = "正在统计...";
    Ask(compile_code::BlockProgressDialog, reinterpret_cast<LPARAM>(&opening));
    ASSERT_NE(StatisticsProgressSlot().Get(), nullptr);
    const HWND dialog = StatisticsProgressSlot().Get()->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(dialog));
    auto status = [&] {
        char text[64] = {};
        ::GetDlgItemText(dialog, CProgressDlg::kStatusLine, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(status(), "正在统计...");
    // The first two values fall on either side of the change from single instruments to whole
    // blocks; the last two lie outside 0 to 100 and are shown at the nearest end.
    const struct {
        WPARAM kind;
        LPARAM value;
        const char* text;
    } cases[] = {
        {compile_code::BlockProgress, 40, "单股计算..."},
        {compile_code::BlockProgress, 150, "板块统计..."},
        {compile_code::ImportProgress, -5, "导入中: 0%..."},
        {compile_code::ImportProgress, 250, "导入中: 100%..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Ask(c.kind, c.value), 0);
        EXPECT_EQ(status(), c.text);
    }
    // While the waiting window is open, progress changes only its text and sends the library's
    // window nothing.
    EXPECT_TRUE(g_told.empty());

    // Nothing runs that the window could ask about, so Stop closes it at once.
    ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_TRUE(modals.Requests().empty());
    EXPECT_EQ(StatisticsProgressSlot().Get(), nullptr);
    // The next progress value is what finds the waiting window closed: it stops the calculator
    // once and sends kind 3. No table was asked for in this test, so the notice is recorded as
    // "3:" alone.
    Ask(compile_code::BlockProgress, 60);
    EXPECT_EQ(g_told, std::vector<std::string>{"3:"});
    EXPECT_EQ(calculator.stops, 1);

    Ask(compile_code::BlockProgressDialog, reinterpret_cast<LPARAM>(&opening));
    ASSERT_NE(StatisticsProgressSlot().Get(), nullptr);
    // A null text closes the waiting window.
    Ask(compile_code::BlockProgressDialog, 0);
    EXPECT_EQ(StatisticsProgressSlot().Get(), nullptr);
}

// A type's statistics: the calculator gets the type's blocks as ranges and one item per name, each
// instrument's values land in the type's records, and one index past the last completes the run.
TEST_F(BlockStatisticsTest, AStartedTypeCollectsEachInstrumentsValuesUntilTheRunEnds) {
    frame_testing::RecordingCalculator calculator;
    // The calculator gives these two for any ranges, so the run has a count of two, whatever the
    // blocks contain.
    StockUserInfo first;
    StockUserInfo second;
    PrepareRegion(calculator, {&first, &second});
    ASSERT_NE(g_table, nullptr);
    BlockTypeInfo& region = *(*g_table)[1];
    CStringArray items;
    items.Add("MA");
    items.Add("KDJ");
    // The window's part: it names the indicators in the type before it starts the run. The array
    // is the test's own, and the type only points at it.
    region.conditions = &items;
    // Drops the two notices from the preparation, so that what follows belongs to the run.
    g_told.clear();

    EXPECT_EQ(Ask(compile_code::BlockBatch, 1), 0);
    ASSERT_NE(StatisticsProgressSlot().Get(), nullptr);
    const HWND dialog = StatisticsProgressSlot().Get()->m_hWnd;
    auto status = [&] {
        char text[64] = {};
        ::GetDlgItemText(dialog, CProgressDlg::kStatusLine, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(status(), "准备...");
    EXPECT_EQ(calculator.statisticsItems, (std::vector<CString>{"MA", "KDJ"}));
    EXPECT_EQ(calculator.statisticsOptions, PickBlockStatistics);
    EXPECT_EQ(calculator.reportTo, frame->m_hWnd);
    // The recorded pointer leads into the relay's own request, which is kept while the run lasts,
    // so the ranges can still be read here.
    ASSERT_FALSE(calculator.areaRequests.empty());
    const CArray<StockArea*, StockArea*>& ranges = *calculator.areaRequests.back();
    ASSERT_EQ(ranges.GetSize(), 2);
    EXPECT_EQ(std::string(ranges[0]->name), "上海");
    EXPECT_EQ(std::string(ranges[1]->name), "北京");
    EXPECT_EQ(ranges[1]->code, -1) << "a block by name";
    // The instruments are copied into the type in the calculator's order, which is the order the
    // result indexes follow.
    ASSERT_EQ(region.stocks.GetSize(), 2);
    EXPECT_EQ(region.stocks[1], &second);

    // With two instruments, index 1 is 50 percent and still shows single instruments; index 2 is
    // 100 percent and shows the block step.
    const struct {
        LONG index;
        std::vector<double> series;
        const char* status;
    } steps[] = {
        {1, {3.0, 4.0, 100.0}, "单股计算..."},
        {2, {7.0}, "板块统计..."},
    };
    for (const auto& step : steps) {
        BlockStatisticsResult result{step.index, &step.series};
        EXPECT_EQ(Ask(compile_code::BlockResult, reinterpret_cast<LPARAM>(&result)), 0);
        EXPECT_EQ(status(), step.status) << step.index;
    }
    ASSERT_EQ(region.results.GetSize(), 2);
    EXPECT_EQ(region.results[0]->values, (std::vector<double>{3.0, 4.0})) << "the items without the weight";
    EXPECT_EQ(region.others[0]->last, 100.0);
    EXPECT_TRUE(region.results[1]->values.empty()) << "a one-value series is a weight only";
    EXPECT_EQ(region.others[1]->last, 7.0);
    // Storing values sends no notice; the window hears of the run only when it ends.
    EXPECT_TRUE(g_told.empty());

    const std::vector<double> none;
    // Index 3 is past the two instruments, so the series is not looked at and may be empty.
    BlockStatisticsResult end{3, &none};
    Ask(compile_code::BlockResult, reinterpret_cast<LPARAM>(&end));
    ASSERT_EQ(g_told.size(), 1u);
    // Only the start is compared, because the table's types follow the kind in the recorded line.
    EXPECT_EQ(g_told[0].rfind("1:", 0), 0u) << "the statistics are complete";
    EXPECT_EQ(region.results.GetSize(), 2) << "the end stores nothing";

    const int stops = calculator.stops;
    // The names live on this test's stack, so they are taken out of the type before the table is
    // freed.
    region.conditions = nullptr;
    Ask(compile_code::FreeBlockTable, 0);
    EXPECT_EQ(calculator.stops, stops + 1) << "a run still going is stopped before its records go";
}

TEST_F(BlockStatisticsTest, AClosedWaitingWindowCancelsTheRunOnce) {
    frame_testing::RecordingCalculator calculator;
    StockUserInfo stock;
    // The same instrument twice is enough for a count of two.
    PrepareRegion(calculator, {&stock, &stock});
    Ask(compile_code::BlockBatch, 1);
    ASSERT_NE(StatisticsProgressSlot().Get(), nullptr);
    StatisticsProgressSlot().Close();
    g_told.clear();
    const std::vector<double> series{1.0, 2.0};
    // Index 1 stores its values, finds no waiting window and cancels, which sets the current type
    // to -1. Index 2 then has no type to go to, and neither has 3, which would otherwise have
    // completed the run.
    for (LONG index : {1, 2, 3}) {
        BlockStatisticsResult result{index, &series};
        Ask(compile_code::BlockResult, reinterpret_cast<LPARAM>(&result));
    }
    ASSERT_EQ(g_told.size(), 1u) << "cancelled once, never complete";
    EXPECT_EQ(g_told[0].rfind("3:", 0), 0u);
    // The values are stored before the window is checked, so the first instrument's are kept
    // although the run was cancelled.
    EXPECT_EQ((*g_table)[1]->results.GetSize(), 1);
    // Starting a run stops the calculator as well, so the count is not exactly one.
    EXPECT_GE(calculator.stops, 1);
}

// The type's blocks are never asked for and the calculator lists no instruments, so the start
// returns before handing over a request. The waiting window is left open and TearDown closes it.
TEST_F(BlockStatisticsTest, ATypeWithoutInstrumentsStopsAfterPreparing) {
    frame_testing::RecordingCalculator calculator;
    const ServiceHandle formulaCalculator = FormulaCalculator.Fill(calculator);
    Ask(compile_code::RegisterBlockReport, reinterpret_cast<LPARAM>(&window));
    Ask(compile_code::BlockTable, 0);
    Ask(compile_code::BlockBatch, 1);
    ASSERT_NE(StatisticsProgressSlot().Get(), nullptr) << "the waiting window says it prepares";
    EXPECT_TRUE(calculator.statisticsItems.empty());
    EXPECT_TRUE(calculator.started.empty()) << "nothing to calculate";
}

} // namespace
