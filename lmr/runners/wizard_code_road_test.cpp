// A code typed over a report in the running program, offline over the demo market's store: the
// characters open the formula library's keyboard wizard, its Enter hands the instrument to the page
// frame, and the frame offers it to the report first: a code of another market is handed back and
// opens in that instrument's own chart page.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/framework/uo_view.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_quote.h"
#include "lmr/views/view_report.h"

#include "common/stock/bourse_info.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace wizard_code_road {

using frame_testing::RunProgramUntil;

// Compares code records and not pointers, so a page holding its own copy of the instrument still
// matches. A missing page answers false, which lets the waiting loops poll before one is shown;
// stock itself must not be null.
bool Shows(CViewCutPage* page, const StockUserInfo* stock) {
    return page != nullptr && IsSameCode(&page->GetPageRecord()->code, &stock->code);
}

// Starts each test with the Shanghai A-share report in front, filled and focused. A fatal failure
// in SetUp keeps the test body from running, so the tests use report without checking it.
class WizardCodeRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        // An ASSERT in the base SetUp returns from that function only, so its failure has to be
        // asked for here before the program is driven further.
        if (HasFatalFailure())
            return;
        Command(kShanghaiAReportCommand);
        report = dynamic_cast<CViewReport*>(runners_testing::ShownPage());
        ASSERT_NE(report, nullptr) << "上证A股 shows the quote report";
        // The page is there before its rows are; both tests read row 0 and need it to be non-null.
        ASSERT_TRUE(RunProgramUntil([&] { return report->GetCurrentStock(0) != nullptr; }))
            << "the report shows its rows";
        // Typed characters go to the window with the focus, so the report must have it before a
        // code is typed.
        report->SetFocus();
        platform::testing::PumpAsTheProgram();
    }
    CViewReport* report = nullptr;
};

TEST_F(WizardCodeRoadTest, ACodeOfAnotherMarketOverTheShanghaiReportOpensItsOwnTrendPage) {
    StockUserInfo* shenzhen =
        runners_testing::AShareOf(0x1201, {"000002", "000004", "000005", "000006", "000008"});
    ASSERT_NE(shenzhen, nullptr);
    // Checks the premise: were both shares in one market group, the report could take the code
    // itself and no page of another market would have to open.
    ASSERT_NE(GetMarketGroup(report->GetCurrentStock(0)->code.market), GetMarketGroup(shenzhen->code.market));
    ASSERT_NO_FATAL_FAILURE(runners_testing::TypeCode(shenzhen));
    // The shown page is asked for anew on each turn, because the page in front is replaced while
    // the program runs.
    ASSERT_TRUE(RunProgramUntil([&] {
        auto* quote = dynamic_cast<CViewQuote*>(runners_testing::ShownPage());
        return quote != nullptr && Shows(quote, shenzhen);
    })) << "the Shenzhen share's own page";
    EXPECT_TRUE(runners_testing::ShownPage()->IsChartPage()) << "a chart, not the report";
}

TEST_F(WizardCodeRoadTest, TheTechnicalAnalysisOfTheReportsRowOpensInTheInnerPageOfTheQuotePage) {
    // Row and frame are taken before the command, as afterwards another page and another frame are
    // in front.
    StockUserInfo* chosen = report->GetCurrentStock(0);
    CPageFrameBase* reportFrame = GetActiveChildFrame();
    Command(kTechAnalysisCommand);
    ASSERT_TRUE(RunProgramUntil([&] {
        auto* quote = dynamic_cast<CViewQuote*>(runners_testing::ShownPage());
        return quote != nullptr && Shows(quote, chosen) && quote->GetCurrentCut() != nullptr;
    })) << "the row's K-line";
    auto* inner = dynamic_cast<CViewQuote*>(runners_testing::ShownPage());
    EXPECT_NE(GetActiveChildFrame(), reportFrame) << "in the quote page's own frame";
    EXPECT_EQ(inner->GetPageRecord()->type, 105);
    // Two steps up from the inner page: its parent is the split window, and the split's parent is
    // the containing quote page. A missing split gives a null container, which the assertion
    // reports.
    CWnd* split = inner->GetParent();
    auto* container = dynamic_cast<CViewQuote*>(split != nullptr ? split->GetParent() : nullptr);
    ASSERT_NE(container, nullptr) << "the quote page shows the code in its inner page";
    EXPECT_TRUE(container->IsContainerPage());
    EXPECT_EQ(container->GetUpperView(), inner);
    EXPECT_EQ(container->GetCurrentCut(), nullptr) << "no chart of the container's own under the split";
    ASSERT_NE(container->GetLowerView(), nullptr) << "the row of the instrument's news under the chart";
    EXPECT_EQ(GetActiveChildFrame()->GetActiveView(), inner) << "the inner page is the one worked in";
}

} // namespace wizard_code_road
