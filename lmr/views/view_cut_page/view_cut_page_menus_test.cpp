// The page's context menus as a user meets them: a right click on a K-line page opens its chart
// menu through a real pop-up, and the general page menu carries the user's blocks and indicators.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/chart/kline/event_theme.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/menu_test_support.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/views_test_support.h"
#include "platform/base/file_functions.h"
#include "platform/testing/modal_answer.h"

#include "common/config/block_file.h"
#include "common/config/user_path.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace views_testing;

namespace {

// The tests compare menus as one line of text. As their expected strings show, an item is its
// command id, a space and its caption, a separator is "-", a submenu is "[title: items]", a
// leading "*" marks a checked item and a leading "|" an item that starts a new column.
std::string Describe(HMENU handle) {
    return DescribeMenu(CMenu::FromHandle(handle));
}

// The result has one element, so shown[n][0] is the whole text of the n-th menu the frame
// recorded.
std::vector<std::string> DescribeShown(HMENU menu) {
    return {Describe(menu)};
}

using MenuFrame = ScriptedMenuFrame<DescribeShown>;

// A frequently-used indicator as the formula map holds it.
class Indicator : public CValue {
public:
    // The inherited name must equal the key the indicator is stored under in the formula map,
    // because TearDown removes it by that name.
    Indicator(const char* formula, const char* describe) : describe(describe) { name = formula; }
    CString GetDescribe() override { return describe; }
    CString describe;
};

// Each test starts with a K-line page inside a recording frame, with one stub pane as its current
// cut. A test changes the page record, the current cut or the pane's stock, opens the menu by a
// click or through the helpers below, and reads the text from menuFrame->shown.
class PageMenusTest : public PageFrameTest {
protected:
    // The order matters: the markets must be registered before Stock() can find 600000, the frame
    // must exist before the page is made inside it, and the record takes its code from the stock
    // that was found.
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        menuFrame = new MenuFrame;
        ASSERT_TRUE(menuFrame->Create(nullptr, "K线", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                      CRect(0, 0, 600, 400), main));
        SetLastActiveChildFrame(menuFrame);
        page = MakeView<CViewCutPage>(CRect(0, 0, 400, 300), menuFrame);
        StockLinkParam record{};
        // Type 105 makes this a K-line page. Tests that need the trend page put 96 in the same
        // field.
        record.type = 105;
        stock = Stock(0x1101, "600000");
        record.code = stock->code;
        page->SetPageRecord(&record);
        pane = std::make_unique<StubPane>(CRect(0, 0, 400, 300), "pane");
        pane->SetStock(stock);
        pane->AddFlag(1);
        page->AddObject(pane.get());
        page->SetCurrentCut(pane.get());
        // The user's own blocks: the own selection and twenty more.
        std::string blocks = "[自定义板块]\r\n";
        // Twenty blocks plus the own selection make 21 candidates, one more than the menu lists,
        // so the last one, 板块20, shows where the list is cut off.
        for (int i = 1; i <= 20; ++i)
            blocks += "板块" + std::to_string(i) + "=1\r\n";
        WriteTestFileAt(GetBlockFolder() + "UsrDefblock.def", blocks);
        ::CreateDirectory(GetUserPath(kUserPathSettings, 0), nullptr);
    }
    void TearDown() override {
        CMapVariabile* formulas = GetPublicData()->GetGlobalVariables();
        // The formula map holds plain pointers to objects the fixture owns. They have to leave the
        // map here, since the map outlives the fixture and its indicators vector.
        for (auto& indicator : indicators)
            formulas->RemoveKey(indicator->name);
        FreeAllBourseInfo();
        // The layout-design menu is kept for the process with its pop-ups; it goes back to rest here.
        platform::BringStatesToRest();
        PageFrameTest::TearDown();
    }
    // Looks the code up in its market and returns the entry the market's own table holds. The
    // market must already be registered, because the bourse pointer is used unchecked.
    StockUserInfo* Stock(WORD market, const char* code) {
        CUOBourseInfo* bourse = GetBourseInfo(market);
        return bourse->GetStockAt(bourse->FindCodePosition(code, market, SearchByCode));
    }
    // The page as a trend page on the pane.
    void ShowOnTrendPage(CUODrawObj* trend) {
        // Works on a copy of the page's record, so the instrument stays and just the type changes.
        // Callers pass a trend that lives on the test's stack and set the current cut back to the
        // pane before it goes out of scope.
        StockLinkParam record = *page->GetPageRecord();
        record.type = 96;
        page->SetPageRecord(&record);
        page->SetCurrentCut(trend);
    }
    // The one chart menu the page shows at (50, 50), as its text.
    void ShowOneChartMenu(CViewCutPage* shower, std::string* text) {
        // Earlier menus are dropped first, so the count below speaks for this call alone. The
        // function returns void because ASSERT_EQ needs that, and callers wrap it in
        // ASSERT_NO_FATAL_FAILURE, since a fatal failure here would otherwise end just this helper
        // and leave text empty.
        menuFrame->shown.clear();
        EXPECT_EQ(1, shower->ShowChartMenu(50, 50, 0));
        ASSERT_EQ(1u, menuFrame->shown.size());
        *text = menuFrame->shown[0][0];
    }
    // Checks both signs of a refusal: ShowChartMenu returns 0, and the frame saw no pop-up.
    void ExpectNoChartMenu() {
        menuFrame->shown.clear();
        EXPECT_EQ(0, page->ShowChartMenu(50, 50, 0));
        EXPECT_TRUE(menuFrame->shown.empty());
    }
    // The names run from IND0 upward, so a count of 16 ends at IND15. The vector may move its
    // unique_ptrs as it grows, but the indicators themselves stay where they are, so the raw
    // pointers in the map remain valid.
    void AddIndicators(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "IND" + std::to_string(i);
            indicators.push_back(std::make_unique<Indicator>(name.c_str(), "指标"));
            GetPublicData()->GetGlobalVariables()->SetAt(name.c_str(), indicators.back().get());
        }
    }
    // Reads one entry of the favourites section straight from the profile, past any state the page
    // keeps. A missing key gives an empty string, and a value longer than 63 bytes would be cut to
    // fit the buffer.
    CString Favourite(const char* key) {
        char value[64] = {};
        GetPrivateProfileString("我的收藏夹", key, "", value, sizeof value,
                                GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
        return value;
    }

    MenuFrame* menuFrame = nullptr;
    CViewCutPage* page = nullptr;
    StockUserInfo* stock = nullptr;
    // The page is handed a plain pointer to this pane while the fixture owns it. As a member it is
    // destroyed after TearDown has run.
    std::unique_ptr<StubPane> pane;
    std::vector<std::unique_ptr<Indicator>> indicators;
};

