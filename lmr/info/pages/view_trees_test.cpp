// The trees page of the information frame: the tree of each tab, the user's own folders, a choice
// that asks for its category, a tree file edited while the page is open, and the favourites and
// nodes other pages hand it.
#include "lmr/info/pages/view_trees.h"

#include "lmr/frame/news_tree_ctrl.h"
#include "lmr/info/pages/pages_test_support.h"

#include "common/config/info_favourites.h"
#include "common/config/info_index_records.h"
#include "common/config/info_list_entry.h"
#include "common/config/info_request.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using platform::testing::RunUntilIdle;

// Creates pages through the base fixture and puts them in the state the frame would, so the tests
// can work with the trees and with what reaches the test frame.
class ViewTreesTest : public pages_testing::PageTest {
protected:
    static void WriteSettingFile(const char* name, const std::string& text) {
        platform::testing::WriteTestFile(std::string("Setting\\") + name, text);
    }
    // The page id goes into flags, where GetOwnPageId reads it. SetPageRecord therefore has to
    // come before GotoStock, whose BuildTree(-1) creates the tree.
    CViewTrees* Trees(int pageId) {
        auto* page = MakePage<CViewTrees>();
        StockLinkParam record{};
        record.Init();
        record.type = 160;
        record.flags = pageId;
        page->SetPageRecord(&record);
        page->GotoStock(&record, 1, 0, nullptr, 0);
        RunUntilIdle();
        return page;
    }
    // The descriptor is a fixed-width field, so the search for its end stops at the width even if
    // no terminator is present. The request must be long enough to contain the field.
    static std::string Descriptor(const std::vector<BYTE>& request) {
        const char* text = reinterpret_cast<const char*>(request.data() + kInfoDescriptorOffset);
        return std::string(text, strnlen(text, kInfoDescriptorWidth));
    }
};

TEST_F(ViewTreesTest, EachInformationTabShowsItsTreeFileUnderTheUsersOwnFolders) {
    const InfoIndex kept = [] {
        InfoIndex item{};
        std::strcpy(item.szTitle, "收藏的");
        return item;
    }();
    // Written before any page is made, because AddFolder lists the folder's files only while a
    // tree is being built.
    ASSERT_EQ(AppendFavourite(&kept, nullptr, "", "", "", "", GetFavoritesPath("我的收藏") + "\\年报.fav"),
              1);
    struct Case {
        int pageId;
        const char* file;
    };
    for (const Case& c :
         {Case{30756, "secrettree.ini"}, Case{30757, "InfoTree.ini"}, Case{30758, "baseinfotree.ini"}}) {
        CViewTrees* page = Trees(c.pageId);
        CNewsTreeCtrl* tree = page->GetInfoTree();
        ASSERT_NE(tree, nullptr) << c.pageId;
        EXPECT_EQ(tree->GetTreeFile(), CString(c.file));
        HTREEITEM root = tree->GetRootItem();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(tree->GetItemText(root), CString("我的资讯"));
        for (const char* folder : {"我的收藏", "我的检索", "我的专家"})
            EXPECT_NE(tree->FindItemByText(folder), nullptr) << folder;
        // The node carries the file title, so 年报.fav appears as 年报.
        HTREEITEM saved = tree->FindItemByText("年报");
        ASSERT_NE(saved, nullptr) << "a favourites file of the folder is an item of it";
        EXPECT_EQ(tree->NodeOf(saved)->kind, CNewsTreeCtrl::kFavourites);
        EXPECT_TRUE(tree->IsWindowVisible());
        page->DestroyWindow();
    }
    // BuildTree has no tree file for this id and takes the formula library's branch, which leaves
    // m_pTree null.
    CViewTrees* finance = Trees(30759);
    EXPECT_EQ(finance->GetInfoTree(), nullptr) << "the financial page has the formula library's tree";
}

