// The F1 and F2 tables of the instrument on the K-line, as the user opens them in the running program
// offline over the demo market's store: the key comes through the program's own message loop and the
// tables are filled by the store's answers to their own requests.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/grid_spread.h"
#include "lmr/grid/grid_trend_detail.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/tables/command_ids.h"

#include "platform/backend/headless_backend.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/input_injection.h"
#include "platform/window/program_loop_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using runners_testing::ShownPage;
using runners_testing::WindowsUnder;

class DetailTablesRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    // The table the key opens, once it holds records.
    template <class Table> Table* Open(UINT key, size_t (*records)(const Table&)) {
        if (CViewCutPage* page = ShownPage())
            page->SetFocus();
        Tap(key);
        Table* table = nullptr;
        EXPECT_TRUE(RunProgramUntil([&] {
            const std::vector<Table*> shown = WindowsUnder<Table>(app->m_pMainWnd);
            table = shown.empty() ? nullptr : shown.front();
            return table != nullptr && records(*table) > 0;
        }));
        return table;
    }
};

TEST_F(DetailTablesRoadTest, F2ShowsTheDaysTradedPricesEachWithItsVolume) {
    auto* table =
        Open<CGridSpread>(VK_F2, [](const CGridSpread& t) { return t.GetLevels().Levels().size(); });
    ASSERT_NE(table, nullptr);
    const std::vector<PriceLevel>& levels = table->GetLevels().Levels();
    std::set<LONG> prices;
    for (const PriceLevel& level : levels) {
        prices.insert(level.price);
        EXPECT_GT(level.volume, 0u) << level.price;
    }
    EXPECT_EQ(prices.size(), levels.size()) << "each price once";
    EXPECT_GT(levels.size(), 5u) << "a demo day trades at many prices";
}

// The numbers a column of the shown page holds, top to bottom, with the colour mark dropped.
std::vector<double> ShownColumn(CUOGridCtrl* grid, int col) {
    std::vector<double> values;
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
        CString text = grid->GetItemText(row, col);
        text.TrimLeft("+- ");
        if (!text.IsEmpty())
            values.push_back(std::atof(text));
    }
    return values;
}

// How often the wait cursor has been shown since the program started.
long WaitCursorsShown() {
    const std::vector<HCURSOR> shown = platform::testing::Headless()->Cursors();
    return std::count(shown.begin(), shown.end(), ::LoadCursor(nullptr, IDC_WAIT));
}

// A click on a header of F2's table orders the prices by that column under the wait cursor, a second
// click the other way round, and Escape brings back the order of the prices.
TEST_F(DetailTablesRoadTest, F2sHeaderClicksSortItsRowsAndEscapeUndoesTheSort) {
    auto* table =
        Open<CGridSpread>(VK_F2, [](const CGridSpread& t) { return t.GetLevels().Levels().size(); });
    ASSERT_NE(table, nullptr);
    const int volume = table->GetColumnIndexById(CGridSpread::kVolumeColumnId);
    const int price = table->GetColumnIndexById(CGridSpread::kPriceColumnId);
    ASSERT_GE(volume, 0);
    ASSERT_GE(price, 0);
    std::vector<double> arrival;
    ASSERT_TRUE(RunProgramUntil([&] {
        arrival = ShownColumn(table, price);
        return arrival.size() > 3;
    })) << "F2 shows its prices";
    CRect cell;
    table->GetCellRect(0, volume, &cell);
    table->ClientToScreen(&cell);
    // Two clicks apart from each other, so that the second is no double click.
    struct Click {
        const char* name;
        POINT at;
        bool ascending;
    };
    for (const Click& click :
         {Click{"first click", {cell.left + cell.Width() / 3, cell.CenterPoint().y}, true},
          Click{"second click", {cell.right - cell.Width() / 3, cell.CenterPoint().y}, false}}) {
        SCOPED_TRACE(click.name);
        const bool ascending = click.ascending;
        const long waits = WaitCursorsShown();
        platform::InjectMouse(WM_LBUTTONDOWN, click.at);
        platform::InjectMouse(WM_LBUTTONUP, click.at);
        platform::testing::PumpAsTheProgram();
        EXPECT_EQ(WaitCursorsShown(), waits + 1) << "the sort ran under the wait cursor";
        EXPECT_NE(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT)) << "and it is gone afterwards";
        const std::vector<double> volumes = ShownColumn(table, volume);
        ASSERT_GT(volumes.size(), 3u);
        EXPECT_TRUE(ascending ? std::is_sorted(volumes.begin(), volumes.end())
                              : std::is_sorted(volumes.rbegin(), volumes.rend()))
            << ::testing::PrintToString(volumes);
    }
    table->SetFocus();
    Tap(VK_ESCAPE);
    EXPECT_EQ(ShownColumn(table, price), arrival) << "the prices in their own order again";
    EXPECT_EQ(table->GetSortColumn(), -1);
}

// From the K-line F1 lists the day bars, and the page it opens on is the newest bars filling the
// window, not the few the pages before it left over.
TEST_F(DetailTablesRoadTest, F1FromTheChartOpensOnAWindowFullOfTheNewestDays) {
    auto* table = Open<CGridTableDetailBase>(VK_F1, [](const CGridTableDetailBase& t) {
        return static_cast<size_t>(std::max(0, t.GetRowCount() - t.GetFixedRowCount()));
    });
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ("CGridTechDetail", table->GetRuntimeClass()->m_lpszClassName);
    const int records = table->GetTotalRows() - table->GetFixedRowCount();
    const int room = table->GetRowsPerSection() * std::max<int>(1, table->GetDisplayParam().sectionCount);
    ASSERT_GT(records, room) << "more days than one window holds";
    const PAGEINFO* shown = table->GetPageInfo(table->GetCurrentPage());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(table->GetTotalRows() - 1, shown->last) << "the newest day is shown";
    EXPECT_EQ(room, shown->last - shown->first + 1) << "a window full of days";
    EXPECT_EQ(room, table->GetRowCount() - table->GetFixedRowCount());
}

// With the floating watch board as the start page, the live video that plays beside it pauses when a
// detail table comes to the front; with another start page it plays on.
TEST_F(DetailTablesRoadTest, ADetailTablePausesTheLiveVideoOnlyBehindTheFloatingBoardsStart) {
    int pauses = 0;
    const ServiceHandle video = CUOChildFrame::LiveVideoPause.StandIn([&] { ++pauses; });
    CViewCutPage* chart = ShownPage();
    ASSERT_NE(Open<CGridSpread>(VK_F2, [](const CGridSpread& t) { return t.GetLevels().Levels().size(); }),
              nullptr);
    EXPECT_EQ(pauses, 0) << "the start page is the K-line";

    Command(kEscapeCommand);
    ASSERT_EQ(ShownPage(), chart) << "back on the K-line";
    frame_testing::ChooseStartPage("悬浮看盘");
    ASSERT_NE(Open<CGridSpread>(VK_F2, [](const CGridSpread& t) { return t.GetLevels().Levels().size(); }),
              nullptr);
    EXPECT_EQ(pauses, 1);
}

} // namespace
