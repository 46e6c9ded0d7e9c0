// The ways out of the pages a user opens from the 报价 menu, in the running program offline over the
// demo market's store: each key comes through the program's own message loop, each menu command
// through the main window, as the user gives them.
#include "lmr/runners/program_runners.h"

#include "lmr/frame/demo_store_test_support.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/grid/table_base_wnd_detail.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/graphic_finance_view.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/window/input_injection.h"
#include "platform/window/program_loop_test_support.h"

#include <gtest/gtest.h>

namespace {

using frame_testing::RunProgramUntil;
using platform::testing::PumpAsTheProgram;

CViewCutPage* Page() {
    return GetActiveChildFrame() != nullptr ? GetActiveChildFrame()->GetCurrentPage() : nullptr;
}

bool OnFinanceChart() {
    return dynamic_cast<CUOGraphicFinanceView*>(Page()) != nullptr;
}

class PageExitsRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        frame_testing::GenerateDemoStore();
        WriteIniString("启动首页", "定制页面", "技术分析",
                       GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg");
        RegisterProgramRunners(runners);
        // F1 and F2 open the detail tables, and report pages get their hosts, as at the program's
        // start.
        services.Fill(DetailTableSwitch, &SwitchDetailTableByKey);
        InstallTableHosts(services);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(RunProgramUntil([] {
            return Page() != nullptr && Page()->GetCurrentStock(0) != nullptr;
        })) << "the start page's K-line";
    }
    void TearDown() override {
        Stop();
        runners.Clear();
        services.Clear();
        ProgramRoadTest::TearDown();
        FreeColumnDictionary();
        ResetPublicData();
    }
    void Command(UINT id) {
        app->m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
        PumpAsTheProgram();
    }
    static void Tap(UINT key) {
        if (CViewCutPage* page = Page())
            page->SetFocus();
        platform::InjectKey(key, true);
        platform::InjectKey(key, false);
        PumpAsTheProgram();
    }

    CommandRunnerSet runners;
    ServiceSet services;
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
            Tap(c.key);
        else
            Command(c.command);
        EXPECT_TRUE(RunProgramUntil([] { return Page() != nullptr && !OnFinanceChart(); }));
    }
}

TEST_F(PageExitsRoadTest, EscLeavesThePriceTable) {
    CViewCutPage* chart = Page();
    Command(kPriceTableCommand);
    ASSERT_TRUE(RunProgramUntil([&] { return Page() != chart; })) << "分价表 opens";
    CViewCutPage* table = Page();
    Tap(VK_ESCAPE);
    EXPECT_TRUE(RunProgramUntil([&] { return Page() != table; }));
}

} // namespace
