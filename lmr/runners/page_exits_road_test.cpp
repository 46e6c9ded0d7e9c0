// The ways out of the pages a user opens from the 报价 menu, in the running program offline over the
// demo market's store: each key comes through the program's own message loop, each menu command
// through the main window, as the user gives them.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/graphic_finance_view.h"

namespace {

using frame_testing::RunProgramUntil;
using runners_testing::ShownPage;

bool OnFinanceChart() {
    return dynamic_cast<CUOGraphicFinanceView*>(ShownPage()) != nullptr;
}

class PageExitsRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    // A key on the page the user is on.
    static void PressOnPage(UINT key) {
        if (CViewCutPage* page = ShownPage())
            page->SetFocus();
        Tap(key);
    }
};

TEST_F(PageExitsRoadTest, TheFinancialChartIsLeftByEscF5TheDailyChartAndTheTechnicalAnalysis) {
    struct Case {
        const char* way;
        UINT key;     // pressed, or
        UINT command; // given from the menu or the tool bar
    };
    for (const Case& c : {Case{"Esc", VK_ESCAPE, 0}, Case{"F5", VK_F5, 0}, Case{"日线", 0, kDailyCommand},
                          Case{"报价 > 技术分析", 0, kTechAnalysisCommand}}) {
        SCOPED_TRACE(c.way);
        Command(kFinanceChartCommand);
        ASSERT_TRUE(RunProgramUntil(OnFinanceChart)) << "报价 > 财务图示";
        if (c.key != 0)
            PressOnPage(c.key);
        else
            Command(c.command);
        EXPECT_TRUE(RunProgramUntil([] { return ShownPage() != nullptr && !OnFinanceChart(); }));
    }
}

TEST_F(PageExitsRoadTest, EscLeavesThePriceTable) {
    CViewCutPage* chart = ShownPage();
    Command(kPriceTableCommand);
    ASSERT_TRUE(RunProgramUntil([&] { return ShownPage() != chart; })) << "分价表 opens";
    CViewCutPage* table = ShownPage();
    PressOnPage(VK_ESCAPE);
    EXPECT_TRUE(RunProgramUntil([&] { return ShownPage() != table; }));
}

} // namespace
