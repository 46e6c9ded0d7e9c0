// The F1 and F2 tables of the instrument on the K-line, as the user opens them in the running program
// offline over the demo market's store: the key comes through the program's own message loop and the
// tables are filled by the store's answers to their own requests.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/grid/grid_spread.h"
#include "lmr/grid/grid_trend_detail.h"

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

} // namespace
