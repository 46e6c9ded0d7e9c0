// The indicator ranking as a user runs it in the program, offline over the demo market's store:
// 分析 > 指标排列报表 opens the analysis page, whose report asks the page frame for its indicators;
// the frame opens the formula library's chooser, the indicator picked there comes back to the report
// through the frame, and the frame's calculator fills the report's rows.
#include "lmr/runners/indicator_ranking_road_test_support.h"

#include "lmr/analysis/grid_tech_sort_result.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/tables/command_ids.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/program_loop_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using runners_testing::IndicatorRankingRoadTest;

TEST_F(IndicatorRankingRoadTest, TheMenuItemAsksForAnIndicatorAndFillsTheRowsWithItsValues) {
    PickInChooser("MA");
    Command(kIndicatorRankingCommand);
    ASSERT_TRUE(RunUntilCalculationEnds()) << "the chosen indicator is calculated over the ranges";
    EXPECT_EQ(chooserCaptions, std::vector<std::string>{"请选择技术指标"});
    CGridTechSortResult* report = Report();
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->Indicators().GetSize(), 1);
    EXPECT_EQ(report->Indicators()[0]->formulaName, CString("MA"));
    std::string captions;
    const int column = IndicatorColumn(*report, "MA", &captions);
    ASSERT_GE(column, 0) << "each output line of the indicator is a column: " << captions;
    EXPECT_GT(FilledRows(*report, column), 0) << "instruments with bars show the indicator's value";
}

TEST_F(IndicatorRankingRoadTest, LeavingTheChooserWithoutAnIndicatorStartsNoCalculation) {
    Command(kIndicatorRankingCommand);
    ASSERT_TRUE(frame_testing::RunProgramUntil([&] {
        for (const platform::ModalRequest& request : answers.Requests())
            if (request.templateId == runners_testing::kFormulaChooserTemplate)
                return true;
        return false;
    })) << "the chooser was offered and left";
    platform::testing::PumpAsTheProgram();
    CGridTechSortResult* report = Report();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Indicators().GetSize(), 0);
    EXPECT_FALSE(report->IsRunning());
    EXPECT_EQ(CalculationProgress(), nullptr) << "no waiting window for a calculation that never began";
    EXPECT_EQ(report->GetRowCount(), report->GetFixedRowCount());
}

TEST_F(IndicatorRankingRoadTest, OpenedFromTheKLinePageTheReportHasItsFixedColumns) {
    // On the start page's K-line, as a fresh start has it: no quote report chose the column group in
    // force yet.
    SetCurrentColGroup(CString());
    PickInChooser("MA");
    Command(kIndicatorRankingCommand);
    ASSERT_TRUE(RunUntilCalculationEnds());
    CGridTechSortResult* report = Report();
    ASSERT_NE(report, nullptr);
    std::string captions;
    IndicatorColumn(*report, "MA", &captions);
    EXPECT_EQ(captions.rfind("序;雷;代码;名称;", 0), 0u) << captions;
}

} // namespace
