// The quote menu's market lists as a user meets them in the program started offline over the demo
// market's store: the Shanghai and Shenzhen rankings, the Hong Kong rankings over both boards, the
// financial futures and the foreign exchange list their kinds when their pop-ups open, and every
// item leads to the market it is named after.
#include "lmr/frame/demo_store_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_item_text.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "platform/testing/test_environment.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <map>
#include <string>

using namespace platform::testing;

namespace {

// The ranking pages take their market from the kind command this far below their own id.
constexpr UINT kRankingToKindCommand = 471;

struct ShownItem {
    UINT id;
    bool greyed;
};

class MarketMenusRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        frame_testing::GenerateDemoStore();
    }
    CMainFrame* Main() { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    // Opens the pop-up as the menu loop does, after its parent.
    void Open(CMenu* popup, int position) {
        Main()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), position);
        RunUntilIdle();
    }
    // The quote menu, opened.
    CMenu* QuoteMenu() {
        CMenu* bar = CMenu::FromHandle(::GetMenu(Main()->m_hWnd));
        CMenu* quotes = bar != nullptr ? FindSubMenuByText(bar, "报价(Q)") : nullptr;
        if (quotes != nullptr)
            Open(quotes, 1);
        return quotes;
    }
    // The items of the quote menu's pop-up of that caption, by their captions, once it opened.
    std::map<std::string, ShownItem> ItemsOf(const char* caption) {
        std::map<std::string, ShownItem> items;
        CMenu* quotes = QuoteMenu();
        if (quotes == nullptr)
            return items;
        const int position = FindMenuItemText(quotes, caption, true, false);
        CMenu* popup = position >= 0 ? quotes->GetSubMenu(position) : nullptr;
        if (popup == nullptr)
            return items;
        Open(popup, position);
        for (int i = 0; i < static_cast<int>(popup->GetMenuItemCount()); ++i) {
            const UINT id = popup->GetMenuItemID(i);
            if (id != 0)
                items[MenuItemCaption(popup, i).GetString()] = {
                    id, (popup->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0};
        }
        return items;
    }
    static WORD MarketOfRanking(UINT id) {
        return static_cast<WORD>(
            GetPublicData()->GetMarketOfCommand(static_cast<int>(id - kRankingToKindCommand)));
    }
    static WORD MarketOfReport(UINT id) {
        return static_cast<WORD>(GetPublicData()->GetMarketOfCommand(static_cast<int>(id)));
    }
};

TEST_F(MarketMenusRoadTest, TheRankingListsOfferBothExchangesAndBothHongKongBoards) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::map<std::string, ShownItem> stocks = ItemsOf("沪深排名");
    ASSERT_EQ(stocks.size(), 2u) << "the A shares of both exchanges, no index kinds";
    for (const auto& [caption, market] :
         std::map<std::string, WORD>{{"上证A股", 0x1101}, {"深证A股", 0x1201}}) {
        SCOPED_TRACE(caption);
        ASSERT_EQ(stocks.count(caption), 1u);
        EXPECT_FALSE(stocks.at(caption).greyed);
        EXPECT_EQ(MarketOfRanking(stocks.at(caption).id), market) << "the ranking of its own market";
    }

    const std::map<std::string, ShownItem> hongKong = ItemsOf("港股综合排名");
    for (const auto& [caption, market] :
         std::map<std::string, WORD>{{"香港主板", 0x2100}, {"创业板", 0x2200}}) {
        SCOPED_TRACE(caption);
        ASSERT_EQ(hongKong.count(caption), 1u);
        EXPECT_FALSE(hongKong.at(caption).greyed);
        EXPECT_EQ(MarketOfRanking(hongKong.at(caption).id), market);
    }
    // Opening the lists again keeps them: the Shenzhen ranking is no other list's placeholder.
    EXPECT_EQ(ItemsOf("沪深排名").count("深证A股"), 1u);
    EXPECT_EQ(ItemsOf("港股综合排名").count("创业板"), 1u);
}

TEST_F(MarketMenusRoadTest, TheFinancialFuturesAndTheForeignExchangeListTheirMarkets) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::map<std::string, ShownItem> futures = ItemsOf("股指期货");
    ASSERT_EQ(futures.count("股指期货"), 1u);
    EXPECT_FALSE(futures.at("股指期货").greyed);
    EXPECT_EQ(MarketOfReport(futures.at("股指期货").id), 0x4500);

    const std::map<std::string, ShownItem> forex = ItemsOf("外汇市场");
    ASSERT_EQ(forex.count("所有品种"), 1u);
    EXPECT_EQ(forex.at("所有品种").id, static_cast<UINT>(GetReportPageIdOfMarket(0x8000)));
    ASSERT_EQ(forex.count("基本汇率"), 1u);
    EXPECT_FALSE(forex.at("基本汇率").greyed);
    EXPECT_EQ(MarketOfReport(forex.at("基本汇率").id), 0x8100);
}

} // namespace
