// The level-2 trend page as a user meets it in the running program, offline over the demo market's
// store: the page's frame docks the level-2 side panels beside it, and the simple panel's right-hand
// page follows the page's instrument with the panel of its own kind, the extended quote table.
#include "lmr/runners/level2_runners.h"

#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/chart/right/right_panel_manager.h"
#include "lmr/chart/tables/draw_r_stock_ext_info.h"
#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/view_right.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/ui/lvl2_panels.h"
#include "lmr/ui/tab_right.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <gtest/gtest.h>

namespace {

using frame_testing::RunProgramUntil;

class Level2PageRoadTest : public runners_testing::StartPageRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOn("LEVEL2走势", RegisterLevel2Runners));
    }
    static CUOChildFrame* Frame() { return dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()); }
    // The bottom panel of the right-hand page that the frame's side panel of the id hosts.
    static CCutRBottom* PanelOfBar(WORD id) {
        CUOChildFrame* frame = Frame();
        auto* bar =
            frame != nullptr ? dynamic_cast<CLvl2Panel*>(FindControlBar(frame->GetBarMap(), id)) : nullptr;
        CViewRight* page = bar != nullptr ? bar->GetView() : nullptr;
        auto* manager =
            page != nullptr ? dynamic_cast<CCutRMainManager*>(page->GetRightPanelPane()) : nullptr;
        return manager != nullptr ? manager->GetBottomPanel() : nullptr;
    }
};

TEST_F(Level2PageRoadTest, TheSimplePanelShowsTheExtendedQuoteOfThePagesInstrument) {
    ASSERT_TRUE(RunProgramUntil([] {
        return Frame() != nullptr && Frame()->GetPageId() == kLevel2TrendPageId;
    })) << "the start page is the level-2 trend page";
    ASSERT_TRUE(RunProgramUntil([] { return PanelOfBar(kLevel2SimpleBarId) != nullptr; }))
        << "the simple panel's page opens its panel on the page's instrument";
    CCutRBottom* simple = PanelOfBar(kLevel2SimpleBarId);
    EXPECT_EQ(19, simple->GetMode());
    const auto* form = dynamic_cast<CDrawRStockExtInfo*>(simple->GetCurrentForm());
    ASSERT_NE(nullptr, form);
    // The quote of the day fills the table: the latest price, the volumes, the limits.
    EXPECT_TRUE(RunProgramUntil([form] {
        int figures = 0;
        for (int i = 0; i < form->GetCellCount(); ++i)
            figures += form->GetCellTextAt(i).FindOneOf("123456789") >= 0 ? 1 : 0;
        return figures > 8;
    }));
}

TEST_F(Level2PageRoadTest, TheSimplePanelsTabsLearnTheMarketOfThePagesInstrument) {
    ASSERT_TRUE(RunProgramUntil([] {
        CViewCutPage* page = Frame() != nullptr ? Frame()->GetCurrentPage() : nullptr;
        return page != nullptr && page->GetCurrentStock(0) != nullptr;
    })) << "the level-2 trend page shows its instrument";
    CViewCutPage* page = Frame()->GetCurrentPage();
    auto* simple = dynamic_cast<CLvl2Simple*>(FindControlBar(Frame()->GetBarMap(), kLevel2SimpleBarId));
    ASSERT_NE(nullptr, simple);
    auto* tabs = dynamic_cast<CTabRight*>(simple->GetView()->GetTabBar());
    ASSERT_NE(nullptr, tabs);
    EXPECT_TRUE(RunProgramUntil([tabs, page] {
        return tabs->GetLastMarket() == page->GetCurrentStock(0)->code.market &&
               tabs->GetLastValue() == static_cast<int>(page->GetPageRecord()->type);
    })) << "the tabs were told the market " << page->GetCurrentStock(0)->code.market << " and the page kind "
        << page->GetPageRecord()->type << ", not " << tabs->GetLastMarket() << " and " << tabs->GetLastValue();
}

} // namespace
