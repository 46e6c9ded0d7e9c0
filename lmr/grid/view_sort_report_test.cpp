// The ranking page in a page frame: its request, the answer that fills its table and starts the
// 5-second cycle, and the title bar's choices of kind and period.
#include "common/config/comm_notify_record.h"
#include "common/config/ini_file.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/ranking_test_support.h"
#include "lmr/grid/table_host_test_support.h"
#include "lmr/grid/view_sort_report.h"
#include "lmr/grid/zov_grid_table_spe.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_content.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/views_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/menu.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::testing::AdvanceClock;

constexpr int kPageType = 304;

// Opens a ranking page of 400 by 300, reads its requests out of the frame's containers and
// delivers made-up answers to it. Popup menus are replaced by a hook: offered receives the item
// texts, and choice is the command the popup returns.
class SortReportTest : public TableHostTest {
protected:
    void SetUp() override {
        TableHostTest::SetUp();
        // As a fresh start has it: no report has chosen the column group in force yet (a program
        // started by an earlier test of this process leaves its report's group behind).
        SetCurrentColGroup(CString());
        RegisterDemoMarkets();
        CodeInfo code{};
        code.market = 0x1101;
        std::memcpy(code.code, "600000", 6);
        stock = GetStockUserInfo(&code, FALSE);
        ASSERT_NE(nullptr, stock);
        stock->prevClose = 10000;
        // The hook captures the fixture and reads choice when the popup opens, so a test sets
        // choice before it clicks. The list is emptied first and therefore holds the last popup
        // only.
        services.Fill(GetGridFrameHooks().trackSkinnedPopupMenu,
                      [this](CWnd*, CMenu* menu, int, int, UINT, int) -> BOOL {
                          offered.clear();
                          for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
                              CString text;
                              menu->GetMenuString(i, text, MF_BYPOSITION);
                              offered.emplace_back(static_cast<LPCSTR>(text));
                          }
                          return static_cast<BOOL>(choice);
                      });
    }
    void TearDown() override {
        TableHostTest::TearDown();
        SetCurrentColGroup("");
    }
    // The flags hold the kind in the low bits and the period in the top byte, with bits 16 to 23
    // between them. The page must accept the record, which GotoStock reports with 1.
    CViewSortReport* OpenRanking(LONG flags) {
        page = MakeView<CViewSortReport>(CRect(0, 0, 400, 300));
        StockLinkParam record{};
        record.type = kPageType;
        record.flags = flags;
        record.code.market = 0x1101;
        EXPECT_EQ(1, page->GotoStock(&record, 0, 0, nullptr, 0));
        platform::testing::RunUntilIdle();
        return page;
    }
    // The ranking requests sent since the last call.
    std::vector<std::vector<BYTE>> TakeRankingRequests() {
        std::vector<std::vector<BYTE>> found;
        // The size is tested before the type is read, since the type takes two bytes. Requests of
        // other types are passed over here and dropped with the rest by the clear below.
        for (auto& request : views_testing::ContainedRequests(frame->containers))
            if (request.size() >= 2 && PacketField<WORD>(request, 0) == CViewSortReport::kRankingRequestType)
                found.push_back(request);
        frame->containers.clear();
        return found;
    }
    // Kind and requester are given separately from the page's own, so that a test can deliver an
    // answer which misses in just one of them.
    void Answer(WORD kind, SHORT entries, DWORD requester) {
        DeliverAnswer(
            page, RankingAnswer(CViewSortReport::kRankingRequestType, kind, entries, requester, stock->code));
    }
    // The title bar test calls this before it reads the caption and button rectangles, so that
    // they belong to the kind now shown.
    void PaintPage() {
        page->GetRankingGrid()->Invalidate(FALSE);
        platform::testing::RunUntilIdle();
    }
    // Sends press and release to the grid itself, at the centre of a rectangle in its client
    // coordinates. A popup opened by the click has been answered by the hook when this returns.
    void ClickAt(const CRect& rect) {
        CZovGridTableSpe* grid = page->GetRankingGrid();
        const CPoint at = rect.CenterPoint();
        grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        platform::testing::RunUntilIdle();
    }

    StockUserInfo* stock = nullptr;
    CViewSortReport* page = nullptr;
    std::vector<std::string> offered;
    UINT choice = 0;
    ServiceSet services;
};

