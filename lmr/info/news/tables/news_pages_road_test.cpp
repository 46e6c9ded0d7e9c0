// The news page as the running program reaches it: the program started as it ships, offline, over the
// demo market's code tables.
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/info/news/tables/view_news_parent_page.h"
#include "lmr/info/news/tables/view_news_table.h"
#include "lmr/views/view_report.h"

#include "common/stock/demo_markets.h"
#include "platform/backend/headless_testing.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::RunUntilIdle;

// Prepares the program's surroundings before a test calls Start: the base set-up, the shipped skin
// folder, the demo markets and the table hosts.
class NewsPagesRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        shipped_files_testing::CopyShippedFolder("skin");
        RegisterDemoMarkets();
        InstallTableHosts(services);
    }
    // Searches depth first through the child windows, testing the given window before its
    // children. A null start gives null, so a frame that was never opened fails the test's check
    // instead of crashing.
    static CViewNewsParentPage* FindNewsPage(CWnd* at) {
        if (at == nullptr)
            return nullptr;
        if (auto* page = dynamic_cast<CViewNewsParentPage*>(at))
            return page;
        for (CWnd* child = at->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
            if (CViewNewsParentPage* page = FindNewsPage(child))
                return page;
        return nullptr;
    }
    // Held by the fixture, so the services InstallTableHosts receives last through the whole test
    // body.
    ServiceSet services;
};

TEST_F(NewsPagesRoadTest, TheShippedNewsPageShowsTheReportOverTheNewsTable) {
    // A fatal failure inside Start would only leave Start itself; the wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* documents = dynamic_cast<CUODocManager*>(app->m_pDocManager);
    ASSERT_NE(nullptr, documents);
    CUOChildFrame* frame = nullptr;
    ASSERT_EQ(1, documents->OpenPageByName("新闻", &frame));
    // Lets pending messages run before the window tree is searched.
    RunUntilIdle();
    CViewNewsParentPage* page = FindNewsPage(frame);
    ASSERT_NE(nullptr, page) << "the page holds the news page";
    ASSERT_NE(nullptr, page->GetTopView());
    ASSERT_NE(nullptr, page->GetNewsTableView());
    // The view object alone proves little: this also requires its hosted window to exist.
    EXPECT_TRUE(page->GetNewsTableView()->HasNewsWindow());
    EXPECT_EQ(130, page->GetTopView()->GetPageRecord()->type) << "the report of the page's record";
    EXPECT_EQ(10216, page->GetNewsTableView()->GetNewsWindow().GetNewsColumn())
        << "KeyCode.ini gives the page a news column";
    // The table is reached through the report view's child with the host id, then through the
    // host's content grid; each cast is checked before use.
    auto* host = dynamic_cast<ReportTableHost*>(page->GetTopView()->GetDlgItem(CViewReport::kTableHostId));
    ASSERT_NE(nullptr, host);
    auto* grid = dynamic_cast<CUOGridCtrl*>(host->GetContentGrid());
    ASSERT_NE(nullptr, grid);
    // Rows count from 0 and the fixed ones come first, so the fixed count is the index of the
    // first data row: with one fixed row that is row 1. The column check below works alike.
    EXPECT_EQ(grid->GetFixedRowCount(), grid->GetFocusCell().row) << "the report starts on its first row";
    EXPECT_EQ(grid->GetFixedColumnCount(), grid->GetFocusCell().col);
}

} // namespace
