// The HTML report beside the quote grid as a user turns it on in the filter-menu settings and opens
// the quote report in the running program, offline over the demo market's store: the report's host
// shows the configured page in its right half, the grid keeps the left.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/grid/table_base_wnd.h"
#include "lmr/info/web/install_web_views.h"
#include "lmr/info/web/uo_html_view.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_report.h"

namespace {

using frame_testing::RunProgramUntil;

class ReportHtmlSideRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void BeforeStart() override {
        const CString options = GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg";
        WriteIniString("选项", "报价是否使用超文本", "1", options);
        WriteIniString("选项", "报价htm", "report.htm", options);
        // As the program installs them at its start.
        InstallWebViews(services);
    }
};

TEST_F(ReportHtmlSideRoadTest, TheQuoteReportShowsTheConfiguredPageBesideItsGrid) {
    Command(kStockQuotesCommand);
    auto* report = dynamic_cast<CViewReport*>(runners_testing::ShownPage());
    ASSERT_NE(report, nullptr) << "沪深报价 shows the quote report";
    auto* host = dynamic_cast<CTableBaseWnd*>(report->GetLinkedWindow());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(RunProgramUntil([&] { return host->GetHtmlView() != nullptr; })) << "the host made its page";
    auto* page = dynamic_cast<CUOHtmlView*>(host->GetHtmlView());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_homeAddress, CString("report.htm"));
    EXPECT_EQ(page->GetParent(), host);
    CRect hostRect, pageRect, gridRect;
    host->GetClientRect(&hostRect);
    page->GetWindowRect(&pageRect);
    host->ScreenToClient(&pageRect);
    EXPECT_EQ(pageRect.left, hostRect.Width() / 2) << "the page takes the right half";
    EXPECT_EQ(pageRect.right, hostRect.right);
    host->GetGrid()->GetWindowRect(&gridRect);
    host->ScreenToClient(&gridRect);
    EXPECT_LE(gridRect.right, pageRect.left) << "the grid keeps the left half";
}

} // namespace
