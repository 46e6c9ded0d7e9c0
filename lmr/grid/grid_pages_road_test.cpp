// The board and detail pages as the running program reaches them: the program started as it ships,
// offline, over the demo market's code tables.
#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/plain_quote_tree_test_support.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/grid/table_base_wnd_detail.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/grid/view_detail.h"
#include "lmr/grid/view_multi.h"
#include "lmr/grid/view_right.h"
#include "lmr/grid/view_suspension_page.h"
#include "lmr/grid/zov_grid_table_spe.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_report.h"

#include "common/controls/class_windows_test_support.h"
#include "common/stock/demo_markets.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/base/runtime_class.h"
#include "platform/window/input_injection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using controls_testing::WindowsUnder;
using platform::testing::RunUntilIdle;

// 沪深排名 > 上证A股: the rankings' page-switch id of the Shanghai A-share kind.
constexpr UINT kShanghaiAShareRanking = 27209;

// The information list of the board's left column lives above this folder: a plain page stands in.
class InformationListStandIn : public CViewCutPage {
    // Runtime creation lets the program build this page from a class name, which the board test
    // needs.
    DECLARE_DYNCREATE(InformationListStandIn)
};
IMPLEMENT_DYNCREATE(InformationListStandIn, CViewCutPage)

class GridPagesRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void SetUp() override {
        // The base fixture is set up first; markets and services must be in place before a test
        // calls Start.
        ProgramRoadTest::SetUp();
        RegisterDemoMarkets();
        FillServices();
    }
    // As the program fills them: F1 and F2 open the detail tables, report pages get their hosts. The
    // program's end takes them away with the rest of its state.
    void FillServices() {
        // Clearing first lets a test call this again after Stop without piling new entries on old
        // ones.
        services.Clear();
        services.Fill(DetailTableSwitch, &SwitchDetailTableByKey);
        services.Fill(TreeQuoteControlFactory, [](bool) { return std::make_unique<PlainQuoteTree>(); });
        InstallTableHosts(services);
    }
    void TearDown() override {
        // Grid cells point at column descriptors, so the dictionary is freed only after the base
        // has taken down what it set up.
        ProgramRoadTest::TearDown();
        FreeColumnDictionary();
        platform::BringStatesToRest();
    }
    // The content of the active frame's page, through the units of a split page.
    static CViewCutPage* ShownContent() {
        CPageFrameBase* frame = GetActiveChildFrame();
        CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        // A page that names itself as its main chart view is the innermost one; without that
        // comparison the loop would never end.
        while (page != nullptr && page->GetMainChartView() != nullptr && page->GetMainChartView() != page)
            page = page->GetMainChartView();
        return page;
    }
    // The frame of a page the program ships, opened by its name as the layout menu does; null when
    // it does not open.
    CUOChildFrame* OpenShippedPage(const char* name) {
        auto* documents = dynamic_cast<CUODocManager*>(app->m_pDocManager);
        CUOChildFrame* frame = nullptr;
        // Only a result of 1 counts as opened. A document manager of another class also gives
        // null, so callers check one pointer for both cases.
        if (documents == nullptr || documents->OpenPageByName(name, &frame) != 1)
            return nullptr;
        // Pending messages are worked off here, so a test sees the page after it has settled.
        RunUntilIdle();
        return frame;
    }
    // The first chart page showing day bars.
    static CViewCutPage* DayChartUnder(CWnd* top) {
        // The class is looked up by its runtime name, and IsKindOf accepts derived pages as well.
        // The view type then tells the day chart from other charts of that class.
        for (CViewCutPage* page : WindowsUnder<CViewCutPage>(top))
            if (page->IsKindOf(CRuntimeClass::FromName("CViewQuote")) && page->GetViewType(nullptr) == 4)
                return page;
        return nullptr;
    }
    // Stop removes these entries, so a test that starts the program again must call FillServices
    // in between.
    ServiceSet services;
};

