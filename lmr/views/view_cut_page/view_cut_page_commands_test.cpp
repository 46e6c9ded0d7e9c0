// The page's dispatcher of pane notices and its Esc key, driven as the panes and the keyboard drive
// them, with the settings they change read back from their files.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/chart/drawing/figures/bar_information.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/trading_bar_link.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/views_test_support.h"

#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/chart/tables/draw_bit_but.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "lmr/settings/main_window_tip_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "platform/base/profile.h"
#include "platform/window/win_app.h"

#include <cstring>

#include <memory>
#include <string>
#include <vector>

using namespace views_testing;

namespace {

class PageCommandsTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        CreateDirectories(GetUserPath(50, 0), TRUE);
        page = MakeView<CViewCutPage>();
        Show(105, 0x1101, "600000");
        pane = std::make_unique<StubPane>(CRect(0, 0, 400, 300), "pane", &trace);
        pane->AddFlag(1);
        page->AddObject(pane.get());
        page->SetCurrentCut(pane.get());
        frame->currentPage = page;
        page->SetFocus();
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    void Show(LONG type, WORD market, const char* code, LONG flags = 0) {
        StockLinkParam record{};
        record.type = type;
        record.flags = flags;
        record.code.market = market;
        std::memcpy(record.code.code, code, 6);
        page->SetPageRecord(&record);
    }
    int Press(int id, int flags = 0) {
        ObjectBitButtom button;
        button.id = id;
        button.flags = flags;
        return page->OnViewCommand(CUOView::kNoticeBitmapButton, &button);
    }

    CViewCutPage* page = nullptr;
    std::unique_ptr<StubPane> pane;
    Trace trace;
};

TEST_F(PageCommandsTest, TheMarginButtonTogglesTheRightMarginBetweenItsTwoWidths) {
    ASSERT_EQ(1, GetPublicData()->InitDefaults());
    ZovSettingProperty* option = GetPublicData()->FindSettingProperty(26179);
    ASSERT_NE(nullptr, option);
    const CString before = option->m_value;
    const std::pair<const char*, const char*> cases[] = {
        {"24", "240"}, {"240", "24"}, {"131", "240"}, {"132", "24"}, {"", "240"},
    };
    for (const auto& [from, to] : cases) {
        option->m_value = from;
        EXPECT_EQ(0, Press(22));
        EXPECT_EQ(CString(to), option->m_value) << from;
    }
    Show(96, 0x1101, "600000");
    option->m_value = "24";
    Press(22);
    EXPECT_EQ(CString("24"), option->m_value) << "a trend page has no K-line margin";
    page->OnViewCommand(29951, nullptr);
    option->m_value = before;
}

TEST_F(PageCommandsTest, TheKLinesNewestBarAndCrossCursorButtonsToggleTheirSwitches) {
    // The user's settings file is there, as a fresh installation has it.
    CreateDirectoriesForFile(CCutTechAnalysis::UserSettingsFile(), TRUE);
    WritePrivateProfileString("最新价", "显示隐藏", "0", CCutTechAnalysis::UserSettingsFile());
    CCutTechAnalysis kline;
    page->SetCurrentCut(&kline);
    for (const char* stored : {"1", "0"}) {
        const int before = CCutTechAnalysis::IsJumpToNewest();
        Press(21);
        EXPECT_EQ(CCutTechAnalysis::IsJumpToNewest(), before ? 0 : 1);
        EXPECT_EQ(ReadIniText("NewKLine", "刷新最新柱", "", CCutTechAnalysis::UserSettingsFile()),
                  CString(stored));
    }
    const bool crossBefore = GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0) != 0;
    for (bool on : {!crossBefore, crossBefore}) {
        Press(26);
        EXPECT_EQ(GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0) != 0, on);
    }
    // A trend page has no K-line to follow the newest bar.
    Show(96, 0x1101, "600000");
    const int following = CCutTechAnalysis::IsJumpToNewest();
    Press(21);
    EXPECT_EQ(CCutTechAnalysis::IsJumpToNewest(), following);
    page->SetCurrentCut(pane.get());
}

TEST_F(PageCommandsTest, TheLatestPriceButtonTogglesTheFlagAndStoresIt) {
    const BOOL before = ShowLatestPriceLine;
    const CString file = GetUserPath(50, 0) + "UserSeting.ini";
    Press(25);
    EXPECT_EQ(!before, ShowLatestPriceLine);
    EXPECT_EQ(CString(before ? "0" : "1"), ReadIniText("最新价", "显示隐藏", "", file));
    Press(25);
    EXPECT_EQ(before, ShowLatestPriceLine);
    EXPECT_EQ(CString(before ? "1" : "0"), ReadIniText("最新价", "显示隐藏", "", file));
}

