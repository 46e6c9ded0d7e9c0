// The report paging tool commands as the page frame runs them on its page's report grid.
#include "lmr/runners/report_paging_runners.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/report_table_host_test_support.h"
#include "lmr/views/view_report.h"

#include <gtest/gtest.h>

namespace {

// A page's table host that shows one report grid.
class PagingHost : public QuietTableHost<CPageLinkedWnd> {
public:
    // Hands out the host's own member, so the test can read from `grid` the mode that a command
    // has set through the page.
    CWnd* GetContentGrid() override { return &grid; }
    CUOGridTable grid;
};

class ReportPagingRunnersTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterReportPagingRunners(runners);
        page = AddPage<CViewCutPage>();
    }
    // The host is a local of the test body and is already gone when this runs, so the page must
    // drop its pointer to it before the base class takes the page down.
    void TearDown() override {
        if (page != nullptr)
            page->m_pTableWnd = nullptr;
        runners.Clear();
        PageFrameTest::TearDown();
    }
    CommandResult Run(UINT id) { return frame->RunMenuCommand(id, {CommandSource::Kind::Menu, nullptr}); }
    CommandRunnerSet runners;
    CViewCutPage* page = nullptr;
};

TEST_F(ReportPagingRunnersTest, EachCommandGivesThePagesReportGridItsPagingMode) {
    PagingHost host;
    page->m_pTableWnd = &host;
    // Each mode differs from the one before it, so from the second case on a command that left the
    // grid alone would fail: 30031 has to turn the 1 of 30029 into 2.
    const struct {
        UINT id;
        int mode;
    } cases[] = {{30029, 1}, {30031, 2}, {30032, 3}, {30028, 0}, {30027, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.id), CommandResult::Taken) << c.id;
        EXPECT_EQ(host.grid.GetAutoPageTurn(), c.mode) << c.id;
    }
}

// The runner skips a missing grid but still answers Taken.
TEST_F(ReportPagingRunnersTest, APageWithoutAReportGridTakesTheCommandAndChangesNothing) {
    for (UINT id : {30027u, 30028u, 30029u, 30031u, 30032u})
        EXPECT_EQ(Run(id), CommandResult::Taken) << id;
}

} // namespace