TEST_F(GridPagesRoadTest, TheShippedBoardPageShowsTheShippedDemoStocks) {
    // The class record is copied so that only the copy carries the other name. It is declared
    // before the registration, which holds its address, and is therefore destroyed after it.
    CRuntimeClass standIn = *RUNTIME_CLASS(InformationListStandIn);
    standIn.m_lpszClassName = "CViewMutiInfo";
    platform::RuntimeClassRegistration registration(&standIn);
    ASSERT_NO_FATAL_FAILURE(Start());
    CUOChildFrame* frame = OpenShippedPage("悬浮看盘");
    ASSERT_NE(nullptr, frame);
    CViewSuspensionPage* board = nullptr;
    // Follows the main chart views down from the frame's main page until the board turns up. A
    // window that is no page ends the walk, as does a page that returns itself, and board then
    // stays null for the check below.
    for (CWnd* at = frame->GetMainPage(); at != nullptr && board == nullptr;) {
        auto* page = dynamic_cast<CViewCutPage*>(at);
        board = dynamic_cast<CViewSuspensionPage*>(page);
        at = page != nullptr ? page->GetMainChartView() : nullptr;
        if (at == page)
            break;
    }
    ASSERT_NE(nullptr, board) << "the page holds the board";
    std::string codes;
    // Codes are read by length, six characters each, so no terminator is needed. The joined string
    // checks the order of the stocks as well as their presence.
    for (const StockUserInfo* stock : board->GetBoardStocks())
        codes += std::string(stock->code.code, 6) + " ";
    EXPECT_EQ("600000 600004 600036 000001 000002 ", codes);
    auto* charts = dynamic_cast<CViewMulti*>(board->m_pSubPage2);
    ASSERT_NE(nullptr, charts) << "the right column is the multi-chart grid";
    std::string shown;
    // The cell list belongs to the class, not to this charts object. Each cell adds its page type
    // and code, so the first one reads 105:600000.
    for (CViewCutPage* cell : CViewMulti::GetCellList())
        shown += std::to_string(cell->GetPageRecord()->type) + ":" +
                 std::string(cell->GetPageRecord()->code.code, 6) + " ";
    EXPECT_EQ("105:600000 96:600004 105:600036 105:000001 ", shown) << "the 2*2 grid, each as set";
}

TEST_F(GridPagesRoadTest, F1AndF2OnTheStartPageOpenTheDetailPage) {
    // Each key gets a freshly started program, so F2 is pressed on the start page too and not on
    // the detail page that F1 opened.
    for (UINT key : {VK_F1, VK_F2}) {
        SCOPED_TRACE(key);
        ASSERT_NO_FATAL_FAILURE(Start());
        CPageFrameBase* start = GetActiveChildFrame();
        ASSERT_NE(nullptr, start);
        CViewCutPage* page = start->GetCurrentPage();
        ASSERT_NE(nullptr, page);
        // The key press goes to the focused window, so the page needs the focus first.
        page->SetFocus();
        platform::testing::PressKey(key);
        RunUntilIdle();
        CPageFrameBase* shown = GetActiveChildFrame();
        ASSERT_NE(nullptr, shown);
        // The detail page must not replace the content of the start frame, hence the comparison of
        // frames before the look at the page.
        EXPECT_NE(start, shown) << "a frame of its own";
        EXPECT_NE(nullptr, dynamic_cast<CViewDetail*>(shown->GetCurrentPage()));
        Stop();
        // The services went with the stopped program; without them the next key would have no
        // detail switch to call.
        FillServices();
    }
}

TEST_F(GridPagesRoadTest, TheShippedSplitPageShowsTheQuotePanelBesideItsChart) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CUOChildFrame* frame = OpenShippedPage("拆分演示");
    ASSERT_NE(nullptr, frame);
    const std::vector<CViewRight*> panels = WindowsUnder<CViewRight>(frame);
    // Exactly one panel is expected; the fatal check also guards the call to front(), which is
    // undefined on an empty vector.
    ASSERT_EQ(1u, panels.size()) << "one right column, beside the day chart";
    CViewRight* panel = panels.front();
    EXPECT_TRUE(panel->IsWindowVisible());
    const StockLinkParam* shown = panel->GetPageRecord();
    ASSERT_NE(nullptr, shown);
    CViewCutPage* dayChart = DayChartUnder(frame);
    ASSERT_NE(nullptr, dayChart);
    const std::string chartCode(dayChart->GetPageRecord()->code.code, 6);
    // Six zero bytes would mean a chart without an instrument. The comparisons below could then
    // pass with both sides blank, so this is ruled out first.
    EXPECT_NE(std::string(6, '\0'), chartCode) << "the chart shows an instrument";
    EXPECT_EQ(chartCode, std::string(shown->code.code, 6));
    // The page record and the stock of the quote form are read separately, so a panel that has the
    // right link but quotes another stock still fails.
    const StockUserInfo* quoted = panel->GetPanelStock();
    ASSERT_NE(nullptr, quoted) << "the quote form has its stock";
    EXPECT_EQ(chartCode, std::string(quoted->code.code, 6));
}