TEST_F(PageCommandsTest, ButtonsThatNameFrameCommandsOrKeysReachTheFrameOrThePage) {
    struct Case {
        int id;
        int flags;
        Trace frame;
    };
    const Case cases[] = {
        {30013, ObjectBitButtom::kSendsCommand, {"command30013"}},
        {3, 0, {"command29974"}},
        {14, 0, {"command30003"}},
        {28, 0, {}},
        {2, 0, {}},
        {17, 0, {}},
    };
    for (const Case& c : cases) {
        frame->trace.clear();
        EXPECT_EQ(0, Press(c.id, c.flags));
        EXPECT_EQ(c.frame, frame->trace) << c.id;
    }
    trace.clear();
    Press(6);
    Press(7);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ("pane:key40", trace.front()) << "down and up go to the page as keys";
    EXPECT_EQ("pane:key38", trace.back());
    EXPECT_EQ(0, page->OnViewCommand(CUOView::kNoticeBitmapButton, nullptr));
}

TEST_F(PageCommandsTest, TheTradeButtonAndACodeChangeReachTheTradingBarThroughItsLink) {
    EXPECT_EQ(Press(24), 0) << "without a link nothing happens";
    EXPECT_EQ(page->OnViewCommand(30346, const_cast<char*>("600001")), 0);
    std::vector<std::string> sent;
    ServiceSet link;
    link.Fill(GetTradingBarLink().sendTradeCode,
              [&](const char* code) { sent.push_back(std::string("trade ") + code); });
    link.Fill(GetTradingBarLink().selectCode,
              [&](const char* code) { sent.push_back(std::string("select ") + (code ? code : "-")); });
    Press(24);
    pane->SetStock(FindStockByCode("600000", 0, SearchByCode, FALSE));
    Press(24);
    page->OnViewCommand(30346, const_cast<char*>("600001"));
    link.Clear();
    EXPECT_EQ(sent, (std::vector<std::string>{"trade 600000", "select 600001"}));
}

TEST_F(PageCommandsTest, TheDetailReportQuestionIsAnsweredOnlyWithARecord) {
    int record = 0;
    EXPECT_EQ(1, page->OnViewCommand(static_cast<int>(messages::OpenDetailReportMessage()), &record));
    EXPECT_EQ(0, page->OnViewCommand(static_cast<int>(messages::OpenDetailReportMessage()), nullptr));
}

// The right-hand panel's web tab: the page has the tab's small page made by its runner, answers it,
// and shows, hides and closes the window the panel hands back.
TEST_F(PageCommandsTest, TheRightPanelsWebTabIsMadeByItsRunnerThenShownHiddenAndClosed) {
    PanelNotice make{};
    make.kind = 2;
    EXPECT_EQ(page->OnPanelNotice(40007, &make), nullptr) << "nothing makes the page";

    std::unique_ptr<CWnd> made;
    CommandRunnerHandle runner =
        RegisterCommandRunner(CViewCutPage::kRightSmallWebPageId, [&](const CommandContext& context) {
            made = std::make_unique<CWnd>();
            made->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), context.page,
                         CViewCutPage::kRightSmallWebPageId);
            return CommandResult::Taken;
        });
    auto* window = static_cast<CWnd*>(page->OnPanelNotice(40007, &make));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, made.get());
    EXPECT_EQ(window->GetParent(), page);

    const struct {
        int kind;
        BOOL shown;
    } steps[] = {{4, FALSE}, {4, FALSE}, {3, TRUE}, {4, FALSE}, {0, TRUE}};
    for (const auto& step : steps) {
        PanelNotice notice{};
        notice.kind = step.kind;
        notice.window = window;
        EXPECT_EQ(page->OnPanelNotice(40007, &notice), nullptr);
        EXPECT_EQ(window->IsWindowVisible(), step.shown) << step.kind;
        EXPECT_EQ(window->IsWindowEnabled(), step.shown) << step.kind;
    }
    PanelNotice close{};
    close.kind = 1;
    close.window = window;
    page->OnViewCommand(40007, &close);
    EXPECT_EQ(page->GetDlgItem(static_cast<int>(CViewCutPage::kRightSmallWebPageId)), nullptr);
}

