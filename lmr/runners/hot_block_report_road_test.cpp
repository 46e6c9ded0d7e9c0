// The hot-block report as a user runs it in the program, online to the demo market on loopback:
// 分析 > 热门板块分析 opens the analysis page, whose report refreshes the block lists, asks the server
// for the members' quotes and hands the page frame its job; the frame's calculator works out every
// block and the waiting window goes once the last one is in.
#include "lmr/runners/indicator_ranking_road_test_support.h"

#include "lmr/analysis/block_report_cache.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_block_report.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/start_connection.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_data_manager.h"
#include "platform/testing/test_environment.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

class HotBlockReportRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        calculator.emplace(bars, formulas, &CollectRangeStocks);
        services.Fill(FormulaCalculator, *calculator);
        runners_testing::InstallAnalysisPageServices(services);
        DemoProgramRoadTest::SetUp();
    }
    // The program connects to the demo market at its start, through the communication library.
    void BeforeStart() override {
        std::filesystem::copy_file(RECV_MODULE_PATH, platform::testing::InProgramFolder("Recv.so"));
        ASSERT_TRUE(quotes.Listening());
        ASSERT_TRUE(WriteDemoServerSettings(quotes.Port()));
        services.Fill(CUOChildFrame::SharedServicesStarter, &StartConnection);
        SetAutoConnectFlag(TRUE);
    }
    void TearDown() override {
        Stop();
        SetAutoConnectFlag(FALSE);
        calculator.reset();
        GetBlockReportCache().ClearBlocks();
        GetBlockReportCache().ClearQuotes();
        DemoProgramRoadTest::TearDown();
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
    DemoQuoteServer quotes{SharedDemoModel()};
};

TEST_F(HotBlockReportRoadTest, TheMenuItemWorksOutEveryBlockAndTheWaitingWindowGoes) {
    ASSERT_TRUE(frame_testing::RunProgramUntil([] {
        return GetCommDataManager().FindConnectedChannel(1) != nullptr;
    })) << "the program is online";
    Command(kHotBlocksCommand);
    ASSERT_TRUE(frame_testing::RunProgramUntil([] {
        CGridBlockReport* report = Report();
        return report != nullptr && !GetBlockReportCache().blocks.empty() &&
               CalculationProgress() == nullptr && !report->IsRunning() && !CFormulaCalc::IsRunning() &&
               report->GetRowCount() - report->GetFixedRowCount() ==
                   static_cast<int>(GetBlockReportCache().blocks.size());
    })) << "every block is worked out and the waiting window closes";

    CGridBlockReport& report = *Report();
    const int members = ColumnOf(report, "股票数");
    ASSERT_GE(members, 0);
    for (int row = report.GetFixedRowCount(); row < report.GetRowCount(); ++row)
        EXPECT_GT(std::atoi(report.GetItemText(row, members)), 0) << "row " << row << " counts its members";
}

} // namespace