TEST_F(GridPagesRoadTest, F1OnTheKLinePageOpensTheDetailPage) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CUOChildFrame* frame = OpenShippedPage("拆分演示");
    ASSERT_NE(nullptr, frame);
    CViewCutPage* chart = DayChartUnder(frame);
    ASSERT_NE(nullptr, chart) << "the split page holds a day chart";
    // The focus goes to the chart inside the split page, so this covers F1 from a nested page,
    // unlike the start page test.
    chart->SetFocus();
    platform::testing::PressKey(VK_F1);
    RunUntilIdle();
    CPageFrameBase* shown = GetActiveChildFrame();
    ASSERT_NE(nullptr, shown);
    // The cast gives both pointers the same type for the comparison.
    EXPECT_NE(static_cast<CPageFrameBase*>(frame), shown) << "a frame of its own";
    auto* detail = dynamic_cast<CViewDetail*>(shown->GetCurrentPage());
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(26023, shown->GetPageId());
}

TEST_F(GridPagesRoadTest, TheLargeFontOfTheQuoteMenuSwitchesTheQuoteReportPagesFont) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CWnd* main = app->m_pMainWnd;
    // SendMessage returns after the command is handled; what the handler posted is only done by
    // the idle run that follows.
    main->SendMessage(WM_COMMAND, kStockQuotesCommand, 0);
    RunUntilIdle();
    CPageFrameBase* frame = GetActiveChildFrame();
    auto* report = dynamic_cast<CViewReport*>(frame != nullptr ? frame->GetCurrentPage() : nullptr);
    ASSERT_NE(report, nullptr) << "沪深报价 opens the quote report page";
    auto* host = dynamic_cast<ReportTableHost*>(report->m_pTableWnd);
    // A missing host or a grid of another class both end as null, so the one check below covers
    // the whole chain.
    auto* grid = dynamic_cast<CUOGridCtrl*>(host != nullptr ? host->GetContentGrid() : nullptr);
    ASSERT_NE(grid, nullptr);

    // Only the change against this first reading is tested, so the font in force at the start does
    // not matter. The second command must bring it back, which shows that the command toggles.
    const bool large = grid->IsLargeFont();
    main->SendMessage(WM_COMMAND, kLargeFontCommand, 0);
    RunUntilIdle();
    EXPECT_NE(grid->IsLargeFont(), large) << "大字报价 switches the report's font";
    main->SendMessage(WM_COMMAND, kLargeFontCommand, 0);
    RunUntilIdle();
    EXPECT_EQ(grid->IsLargeFont(), large);
}

TEST_F(GridPagesRoadTest, TheRankingsOpenedFromTheKLinePageShowNamePriceAndValue) {
    // As a fresh start has it: no quote report chose the column group in force yet.
    SetCurrentColGroup(CString());
    ASSERT_NO_FATAL_FAILURE(Start());
    // The rankings have to be opened from a K-line page, so the test stops here if the start page
    // has none.
    ASSERT_NE(nullptr, DayChartUnder(GetActiveChildFrame())) << "the start page's K-line";
    app->m_pMainWnd->SendMessage(WM_COMMAND, kShanghaiAShareRanking, 0);
    RunUntilIdle();
    // The search covers only the frame that is active after the command, so tables in other frames
    // are not counted.
    const std::vector<CZovGridTableSpe*> rankings = WindowsUnder<CZovGridTableSpe>(GetActiveChildFrame());
    ASSERT_EQ(9u, rankings.size()) << "the nine rankings of the market";
    for (CZovGridTableSpe* ranking : rankings) {
        std::string captions;
        const CUOGridTable::ColumnList& columns = ranking->GetColumns();
        // Every caption is followed by a semicolon, so a missing, extra or misplaced column
        // changes the string. All nine tables must give the same three captions.
        for (INT_PTR i = 0; i < columns.GetSize(); ++i)
            captions += std::string(columns[i]->GetCaption()) + ";";
        EXPECT_EQ("名称;现价;金额;", captions);
    }
}

} // namespace