TEST_F(PageMenusTest, TheTrendPageMenuOffersTheTrendsTicksPriceTableAndLargeOrders) {
    StockLinkParam record = *page->GetPageRecord();
    record.type = 96;
    page->SetPageRecord(&record);
    CMenu menu;
    std::vector<std::unique_ptr<CMenu>> subMenus;
    // The menu is built without being shown. The caller supplies both the menu and the list of
    // submenu wrappers, and these must live as long as the returned handle is read.
    HMENU popup = page->BuildPageMenu(&menu, &subMenus);
    ASSERT_NE(nullptr, popup);
    const std::string text = Describe(popup);
    EXPECT_NE(std::string::npos, text.find("28402 成交明细\tF1, 28407 分价表\tF2, 28408 大单...")) << text;
    // A CMenu destroys its handle when it goes, and destroying a menu also destroys the submenus
    // attached to it. Detaching the wrappers leaves the submenu handles to their parent, so they
    // are not destroyed twice.
    for (auto& sub : subMenus)
        sub->Detach();
}

TEST_F(PageMenusTest, TheKLinePageMenuListsTwentyBlocksAndBreaksItsIndicatorsEveryFifteen) {
    AddIndicators(16);
    CMenu menu;
    std::vector<std::unique_ptr<CMenu>> subMenus;
    HMENU popup = page->BuildPageMenu(&menu, &subMenus);
    ASSERT_NE(nullptr, popup);
    const std::string text = Describe(popup);
    // Ids run on from the own selection: 26258 is 自选商品, 板块1 is 26259 and 板块19 is 26277, which
    // makes twenty entries.
    std::string blocks = "[加入到板块: -, 26258 自选商品";
    for (int i = 1; i <= 19; ++i)
        blocks += ", " + std::to_string(26258 + i) + " 板块" + std::to_string(i);
    blocks += "]";
    EXPECT_NE(std::string::npos, text.find(blocks)) << text;
    EXPECT_EQ(std::string::npos, text.find("板块20")) << "at most twenty blocks";
    std::string common = "[常用指标: 28826 设置常用指标..., -";
    // Sixteen indicators take the ids 28827 to 28842. The column break belongs to index 15, the
    // sixteenth, so its expected text is "|28842 IND15 指标".
    for (int i = 0; i < 16; ++i)
        common += std::string(", ") + (i == 15 ? "|" : "") + std::to_string(28827 + i) + " IND" +
                  std::to_string(i) + " 指标";
    common += "]";
    EXPECT_NE(std::string::npos, text.find(common)) << text;
    EXPECT_NE(std::string::npos, text.find("[均线组切换: 29244 无均线]")) << "no formula named ma";
    EXPECT_NE(std::string::npos, text.find("[视图组合: 28858 缺省]")) << text;
    for (auto& sub : subMenus)
        sub->Detach();
}

