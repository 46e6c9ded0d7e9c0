/*
 * Tests the favourites bar on a headless window system, from its pages and tree items to its
 * painted caption. The fixture creates a main frame with a bar 180 wide, and the tests compare
 * tree texts, images and command ids with literal values. Changing a menu entry, a command number
 * or the caption's geometry therefore means changing the numbers here too. The last test creates a
 * second bar with a program object present, because the formula tree depends on a main window.
 */
#include "lmr/ui/dlg_favorite.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/block_menu.h"

#include "common/config/block_file.h"
#include "common/config/config_test_support.h"
#include "common/controls/kum_cool_out_bar_ctrl.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a fresh frame and a bar whose pages are already built.
class FavouritesBarTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The folder is chosen before the block folder is created and the defaults are set, so
        // that both work on the test's own files.
        UseTestProgramFolder();
        ::CreateDirectory(GetBlockFolder(), nullptr);
        GetPublicData()->InitDefaults();
        main = new CFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        bar = new CDlgFavorite;
        ASSERT_TRUE(
            bar->Create(main, CDlgFavorite::kTemplateId, CDlgFavorite::kBarStyle, CDlgFavorite::kBarId));
        // The caption test's x positions depend on the width of 180.
        bar->SetWindowPos(nullptr, 0, 0, 180, 400, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // AfxGetMainWnd finds no main window at this point, so MakeFormulaTree returns null and
        // the formula page has no window.
        bar->BuildPages();
        // Lets pending messages such as paints run, so that the tests can read pixels.
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        // A test may already have destroyed the frame's window; it is ended only if it still
        // exists.
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        platform::BringStatesToRest();
        WindowTest::TearDown();
    }
    struct Item {
        std::string text;
        int image;
        int selected;
        DWORD data;
    };
    static Item Read(CTreeCtrl* tree, HTREEITEM item) {
        // An image that can't be read shows up as -1 instead of a random value.
        int image = -1, selected = -1;
        tree->GetItemImage(item, image, selected);
        return {std::string(tree->GetItemText(item)), image, selected,
                static_cast<DWORD>(tree->GetItemData(item))};
    }
    // Gives the direct children only, in tree order; a null parent stands for the top level.
    static std::vector<Item> Children(CTreeCtrl* tree, HTREEITEM parent) {
        std::vector<Item> items;
        for (HTREEITEM item = parent == nullptr ? tree->GetRootItem() : tree->GetChildItem(parent);
             item != nullptr; item = tree->GetNextSiblingItem(item))
            items.push_back(Read(tree, item));
        return items;
    }
    CFrameWnd* main = nullptr;
    CDlgFavorite* bar = nullptr;
};

TEST_F(FavouritesBarTest, ThreePagesOfferTheFunctionsTheFormulasAndTheStocks) {
    CKumCoolOutBarCtrl* pages = bar->GetOutBar();
    ASSERT_NE(nullptr, pages);
    ASSERT_EQ(3, pages->GetFolderCount());
    EXPECT_STREQ("功能", pages->GetFolderName(0));
    EXPECT_STREQ("公式", pages->GetFolderName(1));
    EXPECT_STREQ("股票", pages->GetFolderName(2));
    EXPECT_EQ(bar->GetFunctionTree(), bar->GetPageWindow(CDlgFavorite::kFunctions));
    EXPECT_EQ(pages, bar->GetPageWindow(CDlgFavorite::kFormulas)) << "a page without a window";
    EXPECT_EQ(bar->GetStockTree(), bar->GetPageWindow(CDlgFavorite::kStocks));
    // 9 is no page kind, so the result is null and not the outlook bar.
    EXPECT_EQ(nullptr, bar->GetPageWindow(9));
    bar->BuildPages();
    EXPECT_EQ(3, pages->GetFolderCount()) << "the pages are built once";
}

TEST_F(FavouritesBarTest, TheFunctionTreeCopiesTheMenuAndEndsWithTheTradeEntry) {
    CTreeCtrl* tree = bar->GetFunctionTree();
    const std::vector<Item> top = Children(tree, nullptr);
    // Nine menu groups and the trade entry that BuildFunctionTree adds after them.
    ASSERT_EQ(10u, top.size());
    EXPECT_EQ("大盘分析", top[0].text);
    EXPECT_EQ(29, top[0].image);
    EXPECT_EQ(static_cast<DWORD>(-1), top[0].data);
    EXPECT_EQ("报价分析", top[1].text);
    EXPECT_EQ("设　　置", top[8].text);
    EXPECT_EQ("交易委托", top[9].text);
    EXPECT_EQ(28912u, top[9].data);
    EXPECT_EQ(42, top[9].image);
    EXPECT_EQ(65, top[9].selected);
    // The root item is the first top node, "大盘分析", whose menu group has 19 entries.
    const std::vector<Item> market = Children(tree, tree->GetRootItem());
    ASSERT_EQ(19u, market.size());
    EXPECT_EQ("上证１８０指数", market[0].text);
    EXPECT_EQ(28465u, market[0].data);
    EXPECT_EQ(42, market[0].image);
}

