// A code chosen for a page, as the page frame selects it again: the right-hand panel of the page
// shows the kind of page and the chart's instrument; the pages that follow take the code.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/chart/right/right_panel_manager.h"
#include "lmr/views/views_test_support.h"

#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace views_testing;

namespace {

constexpr int kTrendViewType = 3;
constexpr int kTechViewType = 4;

class RightPanelPage : public CViewCutPage {
public:
    BOOL IsRightPanelView() override { return TRUE; }
};

// A follower that notes the codes it is given.
class FollowerPage : public CViewCutPage {
public:
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam*,
                const std::vector<StockUserInfo*>*) override {
        taken.push_back(std::string(stock->code.code, 6) + "/" + std::to_string(flag));
        return 1;
    }
    std::vector<std::string> taken;
};

class SelectCodeTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = MakeView<CViewCutPage>();
        chart.SetStock(&shown);
        page->SetCurrentCut(&chart);
        page->SetViewType(kTechViewType);
    }
    // The page's right column with its panel, opened for a trend of the instrument.
    CCutRMainManager* OpenRightColumn(StockUserInfo* on) {
        right = MakeView<RightPanelPage>(CRect(400, 0, 600, 300));
        page->m_pRightView = right;
        right->OpenRightPanel(on, kTrendViewType);
        return dynamic_cast<CCutRMainManager*>(right->GetRightPanelPane());
    }
    static bool Holds(CCutRMainManager* panel, const StockUserInfo& stock) {
        return panel->GetStock() != nullptr &&
               std::memcmp(&panel->GetStock()->code, &stock.code, sizeof(CodeInfo)) == 0;
    }

    StockUserInfo shown = Stock(0x1101, "600000", "浦发银行");
    StockUserInfo before = Stock(0x1101, "600004", "白云机场");
    StubPane chart{CRect(0, 0, 400, 300), "chart"};
    CViewCutPage* page = nullptr;
    RightPanelPage* right = nullptr;
};

TEST_F(SelectCodeTest, TheFramesSelectionSwitchesTheRightPanelToThePagesKindAndItsInstrument) {
    CCutRMainManager* panel = OpenRightColumn(&before);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetMode(), kTrendViewType);

    EXPECT_EQ(frame->SelectPageView(page), 1);
    EXPECT_EQ(panel->GetMode(), kTechViewType) << "the panel of a K-line page";
    EXPECT_EQ(panel->GetCurrentPane(), panel->GetBottomPanel());
    EXPECT_TRUE(Holds(panel, shown)) << "the chart's instrument, none being given";
    EXPECT_EQ(frame->GetActiveView(), page) << "the selected page is the frame's active pane";

    // Selected again, the panel already shows both: nothing changes.
    EXPECT_EQ(frame->SelectPageView(page), 0);
    EXPECT_EQ(panel->GetMode(), kTechViewType);
}

TEST_F(SelectCodeTest, APageThatIsNoChartLeavesTheRightPanelAsItIs) {
    CCutRMainManager* panel = OpenRightColumn(&before);
    ASSERT_NE(panel, nullptr);
    page->SetViewType(1);
    EXPECT_EQ(frame->SelectPageView(page), 0);
    EXPECT_EQ(panel->GetMode(), kTrendViewType);
    EXPECT_TRUE(Holds(panel, before));
}

TEST_F(SelectCodeTest, WithoutARightPanelTheFollowersTakeTheChartsInstrument) {
    auto* follower = MakeView<FollowerPage>(CRect(0, 300, 400, 400));
    page->AddFollowPage(follower);
    // The follower now points back at the page; the page itself has no right-hand panel.
    ASSERT_EQ(page->GetLinkedPage(), nullptr);
    EXPECT_EQ(frame->SelectPageView(page), 0);
    EXPECT_EQ(follower->taken, (std::vector<std::string>{"600000/1"}));
}

TEST_F(SelectCodeTest, AViewThatIsNoPageSelectsNothing) {
    EXPECT_EQ(frame->SelectPageView(nullptr), 0) << "the frame's current view is none";
}

TEST_F(SelectCodeTest, AChartAsksTheRightPanelForTheFigureOfItsMoveCostTab) {
    CCutRMainManager* panel = OpenRightColumn(&before);
    ASSERT_NE(panel, nullptr);
    panel->OnTabCommand(kBottomMoveCostCommand);
    CCutRBottom* bottom = panel->GetBottomPanel();
    ASSERT_EQ(bottom->GetTabId(), kBottomMoveCostCommand);
    CUOBase* figure = page->FindCommandObject(kBottomMoveCostCommand);
    ASSERT_NE(figure, nullptr) << "the separate move-cost figure of the right-hand panel";
    EXPECT_EQ(figure, bottom->GetTabFigure(kBottomMoveCostCommand));
    // Asked with 0 the panel answers the pane that holds the figure, where the chart writes why it
    // shows no distribution off the day chart.
    CUOBase* host = page->FindCommandObject(0);
    EXPECT_NE(host, nullptr);
    EXPECT_NE(host, figure);
}

} // namespace
