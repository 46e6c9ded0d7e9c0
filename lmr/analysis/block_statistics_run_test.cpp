/*
 * Runs the statistics on the test's own thread and compares what a report window receives with the
 * expected rows. The fixture sets up three stocks and three items, and the window procedure
 * gathers the results in a global list. One test checks a full run, the other a run stopped before
 * it begins.
 */
#include "lmr/analysis/block_statistics_run.h"

#include "lmr/analysis/selection_run_fixture.h"

#include "common/formula/block_calc_set.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The page frame as the run reports to it: each result's index with a copy of its series.
std::vector<std::pair<LONG, std::vector<double>>> g_results;
LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CompileDataMessage() && wParam == compile_code::BlockResult) {
        const auto* result = reinterpret_cast<const BlockStatisticsResult*>(lParam);
        // The series is copied because the pointer leads into a table local to the run, which is
        // gone once RunStatistics returns.
        g_results.emplace_back(result->index, *result->series);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class BlockStatisticsRunTest : public analysis_testing::SelectionRunTest {
protected:
    void SetUp() override {
        SelectionRunTest::SetUp();
        // The list is global and would otherwise still hold the rows of the test before.
        g_results.clear();
        OpenReportWindow("StatisticsFrame", FrameProc);
        HoldStocks(analysis_testing::MemoryStocks(3));
        formulas.Add("收盘", "C;");
        formulas.Add("倍收盘", "C*2;");
        auto* items = new UnionSelConditionSub;
        // The middle name is given no formula above. Placed between two known ones, it shows that
        // an unknown item keeps its column: a close of 5 gives 5, 0, 10.
        for (const char* name : {"收盘", "无此公式", "倍收盘"}) {
            auto* item = new SingleSelCondition;
            item->formulaName = name;
            item->type = 1;
            items->conditions.Add(item);
        }
        condition.subs.Add(items);
        request.options = PickBlockStatistics;
        request.combined = &condition;
        request.endDate = 20260306;
    }

    UnionSelCondition condition;
};

TEST_F(BlockStatisticsRunTest, EachInstrumentGetsItsItemsAndWeightThenOnePastTheLastEndsTheRun) {
    BlockStatisticsRun run(request, stocks, bars, formulas, window);
    // The run copied its items: the window may let its request go.
    condition.DeleteSubs();
    run.RunStatistics();
    // Last closes are 5, 6 and 7; an unknown formula counts 0; without finance figures no weight.
    const std::vector<std::pair<LONG, std::vector<double>>> expected = {
        {1, {5, 0, 10, 0}},
        {2, {6, 0, 12, 0}},
        {3, {7, 0, 14, 0}},
        {4, {}},
    };
    EXPECT_EQ(g_results, expected);
    EXPECT_TRUE(run.Exited());
}

TEST_F(BlockStatisticsRunTest, AStoppedRunIsCancelledWithoutTheEnd) {
    BlockStatisticsRun run(request, stocks, bars, formulas, window);
    // The stop comes before the run, so the outcome does not depend on timing: neither a row nor
    // the closing message may arrive.
    run.Stop();
    run.RunStatistics();
    EXPECT_TRUE(g_results.empty());
    EXPECT_TRUE(run.Exited());
}

} // namespace