TEST_F(SortReportTest, ARankingRecordMakesTheTableAndAsksForItsRanking) {
    // The flags add up to 0x03120001: kind 0x1, 0x12 in bits 16 to 23 and period 3.
    OpenRanking(0x1 | (0x12 << 16) | (3 << 24));
    CZovGridTableSpe* grid = page->GetRankingGrid();
    ASSERT_NE(nullptr, grid);
    EXPECT_TRUE(page->IsSortReportPage());
    EXPECT_EQ(0x1, grid->GetRankingPanel()->kindBit);
    EXPECT_EQ(page->m_hWnd, ::GetParent(grid->m_hWnd));
    const auto requests = TakeRankingRequests();
    // Making the table and laying it out must not ask by themselves; the one request comes from
    // GotoStock.
    ASSERT_EQ(1u, requests.size());
    const std::vector<BYTE>& request = requests[0];
    ASSERT_EQ(36u, request.size());
    EXPECT_EQ(grid->GetRequesterToken(), PacketField<DWORD>(request, 4));
    EXPECT_EQ(2, PacketField<WORD>(request, 16));
    EXPECT_EQ(0x1101, PacketField<WORD>(request, 20));
    EXPECT_EQ(0x1, PacketField<WORD>(request, 22));
    EXPECT_EQ(3, PacketField<WORD>(request, 24)) << "the flags word's high byte";
    // The table stands at its first data row, row 1, and the request carries that row less 1.
    EXPECT_EQ(0, PacketField<WORD>(request, 26));
    EXPECT_EQ(grid->RowsPerPage(), PacketField<WORD>(request, 28));
}

TEST_F(SortReportTest, RowsPerPageFollowTheGridsHeightAndFallBackToNine) {
    OpenRanking(0x1);
    StockLinkParam record = *page->GetPageRecord();
    // This grid is never created. It gets a panel all the same, because without one the request
    // would be empty and have no row count to read.
    CZovGridTableSpe unplaced;
    unplaced.SetRankingPanel(MakeRankingPanel(0x1));
    EXPECT_EQ(9, PacketField<WORD>(MakePageRankingRequest(&unplaced, record, 1), 28)) << "no parent window";
    EXPECT_TRUE(MakePageRankingRequest(nullptr, record, 1).empty());
    const std::vector<BYTE> built = MakePageRankingRequest(page->GetRankingGrid(), record, 7);
    EXPECT_EQ(7, built[2]);
    EXPECT_EQ(4, built[3]) << "bit 2 of the channel byte; the dispatcher puts the channel above it";

    CZovGridTableSpe* grid = page->GetRankingGrid();
    grid->MoveWindow(0, 0, 300, 200, FALSE);
    const int rows = PacketField<WORD>(MakePageRankingRequest(grid, record, 1), 28);
    // The cast cuts off the fraction, so a row that fits only in part is not asked for.
    EXPECT_EQ(static_cast<int>(199.5 / CZovGridTableSpe::kRowHeight), rows);
}

