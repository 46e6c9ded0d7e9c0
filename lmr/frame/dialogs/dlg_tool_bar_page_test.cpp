#include "lmr/frame/dialogs/dlg_tool_bar_page.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/views/zov_cool_tab.h"

#include <gtest/gtest.h>

namespace {

using PageBarTest = frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame>;

TEST_F(PageBarTest, ThePageBarsTabsReachPastItsContentAboveAndBelow) {
    auto* bar =
        dynamic_cast<CDlgToolBarPage*>(CreateControlBar(frame->GetBarMap(), frame, nullptr, kPageBarId));
    ASSERT_NE(bar, nullptr);
    frame->RecalcLayout();
    CZovCoolTab* tabs = bar->GetPageTabs();
    ASSERT_NE(tabs, nullptr) << "the bar builds its strip as it is made";
    EXPECT_EQ(bar->CreatePageTabs(), tabs);
    CRect client, place;
    bar->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 20);
    tabs->GetWindowRect(&place);
    bar->ScreenToClient(&place);
    // The content of a bottom bar starts 1 pixel below its top edge.
    EXPECT_EQ(place, CRect(0, 1 - 2, client.right, client.bottom + 3));
}

} // namespace
