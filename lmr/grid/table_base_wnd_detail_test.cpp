// The detail page's host: which grid a detail kind gets, how F1 and F2 move between kinds, and the
// one-entry menu of its tab.
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/grid_his_buy_sell_order.h"
#include "lmr/grid/grid_spread.h"
#include "lmr/grid/grid_trend_detail.h"
#include "lmr/grid/table_base_wnd_detail.h"
#include "lmr/grid/table_host_test_support.h"
#include "lmr/views/ask_collection.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(DetailSwitchTest, F1AndF2MoveBetweenTheKindsAnInstrumentHas) {
    struct Case {
        const char* what;
        int type;
        WORD market;
        UINT key;
        int expected;
    };
    const Case cases[] = {
        {"index ticks, F2", 97, 0x1100, VK_F2, 103},
        {"index ticks, F1", 97, 0x1100, VK_F1, 102},
        {"stock daily detail, F1", 101, 0x1101, VK_F1, 101},
        {"stock daily detail, F2", 101, 0x1101, VK_F2, 98},
        {"stock K-line page, F1", 36, 0x1101, VK_F1, 101},
        {"stock trend page, F2", 105, 0x1101, VK_F2, 98},
        {"stock price table, F1", 98, 0x1101, VK_F1, 97},
        {"index kind 14 snapshots, F1", 104, 0x110E, VK_F1, 102},
        {"index ticks normalised", 97, 0x1100, 0, 102},
        {"index price table normalised", 98, 0x1100, 0, 103},
        {"index daily detail kept", 101, 0x1100, 0, 101},
        {"stock index minutes normalised", 102, 0x1101, 0, 97},
        {"stock five minutes normalised", 103, 0x1101, 0, 98},
        {"stock snapshots kept", 104, 0x1101, 0, 104},
        {"stock report type normalised", 130, 0x1101, 0, 97},
        {"class 0x1000 without bourse is no index", 97, 0x1000, VK_F2, 98},
    };
    for (const Case& c : cases) {
        StockLinkParam param = DetailParam(c.type, c.market, "1A0001");
        EXPECT_TRUE(SwitchDetailTableByKey(&param, c.key)) << c.what;
        EXPECT_EQ(c.expected, param.type) << c.what;
    }
    StockLinkParam hot = DetailParam(144, 0x1101, "600000");
    EXPECT_FALSE(SwitchDetailTableByKey(&hot, VK_F1));
    EXPECT_EQ(144, hot.type);
    EXPECT_FALSE(SwitchDetailTableByKey(nullptr, VK_F1));
}

TEST(DetailSwitchTest, TheTabMenuOffersTheOtherKind) {
    struct Case {
        int type;
        bool index;
        const char* text;
        UINT key;
    };
    const Case cases[] = {
        {97, false, "分价表", VK_F2},
        {98, false, "成交明细", VK_F1},
        {99, false, "分价表", VK_F2},
        {101, true, "大盘五分钟成交明细", VK_F2},
        {101, false, "分价表", VK_F2},
        {102, true, "大盘五分钟成交明细", VK_F2},
        {103, true, "大盘一分钟成交明细", VK_F1},
    };
    for (const Case& c : cases) {
        CString text;
        UINT key = 0;
        ASSERT_TRUE(DetailTabMenuEntry(c.type, c.index, &text, &key)) << c.type;
        EXPECT_STREQ(c.text, text) << c.type;
        EXPECT_EQ(c.key, key) << c.type;
    }
    CString text;
    UINT key = 0;
    EXPECT_FALSE(DetailTabMenuEntry(104, false, &text, &key));
}

class DetailHostTest : public TableHostTest {
protected:
    void SetUp() override {
        TableHostTest::SetUp();
        RegisterDemoMarkets();
    }
    CTableBaseWndDetail* MakeDetailHost() {
        detail = std::make_unique<CTableBaseWndDetail>();
        EXPECT_TRUE(detail->Create(nullptr, CRect(0, 0, 500, 300), frame, 102));
        platform::testing::RunUntilIdle();
        return detail.get();
    }
    void TearDown() override {
        if (detail != nullptr && ::IsWindow(detail->m_hWnd))
            detail->DestroyWindow();
        detail.reset();
        TableHostTest::TearDown();
    }
    std::unique_ptr<CTableBaseWndDetail> detail;
};