TEST_F(PageMenusTest, TheDefaultViewCombinationIsStoredOnceBesideTheUsersOwn) {
    const CString profile = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
    WritePrivateProfileString("我的收藏夹", "均线", "MA", profile);
    // Building the menu also writes the default combination to the profile when it is absent. The
    // second round finds it stored already, and the same text in both rounds shows that it is not
    // listed twice. The user's entry comes first, which moves 缺省 from 28858 to 28859.
    for (int round = 0; round < 2; ++round) {
        CMenu menu;
        std::vector<std::unique_ptr<CMenu>> subMenus;
        const std::string text = Describe(page->BuildPageMenu(&menu, &subMenus));
        EXPECT_NE(std::string::npos, text.find("[视图组合: 28858 均线, 28859 缺省]")) << text;
    }
    EXPECT_EQ(CString("VOL;MACD"), Favourite("缺省"));
    // Replaces the stored default with a different value, so a build that wrote the default again
    // would be seen in the next check.
    WritePrivateProfileString("我的收藏夹", "缺省", "KDJ", profile);
    CMenu menu;
    std::vector<std::unique_ptr<CMenu>> subMenus;
    page->BuildPageMenu(&menu, &subMenus);
    EXPECT_EQ(CString("KDJ"), Favourite("缺省")) << "a stored default stays";
}

// A frame that notes the formula library's drag data it is sent: the kind and a text's text.
class DragNotingFrame : public RecordingFrame {
public:
    // The message id comes from a function call, so it is compared at run time and could not be a
    // case label. lParam is read as text for kind 0x1008 alone; for another kind just the number
    // is noted, as the parameter need not be a string. The text is copied while the sender's call
    // is still running.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != messages::CompileDragDataMessage())
            return RecordingFrame::WindowProc(message, wParam, lParam);
        drags.push_back(std::to_string(wParam) +
                        (wParam == 0x1008 ? std::string(":") + reinterpret_cast<LPCSTR>(lParam) : ""));
        return 0;
    }
    std::vector<std::string> drags;
};

TEST_F(PageMenusTest, AViewCombinationGoesToTheFrameAndAMovingAverageSetWithoutItsFormulaDoesNot) {
    auto* dragFrame = new DragNotingFrame;
    ASSERT_TRUE(dragFrame->Create(nullptr, "组合", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main));
    SetLastActiveChildFrame(dragFrame);
    const CString profile = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
    WritePrivateProfileString("我的收藏夹", "均线", "MA", profile);
    // Neither moving-average command may reach the frame here: the fixture puts no formula named
    // MA or MA2 into the map, so there is nothing to send.
    page->SendMessage(WM_COMMAND, 29233, 0);
    page->SendMessage(WM_COMMAND, 29235, 0);
    EXPECT_TRUE(dragFrame->drags.empty()) << "no formula MA nor MA2";
    // 28858 is the first entry of the combination list, here the user's 均线. 28870 lies twelve
    // places further on, past the end of the list. The one drag expected is kind 0x1008, written
    // in decimal as 4104, followed by the entry's name.
    page->SendMessage(WM_COMMAND, 28858, 0);
    page->SendMessage(WM_COMMAND, 28870, 0);
    EXPECT_EQ(dragFrame->drags, std::vector<std::string>{"4104:均线"})
        << "an entry the list has not sends nothing";
    // The fixture's frame becomes the last active one again, so what follows does not go to
    // dragFrame.
    SetLastActiveChildFrame(menuFrame);
}

