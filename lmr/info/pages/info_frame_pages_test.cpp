/*
 * Pins the information frame's page table to fixed numbers: the id range of a pane, its default
 * page and the link record a page starts from. The first two tests call plain functions and need
 * no application, while the link test builds a CWinApp because the last code is kept in the
 * profile.
 */
#include "lmr/info/pages/info_frame_pages.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/code_info.h"
#include "platform/testing/test_environment.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

namespace {

using namespace info_frame;

TEST(InfoFramePagesTest, EachPaneOwnsTenPageIds) {
    struct Case {
        int pageId;
        int pane;
    };
    // The cases sit on the edges of the ranges: 30765 is the last id of pane 1 and 30766 the first
    // of pane 2, while 30755 and 30796 fall just outside and give 0.
    for (const Case& c : {Case{30755, 0}, Case{30756, 1}, Case{30765, 1}, Case{30766, 2}, Case{30775, 2},
                          Case{30776, 4}, Case{30785, 4}, Case{30786, 8}, Case{30790, 8}, Case{30795, 8},
                          Case{30796, 0}, Case{30800, 0}, Case{0, 0}}) {
        EXPECT_EQ(PaneOfPage(c.pageId), c.pane) << c.pageId;
    }
    // The table states the pane once more beside the id, so a row whose id lies outside its pane's
    // range fails here.
    for (const PageRow& row : PageRows())
        EXPECT_EQ(PaneOfPage(row.pageId), row.pane) << row.title;
}

TEST(InfoFramePagesTest, EveryPaneHasADefaultPageAmongItsOwn) {
    struct Case {
        int pane;
        int page;
    };
    // The keys are single bits, so 3 is two panes at once and, like 0, has no default page.
    for (const Case& c :
         {Case{1, 30756}, Case{2, 30767}, Case{4, 30776}, Case{8, 30786}, Case{3, 0}, Case{0, 0}})
        EXPECT_EQ(DefaultPageOfPane(c.pane), c.page) << c.pane;
}

class InfoFrameLinkTest : public ::testing::Test {
protected:
    CWinApp app{"测试"};
};

TEST_F(InfoFrameLinkTest, PagesStartFromTheLastCodeUnlessTheirRowNamesOne) {
    app.WriteProfileString("UserData", "LastCode", "600000");
    struct Case {
        int pageId;
        LONG kind;
        LONG linkId;
        const char* code;
    };
    // The profile holds 600000 here: page 30786 takes it, while page 30767 keeps the 000001 of its
    // row.
    for (const Case& c : {Case{30786, 80, 104, "600000"}, Case{30767, 96, 48, "000001"},
                          Case{30768, 96, 48, "1A0001"}, Case{30769, 96, 48, "600000"},
                          Case{30778, 105, 65542, "000001"}, Case{30759, 160, 30759, "600000"}}) {
        const PageRow* found = nullptr;
        for (const PageRow& row : PageRows())
            if (row.pageId == c.pageId)
                found = &row;
        ASSERT_NE(found, nullptr) << c.pageId;
        const StockLinkParam link = LinkRecordOf(*found);
        EXPECT_EQ(link.type, c.kind) << c.pageId;
        EXPECT_EQ(link.flags, c.linkId) << c.pageId;
        EXPECT_EQ(link.code.market, 0) << c.pageId;
        EXPECT_EQ(CodeInfoToText(&link.code), CString(c.code)) << c.pageId;
    }
    // An empty stored code counts as none, so the first start's code comes back.
    app.WriteProfileString("UserData", "LastCode", "");
    EXPECT_EQ(LastCode(), CString("000001"));
}

} // namespace
