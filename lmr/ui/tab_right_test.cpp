/*
 * Runs a real strip, created by class name, against a fake view that stores page windows and
 * records the tables it is asked to show. The tests read the result from three places: the strip's
 * tab list as "id:caption" strings, the view's stored windows and its list of requests. The strip
 * starts without an owner view, so each test decides when it gets one, and several check the
 * behaviour before and after that.
 */
#include "lmr/ui/tab_right.h"

#include "lmr/grid/def_right_base.h"
#include "lmr/grid/def_right_panels.h"
#include "lmr/grid/right_page_host.h"
#include "lmr/settings/settings_test_support.h"

#include "common/config/program_utilities.h"
#include "platform/base/runtime_class.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace platform::testing;

namespace {

// A right-hand view as the strip sees it: it keeps the windows handed to it and writes down which
// tables its bottom panel was asked to show.
class FakeRightView : public CWnd, public RightPageHost {
public:
    void AddPageWindow(int pageId, std::unique_ptr<CDefRightBase> window) override {
        // Storing a second window under the same id would delete the first, so the strip has to
        // look a page up before it makes one.
        windows[pageId] = std::move(window);
    }
    CDefRightBase* FindPageWindow(int pageId) const override {
        const auto found = windows.find(pageId);
        return found != windows.end() ? found->second.get() : nullptr;
    }
    BOOL ShowPanelTable(int pageId) override {
        // The request is recorded even when hasPanel makes it fail, so a test can tell a refused
        // request from one never made.
        shownTables.push_back(pageId);
        return hasPanel;
    }
    // Windows are destroyed before clear deletes their objects. Those that are already gone are
    // skipped.
    void DestroyPages() {
        for (auto& [id, window] : windows)
            if (::IsWindow(window->m_hWnd))
                window->DestroyWindow();
        windows.clear();
    }
    std::map<int, std::unique_ptr<CDefRightBase>> windows;
    std::vector<int> shownTables;
    BOOL hasPanel = TRUE;
};

class TabRightTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseBuiltInSettingsInTestFolder();
        ASSERT_TRUE(
            view.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr));
        bar.reset(dynamic_cast<CTabRight*>(CRuntimeClass::CreateObject("CTabRight")));
        ASSERT_NE(bar, nullptr) << "the view makes the strip by its class name";
        ASSERT_TRUE(bar->Create(&view, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                static_cast<UINT>(-1)));
        bar->MoveWindow(0, 0, 300, 24, TRUE);
    }
    // The strip goes before the view it points to, and the page windows go before their parent.
    void TearDown() override {
        bar->DestroyWindow();
        bar.reset();
        view.DestroyPages();
        view.DestroyWindow();
        RunUntilIdle();
        WindowTest::TearDown();
    }
    // A place holder reads "0:", with nothing after the colon.
    std::vector<std::string> Tabs() const {
        std::vector<std::string> tabs;
        for (int i = 0; i < bar->GetItemCount(); ++i) {
            const ZovTCItem* item = bar->GetTCItem(i);
            tabs.push_back(std::to_string(item->param) + ":" + item->text.GetString());
        }
        return tabs;
    }
    // The tabs a paint gave a place on the strip.
    int DrawnTabs() const {
        // Tab rectangles are filled in by painting, and UpdateWindow forces that paint at once, so
        // the loop doesn't read old places.
        bar->Invalidate();
        bar->UpdateWindow();
        int drawn = 0;
        for (int i = 0; i < bar->GetItemCount(); ++i)
            drawn += bar->GetTCItem(i)->rect.IsRectEmpty() ? 0 : 1;
        return drawn;
    }

    FakeRightView view;
    std::unique_ptr<CTabRight> bar;
};

