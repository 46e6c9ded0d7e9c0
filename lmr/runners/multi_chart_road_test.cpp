// The multi-chart grid as a user meets it in the running program, offline over the demo market's
// store: 多股票组合 opened from the start page, its charts switched to K-lines, and 删除所有指标 from
// the frame clearing the sub-charts of every chart of the grid.
#include "lmr/runners/multi_chart_runners.h"

#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/multi_chart_cells_test_support.h"
#include "lmr/grid/view_multi.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "platform/backend/headless_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using frame_testing::RunProgramUntil;

// Starts the program on the 技术分析 page with the multi-chart runners registered, and holds the test
// back until a child frame is active, because the messages below are sent to that frame.
class MultiChartRoadTest : public runners_testing::StartPageRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        // A fatal assertion inside StartOn returns only from StartOn, so the macro is what ends
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(StartOn("技术分析", RegisterMultiChartRunners));
        ASSERT_TRUE(RunProgramUntil([] { return GetActiveChildFrame() != nullptr; }));
    }
    static CUOChildFrame* Frame() { return dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()); }
    // Counts the '|' marks, so "A|B|" gives 2; the figure equals the number of charts only while
    // each chart adds exactly one mark.
    static size_t Charts(const std::string& groups) {
        return static_cast<size_t>(std::count(groups.begin(), groups.end(), '|'));
    }
};

TEST_F(MultiChartRoadTest, RemovingAllIndicatorsFromTheFrameClearsEveryChartOfTheGrid) {
    Frame()->SendMessage(WM_COMMAND, kMultiStockCommand, 0);
    ASSERT_TRUE(RunProgramUntil([] { return CViewMulti::GetCellList().size() >= 4; })) << "the grid";
    const std::vector<CViewCutPage*> cells = CViewMulti::GetCellList();
    Frame()->SetActivePane(cells.front());
    Frame()->SendMessage(WM_COMMAND, kTechAnalysisCommand, 0);
    // Reads the cell list anew at each poll. An empty list must count as not ready, since all_of
    // is true for no elements.
    const auto everyChartHasVolume = [] {
        const std::vector<CViewCutPage*> shown = CViewMulti::GetCellList();
        return !shown.empty() && std::all_of(shown.begin(), shown.end(), [](CViewCutPage* cell) {
            CString text;
            auto* pane = dynamic_cast<CCutTechAnalysis*>(cell->GetMainCut(4));
            return pane != nullptr && pane->GetIndicatorGroupText(&text) && text.Find("VOL") >= 0;
        });
    };
    // VOL has to be seen in every chart first, or its absence after the removal would prove
    // nothing.
    ASSERT_TRUE(RunProgramUntil(everyChartHasVolume))
        << "every chart a K-line with its sub-charts: " << MultiChartKLineGroups();
    Frame()->SendMessage(WM_COMMAND, kRemoveAllIndicatorsCommand, 0);
    platform::testing::RunUntilIdle();
    const std::string after = MultiChartKLineGroups();
    EXPECT_EQ(std::string::npos, after.find("VOL")) << after;
    // An empty text would pass the check above, so the charts are counted too.
    EXPECT_EQ(Charts(after), cells.size()) << "every chart, not only the current one";
}

} // namespace
