// The watch list of the comprehensive page as a user opens the shipped split layout from the layout
// menu of the started program over the demo market's store: it shows the user's watch list at once.
#include "lmr/runners/comprehensive_page_road_test_support.h"

#include "lmr/grid/tree_display_files.h"

#include "common/config/block_file.h"
#include "common/controls/scroll_bar_ex.h"

#include <string>
#include <vector>

namespace {

using runners_testing::CodeText;
using Codes = std::vector<std::string>;

class ComprehensivePageWatchListRoadTest : public runners_testing::QuoteTreeRoadTest {
protected:
    void SetUp() override {
        QuoteTreeRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        // The user's watch list holds two shares, and it is the group the user chose last.
        for (const char* code : {"600000", "600004", "600006", "600036"})
            if (StockUserInfo* share = runners_testing::AShareOf(0x1101, {code});
                share != nullptr && watched.size() < 2) {
                watched.push_back(share->code);
                watchedCodes.push_back(CodeText(share->code));
            }
        ASSERT_EQ(watched.size(), 2u) << "two Shanghai shares of the store";
        ASSERT_TRUE(WriteBlockFile(kWatchList, watched));
        WriteIniString("综合选中", "1", kWatchList, MultiSettingsFile());
    }
    // The comprehensive page of the layout's frame.
    static CViewCutPage* ComprehensivePageOf(CWnd* frame) {
        for (CViewCutPage* page : runners_testing::WindowsUnder<CViewCutPage>(frame))
            if (page->IsComprehensivePage())
                return page;
        return nullptr;
    }
    // The instruments under the tree's root, in tree order.
    static Codes TreeRows(CGridTableTreeDisplay& watch, CString* group) {
        CTreeCtrl& tree = *watch.GetTree();
        Codes rows;
        const HTREEITEM root = tree.GetRootItem();
        if (root == nullptr)
            return rows;
        *group = tree.GetItemText(root);
        for (HTREEITEM row = tree.GetChildItem(root); row != nullptr; row = tree.GetNextSiblingItem(row))
            if (const auto* record = reinterpret_cast<const stTreeQuotedata*>(tree.GetItemData(row)))
                rows.push_back(CodeText(record->stock.code));
        return rows;
    }
    static Codes CodesOf(const std::vector<StockUserInfo*>* list) {
        Codes codes;
        if (list != nullptr)
            for (const StockUserInfo* stock : *list)
                codes.push_back(CodeText(stock->code));
        return codes;
    }

    static constexpr char kWatchList[] = "自选商品";
    std::vector<CodeInfo> watched;
    Codes watchedCodes;
};

// Opened from the layout menu, the page's watch list shows the group with its two instruments, its
// header shows the groups, and the chart pages through the same two.
TEST_F(ComprehensivePageWatchListRoadTest, TheSplitLayoutOpensWithTheWatchListShown) {
    OpenLayoutFromMenu("拆分演示");
    CUOChildFrame* frame = CUOChildFrame::FindFrameByPageName("拆分演示");
    ASSERT_NE(frame, nullptr);
    CViewCutPage* page = ComprehensivePageOf(frame);
    ASSERT_NE(page, nullptr) << "the split layout's comprehensive page";
    auto* watch = dynamic_cast<CGridTableTreeDisplay*>(page->m_pWatchView);
    ASSERT_NE(watch, nullptr);
    ASSERT_NE(watch->GetTree(), nullptr);

    CString group;
    EXPECT_EQ(TreeRows(*watch, &group), watchedCodes);
    EXPECT_EQ(group, kWatchList);
    EXPECT_EQ(watch->GetGroupName(), kWatchList);
    const auto& labels = watch->GetGroupLabels();
    ASSERT_FALSE(labels.empty());
    for (const stTreeParentName* label : labels)
        if (label->name == kWatchList) {
            EXPECT_EQ(label->state, 2) << "the shown group's label";
            EXPECT_FALSE(::IsRectEmpty(&label->rect)) << "the label has its place in the header";
        }
    EXPECT_EQ(CodesOf(page->m_pMainView->GetStockList()), watchedCodes) << "the chart's instruments";
    EXPECT_EQ(runners_testing::WindowsUnder<CScrollBarEx>(watch).size(), 2u) << "the tree's own scroll bars";
}

} // namespace
