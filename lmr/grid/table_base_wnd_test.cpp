/*
 * Exercises the report host window from creation to painting: which tabs it takes, where grid,
 * scroll bars and tab row lie, how clicks, keys and archives reach it, and how a report page uses
 * its grid. Settings sections and report kinds are put in place first; then a host is made on a
 * page, directly or through a report view's initial update, and messages are pumped until idle.
 * Tests with a small registered report check the loads it logs, while others run the quote report
 * over the demo markets. Painted results are judged by counting pixels of a colour.
 */
#include "lmr/grid/colour_pixels_test_support.h"
#include "lmr/grid/table_host_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"

#include "common/stock/demo_markets.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/grid/grid_table_report.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_report.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/image_codecs.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"

#include <cstdlib>
#include <cstring>

namespace {

using platform::testing::Click;
using platform::testing::RunUntilIdle;

// Stands for the empty host's prompt: pixels of this colour are expected while the prompt shows
// and none once a report has taken its place.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Goes through screen coordinates, so the result is in the parent's client coordinates and
// compares directly with its client rectangle.
CRect ChildRect(CWnd* child, CWnd* parent) {
    CRect rect;
    child->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    return rect;
}

class TableHostPageTest : public TableHostTest {
protected:
    void SetUp() override {
        TableHostTest::SetUp();
        page = MakeView<CViewCutPage>(CRect(0, 0, 500, 300));
    }
    // CreatePageTableHost takes the tabs and opens the current one's report at once, so the
    // settings and the report kind have to be in place before this call.
    void OpenHostOnPage() {
        host.reset(CreatePageTableHost(page));
        ASSERT_NE(nullptr, host);
        RunUntilIdle();
    }
    void Paint() {
        host->Invalidate(FALSE);
        RunUntilIdle();
    }
    CRect HostClient() {
        CRect client;
        host->GetClientRect(&client);
        return client;
    }
    // Clicks the main tab bar's tab of that index, as the user does.
    void ClickMainTab(int index) {
        CZovCoolTab* bar = host->GetMainTabBar();
        ZovTCItem* tab = bar->GetTCItem(index);
        ASSERT_NE(nullptr, tab);
        Click(bar->m_hWnd, tab->rect.CenterPoint());
    }

    CViewCutPage* page = nullptr;
};

TEST_F(TableHostPageTest, AnEmptyHostPromptsAndAClickChoosesItsTabs) {
    OpenHostOnPage();
    EXPECT_EQ(nullptr, host->GetGrid());
    Paint();
    EXPECT_GT(CountColourIn(host->m_hWnd, HostClient(), kRed), 20);

    // The settings dialog (a stand-in here) is seeded with the host's lines and answers with two tabs.
    RegisterSmallReport();
    // -1 tells a dialog that never ran from one seeded with an empty list, which gives 0.
    int seededWith = -1;
    const ServiceHandle editMarketTabs =
        GetTableHostHooks().editMarketTabs.Fill([&seededWith](CWnd*, CStringArray& lines) {
            seededWith = static_cast<int>(lines.GetSize());
            lines.RemoveAll();
            lines.Add("上海A股=82;8100;1101");
            lines.Add("深圳A股=82;8100;1201");
            return true;
        });
    Click(host->m_hWnd, HostClient().CenterPoint());
    EXPECT_EQ(0, seededWith);
    EXPECT_EQ((std::vector<std::string>{"上海A股", "深圳A股"}), MainTabTexts());
    ASSERT_NE(nullptr, host->GetGrid());
    EXPECT_EQ((std::vector<std::string>{"load1101"}), loads);
    Paint();
    EXPECT_EQ(0, CountColourIn(host->m_hWnd, HostClient(), kRed));
}

TEST_F(TableHostPageTest, TheGridTakesTheRoomAboveTheTabRow) {
    StartPage("沪深");
    // SmallReport sets (market & 0xF) + 3 rows, header included: 1101 gives 1 + 3 = 4, which fit,
    // and 110f gives 15 + 3 = 18, which do not.
    Tabs("沪深", {{"上海A股", "82;8100;1101"}, {"上海长表", "82;8100;110f"}});
    RegisterSmallReport();
    OpenHostOnPage();
    CUOGridTable* grid = host->GetGrid();
    ASSERT_NE(nullptr, grid);
    const CRect client = HostClient();
    const CRect gridRect = ChildRect(grid, host.get());
    const CRect tabRow = ChildRect(host->GetMainTabBar(), host.get());
    // Four rows fit: no room for the vertical bar; the horizontal bar's width is 0 by default, so the
    // tab row spans the whole width under the grid.
    EXPECT_EQ(CRect(0, 0, client.right, tabRow.top), gridRect);
    EXPECT_GT(tabRow.Height(), 0);
    EXPECT_EQ(CRect(0, client.bottom - tabRow.Height(), client.right, client.bottom), tabRow);
    EXPECT_EQ(0, ChildRect(host->GetScrollBar(0, grid), host.get()).Width());

    // A list longer than the window makes room for the vertical bar, and the grid's scrolling shows
    // on the host's bar.
    ClickMainTab(1);
    EXPECT_EQ((std::vector<std::string>{"load1101", "load110f"}), loads);
    host->RecalcLayout();
    RunUntilIdle();
    CMyScrollBar* bar = host->GetScrollBar(1, grid);
    const CRect narrowed = ChildRect(grid, host.get());
    // The vertical bar takes 16 pixels off the grid: in a client area 500 wide the grid would end
    // at 484 and the bar fill 484 to 500.
    EXPECT_EQ(client.right - 16, narrowed.right);
    EXPECT_EQ(CRect(narrowed.right, 0, client.right, narrowed.bottom), ChildRect(bar, host.get()));
    // The message comes as a scroll bar control sends it to its parent, with the bar's handle in
    // lParam.
    host->SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar->m_hWnd));
    // Checked before the comparison, because two positions left at 0 would be equal as well.
    EXPECT_GT(bar->GetScrollPos(), 0);
    EXPECT_EQ(bar->GetScrollPos(), grid->GetScrollPos32(SB_VERT));
}