TEST_F(DetailHostTest, EachKindGetsItsGridAndTitleAndTheHostShowsNoMarketTabs) {
    CTableBaseWndDetail* host = MakeDetailHost();
    EXPECT_EQ(0, host->GetShowTabs());
    EXPECT_EQ(0, host->GetMarketTabMask());
    StockLinkParam ticks = DetailParam(97, 0x1101, "600000");
    ASSERT_EQ(1, host->PositionGrid(&ticks, TRUE));
    EXPECT_NE(nullptr, dynamic_cast<CGridTrendDetail*>(host->GetGrid()));
    CString title;
    CString market;
    host->GetReportTitle(title, &ticks, market);
    EXPECT_STREQ("成交明细", title);

    StockLinkParam prices = DetailParam(98, 0x1101, "600000");
    ASSERT_EQ(1, host->PositionGrid(&prices, TRUE));
    EXPECT_NE(nullptr, dynamic_cast<CGridSpread*>(host->GetGrid()));
    EXPECT_STREQ("[F2分价报表]", host->GetGrid()->GetHelpText());
    // A kind the host does not list leaves it without a grid.
    StockLinkParam other = DetailParam(130, 0x1101, "600000");
    EXPECT_EQ(nullptr, host->CreateReportGrid("x", &other, nullptr, 5));
    EXPECT_EQ(nullptr, host->GetGrid());
    // The hot-block analysis has no title; an index's ticks are titled as its minutes.
    StockLinkParam hot = DetailParam(144, 0x1101, "600000");
    host->GetReportTitle(title, &hot, market);
    EXPECT_TRUE(title.IsEmpty());
    StockLinkParam indexTicks = DetailParam(97, 0x1100, "1A0001");
    host->GetReportTitle(title, &indexTicks, market);
    EXPECT_STREQ("大盘一分钟成交明细", title);
}

TEST_F(DetailHostTest, TheHostsRequestsGoIntoThePagesListAndNoneIsHandedOverTwice) {
    CTableBaseWndDetail* host = MakeDetailHost();
    StockLinkParam prices = DetailParam(98, 0x1101, "600000");
    ASSERT_EQ(1, host->PositionGrid(&prices, TRUE));
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    int length = -1;
    BYTE* handed = host->MakeAsk(nullptr, 9, &length, 0, &stocks, &packets, &lengths);
    // The page takes what comes back as its own packet, as it does for every pane.
    TakeAskPacket(&packets, handed, length, false, &lengths);
    ASSERT_FALSE(packets.empty());
    EXPECT_EQ(lengths.size(), packets.size());
    EXPECT_EQ(static_cast<size_t>(lengths.front()), packets.front().size());
}

// A page's title bar that notes what it is asked to show.
// A title strip that notes what it is told to show.
class NotingTitleBar : public CWnd, public PageTitleBar {
public:
    explicit NotingTitleBar(std::vector<std::string>* log) : log(log) {}
    CWnd* GetBarWindow() override { return this; }
    void SetItemText(UINT, const CString&) override {}
    void SetTitle(const CString& text, const CodeInfo* code) override {
        log->push_back(std::string(static_cast<LPCSTR>(text)) + " " +
                       (code != nullptr ? std::string(code->code, sizeof(code->code)) : std::string()));
    }
    std::vector<std::string>* log;
};

// A page that carries a title strip.
class TitledPage : public CViewCutPage {
public:
    void CreateTitleBar() override { MakeTitleBar(0, 0); }
};

TEST_F(DetailHostTest, ThePagesTitleBarShowsTheDetailAndTheOrderHistorysDayWithTheInstrument) {
    GetBourseInfo(0x1101)->tradeDate = 20240108;
    std::vector<std::string> shown;
    ServiceHandle pageTitleBarFactory =
        PageTitleBarFactory.Fill([&shown](CWnd*, UINT, WORD) { return new NotingTitleBar(&shown); });
    auto* page = MakeView<TitledPage>(CRect(0, 0, 500, 300));
    page->CreateTitleBar();
    pageTitleBarFactory.Reset();
    detail = std::make_unique<CTableBaseWndDetail>();
    ASSERT_TRUE(detail->Create(nullptr, CRect(0, 0, 500, 300), page, 102));
    platform::testing::RunUntilIdle();

    StockLinkParam ticks = DetailParam(97, 0x1101, "600000");
    ASSERT_EQ(1, detail->PositionGrid(&ticks, TRUE));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ((std::vector<std::string>{"成交明细 600000"}), shown);

    shown.clear();
    StockLinkParam history = DetailParam(104, 0x1101, "600000");
    ASSERT_EQ(1, detail->PositionGrid(&history, TRUE));
    auto* grid = dynamic_cast<CGridHisBuySellOrder*>(detail->GetGrid());
    ASSERT_NE(nullptr, grid);
    ASSERT_FALSE(shown.empty());
    grid->SendMessage(WM_COMMAND, CGridHisBuySellOrder::kDayBeforeCommand, 0);
    EXPECT_EQ("2024年1月7日买卖盘明细 600000", shown.back());
    detail->DestroyWindow();
}

} // namespace