TEST_F(TabRightTest, TheOwnerViewGetsTheDefaultTabsOrItsOwnListOnce) {
    EXPECT_EQ(bar->GetStyle(), CTabRight::kBarStyle);
    EXPECT_EQ(bar->GetLastValue(), -1);
    EXPECT_EQ(bar->GetLastMarket(), 0);
    bar->SetOwnerView(nullptr, nullptr);
    EXPECT_TRUE(Tabs().empty()) << "no view, no tabs";
    bar->SetOwnerView(&view, nullptr);
    // The repeated call must add nothing, because both default ids already have tabs.
    bar->SetOwnerView(&view, nullptr);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"40001:分笔明细", "40002:分价表"}));
    EXPECT_EQ(bar->GetOwnerView(), &view);

    bar->HideAllPages();
    // The repeated 40033 is skipped, which leaves two tabs and puts 40001 at index 1.
    const std::vector<int> ids{40033, 40001, 40033};
    bar->SetOwnerView(&view, &ids);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"40033:大单", "40001:分笔明细"}));
    EXPECT_EQ(bar->FindPageTab(40001), 1);
    EXPECT_EQ(bar->FindPageTab(40002), -1);
}

TEST_F(TabRightTest, AMarketResetLeavesThePriceTableOutWhereTheMarketHasNone) {
    struct Case {
        WORD market;
        bool priceTable;
    };
    // 0x8110 is caught by its top four bits, and 0x5621 and 0x5C03 once their low four bits are
    // masked off. 0x5630 lies between listed groups without belonging to one, so it keeps the
    // price table.
    for (const Case& c : {Case{0x8110, false}, Case{0x5621, false}, Case{0x5C03, false}, Case{0x5630, true},
                          Case{0x1101, true}}) {
        view.shownTables.clear();
        EXPECT_EQ(bar->ResetForMarket(0, 3, c.market), 1);
        EXPECT_EQ(bar->GetLastValue(), 3);
        EXPECT_EQ(bar->GetLastMarket(), c.market);
        EXPECT_EQ(Tabs(), (std::vector<std::string>{"40001:分笔明细", c.priceTable ? "40002:分价表" : "0:"}))
            << std::hex << c.market;
        EXPECT_EQ(DrawnTabs(), c.priceTable ? 2 : 1) << "the place holder is not drawn";
        EXPECT_TRUE(view.shownTables.empty()) << "without a view nothing is shown";
    }

    bar->SetOwnerView(&view, nullptr);
    // The second tab is made current first; otherwise finding index 0 after the reset would prove
    // little.
    bar->SetCurSel(1);
    view.shownTables.clear();
    bar->ResetForMarket(0, 3, 0x1101);
    EXPECT_EQ(view.shownTables, std::vector<int>{40001});
    EXPECT_EQ(bar->GetCurSel(), 0);
    EXPECT_EQ(bar->GetFirstVisible(), 0);

    // The view now refuses the table, so SetCurSel is skipped and the rebuilt tabs have no current
    // one.
    view.hasPanel = FALSE;
    bar->ResetForMarket(0, 3, 0x1101);
    EXPECT_EQ(bar->GetCurSel(), -1) << "without a bottom panel no tab becomes current";
}

TEST_F(TabRightTest, SmallWindowPagesAreMadeOnceAndHandedToTheView) {
    EXPECT_EQ(bar->AddSmallWindowPage(nullptr, 40030, -1), nullptr);
    EXPECT_TRUE(Tabs().empty()) << "without a view no tab is added";

    // 40035 is outside the small-window ranges, so nothing is created, but the strip still takes
    // the view and adds the tab.
    EXPECT_EQ(bar->AddSmallWindowPage(&view, 40035, -1), nullptr) << "a tab without a window";
    EXPECT_EQ(bar->GetOwnerView(), &view);
    EXPECT_TRUE(view.windows.empty());
    EXPECT_EQ(bar->FindPageTab(40035), 0);

    CDefRightBase* finance = bar->AddSmallWindowPage(&view, 40030, -1);
    ASSERT_NE(finance, nullptr);
    EXPECT_NE(dynamic_cast<CDefFinance*>(finance), nullptr);
    EXPECT_EQ(view.FindPageWindow(40030), finance);
    EXPECT_EQ(finance->GetParent(), &view);
    EXPECT_EQ(finance->GetDlgCtrlID(), 40030);
    EXPECT_EQ(bar->AddSmallWindowPage(&view, 40030, -1), finance) << "made once per page id";
    // The answer 1 here means that the tab was already there; no second one appears in the list
    // below.
    EXPECT_EQ(bar->AddPageTab("财务指标", 40030, -1), 1);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"40035:龙", "40030:财务指标"}))
        << "a page without a window still gets its caption, so its tab is drawn";

    // -1 becomes 40000, which has no window of its own, hence null. Position 0 puts its tab in
    // front of 40035.
    EXPECT_EQ(bar->AddSmallWindowPage(&view, -1, 0), nullptr);
    EXPECT_EQ(bar->FindPageTab(40000), 0) << "-1 means the first page id";
}