TEST_F(TableHostPageTest, ATabClickShowsItsReportInTheSameGrid) {
    StartPage("沪深");
    Tabs("沪深",
         {{"上海A股", "82;8100;1101"}, {"深圳A股", "82;8100;1201"}, {"自选商品", "82;300;6000;自选"}});
    RegisterSmallReport();
    OpenHostOnPage();
    CUOGridTable* grid = host->GetGrid();
    ClickMainTab(1);
    EXPECT_EQ(grid, host->GetGrid());
    EXPECT_EQ(0x1201, grid->GetTableParam().code.market);
    ClickMainTab(2);
    // A list's tab names its list.
    EXPECT_EQ("自选商品", std::string(grid->GetTableParam().GetName()));
    EXPECT_EQ((std::vector<std::string>{"load1101", "load1201", "load6000"}), loads);
    // A tab that shows its list already loads it once more and is answered "shown".
    EXPECT_EQ(3, static_cast<SmallReport*>(grid)->Load(&grid->GetTableParam()));
}

TEST_F(TableHostPageTest, StoredTabsComeBackAndSurplusOnesAreSkipped) {
    StartPage("沪深");
    Tabs("沪深", {{"上海A股", "82;8100;1101"}, {"深圳A股", "82;8100;1201"}, {"创业板", "82;8100;1203"}});
    OpenHostOnPage();
    // Set once, ahead of both the storing and the loading, so that the two run under the same
    // version.
    SetPageFileVersion(7);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        host->Serialize(ar);
        // A marker behind the host's data: reading back too few or too many bytes would bring up
        // another value.
        ar << 0x5A5A5A5A;
        ar.Close();
    }
    // A null definition deletes the key, so the file now names two tabs against three stored ones;
    // the next line also moves 上海A股 from market 1101 to 1102.
    Tabs("沪深", {{"创业板", nullptr}});
    ::WritePrivateProfileString("沪深", "上海A股", "82;8100;1102", settings + "ReportTab.ini");
    host->LoadTabs(nullptr, 0, CString(), nullptr, nullptr);
    ASSERT_EQ(2, host->GetMainTabBar()->GetItemCount());
    memory.SeekToBegin();
    CArchive ar(&memory, CArchive::load);
    host->Serialize(ar);
    int sentinel = 0;
    ar >> sentinel;
    EXPECT_EQ(0x5A5A5A5A, sentinel);
    TabItemData item;
    ASSERT_TRUE(host->GetTabItem(&item, 0));
    // 1101 comes from the archive; the file says 1102 by now.
    EXPECT_EQ(0x1101, item.param.code.market);
    EXPECT_FALSE(host->GetTabItem(&item, 2));
}

