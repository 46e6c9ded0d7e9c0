// The hot-block report as a user runs it in the program, online to the demo market on loopback:
// 分析 > 热门板块分析 opens the analysis page, whose report refreshes the block lists, asks the server
// for the members' quotes and hands the page frame its job; the frame's calculator works out every
// block and the waiting window goes once the last one is in.
#include "lmr/runners/indicator_ranking_road_test_support.h"
#include "lmr/runners/online_demo_road_test_support.h"

#include "lmr/analysis/block_report_cache.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_block_report.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/start_connection.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_data_manager.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/menu_api.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using runners_testing::RightClickFor;

class HotBlockReportRoadTest : public runners_testing::OnlineDemoProgramRoadTest {
protected:
    void SetUp() override {
        calculator.emplace(bars, formulas, &CollectRangeStocks);
        services.Fill(FormulaCalculator, *calculator);
        runners_testing::InstallAnalysisPageServices(services);
        OnlineDemoProgramRoadTest::SetUp();
    }
    void TearDown() override {
        Stop();
        calculator.reset();
        GetBlockReportCache().ClearBlocks();
        GetBlockReportCache().ClearQuotes();
        OnlineDemoProgramRoadTest::TearDown();
    }
    // Online, the menu command's report worked out to its last block.
    void RunTheReport() {
        ASSERT_TRUE(frame_testing::RunProgramUntil([] {
            return GetCommDataManager().FindConnectedChannel(1) != nullptr;
        })) << "the program is online";
        Command(kHotBlocksCommand);
        ASSERT_TRUE(RunUntilEveryBlockIsWorkedOut())
            << "every block is worked out and the waiting window closes";
    }
    static bool RunUntilEveryBlockIsWorkedOut() {
        return frame_testing::RunProgramUntil([] {
            CGridBlockReport* report = Report();
            return report != nullptr && !GetBlockReportCache().blocks.empty() &&
                   CalculationProgress() == nullptr && !report->IsRunning() && !CFormulaCalc::IsRunning() &&
                   report->GetRowCount() - report->GetFixedRowCount() ==
                       static_cast<int>(GetBlockReportCache().blocks.size());
        });
    }
    // The hot-block report of the active page frame's analysis page, or null.
    static CGridBlockReport* Report() {
        CViewCutPage* page = runners_testing::ShownPage();
        auto* host = page != nullptr ? dynamic_cast<ReportTableHost*>(page->m_pTableWnd) : nullptr;
        return host != nullptr ? dynamic_cast<CGridBlockReport*>(host->GetContentGrid()) : nullptr;
    }
    // The grid column of the extra column with the caption, or -1.
    static int ColumnOf(CGridBlockReport& report, const char* caption) {
        const int id = report.FindColumnIdByCaption(caption);
        return id >= 0 ? report.FindColumnIndex(static_cast<WORD>(id)) : -1;
    }

    LocalStoreBars bars;
    SharedFormulaTable formulas;
    std::optional<SelectionCalculator> calculator;
    platform::testing::ModalAnswers answers;
};

TEST_F(HotBlockReportRoadTest, TheMenuItemWorksOutEveryBlockAndTheWaitingWindowGoes) {
    ASSERT_NO_FATAL_FAILURE(RunTheReport());
    CGridBlockReport& report = *Report();
    EXPECT_EQ(report.GetFixedRowCount(), 1) << "the header row names the columns";
    const int members = ColumnOf(report, "股票数");
    ASSERT_GE(members, 0);
    for (int row = report.GetFixedRowCount(); row < report.GetRowCount(); ++row)
        EXPECT_GT(std::atoi(report.GetItemText(row, members)), 0) << "row " << row << " counts its members";
}

// Within the hour the report shows its saved result; 重新计算 asks for the quotes and works every
// block out again, saving the new result.
TEST_F(HotBlockReportRoadTest, RecomputingFromTheReportsMenuWorksTheBlocksOutAgain) {
    ASSERT_NO_FATAL_FAILURE(RunTheReport());
    const std::string saved = platform::NativePath(static_cast<LPCSTR>(CGridBlockReport::DefaultStorePath()));
    ASSERT_TRUE(std::filesystem::exists(saved)) << "the finished report saved its result";
    std::filesystem::remove(saved);
    EXPECT_EQ(RightClickFor(answers, Report(), kTradingSystemRatingCommand), "重新计算");
    ASSERT_TRUE(frame_testing::RunProgramUntil([&] { return std::filesystem::exists(saved); }))
        << "the blocks were worked out again";
    EXPECT_TRUE(RunUntilEveryBlockIsWorkedOut());
}

} // namespace