TEST_F(PageCommandsTest, MinuteStampsOfBothCenturiesBecomeDates) {
    const std::pair<DWORD, LONG> cases[] = {
        {3401101030u, 20240110}, // (2024 - 1990) * 100000000 + 01101030
        {1012310930u, 20001231},
        {1000000000u, 20000000},
        {999999999u, 19099999}, // below the later form the century steps back
    };
    for (const auto& [stamp, date] : cases)
        EXPECT_EQ(date, CViewCutPage::MinuteStampToDate(stamp)) << stamp;
}

TEST_F(PageCommandsTest, EscWithADrawingToolOnlyPutsTheToolDown) {
    CWinApp app{"测试"};
    app.m_pMainWnd = main;
    for (int tool : {30131, 30180, 1, 30220}) {
        page->SetCurrentTool(tool);
        frame->trace.clear();
        platform::testing::PressKey(VK_ESCAPE);
        platform::testing::RunUntilIdle();
        EXPECT_EQ(0, page->GetCurrentTool()) << tool;
        EXPECT_EQ(Trace{"char27"}, frame->trace) << "only the key's character reaches the frame";
    }
    app.m_pMainWnd = nullptr;
}

TEST_F(PageCommandsTest, InALayoutOfSeveralPagesAPaneClickAndAnOpenedPageAskForTheSplit) {
    auto* first = MakeView<CUOSplitViewBase>();
    auto* second = MakeView<CUOSplitViewBase>();
    frame->GetViewList()->push_back(first);
    frame->GetViewList()->push_back(second);
    page->AddState(CUOBaseView::kStateInSplitPage, FALSE);
    struct Case {
        bool secondShown;
        int code;
        Trace sent;
    } cases[] = {
        {true, CUOView::kNoticePaneClick, {"command30003"}},
        {true, CUOView::kNoticePageOpened, {}},
        {false, CUOView::kNoticePaneClick, {}},
        {false, CUOView::kNoticePageOpened, {"command30003"}},
        {true, CUOView::kNoticePaneLaidOut, {}},
    };
    for (const Case& c : cases) {
        second->ShowWindow(c.secondShown ? SW_SHOW : SW_HIDE);
        frame->trace.clear();
        EXPECT_EQ(0, page->OnViewCommand(c.code, nullptr));
        EXPECT_EQ(c.sent, frame->trace) << c.code << " " << c.secondShown;
    }
    // Esc among the shown pages leaves a comprehensive page's columns as they are.
    second->ShowWindow(SW_SHOW);
    WriteComprehensiveColumn("左侧报价", FALSE);
    page->m_pWatchView = first;
    EXPECT_EQ(1, page->OnEscape(VK_ESCAPE));
    EXPECT_FALSE(IsComprehensiveColumnShown("左侧报价"));
    second->ShowWindow(SW_HIDE);
    EXPECT_EQ(1, page->OnEscape(VK_ESCAPE));
    EXPECT_TRUE(IsComprehensiveColumnShown("左侧报价"))
        << "with one page shown the comprehensive page is left";
    page->m_pWatchView = nullptr;
    // A page alone in its frame asks for nothing.
    page->RemoveState(CUOBaseView::kStateInSplitPage, FALSE);
    frame->GetViewList()->clear();
    frame->trace.clear();
    page->OnViewCommand(CUOView::kNoticePageOpened, nullptr);
    EXPECT_TRUE(frame->trace.empty());
}

// A page that keeps a watch list of its own.
class WatchListPage : public CViewCutPage {
public:
    void AddToWatchList(BOOL add) override { calls.push_back(add); }
    std::vector<BOOL> calls;
};

TEST_F(PageCommandsTest, TheWatchListButtonTakesTurnsAddingAndRemovingAndSaysWhatItWillDoNext) {
    auto* watching = MakeView<WatchListPage>();
    ObjectBitButtom button;
    button.id = 27;
    button.text1 = "10";
    struct Step {
        BOOL added;
        const char* state;
        const char* tip;
    } steps[] = {{TRUE, "11", "删除自选"}, {FALSE, "10", "加入自选"}};
    for (const Step& step : steps) {
        EXPECT_EQ(0, watching->OnViewCommand(CUOView::kNoticeBitmapButton, &button));
        EXPECT_EQ(step.added, watching->calls.back());
        EXPECT_EQ(CString(step.state), button.text1);
        EXPECT_EQ(CString(step.tip), button.tip);
    }
    EXPECT_EQ(2u, watching->calls.size());
}

