// The multi-chart pages as their commands open them: the frame of the multi-chart page rebuilt as a
// grid for the command and the record it is given.
#include "lmr/runners/multi_chart_runners.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/page_routes.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/formula/stock_link_param.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>& Layouts() {
    static std::vector<std::string> layouts;
    return layouts;
}

// The multi-chart page, writing down each grid it is asked to build: command, record type, name.
class LayoutPage : public CViewCutPage {
    DECLARE_DYNCREATE(LayoutPage)
public:
    int BuildMultiChartLayout(CRuntimeClass*, int command, const StockLinkParam* record,
                              const std::vector<StockUserInfo*>*, const void*) override {
        Layouts().push_back(std::to_string(command) + " " + std::to_string(record->type) + " " +
                            record->GetName().GetString());
        return 0;
    }
};
IMPLEMENT_DYNCREATE(LayoutPage, CViewCutPage)

class MultiChartRunnersTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        Layouts().clear();
        InstallPageRoutes(runners);
        app.m_pMainWnd = main;
        frame_testing::AddPageTemplate(app, 29856, RUNTIME_CLASS(CUOChildFrame), RUNTIME_CLASS(LayoutPage));
        RegisterMultiChartRunners(runners);
        main->MDIActivate(frame);
    }
    void TearDown() override {
        runners.Clear();
        app.m_pMainWnd = nullptr;
        PageFrameTest::TearDown();
    }
    CommandResult Run(UINT id) { return frame->RunMenuCommand(id, {CommandSource::Kind::Code, nullptr}); }
    CUOControlApp app;
    CommandRunnerSet runners;
};

TEST_F(MultiChartRunnersTest, TheSelfSelectedChartsShowTheSelfSelectedBlockOnTheMultiStockGrid) {
    EXPECT_EQ(Run(30062), CommandResult::NotMine) << "without a page";
    EXPECT_TRUE(Layouts().empty());
    StockLinkParam shown{};
    shown.type = 105;
    AddPage<CViewCutPage>()->SetPageRecord(&shown);
    EXPECT_EQ(Run(30062), CommandResult::Taken);
    EXPECT_EQ(Run(29856), CommandResult::Taken);
    EXPECT_EQ(Layouts(), (std::vector<std::string>{"29856 768 自选板块", "29856 105 "}));
}

} // namespace