TEST_F(FavouritesBarTest, TheUserBlocksComeAgainWithTheirCommands) {
    CTreeCtrl* tree = bar->GetStockTree();
    std::vector<Item> top = Children(tree, nullptr);
    ASSERT_EQ(3u, top.size());
    EXPECT_EQ("系统分类", top[0].text);
    EXPECT_EQ("系统板块", top[1].text);
    EXPECT_EQ(kUserBlockGroup, top[2].text);
    EXPECT_EQ(241u, top[2].data);
    // Two steps from the first top node lead to the third, the user's blocks.
    HTREEITEM own = tree->GetNextSiblingItem(tree->GetNextSiblingItem(tree->GetRootItem()));
    // Counted first, so the test doesn't depend on how many blocks the defaults already hold.
    const size_t before = Children(tree, own).size();
    ASSERT_EQ(1, GetPublicData()->UpdateBlock("我的股票", Recreate, nullptr, kUserBlockGroup, FALSE));
    // The new block is only in the settings until this call reads them again.
    ASSERT_EQ(1, bar->FillUserBlocks(tree, 241, own));
    const std::vector<Item> blocks = Children(tree, own);
    // Old items that weren't removed would be counted on top of the new list.
    ASSERT_EQ(before + 1, blocks.size());
    // Commands run without gaps from 26237, so the third block has 26239.
    for (size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(26237u + i, blocks[i].data) << blocks[i].text;
    EXPECT_EQ("我的股票", blocks.back().text);
    EXPECT_EQ(0, bar->FillUserBlocks(nullptr, 241, own));
}

TEST_F(FavouritesBarTest, TheCaptionShowsItsGripAndItsCloseBoxHidesTheBar) {
    CRect client;
    bar->GetClientRect(&client);
    ASSERT_EQ(180, client.Width());
    const COLORREF dots = ::GetSysColor(COLOR_BTNSHADOW);
    for (int y = 4; y <= 7; ++y) {
        // Dots sit on even x positions from 4, so 4 and 170 are set and 5 lies between two of
        // them.
        EXPECT_EQ(dots, platform::WindowPixel(bar->m_hWnd, {4, y}));
        EXPECT_EQ(dots, platform::WindowPixel(bar->m_hWnd, {170, y}));
        EXPECT_NE(dots, platform::WindowPixel(bar->m_hWnd, {5, y}));
    }
    // 180 - 21 = 159 and 180 - 7 = 173; the click at (165, 10) below falls inside.
    EXPECT_EQ(CRect(159, 0, 173, 21), CDlgFavorite::CloseBox(client));
    platform::testing::Click(bar->m_hWnd, CPoint(165, 10));
    EXPECT_FALSE(bar->IsWindowVisible());
}

TEST_F(FavouritesBarTest, UnderTheProgramsMainWindowTheFormulaPageIsTheLibrarysTree) {
    // Has to come before BuildPages, which asks the library for its tree.
    main_frame_testing::PutFormulaLibraryInProgramFolder();
    CWinApp app;
    // Makes AfxGetMainWnd return the frame, the condition under which MakeFormulaTree sends its
    // request.
    app.m_pMainWnd = main;
    auto* program = new CDlgFavorite;
    ASSERT_TRUE(
        program->Create(main, CDlgFavorite::kTemplateId, CDlgFavorite::kBarStyle, CDlgFavorite::kBarId));
    program->BuildPages();
    CWnd* formulas = program->GetPageWindow(CDlgFavorite::kFormulas);
    ASSERT_NE(nullptr, formulas);
    EXPECT_NE(program->GetOutBar(), formulas) << "the page holds a window";
    // The request names the outlook bar as owner, and the library's tree becomes its child.
    EXPECT_EQ(program->GetOutBar(), formulas->GetParent());
    auto* tree = dynamic_cast<CTreeCtrl*>(formulas);
    ASSERT_NE(nullptr, tree);
    EXPECT_NE(nullptr, tree->GetRootItem()) << "the library lists its formula kinds";
    // AddPage gives the library's tree the same colours as the bar's own trees.
    EXPECT_EQ(ChartColor("资讯背景颜色"), tree->GetBkColor());
    EXPECT_EQ(ChartColor("资讯前景颜色"), tree->GetTextColor());
    program->DestroyWindow();
    // The frame belongs to the fixture, which ends it in TearDown after this local program object
    // is gone, so the link is cut here.
    app.m_pMainWnd = nullptr;
}

} // namespace