TEST_F(TabRightTest, HidingAndRemovingPagesKeepsTheirWindowsWithTheView) {
    // Without a view the answer is 0 before any search; with one, a missing tab gives -1, as
    // checked below for 40038.
    EXPECT_EQ(bar->RemovePage(40001), 0) << "no view yet";
    bar->SetOwnerView(&view, nullptr);
    CDefRightBase* finance = bar->AddSmallWindowPage(&view, 40030, -1);
    ASSERT_NE(finance, nullptr);
    CDefRightBase* order = bar->AddSmallWindowPage(&view, 40031, -1);
    ASSERT_NE(order, nullptr);
    finance->ShowWindow(SW_SHOW);
    order->ShowWindow(SW_SHOW);

    EXPECT_EQ(bar->RemovePage(40038), -1);
    // The tabs are 40001, 40002, 40030 and 40031, so the last has index 3 before it is removed.
    EXPECT_EQ(bar->RemovePage(40031), 3);
    EXPECT_FALSE(order->IsWindowVisible());
    EXPECT_EQ(bar->FindPageTab(40031), -1);

    // The tab of 40030 still exists, so the reset can find its window and hide it. The view goes
    // on owning the window.
    bar->ResetForMarket(0, 3, 0x1101);
    EXPECT_FALSE(finance->IsWindowVisible()) << "a reset hides the pages of the old tabs";
    EXPECT_EQ(view.FindPageWindow(40030), finance);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"40001:分笔明细", "40002:分价表"}));
}

TEST_F(TabRightTest, CaptionsKeepThreePixelsOnEachSide) {
    bar->AddPageTab("分笔明细", 40001, 0);
    std::unique_ptr<CZovCoolTab> plain(CZovCoolTab::CreateCoolTab(&view, CTabRight::kBarStyle, ""));
    ASSERT_NE(plain, nullptr);
    plain->MoveWindow(0, 30, 300, 24, TRUE);
    TabInsertRecord record;
    record.text = "分笔明细";
    plain->InsertItem(record);
    ASSERT_EQ(DrawnTabs(), 1);
    plain->Invalidate();
    plain->UpdateWindow();
    // Both strips draw the same caption, so the text width cancels out. What remains is the
    // margin, 8 pixels a side on the plain strip against 3 here: 2 * 5 = 10.
    EXPECT_EQ(plain->GetTCItem(0)->rect.Width() - bar->GetTCItem(0)->rect.Width(), 2 * (8 - 3));
    plain->DestroyWindow();
}

TEST(RightTabTitleTest, LongCaptionsOfThePageIds) {
    // Covers ids that share a caption (40001 and 40010), ids without one (40005 and 39999) and the
    // negative id, which is answered before any lookup.
    const std::pair<int, const char*> cases[] = {
        {40001, "分笔明细"}, {40010, "分笔明细"}, {40034, "值"}, {40035, "龙"}, {40038, "异动"},
        {40003, "走势"},     {40005, ""},         {40056, "解"}, {39999, ""},   {-1, ""},
    };
    for (const auto& [pageId, caption] : cases)
        EXPECT_EQ(GetRightTabTitle(pageId), CString(caption)) << pageId;
}

} // namespace
