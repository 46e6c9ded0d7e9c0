// The strength, interval and hot-block reports as a user runs them in the program, offline over the
// demo market's store: 分析 > 强弱分析报表 and the interval reports open the analysis page, the command
// starts the page's report, and the frame's calculator fills every instrument's values from the
// store's day bars; 热门板块分析 lists the store's blocks.
#include "lmr/runners/indicator_ranking_road_test_support.h"

#include "lmr/analysis/block_report_cache.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_block_report.h"
#include "lmr/analysis/grid_intensity_report.h"
#include "lmr/analysis/grid_phase_report.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/tables/command_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class HistoryReportsRoadTest : public runners_testing::IndicatorRankingRoadTest {
protected:
    // The analysis grid of the class on the active page frame's analysis page, or null.
    template <class Grid> static Grid* ShownReport() {
        CViewCutPage* page = runners_testing::ShownPage();
        auto* host = page != nullptr ? dynamic_cast<ReportTableHost*>(page->m_pTableWnd) : nullptr;
        return host != nullptr ? dynamic_cast<Grid*>(host->GetContentGrid()) : nullptr;
    }
    // The command's report worked out, the waiting window gone; then the rows that show a value in the
    // column of the caption.
    template <class Grid> int RunAndCountFilledRows(UINT command, const char* caption) {
        Command(command);
        EXPECT_TRUE(frame_testing::RunProgramUntil([] {
            Grid* report = ShownReport<Grid>();
            return report != nullptr && !report->IsRunning() && !CFormulaCalc::IsRunning() &&
                   CalculationProgress() == nullptr && report->GetRowCount() > report->GetFixedRowCount();
        })) << command
            << ": the report is worked out over its ranges and the waiting window closes";
        Grid* report = ShownReport<Grid>();
        const int id = report != nullptr ? report->FindColumnIdByCaption(caption) : -1;
        const int column = id >= 0 ? report->FindColumnIndex(static_cast<WORD>(id)) : -1;
        EXPECT_GE(column, 0) << caption;
        int filled = 0;
        for (int row = report->GetFixedRowCount(); column >= 0 && row < report->GetRowCount(); ++row)
            filled += report->GetItemText(row, column).Trim().IsEmpty() ? 0 : 1;
        return filled;
    }
};

TEST_F(HistoryReportsRoadTest, TheStrengthReportFillsTheInstrumentsStrengths) {
    EXPECT_GT(RunAndCountFilledRows<CGridIntensityReport>(kStrengthReportCommand, "5日强度(%)"), 0)
        << "instruments with bars show their five-day strength";
}

TEST_F(HistoryReportsRoadTest, TheIntervalChangeReportFillsTheInstrumentsChanges) {
    EXPECT_GT(RunAndCountFilledRows<CGridPhaseReport>(CGridPhaseReport::kFirstKind, "涨跌(%)"), 0)
        << "instruments with bars show their change over the interval";
}

// A second interval report while the page shows one orders the same report by its own measure:
// nothing is made or worked out again.
TEST_F(HistoryReportsRoadTest, AnotherIntervalMeasureReordersTheShownReport) {
    ASSERT_GT(RunAndCountFilledRows<CGridPhaseReport>(kIntervalRiseCommand, "换手(%)"), 0);
    CGridPhaseReport* shown = ShownReport<CGridPhaseReport>();
    Command(kIntervalTurnoverCommand);
    frame_testing::RunProgramUntil([] { return true; });
    ASSERT_EQ(ShownReport<CGridPhaseReport>(), shown) << "the report the page showed stays";
    EXPECT_FALSE(shown->IsRunning()) << "nothing is worked out again";
    const int first = shown->GetFixedColumnCount();
    EXPECT_EQ(std::string(shown->GetItemText(0, first)), "换手(%)") << "the turnover leads the columns";
    std::vector<double> turnovers;
    for (int row = shown->GetFixedRowCount(); row < shown->GetRowCount(); ++row)
        if (const CString text = shown->GetItemText(row, first).Trim(); !text.IsEmpty())
            turnovers.push_back(std::atof(text));
    ASSERT_GT(turnovers.size(), 1u) << "the values were kept";
    EXPECT_TRUE(std::is_sorted(turnovers.rbegin(), turnovers.rend())) << "in descending order";
}

// Offline the hot-block report shows its saved result, here none: the command lists the store's
// blocks without values, and the waiting window of the block update goes.
TEST_F(HistoryReportsRoadTest, OfflineTheHotBlocksReportListsItsBlocksAndTheWaitingWindowGoes) {
    Command(kHotBlocksCommand);
    EXPECT_TRUE(frame_testing::RunProgramUntil([] {
        CGridBlockReport* report = ShownReport<CGridBlockReport>();
        return report != nullptr && !report->IsRunning() && CalculationProgress() == nullptr &&
               !GetBlockReportCache().blocks.empty() &&
               report->GetRowCount() - report->GetFixedRowCount() ==
                   static_cast<int>(GetBlockReportCache().blocks.size());
    })) << "a row for every block and no waiting window";
    GetBlockReportCache().ClearBlocks();
    GetBlockReportCache().ClearQuotes();
}

} // namespace
