#pragma once
// Test support of the comprehensive page as a user meets it in the started program offline over
// the demo market's store: the shipped split layout opened by its name, its comprehensive page and
// its watch list, with the chart two instruments down the list.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/tree_quote_control.h"
#include "lmr/ui/vivid_tree.h"

#include <string>

namespace runners_testing {

inline std::string CodeOf(const StockUserInfo* stock) {
    return stock != nullptr ? CodeText(stock->code) : std::string();
}

// The started program with its watch lists as it installs them: quote trees.
class QuoteTreeRoadTest : public DemoProgramRoadTest {
protected:
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (!HasFatalFailure())
            services.Fill(TreeQuoteControlFactory, MakeVividTree);
    }
};

class ComprehensivePageRoadTest : public QuoteTreeRoadTest {
protected:
    void SetUp() override {
        QuoteTreeRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        auto* documents = dynamic_cast<CUODocManager*>(app->m_pDocManager);
        ASSERT_NE(documents, nullptr);
        ASSERT_EQ(documents->OpenPageByName("拆分演示", &frame), 1);
        ASSERT_NE(frame, nullptr);
        for (CViewCutPage* page : WindowsUnder<CViewCutPage>(frame))
            if (page->IsComprehensivePage())
                owner = page;
        ASSERT_NE(owner, nullptr) << "the split layout's comprehensive page";
        tree = dynamic_cast<CGridTableTreeDisplay*>(owner->m_pWatchView);
        ASSERT_NE(tree, nullptr);
        ASSERT_FALSE(tree->GetGroupName().IsEmpty()) << "the group the watch list shows";
        // Two instruments down the list: the chart shows the third, the page its own.
        for (int step = 0; step < 2; ++step)
            tree->GetTree()->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        platform::testing::PumpAsTheProgram();
        ASSERT_NE(CodeOf(owner->m_pMainView->GetCurrentStock(0)), CodeOf(owner->GetCurrentStock(0)));
    }
    // Two presses on the chart, apart: the first only arms its tool cursor.
    void ClickChart() {
        CRect client;
        owner->m_pMainView->GetClientRect(&client);
        for (const CPoint& at : {client.CenterPoint(), client.CenterPoint() + CPoint(20, 20)}) {
            platform::testing::Click(owner->m_pMainView->m_hWnd, at);
            platform::testing::PumpAsTheProgram();
        }
    }

    CUOChildFrame* frame = nullptr;
    CViewCutPage* owner = nullptr;
    CGridTableTreeDisplay* tree = nullptr;
};

} // namespace runners_testing