// A report whose keys the test reads.
class KeyedReport : public SmallReport {
public:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
        keys.push_back(key);
        SmallReport::OnKeyDown(key, repeat, flags);
    }
    std::vector<UINT> keys;
};

TEST_F(TableHostTest, TheReportPageHoldsItsHostAndPassesShortcutsToTheGrid) {
    StartPage("沪深");
    Tabs("沪深", {{"上海A股", "82;8100;1101"}});
    // Replaces the quote kind the program installed, which TearDown puts back. The cast in the
    // loader relies on the maker beside it, which creates nothing but KeyedReport.
    RegisterReportGridKind(kReportQuote, {[] { return new KeyedReport; },
                                          [](CUOGridTable* grid, const StockLinkParam* param, TabItemData*) {
                                              return static_cast<KeyedReport*>(grid)->Load(param);
                                          }});
    auto* report = MakeView<CViewReport>(CRect(0, 0, 480, 320));
    report->OnInitialUpdate();
    RunUntilIdle();
    ASSERT_TRUE(report->HasTableHost());
    auto* pageHost = dynamic_cast<CTableBaseWnd*>(report->m_pTableWnd);
    ASSERT_NE(nullptr, pageHost);
    EXPECT_TRUE(report->IsLinkedWindowMode());
    CRect pageClient;
    report->GetClientRect(&pageClient);
    EXPECT_EQ(pageClient.Width(), ChildRect(pageHost, report).Width());
    auto* grid = dynamic_cast<KeyedReport*>(pageHost->GetGrid());
    ASSERT_NE(nullptr, grid);

    CString typed = "03";
    // The string is handed over by pointer, so setting typed to 07 below needs no second call; the
    // pointer has to be cleared before typed goes out of scope.
    SetKeyWizardText(&typed);
    report->OnKeyInput(VK_RETURN, CViewReport::kWizardMarker, 0);
    typed = "07";
    report->OnKeyInput(VK_RETURN, CViewReport::kWizardMarker, 0);
    SetKeyWizardText(nullptr);
    // 03 arrives as F3, while 07 sends the grid no key.
    EXPECT_EQ((std::vector<UINT>{VK_F3}), grid->keys);

    // A record of a report goes to the host, which shows it in its grid.
    StockLinkParam record{};
    record.type = kReportQuote;
    record.flags = 0x8100;
    record.code.market = 0x1201;
    EXPECT_NE(0, report->GotoStock(&record, 1, 1, nullptr, 0));
    EXPECT_EQ(0x1201, grid->GetTableParam().code.market);
    EXPECT_STRNE(" ", report->GetTitleText());
}

TEST_F(TableHostTest, AWizardCodeOnAPageOfTheDefaultTemplateIsLeftToTheFrame) {
    RegisterDemoMarkets();
    auto* report = MakeView<CViewReport>(CRect(0, 0, 480, 320));
    CodeInfo shown{};
    shown.market = 0x1101;
    std::memcpy(shown.code, "600000", 6);
    SetCurrentPageCode(&shown);
    ASSERT_NE(nullptr, GetStockByCodeInfo(nullptr, FALSE));
    report->SetCurrentStock(GetStockByCodeInfo(nullptr, FALSE));
    PageOpenParam wizard{};
    wizard.code.market = 0x1101;
    std::memcpy(wizard.code.code, "600001", 6);
    // Getting back the 4096 passed in means that the page left the code to the frame. It keeps the
    // code in one case, page 26201 with market 1101, the market of its current stock; the split
    // page and the other market hand it back.
    const struct {
        int pageId;
        WORD market;
        bool leftToFrame;
    } cases[] = {
        {static_cast<int>(kSplitPageId), 0x1101, true},
        {26201, 0x1201, true},
        {26201, 0x1101, false},
    };
    for (const auto& c : cases) {
        frame->GetPageDefinition().pageId = c.pageId;
        wizard.code.market = c.market;
        EXPECT_EQ(c.leftToFrame, report->OnKeyWizardCode(4096, &wizard) == 4096)
            << c.pageId << " " << c.market;
    }
    // SetCurrentPageCode works outside the fixture's objects, so an empty code is put in place for
    // the tests that follow.
    const CodeInfo none{};
    SetCurrentPageCode(&none);
}

} // namespace