TEST_F(ViewTreesTest, AChosenCategoryAsksForItsIndexAndAnEditedTreeFileIsReadAgain) {
    WriteSettingFile("InfoTree.ini", "[新闻-要闻]\n早报=news/morning;资讯\n");
    CViewTrees* page = Trees(30757);
    CNewsTreeCtrl* tree = page->GetInfoTree();
    ASSERT_NE(tree, nullptr);
    // Drops whatever building the page sent, so the count below covers the selection alone.
    frame->requests.clear();
    HTREEITEM item = tree->FindItemByText("早报");
    ASSERT_NE(item, nullptr);
    // A tree control sends no TVN_SELCHANGED for an item that is already selected, so clearing
    // first makes the next call a real change. The count of one also shows that clearing sent no
    // request.
    tree->SelectItem(nullptr);
    tree->SelectItem(item);
    RunUntilIdle();
    ASSERT_EQ(frame->requests.size(), 1u);
    // The section, the caption and the tree file name from the written file all come back in the
    // descriptor, with %s still unexpanded.
    EXPECT_EQ(Descriptor(frame->requests[0]), "%s特色资讯路径;新闻-要闻;早报;InfoTree.ini");

    WriteSettingFile("InfoTree.ini", "[新闻-要闻]\n早报=news/morning;资讯\n晚报=news/evening;资讯\n");
    // Changing the file does nothing by itself; the tree notices only when MakeAsk checks it.
    EXPECT_EQ(tree->FindItemByText("晚报"), nullptr);
    int length = 0;
    // MakeAsk hands over the array, so it is freed here; delete[] also accepts the null of an
    // empty answer.
    delete[] page->MakeAsk(nullptr, 1, &length, 0, nullptr, nullptr, nullptr);
    EXPECT_NE(tree->FindItemByText("晚报"), nullptr) << "the tree is built again at the next request";
}

TEST_F(ViewTreesTest, NodesHandedToThePageAreAddedAndRemovedByCaption) {
    CViewTrees* page = Trees(30758);
    const UINT operate = messages::InfoModuleOperateMessage();
    struct Case {
        const char* parent;
        const char* caption;
        int operation;
        LRESULT answer;
    };
    // The cases share one page and must run in this order: the second add is refused because the
    // first left the node there, and the last removal finds nothing because the one before it
    // succeeded. An unknown caption and an unknown parent each answer 0.
    for (const Case& c : {Case{"我的检索", "a+b", TreeNodeOperation::kAdd, 1},
                          Case{"我的检索", "a+b", TreeNodeOperation::kAdd, 0},
                          Case{"我的检索", "不在", TreeNodeOperation::kRemove, 0},
                          Case{"没有", "a+b", TreeNodeOperation::kRemove, 0},
                          Case{"我的检索", "a+b", TreeNodeOperation::kRemove, 1},
                          Case{"我的检索", "a+b", TreeNodeOperation::kRemove, 0}}) {
        TreeNodeOperation operation;
        operation.parentCaption = c.parent;
        operation.caption = c.caption;
        operation.kind = CNewsTreeCtrl::kFavourites;
        operation.section = GetSearchPath() + "a+b.fav";
        operation.operation = c.operation;
        EXPECT_EQ(page->SendMessage(operate, 2, reinterpret_cast<LPARAM>(&operation)), c.answer)
            << c.parent << " " << c.caption << " " << c.operation;
    }
    InfoIndex item{};
    std::strcpy(item.szTitle, "年报摘要");
    const CodeInfo code{0x1201, {'0', '0', '0', '0', '0', '1'}};
    const InfoListEntry entry = MakeInfoListEntry(item, &code, "%s盘后资讯路径; ; ;infopath.ini");
    // With wParam 1 the page reads lParam as an InfoListEntry and adds it to the favourites.
    EXPECT_EQ(page->SendMessage(operate, 1, reinterpret_cast<LPARAM>(&entry)), 1);
    int count = 0;
    // Reading the file back checks what was stored on disk, not just the item in the tree.
    std::unique_ptr<InfoFavouriteRecord[]> records(
        ReadFavouriteRecords(count, GetFavoritesPath(nullptr) + CNewsTreeCtrl::kRecentFavourites));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(records[0].code, code) << "the item keeps the instrument it was listed under";
    EXPECT_EQ(CString(records[0].szDescriptor), CString("%s盘后资讯路径; ; ;infopath.ini"));
    // Operation 7 is answered before lParam is interpreted, so passing a different type does no
    // harm here.
    EXPECT_EQ(page->SendMessage(operate, 7, reinterpret_cast<LPARAM>(&item)), 0);
}

TEST_F(ViewTreesTest, TheFinancialPageShowsTheLibrarysFormulaTreeAndSendsNoUnknownFormula) {
    CViewTrees* finance = Trees(30759);
    CWnd* tree = finance->GetFormulaTree();
    ASSERT_NE(tree, nullptr) << "the formula library made its tree in the page";
    EXPECT_EQ(tree->GetParent(), finance);
    CRect page;
    CRect shown;
    finance->GetClientRect(&page);
    tree->GetWindowRect(&shown);
    // GetWindowRect gives screen coordinates, which must be turned into the page's own before the
    // two rectangles can be compared.
    finance->ScreenToClient(&shown);
    EXPECT_EQ(shown, page);
    EXPECT_TRUE(tree->IsWindowVisible());
    // No formula is chosen yet and no last one is kept: nothing goes to the financial pages.
    frame->opened.clear();
    // The name lookup finds no formula, so SendRequests returns before it messages the frame.
    finance->SendRequests();
    EXPECT_TRUE(frame->opened.empty());
}

} // namespace