TEST_F(PageMenusTest, TheCommonIndicatorSettingsOpenOnTheKLineAnotherPageHandsThemToTheKLine) {
    menuFrame->currentPage = page;
    std::vector<std::string> ran;
    CommandRunnerSet runners;
    // This runner takes the place of the settings command and notes which page the command context
    // carries. It compares pointers, so a K-line page newly opened elsewhere counts as another
    // page even for the same stock.
    runners.Add(28826, [&](const CommandContext& context) {
        ran.push_back(context.page == page ? "this page" : "another page");
        return CommandResult::Taken;
    });
    page->SendMessage(WM_COMMAND, 28826, 0);
    EXPECT_EQ(ran, std::vector<std::string>{"this page"}) << "a K-line page opens the settings itself";

    // Catches the page that opens when the command comes from a trend page. It has to exist before
    // the command is sent, and its page is checked for null before the record is read.
    ReportFrameOpener charts(main);
    StockLinkParam trend = *page->GetPageRecord();
    trend.type = 96;
    page->SetPageRecord(&trend);
    page->SendMessage(WM_COMMAND, 28826, 0);
    ASSERT_NE(charts.page, nullptr);
    EXPECT_EQ(charts.page->GetPageRecord()->type, 105) << "the default frame shows the K-line";
    EXPECT_EQ(ran, (std::vector<std::string>{"this page", "another page"}));
    // The switch to the K-line tells the application of the view for its help.
    platform::testing::RunUntilIdle();

    // The count must stay at two, one run from the K-line page and one from the page that was
    // opened, so this third command has run nothing.
    menuFrame->currentPage = nullptr;
    page->SendMessage(WM_COMMAND, 28826, 0);
    EXPECT_EQ(ran.size(), 2u) << "a frame without a current page does nothing";
}

TEST_F(PageMenusTest, ARightClickOnTheChartShowsItsMenuWithTheOwnSelectionItemOfTheStock) {
    struct Case {
        bool inSelfBlock;
        const char* item;
    };
    const Case cases[] = {{false, "29997 加入到自选板块\tIns"}, {true, "29997 从自选板块删除\tIns"}};
    for (const Case& c : cases) {
        if (c.inSelfBlock) {
            // ToggleSelfStock switches membership, so the result depends on where the stock stood
            // before. Recreating the block first gives the toggle a known start, and the stock
            // ends up inside it.
            GetPublicData()->UpdateBlock("自选商品", Recreate, nullptr, CString(), FALSE);
            GetPublicData()->ToggleSelfStock(stock);
        }
        menuFrame->shown.clear();
        platform::testing::Click(page->m_hWnd, POINT{100, 100}, WM_RBUTTONDOWN);
        // The menu is looked for after the pending messages have run, not straight after the
        // click.
        platform::testing::RunUntilIdle();
        ASSERT_EQ(1u, menuFrame->shown.size());
        const std::string& text = menuFrame->shown[0][0];
        EXPECT_EQ(0u, text.find("30009 返回\tEsc, -, 30013 分时走势, 30014 个股资料\tF10")) << text;
        EXPECT_NE(std::string::npos, text.find(c.item)) << text;
        EXPECT_NE(std::string::npos, text.find("[加入到板块: -, 26258 自选商品")) << text;
    }
}

// The K-line chart menu lays another instrument over the chart and takes the overlays off again;
// a chart cell of a board compares no other instrument and offers neither.
TEST_F(PageMenusTest, TheKLineMenuOverlaysAnInstrumentAndRemovesItExceptOnABoardsCell) {
    CCutTechAnalysis cell;
    cell.SetState(512);
    const struct {
        const char* what;
        CUODrawObj* pane;
        bool offered;
    } cases[] = {{"a K-line pane", pane.get(), true}, {"a board's chart cell", &cell, false}};
    for (const auto& c : cases) {
        page->SetCurrentCut(c.pane);
        menuFrame->shown.clear();
        platform::testing::Click(page->m_hWnd, POINT{100, 100}, WM_RBUTTONDOWN);
        platform::testing::RunUntilIdle();
        ASSERT_EQ(1u, menuFrame->shown.size()) << c.what;
        const std::string& text = menuFrame->shown[0][0];
        // One comparison serves both cases: the pair of items must be found exactly when the case
        // offers it. The next check looks for the remove item by itself, which the pair's text
        // would miss if that item stood alone.
        EXPECT_EQ(c.offered, text.find("29879 叠加股票, 29863 删除股票叠加\tDel") != std::string::npos)
            << c.what << ": " << text;
        EXPECT_EQ(c.offered, text.find("29863") != std::string::npos) << c.what;
        EXPECT_NE(std::string::npos, text.find("30013 分时走势")) << "the K-line chart menu: " << text;
    }
    // The chart cell is a local object, so the page must stop pointing at it before the test body
    // ends.
    page->SetCurrentCut(pane.get());
}