namespace {

// The quote report over the demo markets, in a report page of a page frame, as the program starts it.
TEST_F(TableHostTest, TheStartPageShowsTheQuoteReportOfItsFirstTab) {
    platform::testing::FakeClock clock;
    RegisterDemoMarkets();
    SetCurrentColGroup("自选");
    StartPage("沪深");
    Tabs("沪深", {{"上海A股", "82;8100;1101"}, {"深圳A股", "82;8100;1201"}});
    auto* report = MakeView<CViewReport>(CRect(0, 0, 560, 360));
    report->OnInitialUpdate();
    RunUntilIdle();
    auto* pageHost = dynamic_cast<CTableBaseWnd*>(report->m_pTableWnd);
    ASSERT_NE(nullptr, pageHost);
    // The quote kind installed by the program makes the grid here, not SmallReport, so the rows
    // below are real ones of the demo markets.
    auto* grid = dynamic_cast<CGridTableReport*>(pageHost->GetGrid());
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(0x1101, grid->GetTableParam().code.market);
    EXPECT_GT(grid->GetRowCount(), grid->GetFixedRowCount() + 1);
    StockUserInfo* first = grid->GetStockByRow(grid->GetFixedRowCount());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0x1101, first->code.market);

    // The page asks for the rows it shows through its frame.
    report->SendRequests();
    // Requests are gathered for this long before they go out, so the clock has to be moved before
    // the frame can have received them.
    platform::testing::AdvanceClock(clock, kAskCoalesceMillis);
    EXPECT_FALSE(frame->containers.empty());

    // The host paints the grid and its tabs, not the prompt.
    pageHost->Invalidate(FALSE);
    grid->Invalidate(FALSE);
    RunUntilIdle();
    CRect client;
    pageHost->GetClientRect(&client);
    EXPECT_EQ(0, CountColourIn(pageHost->m_hWnd, client, kRed));
    SetCurrentColGroup("");
}

TEST_F(TableHostTest, TheReportPageReachesItsGridAndTheInstrumentOfItsCurrentRow) {
    CViewReport* report = nullptr;
    CUOGridTable* grid = OpenShanghaiReportPage(&report);
    ASSERT_NE(nullptr, grid);
    const int firstRow = grid->GetFixedRowCount();
    // Rows firstRow + 1 and firstRow + 2 are used below, so three rows under the header have to
    // exist.
    ASSERT_GT(grid->GetRowCount(), firstRow + 2);

    frame->SetActivePage(nullptr);
    EXPECT_EQ(nullptr, report->GetLinkedTableWnd()) << "not the frame's active page";
    frame->SetActivePage(report);
    EXPECT_EQ(grid, report->GetLinkedTableWnd());

    // Clears focus and selection separately, since either can name the current row.
    grid->SetFocusCell(-1, -1);
    grid->SetSelectedRange(-1, -1, -1, -1, FALSE);
    EXPECT_EQ(nullptr, report->GetLinkedWndStock()) << "no current row";
    grid->SetFocusCell(firstRow + 1, 0);
    EXPECT_EQ(grid->GetStockByRow(firstRow + 1), report->GetLinkedWndStock()) << "the focus row";
    // The selection covers the row after the focus row, so the two rules would give different
    // answers.
    grid->SetSelectedRange(firstRow + 2, 0, firstRow + 2, grid->GetColumnCount() - 1, FALSE);
    ASSERT_NE(nullptr, grid->GetStockByRow(firstRow + 2));
    EXPECT_EQ(grid->GetStockByRow(firstRow + 2), report->GetLinkedWndStock()) << "the selection wins";
    // The page's commands (分时走势, 技术分析) act on that row, not on the page's placeholder.
    EXPECT_EQ(grid->GetStockByRow(firstRow + 2), report->GetCurrentStock(0));
    frame->SetActivePage(nullptr);
    SetCurrentColGroup("");
}

