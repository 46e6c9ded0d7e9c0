// The strength and interval reports as a user runs them in the program, offline over the demo
// market's store: 分析 > 强弱分析报表 and the interval reports open the analysis page, the command
// starts the page's report, and the frame's calculator fills every instrument's values from the
// store's day bars.
#include "lmr/runners/indicator_ranking_road_test_support.h"

#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_intensity_report.h"
#include "lmr/analysis/grid_phase_report.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/tables/command_ids.h"

#include <gtest/gtest.h>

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

} // namespace