// A block chosen from the chart menu's "加入到板块" list takes the page's instrument; every other
// choice goes to the frame, as the chosen commands of the page's menus do.
TEST_F(PageMenusTest, AListedBlockChosenInTheChartMenuTakesTheStockOtherChoicesGoToTheFrame) {
    GetPublicData()->UpdateBlock("板块2", Recreate, nullptr, CString(), FALSE);
    // The order of the cases counts. 30013 goes first, while the stock is still outside the block;
    // the second case puts it in and nothing takes it out. 26260 is 26258 plus 2, the place of 板块2
    // in the list, and the frame is expected to receive no command for it.
    const struct {
        UINT chosen;
        std::vector<UINT> toFrame;
        bool inBlock;
    } cases[] = {{30013, {30013}, false}, {26260, {}, true}};
    for (const auto& c : cases) {
        menuFrame->chosen.clear();
        {
            // The answers live for one click. Ending this scope before the checks keeps a prepared
            // answer from carrying over into the next case.
            platform::testing::ModalAnswers answers;
            answers.Return(platform::ModalKind::Menu, static_cast<INT_PTR>(c.chosen));
            platform::testing::Click(page->m_hWnd, POINT{100, 100}, WM_RBUTTONDOWN);
            platform::testing::RunUntilIdle();
        }
        EXPECT_EQ(menuFrame->chosen, c.toFrame) << c.chosen;
        EXPECT_EQ(GetPublicData()->BlockHasStock("板块2", stock) != 0, c.inBlock) << c.chosen;
    }
}

// A K-line pane whose period strip runs along its top, where a right click opens no chart menu;
// below it the pane names its chart menu.
class PeriodStripPane : public StubPane {
public:
    PeriodStripPane(RECT rect, int chartMenu) : StubPane(rect, "strip"), chartMenu(chartMenu) {}
    // The upper 20 units of the pane answer with the strip's command, the rest with the menu given
    // to the constructor. A release at (0, 0) therefore falls on the strip, while one at (100,
    // 100) falls below it.
    int HitTestCommand(POINT, int, int y) override { return y < 20 ? 26033 : chartMenu; }
    int chartMenu;
};

TEST_F(PageMenusTest, TheChartMenuOpensAtThePointerInTheMarketVariantThePaneNames) {
    // With lParam 0 the release would read as the point (0, 0), inside the strip, where no chart
    // menu opens. The menu is expected all the same, which shows that the pointer's position at
    // (100, 100) was used. In that case the pane gives -1 instead of a menu id.
    const struct {
        const char* what;
        int paneMenu;
        LPARAM release;
    } cases[] = {
        {"a release sent without a point, as a pane that opens its menu on the press sends it", -1, 0},
        {"the plain K-line menu the pane names", 24400, MAKELPARAM(100, 100)},
    };
    for (const auto& c : cases) {
        PeriodStripPane strip(CRect(0, 0, 400, 300), c.paneMenu);
        strip.SetStock(stock);
        strip.AddFlag(1);
        page->AddObject(&strip);
        page->SetCurrentCut(&strip);
        POINT pointer{100, 100};
        // SetCursorPos takes screen coordinates, so the client point has to be converted first.
        page->ClientToScreen(&pointer);
        ::SetCursorPos(pointer.x, pointer.y);
        menuFrame->shown.clear();
        page->SendMessage(WM_RBUTTONUP, 0, c.release);
        platform::testing::RunUntilIdle();
        ASSERT_EQ(1u, menuFrame->shown.size()) << c.what;
        EXPECT_EQ(0u, menuFrame->shown[0][0].find("30009 返回")) << c.what;
        page->SetCurrentCut(pane.get());
        // The strip lives for one pass of the loop. It is taken out of the current cut and out of
        // the page's objects before it is destroyed.
        page->RemoveObject(&strip);
    }
}