TEST_F(PageCommandsTest, EscOnTheOnlyFuturesTrendFrameOpensTheFuturesList) {
    CWinApp app{"测试"};
    app.m_pMainWnd = main;
    // The report frame opens only when asked for.
    ReportFrameOpener reports(main);
    std::vector<int>& opened = reports.opened;
    Show(80, 0x4000, "CU2501", 96);
    EXPECT_EQ(0, page->OnEscape(VK_ESCAPE));
    EXPECT_EQ(std::vector<int>{26201}, opened);
    ASSERT_NE(nullptr, reports.page);
    const StockLinkParam* shown = reports.page->GetPageRecord();
    EXPECT_EQ(130, shown->type);
    EXPECT_EQ(0x8100, shown->flags);
    EXPECT_EQ(0x4000, shown->code.market) << "the instrument's market";
    EXPECT_EQ(0, shown->extra[0]) << "a market of no group lists its own contracts alone";
    opened.clear();
    Show(80, 0x4000, "CU2501", 0);
    page->OnEscape(VK_ESCAPE);
    EXPECT_TRUE(opened.empty()) << "another record cycles the frames";
    app.m_pMainWnd = nullptr;
}

TEST_F(PageCommandsTest, APanesTipAtItsPointBecomesTheMainWindowsTipThereOnTheScreen) {
    // The main window answers the tip request and writes down what it was asked to show, and where.
    TipRecordingMainWindow tipWindow;
    ASSERT_TRUE(tipWindow.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    const ServiceHandle mainWindow = GetSettingsHooks().getMainWindow.Fill([&] { return tipWindow.m_hWnd; });
    TextPair tip;
    tip.title = "星空图";
    EXPECT_EQ(0, page->OnViewCommand(kPaneTipCommand, &tip)) << "nothing to show";
    EXPECT_TRUE(tipWindow.tips.empty());

    tip.text = "涨幅 1.25%";
    tip.first = 40;
    tip.second = 70;
    EXPECT_EQ(1, page->OnViewCommand(kPaneTipCommand, &tip));
    ASSERT_EQ(tipWindow.tips.size(), 1u);
    const MainFrameTipRecord& shown = tipWindow.tips[0];
    EXPECT_STREQ(shown.title, "星空图");
    EXPECT_STREQ(shown.text, "涨幅 1.25%");
    EXPECT_EQ(shown.toolId, 1000);
    CPoint at(40, 70);
    page->LogicalToDevicePoint(&at);
    page->ClientToScreen(&at);
    EXPECT_EQ(CRect(shown.left, shown.top, shown.right, shown.bottom),
              CRect(at.x - 1, at.y - 1, at.x + 2, at.y + 2))
        << "three pixels square around the point";
    tipWindow.DestroyWindow();
}

TEST_F(PageCommandsTest, TheFinanceDataOfAPaneOpensTheSharedExRightsWindowForThePage) {
    std::vector<std::pair<UINT, CUOView*>> ran;
    const CommandRunnerHandle runners[] = {
        RegisterCommandRunner(kAdvancedAdjustCommand,
                              [&](const CommandContext& context) {
                                  ran.emplace_back(context.id, context.page);
                                  return CommandResult::Taken;
                              }),
        RegisterCommandRunner(kFinanceDataCommand, [&](const CommandContext& context) {
            ran.emplace_back(context.id, context.page);
            return CommandResult::Taken;
        })};
    EXPECT_EQ(1, page->OnViewCommand(kFinanceDataCommand, nullptr));
    EXPECT_EQ(ran, (std::vector<std::pair<UINT, CUOView*>>{{kAdvancedAdjustCommand, page}}));
}

} // namespace

namespace {

class EscapeKeepingPage : public CViewCutPage {
public:
    BOOL KeepsPageOnEscape() override { return TRUE; }
};

class NewsHolderPage : public CViewCutPage {
public:
    BOOL IsNewsParentPage() override { return TRUE; }
};

} // namespace

// Esc leaves neither a page that keeps itself nor a page inside the news page; a plain page goes
// on to the next frame.
TEST_F(PageCommandsTest, EscStaysOnAPageThatKeepsItselfAndOnAPageInsideTheNewsPage) {
    EXPECT_EQ(1, MakeView<EscapeKeepingPage>()->OnEscape(VK_ESCAPE));
    for (const bool news : {true, false}) {
        SCOPED_TRACE(news ? "in the news page" : "in another page");
        CViewCutPage* holder =
            news ? static_cast<CViewCutPage*>(MakeView<NewsHolderPage>()) : MakeView<CViewCutPage>();
        CWnd cell;
        ASSERT_TRUE(cell.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), holder, 1));
        auto* inner = MakeView<CViewCutPage>(CRect(0, 0, 200, 200), &cell);
        EXPECT_EQ(news ? 1 : 0, inner->OnEscape(VK_ESCAPE));
        inner->DestroyWindow();
        cell.DestroyWindow();
    }
}