TEST_F(SortReportTest, AnAnswerFillsTheTableAndTheNextRequestFollowsFiveSecondsLater) {
    // The clock is replaced before the page opens, so that the refresh timer runs on it and the
    // test need not wait for real seconds.
    platform::testing::FakeClock clock;
    OpenRanking(0x1);
    CZovGridTableSpe* grid = page->GetRankingGrid();
    // Drops the request made on opening, so that the counts below see only what the timer sends.
    TakeRankingRequests();

    Answer(0x1, 2, grid->GetRequesterToken() + 1);
    // One row is the header alone: the answer was turned away before anything was filled in.
    EXPECT_EQ(1, grid->GetRowCount()) << "another requester's answer";
    Answer(0x2, 2, grid->GetRequesterToken());
    EXPECT_EQ(1, grid->GetRowCount()) << "another kind";

    Answer(0x1, 2, grid->GetRequesterToken());
    // Two entries and the header row make three.
    EXPECT_EQ(3, grid->GetRowCount());
    EXPECT_STREQ("+12.34%", grid->GetItemText(1, grid->FindColumnIndex(CZovGridTableSpe::kValueColumnId)));
    // The timer is set for 5000 ms: at 4900 nothing may have been sent, and 200 more bring it to
    // 5100, past the tick.
    AdvanceClock(clock, 4900);
    EXPECT_TRUE(TakeRankingRequests().empty());
    AdvanceClock(clock, 200);
    EXPECT_EQ(1u, TakeRankingRequests().size());

    // An answer without entries starts no timer.
    Answer(0x1, 0, grid->GetRequesterToken());
    // That tick stopped the timer, and an answer with a count of 0 returns before SetTimer. Even
    // 6000 ms, more than a full period, therefore bring no request.
    AdvanceClock(clock, 6000);
    EXPECT_TRUE(TakeRankingRequests().empty());

    // A hidden page waits until it shows again.
    Answer(0x1, 1, grid->GetRequesterToken());
    page->ShowWindow(SW_HIDE);
    AdvanceClock(clock, 6000);
    EXPECT_TRUE(TakeRankingRequests().empty());
    page->ShowWindow(SW_SHOW);
    // The tick at 5000 ms found the page hidden and left the timer running. The page shows again
    // at 6000, and waiting until 11100 takes in the tick at 10000, which sends one request and
    // stops the timer.
    AdvanceClock(clock, 5100);
    EXPECT_EQ(1u, TakeRankingRequests().size());
}

TEST_F(SortReportTest, TheTitleBarChoosesTheKindAndThePeriodAndAsksAgain) {
    OpenRanking(0x1 | (0x12 << 16) | (3 << 24));
    CZovGridTableSpe* grid = page->GetRankingGrid();
    PaintPage();
    ASSERT_FALSE(grid->GetCaptionRect().IsRectEmpty());
    // The record carries period 3, yet the button is missing: it depends on the kind shown, not on
    // the flags' top byte.
    EXPECT_TRUE(grid->GetPeriodButtonRect().IsRectEmpty()) << "only the fast rankings have a period";
    EXPECT_FALSE(grid->GetMarketButtonRect().IsRectEmpty());
    TakeRankingRequests();

    // Command 2 of the kind popup ends up as bit 2, which is kind 0x4.
    choice = 2;
    ClickAt(grid->GetCaptionRect());
    ASSERT_EQ(9u, offered.size());
    EXPECT_EQ("今日涨幅排名", offered[0]);
    EXPECT_EQ(0x4, grid->GetRankingPanel()->kindBit);
    // The flags go from 0x03120001 to 0x00120004.
    EXPECT_EQ(0x4 | (0x12 << 16), page->GetPageRecord()->flags) << "the period cleared, bits 16 to 23 kept";
    auto requests = TakeRankingRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(0x4, PacketField<WORD>(requests[0], 22));
    EXPECT_EQ(0, PacketField<WORD>(requests[0], 24));

    // The new kind has a period button, so the title bar is painted again before the button's
    // rectangle is read.
    PaintPage();
    ASSERT_FALSE(grid->GetPeriodButtonRect().IsRectEmpty());
    // The command is the period itself and not the item's position: the entry for 10 minutes
    // stands at index 5 and is chosen with 10.
    choice = 10;
    ClickAt(grid->GetPeriodButtonRect());
    ASSERT_EQ(16u, offered.size());
    EXPECT_EQ("10分钟", offered[5]);
    // The flags go from 0x00120004 to 0x0A000004.
    EXPECT_EQ(0x4 | (10 << 24), page->GetPageRecord()->flags) << "the kind kept, bits 16 to 23 cleared";
    requests = TakeRankingRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(10, PacketField<WORD>(requests[0], 24));

    PaintPage();
    // A popup closed without a choice returns 0.
    choice = 0;
    ClickAt(grid->GetMarketButtonRect());
    EXPECT_EQ(3u, offered.size());
    EXPECT_EQ(0x1101, page->GetPageRecord()->code.market) << "a dismissed popup changes nothing";
    EXPECT_TRUE(TakeRankingRequests().empty());
}