TEST_F(PageMenusTest, InLayoutDesignTheChartMenuOfADesignedPageIsTheDesignMenu) {
    WriteTestFileAt(GetUserPath(kUserPathSettings, 0) + "Quillmere.ini", "[拆分许可]\r\n不许可=0\r\n");
    GetPublicData()->SetOptionBits(0, kLayoutDesignOption);
    page->AddState(2, FALSE);
    platform::testing::Click(page->m_hWnd, POINT{100, 100}, WM_RBUTTONDOWN);
    platform::testing::RunUntilIdle();
    // The option sits in data shared beyond this page, so it is cleared before the first ASSERT. A
    // failed check then cannot leave layout design switched on for later tests.
    GetPublicData()->ClearOptionBits(0, kLayoutDesignOption);
    page->RemoveState(2, FALSE);
    ASSERT_EQ(1u, menuFrame->shown.size());
    const std::string& text = menuFrame->shown[0][0];
    EXPECT_EQ(0u, text.find("[窗口操作: ")) << text;
    EXPECT_NE(std::string::npos, text.find("[插入内容: ")) << text;
    EXPECT_NE(std::string::npos, text.find("沪深报价")) << "the content kinds a unit can take: " << text;
    EXPECT_NE(std::string::npos, text.find("40501 退出设计版面, 40504 版面保存")) << text;
    EXPECT_EQ(std::string::npos, text.find("30013")) << "the page's own items give way: " << text;
}

TEST_F(PageMenusTest, AnIndexHasNoCompanyInformationItem) {
    // Just the pane's stock changes; the page record still carries the code of 600000. The missing
    // item thus follows from the instrument on the pane, not from the record.
    pane->SetStock(Stock(0x1100, "1A0001"));
    platform::testing::Click(page->m_hWnd, POINT{100, 100}, WM_RBUTTONDOWN);
    platform::testing::RunUntilIdle();
    ASSERT_EQ(1u, menuFrame->shown.size());
    EXPECT_EQ(std::string::npos, menuFrame->shown[0][0].find("30014")) << menuFrame->shown[0][0];
}

TEST_F(PageMenusTest, AnIndexPageOffersTheIndexPagesWithItsOwnChecked) {
    // In these cases the checked command is 28449 plus the page type: 18 gives 28467, 28 gives
    // 28477 and 22 gives 28471.
    struct Case {
        LONG type;
        const char* checked;
    } cases[] = {{18, "*28467 上证领先指标"}, {28, "*28477 深证A股走势"}, {22, "*28471 上证多空指标"}};
    for (const Case& c : cases) {
        StockLinkParam record = *page->GetPageRecord();
        record.type = c.type;
        page->SetPageRecord(&record);
        menuFrame->shown.clear();
        platform::testing::Click(page->m_hWnd, POINT{100, 100}, WM_RBUTTONDOWN);
        platform::testing::RunUntilIdle();
        ASSERT_EQ(1u, menuFrame->shown.size()) << c.type;
        const std::string& text = menuFrame->shown[0][0];
        EXPECT_NE(std::string::npos, text.find(c.checked)) << text;
        // The second search starts one character after the expected star, so it would find any
        // other checked item further along the menu.
        EXPECT_EQ(std::string::npos, text.find("*", text.find(c.checked) + 1))
            << "one page checked: " << text;
        EXPECT_NE(std::string::npos, text.find("28465 上证１８０指数")) << text;
    }
}

} // namespace

// A page that notes each pop-up it owns as the pop-up opens.
class MenuNotingPage : public CViewCutPage {
public:
    // Windows sends WM_INITMENUPOPUP to the owner before the pop-up appears, with the menu handle
    // in wParam. The text is taken at that moment, while the menu surely exists, and the message
    // then goes on to the page as usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITMENUPOPUP)
            shown.push_back(Describe(reinterpret_cast<HMENU>(wParam)));
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> shown;
};

