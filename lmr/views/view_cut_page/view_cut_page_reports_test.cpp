// The page-switch and trend commands as the frame hands them to a page: the record each opens in
// the report page, the alternate numbering, and the bottom-chart commands on trend and tick panes.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/views/command_runners.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/views_test_support.h"

#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/kind_commands.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/dialog_manager.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

using namespace views_testing;

namespace {

// Starts enabled, so a command whose update handler does not call Enable counts as enabled.
class NotedCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on != FALSE; }
    bool enabled = true;
};

// A page that lists instruments by its own handler, noting the list options it runs.
class ListingPage : public CViewCutPage {
public:
    // TRUE tells OnPageSwitchCommand that the option was handled here, so it does not go on to a
    // watch view.
    BOOL RunListCommand(UINT id) override {
        ran.push_back(id);
        return TRUE;
    }
    std::vector<UINT> ran;
};

// A report table that shows a record of its own.
class RecordTable : public CPageLinkedWnd {
public:
    // Hands out the table's own record, which lets a test see whether a command changed it or
    // worked on a copy.
    StockLinkParam* GetLinkRecord() override { return &record; }
    StockLinkParam record{};
};

class PageReportsTest : public PageFrameTest {
protected:
    // The base comes first because the view, the frame and the main window used below are its own.
    // The record is set before any command runs, since each switch starts from a copy of it.
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        page = MakeView<CViewCutPage>();
        StockLinkParam record{};
        record.type = 105;
        record.code.market = 0x1101;
        std::memcpy(record.code.code, "600000", 6);
        // A nonzero extra word, so that a report record with 0 here proves the page cleared the
        // list.
        record.extra[0] = 0x4321;
        page->SetPageRecord(&record);
        frame->currentPage = page;
        reports = std::make_unique<ReportFrameOpener>(main);
    }
    // Undoes SetUp in reverse. Freeing the bourse registry also drops the markets a single test
    // has added, so they do not reach the next one.
    void TearDown() override {
        reports.reset();
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    // The record the command opened in the report page, or null when it opened none.
    const StockLinkParam* Run(UINT id) {
        // Clearing first makes the result speak for this command alone. SendMessage returns after
        // the page has handled the command, so the opener's list is complete by the next line.
        reports->opened.clear();
        page->SendMessage(WM_COMMAND, id, 0);
        return reports->opened.empty() ? nullptr : reports->page->GetPageRecord();
    }

    CViewCutPage* page = nullptr;
    std::unique_ptr<ReportFrameOpener> reports;
};

TEST_F(PageReportsTest, MarketReportCommandsOpenTheirMarketsReportWithoutTheExtraList) {
    struct Case {
        UINT id;
        LONG type;
        LONG flags;
        WORD market;
    } cases[] = {
        {26203, 130, 0x8100, 0x1101}, {26212, 130, 0x8100, 0x1201}, {26207, 130, 0x8100, 0x1103},
        {26222, 130, 0x8100, 0xFFFF}, {26230, 131, 0x8B00, 0x1101}, {27402, 272, 320, 0x1201},
    };
    for (const Case& c : cases) {
        const StockLinkParam* shown = Run(c.id);
        ASSERT_NE(nullptr, shown) << c.id;
        EXPECT_EQ(std::vector<int>{26201}, reports->opened) << c.id;
        EXPECT_EQ(c.type, shown->type) << c.id;
        EXPECT_EQ(c.flags, shown->flags) << c.id;
        EXPECT_EQ(c.market, shown->code.market) << c.id;
        EXPECT_EQ(0, shown->extra[0]) << c.id;
    }
}

// "所有品种" of the foreign-exchange and the futures menus reports every market of the class under
// a market word of its own, with the markets listed in the record.
TEST_F(PageReportsTest, TheAllMarketsReportsOfForexAndFuturesListEveryMarketOfTheClass) {
    const struct {
        UINT id;
        WORD market;
        std::vector<WORD> front;
        size_t count;
    } cases[] = {{26997, 0x800, {0x8100, 0x8200, 0x8300}, 14}, {26576, 0x418, {0x4180, 0x4190, 0x41A0}, 56}};
    for (const auto& c : cases) {
        const StockLinkParam* shown = Run(c.id);
        ASSERT_NE(nullptr, shown) << c.id;
        EXPECT_EQ(std::vector<int>{26201}, reports->opened) << c.id;
        EXPECT_EQ(130, shown->type) << c.id;
        EXPECT_EQ(0x8100, shown->flags) << c.id;
        EXPECT_EQ(c.market, shown->code.market) << c.id;
        std::vector<WORD> list(shown->extra, shown->extra + StockLinkParam::kExtraWords);
        // The page zeroes the extra words before it lists the markets, so dropping the zeros
        // leaves just the listed ones to count and compare.
        std::erase(list, WORD{0});
        EXPECT_EQ(c.count, list.size()) << c.id;
        EXPECT_TRUE(std::equal(c.front.begin(), c.front.end(), list.begin())) << c.id;
    }
}

