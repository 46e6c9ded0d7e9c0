// The lists the page frame fills into menus as they open: the open page frames, the saved page
// files and the market lists, each in place of the menu's placeholder.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/menu_test_support.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_test_support.h"
#include "platform/base/native_path.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/menu.h"
#include "platform/window/win_app.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Fills a real popup menu through the page frame and compares the whole menu, written out as text,
// with the expected list. Each test appends a placeholder item, builds the command update that
// stands on it and hands that update to the frame, which swaps the placeholder for its entries.
// The update's index and maximum are checked in places too, because the loop over the menu's items
// goes on from them after the list has grown or shrunk.
class FillMenusTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        menu.CreatePopupMenu();
    }
    void TearDown() override {
        menu.DestroyMenu();
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    // The update of the item at the position, as the menu's update loop makes it.
    CCmdUI UpdateOf(UINT position) {
        CCmdUI update;
        update.m_pMenu = &menu;
        update.m_nIndex = position;
        update.m_nID = menu.GetMenuItemID(static_cast<int>(position));
        // The count is taken once, so a test appends its items before it asks for the update, and
        // the fill itself has to correct the maximum.
        update.m_nIndexMax = menu.GetMenuItemCount();
        return update;
    }

    CMenu menu;
};

TEST_F(FillMenusTest, TheSavedPagesReplaceThePlaceholderWhichGoesWhenThereAreNone) {
    menu.AppendMenu(MF_STRING, 40620, "保存页面");
    menu.AppendMenu(MF_STRING, 40624, "无");
    CCmdUI none = UpdateOf(1);
    frame->FillPageFileMenu(&none);
    EXPECT_EQ(DescribeMenu(&menu), "40620 保存页面");
    EXPECT_EQ(none.m_nIndexMax, 1u);

    menu.AppendMenu(MF_STRING, 40624, "无");
    const auto native = [](const char* name) {
        return platform::NativePath(std::string(GetUserPath(30, 0) + name));
    };
    std::ofstream(native("甲.page")) << "x";
    std::filesystem::create_directory(native("目录.page"));
    CCmdUI some = UpdateOf(1);
    frame->FillPageFileMenu(&some);
    EXPECT_EQ(DescribeMenu(&menu), "40620 保存页面, 40625 甲") << "a folder is no page file";
    EXPECT_EQ(some.m_nIndex, 1u) << "the update loop goes on behind the list";
    EXPECT_EQ(some.m_nIndexMax, 2u);
}

TEST_F(FillMenusTest, TheWindowListNamesEachOpenPageByItsCategoryTabOrItsName) {
    auto* other = new CUOChildFrame;
    ASSERT_TRUE(other->Create(nullptr, "另一页", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 300, 200), main));
    // The frame has both a category tab and a registered name, the other page only a name. The tab
    // wins and is split at its hyphen: 自选-科技 is listed as [自选]科技.
    frame->GetPageDefinition().fixedCategoryTab = "自选-科技";
    CUOChildFrame::RegisterPageName("K线", frame);
    CUOChildFrame::RegisterPageName("报价", other);
    main->MDIActivate(frame);
    menu.AppendMenu(MF_STRING, 29157, "无");
    CCmdUI update = UpdateOf(0);
    frame->FillWindowListMenu(&update);
    EXPECT_EQ(DescribeMenu(&menu), "*29158 1、[自选]科技, 29159 2、报价");
    CUOChildFrame::UnregisterPageName("K线");
    CUOChildFrame::UnregisterPageName("报价");
}

TEST_F(FillMenusTest, TheRankingListsOfferTheKindsWithInstrumentsWithoutTheIndexes) {
    menu.AppendMenu(MF_STRING, 27208, "无");
    CCmdUI waiting = UpdateOf(0);
    frame->OnUpdatePageSwitchCommand(&waiting);
    EXPECT_EQ(DescribeMenu(&menu), "27208 无") << "the list waits for the markets";
    EXPECT_NE(menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED, 0u) << "the waiting placeholder is greyed";

    RegisterBourse(0x1100, {{"上证指数", 0x1100, 5}, {"上证A股", 0x1101, 9}, {"空", 0x1102, 0}}, 26737);
    RegisterBourse(0x1200, {{"深证指数", 0x1200, 5}, {"深证A股", 0x1201, 7}}, 26740);
    CUOBourseInfo* shanghai = FindBourseInfo(0x1100);
    // Kind 14 gets instruments and a command id, so only its place among the kinds can keep it out
    // of the list; the kind 0x1102 drops out for its count of 0.
    SetFixedFieldText(shanghai->kindNames[14], 20, "板块指数");
    shanghai->kinds[14].stockCount = 3;
    shanghai->kindCommandIds[14] = 26760;
    shanghai->kindCount = 15;
    CCmdUI update = UpdateOf(0);
    frame->OnUpdatePageSwitchCommand(&update);
    // Each id is the market's first command plus the kind's index plus 471: 26737 + 1 + 471 is
    // 27209, and 26740 + 1 + 471 is 27212.
    EXPECT_EQ(DescribeMenu(&menu), "27209 上证A股, -, 27212 深证A股")
        << "index kinds 0 and 14 are no rankings";
    EXPECT_EQ(update.m_nIndexMax, 3u);
    EXPECT_EQ(update.m_nIndex, 2u) << "the update loop goes on behind the list";
}

TEST_F(FillMenusTest, TheFuturesListNamesItsKindsTheWholeBourseAndTheUsersCategories) {
    menu.AppendMenu(MF_STRING, 26736, "无");
    CCmdUI none = UpdateOf(0);
    frame->OnUpdatePageSwitchCommand(&none);
    EXPECT_EQ(DescribeMenu(&menu), "26736 服务端不支持期货数据源");

    RegisterBourse(
        0x4000, {{"所有期货", 0x4000, 20}, {"沪铜", 0x4001, 4}, {"", 0x4002, 4}, {"沪铝", 0x4003, 4}}, 26576);
    platform::testing::WriteTestFile("Block\\UsrDefblock.def", "[@期货特别分类@]\r\n有色=\r\n");
    CCmdUI update = UpdateOf(0);
    frame->OnUpdatePageSwitchCommand(&update);
    // Ids follow the kind's index from 26576, gaps included: the nameless kind 2 is left out, yet
    // 沪铝 keeps 26576 + 3. The user's category follows the four kinds at 26576 + 4.
    EXPECT_EQ(DescribeMenu(&menu), "26577 沪铜, 26579 沪铝, -, 26576 所有期货, -, 26580 有色, -");
}

} // namespace