TEST(PageThemeMenuTest, TheChosenThemeBecomesTheChartsThemeAndADismissedMenuKeepsIt) {
    auto* owner = new CFrameWnd;
    ASSERT_TRUE(owner->Create(nullptr, "主题", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    auto* page = new MenuNotingPage;
    ASSERT_TRUE(
        page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), owner, 0xE900, nullptr));
    platform::testing::ModalAnswers answers;
    // Two answers are queued for the two messages sent below: the first picks 41443, the second
    // returns 0, which stands for a menu closed without a choice.
    answers.Act(
        platform::ModalKind::Menu, [](HWND) {}, 41443);
    answers.Act(
        platform::ModalKind::Menu, [](HWND) {}, 0);
    page->SendMessage(0xA1DF, 10, 20);
    // The theme is the item's distance from the first one: 41443 minus 41440 is 3. In the first
    // menu 41440 carries the mark, which matches theme 0.
    EXPECT_EQ(3, GetEventTheme());
    page->SendMessage(0xA1DF, 10, 20);
    EXPECT_EQ(3, GetEventTheme()) << "a dismissed menu keeps the theme";
    ASSERT_EQ(2u, page->shown.size());
    EXPECT_EQ("*41440 全部主题, 41441 非农, 41442 EIA原油, 41443 美联储, 41444 全部央行, 41445 地缘局势, "
              "41446 持仓库存, 41447 突发事件, 41448 经济指标, 41449 不显示",
              page->shown[0]);
    EXPECT_NE(std::string::npos, page->shown[1].find("*41443 美联储"));
    // The theme is not held by the page and would outlast it. Setting it back to 0 restores the
    // state this test itself expects at its start.
    SetEventTheme(0);
    // Destroying the owner also destroys the page, which is its child window.
    owner->DestroyWindow();
}

namespace {

// A report page and the report window it hosts: the window names the list its grid shows.
class ReportPage : public CViewCutPage {
public:
    BOOL HasReportMenu() override { return TRUE; }
};

class ListWindow : public CPageLinkedWnd {
public:
    StockLinkParam* GetLinkRecord() override { return &record; }
    // The window acts as its own grid. hasGrid drives both this answer and CompleteReportMenu, so
    // one switch turns the page into a report without a grid.
    CWnd* GetTableWindow() override { return hasGrid ? this : nullptr; }
    BOOL CompleteReportMenu(CMenu*) override { return hasGrid; }
    StockLinkParam record{};
    BOOL hasGrid = TRUE;
};

} // namespace