// A futures kind lists only its own contracts; a group market lists those of its members too.
TEST_F(PageReportsTest, AFuturesKindsReportListsItsOwnMarketOrTheMembersOfItsGroup) {
    for (const auto& [key, name, kind] :
         {std::tuple<WORD, const char*, WORD>{0x4500, "股指期货", 0x4500}, {0x4100, "大连商品", 0x4110}}) {
        CUOBourseInfo* bourse =
            BuildDemoMarket(key, name, {{kind, name, {{"F2501", "合约2501", "HY"}}, {}, 1, 0}});
        ASSERT_TRUE(RegisterBourseInfo(bourse));
    }
    // Runs once both markets are registered, so that their kinds can be given the command ids
    // looked up below.
    ASSERT_TRUE(AssignKindCommandIds(0x4000));
    const struct {
        WORD market;
        std::vector<WORD> list;
    } cases[] = {{0x4500, {}}, {0x4110, {0x4110, 0x4180, 0x4190}}};
    for (const auto& c : cases) {
        // Splits the market word into its market and its kind: 0x4110 is asked as 0x4100 and 0x10,
        // 0x4500 as 0x4500 and 0.
        const int id = GetKindCommandId(c.market & 0xFF00, c.market & 0xFF);
        ASSERT_TRUE(id >= 26576 && id <= 26736) << std::hex << c.market;
        const StockLinkParam* shown = Run(static_cast<UINT>(id));
        ASSERT_NE(nullptr, shown) << id;
        EXPECT_EQ(c.market, shown->code.market) << id;
        std::vector<WORD> list(shown->extra, shown->extra + StockLinkParam::kExtraWords);
        std::erase(list, WORD{0});
        EXPECT_EQ(c.list, list) << std::hex << c.market;
    }
}

// A command offered through OnCmdMsg is declined and opens nothing. The switch runs when
// WM_COMMAND is sent to the page itself, as Run does.
TEST_F(PageReportsTest, ACommandRoutedThroughTheFramesHandlersPassesThePageBy) {
    EXPECT_FALSE(page->OnCmdMsg(26203, CN_COMMAND, nullptr, nullptr)) << "the frame keeps its first say";
    EXPECT_TRUE(reports->opened.empty());
}

// Null from Run means that the opener noted no page of any id, not merely that the report page
// stayed closed.
TEST_F(PageReportsTest, CommandsWithoutAReportOpenNothing) {
    for (UINT id : {26208u, 26217u, 26227u, 27399u, 26236u, 26264u})
        EXPECT_EQ(nullptr, Run(id)) << id;
}

// Each range has its own shift: 27575 and 27595 both go down by 1339, while the very next id,
// 27596, goes down by 1332. 27574 lies in no range and comes back unchanged.
TEST_F(PageReportsTest, TheAlternateNumberingLandsOnTheIdItStandsFor) {
    struct Case {
        UINT alternate;
        UINT id;
    } cases[] = {{27575, 26236}, {27595, 26256}, {27596, 26264},
                 {27897, 26576}, {27968, 26787}, {27574, 27574}};
    for (const Case& c : cases)
        EXPECT_EQ(c.id, CViewCutPage::UnshiftPageSwitchId(c.alternate)) << c.alternate;
}

TEST_F(PageReportsTest, TheBottomChartCommandsSetTheTrendPanesChartExceptOnATickChart) {
    auto trend = std::make_unique<CCutStockTrend>();
    page->SetViewType(3);
    page->SetCut(CUOView::kCutTrend, trend.get());
    page->SetCurrentCut(trend.get());
    page->SendMessage(WM_COMMAND, kVolumeRatioBottomChartCommand, 0);
    EXPECT_EQ(50, page->m_nTrendSubChart);

    // The same pane becomes a tick chart. The 50 left by the first command is what the refused
    // second one must not replace.
    trend->AddStyle(CCutStockTrend::TrendStyleTick);
    platform::testing::ModalAnswers answers;
    // Prepared before the command is sent, because SendMessage does not return until the message
    // box has been answered.
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    page->SendMessage(WM_COMMAND, kBuySellForceBottomChartCommand, 0);
    EXPECT_EQ(50, page->m_nTrendSubChart) << "a tick chart keeps its chart";
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("分笔成交图不能切换,请在分时走势下切换。", answers.Requests()[0].text);
    // The test owns the pane and the page outlives it, so both of the page's pointers to it are
    // cleared before it is destroyed.
    page->SetCurrentCut(nullptr);
    page->SetCut(CUOView::kCutTrend, nullptr);
}

