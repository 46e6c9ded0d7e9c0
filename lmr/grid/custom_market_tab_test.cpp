/*
 * Clicks the "自定" item of a real tab bar while a hook answers in place of the stock-type dialog,
 * once cancelling and once choosing a market. After each click the saved tabs, the bar's items,
 * its selection and the page's market have to agree. Both cases build their own host and tabs, and
 * the hooks are filled only for the case that runs.
 */
#include "lmr/grid/table_base_wnd.h"

#include "lmr/grid/table_host_test_support.h"

#include "platform/backend/headless_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> TabTexts(CZovCoolTab* bar) {
    std::vector<std::string> texts;
    for (int i = 0; i < bar->GetItemCount(); ++i)
        texts.emplace_back(static_cast<LPCSTR>(bar->GetTCItem(i)->text));
    return texts;
}

// Paints the bar so that its items have their places, then clicks its "自定" item, at another point
// each time: two presses at one place would make a double click.
void ClickCustomItem(CZovCoolTab* bar, int time) {
    bar->Invalidate();
    bar->UpdateWindow();
    for (int i = 0; ZovTCItem* item = bar->GetLeadingItem(i); ++i)
        if (item->id == ZovTCItem::kIdCustomMarket) {
            // The first case clicks 4 pixels from the item's left edge, the second 12.
            platform::testing::Click(bar->m_hWnd,
                                     CPoint(item->rect.left + 4 + 8 * time, item->rect.CenterPoint().y));
            return;
        }
    ADD_FAILURE() << "no 自定 item";
}

TEST_F(TableHostTest, TheCustomItemAddsTheChosenMarketToMyBlocksOrKeepsTheRowOnCancel) {
    struct Case {
        bool chosen;
        WORD market;
        std::vector<std::string> keys;
        int current;
        // The market the page shows afterwards. A cancel keeps 0x1101 and item 0; a choice appends
        // its tab as the third item and selects it, index 2.
        WORD shown;
    } cases[] = {
        {false, 0, {"我的板块", "上海A股"}, 0, 0x1101},
        {true, 0x1201, {"我的板块", "上海A股", "深证A股"}, 2, 0x1201},
    };
    // Counts across the cases, so that the second click lands beside the first.
    int time = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        ::WritePrivateProfileString("我的板块", nullptr, nullptr, settings + "ReportTab.ini");
        StartPage("自选");
        Tabs("我的板块", {{"我的板块", "82;300;6000;自选"}, {"上海A股", "82;8100;1101"}});
        Tabs("自选", {{"上海A股", "82;8100;1101"}});
        Tabs("链表", {{"沪深", "1101,1201"}});
        Tabs("沪深", {{"上证A股", "82;8100;1101"}, {"深证A股", "82;8100;1201"}});
        RegisterSmallReport();
        StockLinkParam pageParam{};
        pageParam.type = kReportQuote;
        pageParam.flags = 0x8100;
        pageParam.code.market = 0x1101;
        // The hook captures the local pageParam, so its handle is declared after it and goes out
        // of scope first.
        const ServiceHandle activePageRecord =
            GetTableHostHooks().activePageRecord.Fill([&pageParam] { return &pageParam; });
        int asked = 0;
        const ServiceHandle selectStockType =
            GetTableHostHooks().selectStockType.Fill([&](CWnd*, WORD* market) {
                // Counted so that a click which never reaches the chooser can't pass for a cancel,
                // since both leave the row unchanged.
                ++asked;
                *market = c.market;
                return c.chosen;
            });
        ServiceHandle customMarketChooser = CustomMarketChooser.Fill(&CTableBaseWnd::ChooseCustomMarket);
        CZovCoolTab* bar = MakeHostWithCustomItem(&pageParam);
        ASSERT_NE(bar, nullptr);
        ClickCustomItem(bar, time++);
        customMarketChooser.Reset();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(KeysOf("我的板块"), c.keys);
        EXPECT_EQ(TabTexts(bar), c.keys);
        EXPECT_EQ(bar->GetCurSel(), c.current);
        EXPECT_EQ(pageParam.code.market, c.shown);
        // The host was built with a pointer to pageParam, so it has to go before this case ends.
        host->DestroyWindow();
        host.reset();
    }
}

} // namespace