// A report page's menu, by the list its report shows: a market's list keeps the list items but
// not the block's, a block adds its management and export, a page without a grid drops both.
TEST_F(PageMenusTest, AReportPagesMenuOffersWhatTheListItShowsAllows) {
    auto* report = MakeView<ReportPage>(CRect(0, 0, 400, 300), menuFrame);
    menuFrame->currentPage = report;
    ListWindow list;
    ASSERT_TRUE(list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), report, 1));
    report->AttachLinkedWindow(&list);
    // The market and block cases differ in a single flag bit, 0x200, and that bit brings in the
    // block's management, export and delete items. The last case keeps the block's flags and takes
    // away the grid, so its missing items are due to the grid alone.
    const struct {
        const char* list;
        LONG flags;
        BOOL hasGrid;
        std::vector<std::string> offered;
        std::vector<std::string> missing;
    } cases[] = {
        {"market",
         0x100,
         TRUE,
         {"30033 设置显示字段...", "30039 批量加入自选..."},
         {"30089", "30044", "30072"}},
        {"block",
         0x300,
         TRUE,
         {"30072 合约管理, 29998 加入到板块...", "30064 导出我的板块, 30066 从文件导入自选, 29804 备忘录",
          "30089 创建板块", "30103 移到最前", "30044 从自选中删除"},
         {}},
        {"no grid",
         0x300,
         FALSE,
         {"26236 选择板块"},
         {"30033", "30039", "30072", "29998 加入到板块..., -, -"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        list.record.flags = c.flags;
        list.record.SetName("我的板块");
        list.hasGrid = c.hasGrid;
        std::string text;
        ASSERT_NO_FATAL_FAILURE(ShowOneChartMenu(report, &text));
        EXPECT_EQ(0u, text.find("30009 返回\tEsc, -, 30013 分时走势")) << text;
        for (const std::string& item : c.offered)
            EXPECT_NE(text.find(item), std::string::npos) << item << " in " << text;
        for (const std::string& item : c.missing)
            EXPECT_EQ(text.find(item), std::string::npos) << item << " in " << text;
        // Two separators in a row would mean that a group lost its items but kept its line.
        EXPECT_EQ(text.find("-, -"), std::string::npos) << "no empty group in " << text;
    }
    // The list window is a local object, so the page lets go of it before it is destroyed.
    report->DetachLinkedWindow();
    list.DestroyWindow();
    menuFrame->currentPage = nullptr;
}

TEST_F(PageMenusTest, APageWithoutAPaneOrReportShowsNoMenu) {
    // This page is a plain CViewCutPage with no report window attached, so taking away the current
    // cut leaves it nothing to build a chart menu for.
    page->SetCurrentCut(nullptr);
    ExpectNoChartMenu();
    page->SetCurrentCut(pane.get());
}

// The trend's menu says what its sub-chart item will do; a tick chart's goes without the price table.
TEST_F(PageMenusTest, TheTrendsMenuHidesOrShowsItsSubChartAndATickChartsHasNoPriceTable) {
    CCutStockTrend trend;
    ShowOnTrendPage(&trend);
    const struct {
        const char* trend;
        int indicatorShown;
        DWORD style;
        const char* offered;
        const char* missing;
    } cases[] = {{"sub-chart shown", 1, 0, "28586 隐藏副图", "显示副图"},
                 {"sub-chart hidden", 0, 0, "28586 显示副图", "隐藏副图"},
                 {"tick chart", 1, CCutStockTrend::TrendStyleTick, "成交明细", "分价表"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trend);
        trend.indicatorShown = c.indicatorShown;
        // Styles add up on the one trend object and this loop removes none. The tick case must
        // therefore stay last, or the cases after it would also run as tick charts.
        trend.AddStyle(c.style);
        std::string text;
        ASSERT_NO_FATAL_FAILURE(ShowOneChartMenu(page, &text));
        EXPECT_NE(text.find(c.offered), std::string::npos) << text;
        EXPECT_EQ(text.find(c.missing), std::string::npos) << text;
    }
    page->SetCurrentCut(pane.get());
}

// The trend pane marks its bottom chart and the days it shows on the menu; a stock has no holdings
// chart, and a small trend has no menu at all.
TEST_F(PageMenusTest, TheTrendsMenuMarksItsBottomChartAndItsDays) {
    CCutStockTrend trend;
    ShowOnTrendPage(&trend);
    // multiDays counts the days beyond the current one: 2 marks "最近3日" with Alt+3, and 0 under the
    // multi-day style marks "当日分时" with Alt+1. Without that style no day item is marked, so the
    // first two cases expect one star each.
    const struct {
        const char* trend;
        int bottomChart;
        DWORD style;
        int multiDays;
        std::vector<std::string> marked;
    } cases[] = {{"day trend with the volume ratio", 50, 0, 0, {"*28404 量比指标"}},
                 {"day trend with buying and selling power", 49, 0, 0, {"*28405 买卖力道"}},
                 {"three days",
                  48,
                  CCutStockTrend::TrendStyleMultiDay,
                  2,
                  {"*28403 分时走势", "*29938 最近3日\tAlt+3"}},
                 {"multi-day style on the day trend",
                  48,
                  CCutStockTrend::TrendStyleMultiDay,
                  0,
                  {"*28403 分时走势", "*29858 当日分时\tAlt+1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trend);
        trend.bottomChart = c.bottomChart;
        trend.multiDays = c.multiDays;
        // The trend is shared by the cases, so the multi-day style of an earlier one is removed
        // before this case's own style is added.
        trend.RemoveStyle(CCutStockTrend::TrendStyleMultiDay);
        trend.AddStyle(c.style);
        std::string text;
        ASSERT_NO_FATAL_FAILURE(ShowOneChartMenu(page, &text));
        for (const std::string& item : c.marked)
            EXPECT_NE(text.find(item), std::string::npos) << item << " in " << text;
        // The number of stars must equal the number of expected marks, so an additional checked
        // item fails the test even when the expected ones are there.
        EXPECT_EQ(c.marked.size(), static_cast<size_t>(std::count(text.begin(), text.end(), '*'))) << text;
        EXPECT_EQ(text.find("28406"), std::string::npos) << text;
    }
    trend.RemoveStyle(CCutStockTrend::TrendStyleMultiDay);
    // The page is still a trend page with this trend as its current cut, so the small style is
    // what makes the menu stay away.
    trend.AddStyle(CCutStockTrend::TrendStyleSmall);
    ExpectNoChartMenu();
    page->SetCurrentCut(pane.get());
}