// The ranking group of the insert-content menu chosen in a layout unit, the choice handed to the page
// frame as the unit's tab menu and the pages' menus hand it on: every item shows its ranking in the
// frame's active unit, none is taken for a window style, and the style menu keeps its own numbers.
class RankingContentTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        const CString styles = GetWindowStyleFile();
        // Makes the first style the current one, which is the name the test expects to find
        // unchanged after the ranking commands.
        WriteIniString("页面风格", "当前风格", "经典风格", styles);
        // The ids double from style to style: 128, 256, 512 and 1024.
        int id = 128;
        for (const char* style : {"经典风格", "交易风格", "简洁风格", "资讯风格"}) {
            WriteIniInt(style, "风格ID", id, styles);
            id *= 2;
        }
        // The list belongs to the shared public data. It is emptied before loading, so that it
        // holds the styles just written and none left from before.
        GetPublicData()->ListWindowStyles()->RemoveAll();
        GetPublicData()->LoadWindowStyle();
    }
    void TearDown() override {
        // Leaves no style of this test behind in the shared list.
        GetPublicData()->ListWindowStyles()->RemoveAll();
        PageFrameTest::TearDown();
    }
    // Finds the submenu by its caption, so its place in the content menu may change; null when no
    // item has that caption.
    static CMenu* RankingMenu() {
        CMenu* menu = GetPageContentMenu();
        for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
            CString text;
            menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            if (text == "排名报价表")
                return menu->GetSubMenu(i);
        }
        return nullptr;
    }
};

TEST_F(RankingContentTest, EachRankingOfTheInsertMenuShowsInTheActiveUnitAndNoneChoosesAWindowStyle) {
    auto* unit = new CUOSplitViewBase;
    ASSERT_TRUE(
        unit->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), frame, 0xE901, nullptr));
    unit->OnInitialUpdate();
    // The frame finds its active unit through the active view, so the unit needs a page in it
    // before a command can be aimed at it.
    CViewCutPage* placeholder = unit->CreateSubView(RUNTIME_CLASS(CViewCutPage), "内容", 1, -1);
    ASSERT_NE(placeholder, nullptr);
    frame->SetActiveView(placeholder);
    ASSERT_EQ(frame->GetActiveSplitView(), unit);
    CMenu* ranking = RankingMenu();
    ASSERT_NE(ranking, nullptr);

    std::vector<std::string> shown;
    for (int i = 0; i < static_cast<int>(ranking->GetMenuItemCount()); ++i) {
        const UINT id = ranking->GetMenuItemID(i);
        CString caption;
        ranking->GetMenuString(static_cast<UINT>(i), caption, MF_BYPOSITION);
        frame->SendMessage(WM_COMMAND, id, 0);
        CViewCutPage* content = unit->GetMainChartView();
        // A menu item's command id is also the content id of the page it shows, which is how the
        // test knows that the right page came up.
        const bool reached = content != nullptr && content->GetContentId() == static_cast<int>(id);
        // A miss is written into the list instead of ending the loop, so the single comparison
        // below names each ranking that failed, with "not shown: " before its caption.
        shown.push_back((reached ? "" : "not shown: ") + std::string(caption));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "今日涨幅排名", "快速涨幅排名", "今日委比前几名", "今日跌幅排名", "快速跌幅排名",
                         "今日委比后几名", "今日振幅排名", "今日量比排名", "今日总金额排名", "联动板块"}));
    EXPECT_EQ(GetPublicData()->GetWindowStyleName(), "经典风格") << "no ranking chose a window style";

    // The first style has the first command, so adding 1 picks the second. This also shows that
    // style commands do work in this frame, which gives the check above its meaning.
    frame->SendMessage(WM_COMMAND, kFirstWindowStyleCommand + 1, 0);
    EXPECT_EQ(GetPublicData()->GetWindowStyleName(), "交易风格") << "the style menu's second item";
    // The active view lies inside the unit, so the frame lets go of it before the unit's window is
    // destroyed.
    frame->SetActiveView(nullptr);
    unit->DestroyWindow();
}

} // namespace