TEST_F(PageReportsTest, APageOfTheDetailKindDisablesTicksAndPriceTable) {
    struct Case {
        LONG type;
        UINT id;
        bool enabled;
    } cases[] = {{144, kTickDetailCommand, false},
                 {144, kPriceTableCommand, false},
                 {144, kVolumeRatioBottomChartCommand, true},
                 {105, kTickDetailCommand, true}};
    for (const Case& c : cases) {
        // Copies the current record and changes the type alone, so a difference between the cases
        // comes from the type or the command.
        StockLinkParam record = *page->GetPageRecord();
        record.type = c.type;
        page->SetPageRecord(&record);
        NotedCmdUI ui;
        ui.m_nID = c.id;
        page->OnCmdMsg(c.id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        EXPECT_EQ(c.enabled, ui.enabled) << c.type << " " << c.id;
    }
}

TEST_F(PageReportsTest, ListOptionsGoToTheListThePageOrItsListPageShows) {
    auto* list = MakeView<ListingPage>();
    page->m_pWatchView = list;
    // The page's own RunListCommand does not take the option, so it passes to the watch view,
    // which notes it.
    EXPECT_EQ(nullptr, Run(27379)) << "a list option opens no report";
    EXPECT_EQ(list->ran, std::vector<UINT>{27379});
    // Sent to the list itself, the option is taken by its own handler, and no watch view is
    // needed.
    list->SendMessage(WM_COMMAND, 27372, 0);
    EXPECT_EQ(list->ran, (std::vector<UINT>{27379, 27372}));
    page->m_pWatchView = nullptr;
}

TEST_F(PageReportsTest, ContractListsShowTheReportTablesRecordAsAnOverview) {
    // The table has no window, so OnPageSwitchCommand does not offer it the command first, and
    // OpenContractList needs only its record.
    auto* table = new RecordTable; // the page deletes its table window
    table->record.type = 130;
    table->record.code.market = 0x4102;
    std::memcpy(table->record.code.code, "IF0001", 6);
    page->m_pTableWnd = table;
    // The flags are 0x40 plus the offset in the range, with 0x100 set: 27421 has offset 0 and
    // gives 0x140, 27431 has offset 10 and gives 0x14A.
    struct Case {
        UINT id;
        LONG flags;
    } cases[] = {{27421, 0x140}, {27423, 0x142}, {27431, 0x14A}};
    for (const Case& c : cases) {
        // Null is expected because the overview is shown in this page instead of the report page.
        EXPECT_EQ(nullptr, Run(c.id)) << c.id;
        const StockLinkParam* own = page->GetPageRecord();
        EXPECT_EQ(own->type, 272) << c.id;
        EXPECT_EQ(own->flags, c.flags) << c.id;
        EXPECT_EQ(own->code.market, 0x4102) << c.id;
    }
    EXPECT_EQ(table->record.type, 130) << "the table keeps its own record";
}

// PickBlockRecord keeps the chosen name only if such a block exists. An unknown name, such as the
// path in the third case, still opens the report, with an empty name. A cancelled choice opens
// nothing, although the runner has filled in an answer.
TEST_F(PageReportsTest, TheBlockManagersChoiceNamesTheBlockReportWhenTheBlockExists) {
    struct Case {
        UINT id;
        CommandResult result;
        const char* chosen;
        const char* shownName; // null: nothing opens
    } cases[] = {
        {kBlockManagerCommand, CommandResult::Taken, "自选商品", "自选商品"},
        {kSortedBlockManagerCommand, CommandResult::Taken, "自选商品", "自选商品"},
        {kBlockManagerCommand, CommandResult::Taken, "..\\..\\setting", ""},
        {kBlockManagerCommand, CommandResult::Cancelled, "自选商品", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        std::vector<UINT> asked;
        // A new set for each case, as three of the four share one id and each needs its own
        // answer.
        CommandRunnerSet runners;
        runners.Add(c.id, [&](const CommandContext& context) {
            asked.push_back(context.id);
            if (context.answer != nullptr)
                *context.answer = c.chosen;
            return c.result;
        });
        const StockLinkParam* shown = Run(c.id);
        // The page must ask the runner exactly once, under the id that was sent.
        EXPECT_EQ(asked, std::vector<UINT>{c.id});
        if (c.shownName == nullptr) {
            EXPECT_EQ(shown, nullptr);
            continue;
        }
        ASSERT_NE(shown, nullptr);
        // The page's record starts as type 105, so 130 shows that the type was replaced.
        EXPECT_EQ(shown->type, 130);
        EXPECT_EQ(shown->flags, 0x8300);
        EXPECT_EQ(shown->GetName(), CString(c.shownName));
    }
}

} // namespace