TEST_F(TableHostTest, TheLargeFontCommandSwitchesTheReportGridsFontAndOpensNoReport) {
    CViewReport* report = nullptr;
    CUOGridTable* grid = OpenShanghaiReportPage(&report);
    ASSERT_NE(nullptr, grid);
    ASSERT_FALSE(grid->IsLargeFont());
    const int firstRow = grid->GetFixedRowCount();
    const int normalHeight = grid->GetRowHeight(firstRow);
    // Copied by value: GetPageRecord returns a pointer, and comparing the record with itself after
    // the command would prove nothing.
    const StockLinkParam shown = *report->GetPageRecord();

    report->SendMessage(WM_COMMAND, 27432, 0);
    EXPECT_TRUE(grid->IsLargeFont());
    const int largeHeight = grid->GetRowHeight(firstRow);
    EXPECT_GT(largeHeight, normalHeight) << "the rows take the large font";
    EXPECT_EQ(0, std::memcmp(&shown, report->GetPageRecord(), sizeof shown)) << "no report was opened";
    report->SendMessage(WM_COMMAND, 27432, 0);
    EXPECT_FALSE(grid->IsLargeFont());
    EXPECT_LT(grid->GetRowHeight(firstRow), largeHeight);
    SetCurrentColGroup("");
}

TEST_F(TableHostTest, AReportPageAmongOtherViewsShowsTheZoomButtonAboveTheScrollBar) {
    RegisterDemoMarkets();
    // The light scheme's picture is the one written here; the scheme is process-wide, and a test
    // before this one may have left the dark one.
    g_colorScheme = kLightStyleCommand;
    SetCurrentColGroup("自选");
    StartPage("沪深");
    Tabs("沪深", {{"上海A股", "82;8100;1101"}});
    // The zoom picture in one colour, so that its pixels are told from the host's.
    platform::ArgbImage picture(16, 16, 0xFF3060A0);
    std::string bytes;
    platform::EncodeBmp(picture, bytes);
    platform::testing::WriteTestFile("ObjectButtomDir\\放大.bmp", bytes);
    auto* report = MakeView<CViewReport>(CRect(0, 0, 560, 360));
    // The split-page state and a second view in the frame's list are set before the initial
    // update, after which the page has its host.
    report->AddState(CUOBaseView::kStateInSplitPage, FALSE);
    *frame->GetViewList() = {report, MakeView<CViewReport>(CRect(0, 0, 10, 10))};
    report->OnInitialUpdate();
    RunUntilIdle();
    auto* pageHost = dynamic_cast<CTableBaseWnd*>(report->m_pTableWnd);
    ASSERT_NE(nullptr, pageHost);
    pageHost->Invalidate(FALSE);
    RunUntilIdle();
    CRect client;
    pageHost->GetClientRect(&client);
    // The picture must appear unscaled in the top right corner: all 16 * 16 = 256 pixels of that
    // square have its colour.
    EXPECT_EQ(16 * 16, CountColourIn(pageHost->m_hWnd, CRect(client.right - 16, 0, client.right, 16),
                                     RGB(0x30, 0x60, 0xA0)));
    // The list holds plain pointers to the views, so it is emptied before the fixture takes the
    // page apart.
    frame->GetViewList()->clear();
    SetCurrentColGroup("");
}

TEST_F(TableHostPageTest, KeysPressedOnTheHostGoToItsGrid) {
    StartPage("沪深");
    Tabs("沪深", {{"上海A股", "82;8100;1101"}});
    RegisterReportGridKind(kReportQuote, {[] { return new KeyedReport; },
                                          [](CUOGridTable* grid, const StockLinkParam* param, TabItemData*) {
                                              return static_cast<KeyedReport*>(grid)->Load(param);
                                          }});
    OpenHostOnPage();
    auto* grid = dynamic_cast<KeyedReport*>(host->GetGrid());
    ASSERT_NE(nullptr, grid);
    // Focus goes to the host, not the grid, so a key that reaches the grid was passed on by the
    // host.
    host->SetFocus();
    platform::testing::PressKey(VK_DOWN);
    EXPECT_EQ((std::vector<UINT>{VK_DOWN}), grid->keys);
}

} // namespace
