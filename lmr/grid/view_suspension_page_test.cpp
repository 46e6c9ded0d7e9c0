// The floating watch board in a page frame over the demo market: its settings written on a first
// start and read back, the grid's share of its charts, the left column's setting, and both halves'
// requests in one batch.
#include "lmr/grid/view_suspension_page.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/grid/board_settings.h"
#include "lmr/grid/view_multi.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/input_injection.h"
#include "platform/window/splitter_wnd.h"

#include <algorithm>
#include <memory>
#include <set>

using namespace views_testing;

namespace {

// The setting whose text lays out the chart grid: "3*3" gives nine cells, "2*2" four.
constexpr short kGridOption = 26187;

// A stub pane that builds a request with its tag, the page's current cut while the page lives.
class CurrentStubPane {
public:
    // The page keeps the address of the inner pane, so the pane's tag is set before the page
    // learns of it.
    CurrentStubPane(CViewCutPage* page, int askTag, const char* name)
        : page(page), pane(CRect(0, 0, 1, 1), name) {
        pane.askTag = askTag;
        page->SetCurrentCut(&pane);
    }
    // The body runs while the inner pane is still alive, so the page has dropped its pointer
    // before the pane is destroyed.
    ~CurrentStubPane() { page->SetCurrentCut(nullptr); }
    // No copies: the page points at one particular pane, and a copy's destructor would clear the
    // page's current cut while the first pane was still in use.
    CurrentStubPane(const CurrentStubPane&) = delete;
    CurrentStubPane& operator=(const CurrentStubPane&) = delete;

private:
    CViewCutPage* page;
    StubPane pane;
};

// The halves of the board, registered under the names it asks for: each builds a request with its
// tag; the chart grid keeps the records it is laid out with.
class InfoHalf : public CViewCutPage {
    DECLARE_DYNCREATE(InfoHalf)
public:
    // As a member of the derived page it is built after the CViewCutPage part and destroyed before
    // it, so both SetCurrentCut calls reach a live page. Tag 7 marks the information list's
    // request in the batch tests, tag 8 the charts'.
    CurrentStubPane pane{this, 7, "info"};
};
IMPLEMENT_DYNCREATE(InfoHalf, CViewCutPage)

class ChartHalf : public CViewCutPage {
    DECLARE_DYNCREATE(ChartHalf)
public:
    // Builds no cells: it notes the command with a copy of the record, which stays readable after
    // the caller's record is gone, and reports 1. The stock list and the charts passed in are
    // ignored.
    int BuildMultiChartLayout(CRuntimeClass*, int command, const StockLinkParam* record,
                              const std::vector<StockUserInfo*>*, const void*) override {
        layouts.push_back({command, *record});
        return 1;
    }
    CurrentStubPane pane{this, 8, "charts"};
    std::vector<std::pair<int, StockLinkParam>> layouts;
};
IMPLEMENT_DYNCREATE(ChartHalf, CViewCutPage)

class SuspensionPageTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        CreateDirectories(GetUserPath(50, 0), TRUE);
        // Writing a profile string creates a missing file but not a missing folder, so the folder
        // has to be there before a test or the board writes its settings.
        CreateDirectories(GetUserPath(kUserPathSettings, 0) + "UserSeting\\", TRUE);
        UseBuiltInSettingsOnce();
        grid = GetPublicData()->FindSettingProperty(kGridOption);
        ASSERT_NE(nullptr, grid);
        // Tests overwrite this value in the shared public data; TearDown puts it back so that no
        // later test inherits a layout.
        savedGrid = grid->m_value;
        RegisterDemoMarkets();
        for (auto& [name, real] : std::initializer_list<std::pair<const char*, CRuntimeClass*>>{
                 {"CViewMutiInfo", RUNTIME_CLASS(InfoHalf)}, {"CViewMulti", RUNTIME_CLASS(ChartHalf)}}) {
            // A renamed copy leaves the class's own static runtime record untouched. The copy
            // still holds the stub's factory function, so creating "CViewMutiInfo" by name yields
            // an InfoHalf.
            classes.push_back(std::make_unique<CRuntimeClass>(*real));
            classes.back()->m_lpszClassName = name;
            // The order counts: the information list comes first and the charts last, and tests
            // take one away by erasing the front or popping the back.
            registrations.push_back(
                std::make_unique<platform::RuntimeClassRegistration>(classes.back().get()));
        }
    }
    // The frame is torn down before the class registrations go, and the market data is freed last,
    // since the boards hold plain pointers to its stocks.
    void TearDown() override {
        grid->m_value = savedGrid;
        PageFrameTest::TearDown();
        registrations.clear();
        FreeAllBourseInfo();
    }
    // Opens a board as the frame would and runs the waiting messages, so that callers see it laid
    // out. Settings and the grid option have to be in place before the call.
    CViewSuspensionPage* OpenBoard() {
        auto* board = MakeView<CViewSuspensionPage>(CRect(0, 0, 800, 500));
        board->OnInitialUpdate();
        platform::testing::RunUntilIdle();
        return board;
    }
    // Seven entries that yield five charts. The third lacks the view flag that the otherwise equal
    // fifth has, and the seventh names a code that gives no stock. Each entry is market, code and
    // view flag, with the market in decimal: 4609 is 0x1201.
    static void WriteFiveDemoStocks() {
        const char* values[] = {"4353;600000;1;", "4353;600004;0;", "4609;000001;",  "4353;600036;1;",
                                "4609;000001;1;", "4609;000002;0;", "4353;999999;1;"};
        for (int i = 0; i < 7; ++i) {
            CString key;
            // The keys count from 1, so values[0] is stored under "1".
            key.Format("%d", i + 1);
            WritePrivateProfileString("悬浮盘", key, values[i], BoardSettingsFile());
        }
        // Only the first chart gets indicators. The load reads this text as two of them, the
        // second being MACD; the charts without a text get none.
        WritePrivateProfileString("悬浮盘指标", "1", "MA,5,10;|VOL;MACD", BoardSettingsFile());
    }
    // Each code is followed by a space, the last one too, so expected texts end in a space. At
    // most six characters are read, because a full code need not be followed by a zero.
    static std::string Codes(const std::vector<StockUserInfo*>& stocks) {
        std::string text;
        for (const StockUserInfo* stock : stocks)
            text += std::string(stock->code.code, strnlen(stock->code.code, 6)) + " ";
        return text;
    }
    // Needs a board with a splitter. The width starts at -1 so that a query that sets nothing
    // cannot pass for a hidden column, whose width is 0.
    static int LeftWidth(CViewSuspensionPage* board) {
        int width = -1, minimum = -1;
        board->m_pSplitter->GetColumnInfo(0, width, minimum);
        return width;
    }

    ZovSettingProperty* grid = nullptr;
    CString savedGrid;
    // Held by pointer because each registration keeps the address of its class, which must not
    // move as the vector grows. Declared before the registrations, so it is destroyed after them.
    std::vector<std::unique_ptr<CRuntimeClass>> classes;
    std::vector<std::unique_ptr<platform::RuntimeClassRegistration>> registrations;
};

// The fixture writes no charts, so opening the board alone has to fill both sections. Key 16 is
// read to show that the defaults reach the last place.
TEST_F(SuspensionPageTest, AFirstStartWritesTheSixteenDefaultCharts) {
    OpenBoard();
    const CString file = BoardSettingsFile();
    EXPECT_STREQ("33024;USD;0;", ReadIniText("悬浮盘", "1", "", file));
    EXPECT_STREQ("23552;XAU;0;", ReadIniText("悬浮盘", "3", "", file));
    EXPECT_STREQ("33024;USDRUB;0;", ReadIniText("悬浮盘", "16", "", file));
    for (const char* key : {"1", "9", "16"})
        EXPECT_STREQ("KLINE;", ReadIniText("悬浮盘指标", key, "", file)) << key;
}

TEST_F(SuspensionPageTest, TheGridShowsAsManyOfTheConfiguredStocksAsItsCellsHold) {
    WriteFiveDemoStocks();
    struct Case {
        const char* option;
        const char* shown;
    };
    // Nine cells hold all five stocks; four cells drop the fifth, 000002. An empty option still
    // shows all five. The list of configured stocks stays at five in every case.
    for (const Case& c :
         {Case{"3*3", "600000 600004 600036 000001 000002 "}, Case{"2*2", "600000 600004 600036 000001 "},
          Case{"", "600000 600004 600036 000001 000002 "}}) {
        // Set before the board opens, because the grid is laid out during opening.
        grid->m_value = c.option;
        CViewSuspensionPage* board = OpenBoard();
        EXPECT_EQ("600000 600004 600036 000001 000002 ", Codes(board->GetBoardStocks())) << c.option;
        EXPECT_EQ(c.shown, Codes(board->GetShownStocks())) << c.option;
        auto* charts = dynamic_cast<ChartHalf*>(board->m_pSubPage2);
        ASSERT_NE(nullptr, charts);
        // Opening must lay the grid out exactly once; a second pass would add another entry here.
        ASSERT_EQ(1u, charts->layouts.size());
        EXPECT_EQ(29856, charts->layouts[0].first);
        const StockLinkParam& record = charts->layouts[0].second;
        EXPECT_EQ(768, record.flags);
        EXPECT_STREQ("自选商品", record.GetName());
        // The record handed to the grid names the first stock shown; six bytes are compared,
        // without relying on a closing zero.
        EXPECT_EQ(0, std::memcmp(record.code.code, "600000", 6));
        EXPECT_EQ(board, charts->m_pOwnerPage);
        // Closes this board so that the next case starts with a fresh one and reads the changed
        // option.
        board->DestroyWindow();
    }
}

TEST_F(SuspensionPageTest, TheChartsKeepTheirPlaceViewFlagAndIndicators) {
    WriteFiveDemoStocks();
    CViewSuspensionPage* board = OpenBoard();
    // A reference to the board's own list, so it follows the list when the board replaces its
    // charts.
    const auto& charts = board->GetBoardCharts();
    ASSERT_EQ(5u, charts.size());
    std::vector<int> places, flags;
    for (const auto& chart : charts) {
        places.push_back(chart->index);
        flags.push_back(chart->viewFlag);
    }
    // The places are the settings keys and not positions in the list: keys 3 and 7 gave no chart,
    // which leaves the gap between 2 and 4.
    EXPECT_EQ((std::vector<int>{1, 2, 4, 5, 6}), places);
    EXPECT_EQ((std::vector<int>{1, 0, 1, 1, 0}), flags);
    ASSERT_EQ(2u, charts[0]->indicators.size());
    EXPECT_STREQ("MACD", charts[0]->indicators[1]->name);
    EXPECT_TRUE(charts[1]->indicators.empty());

    // A new load keeps the charts the grid shows until the grid is laid out again.
    const MutiObjectInfo* shown = charts[0].get();
    board->LoadBoardSettings();
    EXPECT_EQ(shown, board->GetBoardCharts()[0].get());
    EXPECT_EQ(0, std::memcmp(shown->code.code, "600000", 6));
    // The new charts now replace the old ones, so the earlier pointer may be dangling; the checks
    // below go through the board again.
    board->ApplyToCharts();
    ASSERT_EQ(5u, board->GetBoardCharts().size());
    EXPECT_EQ(0, std::memcmp(board->GetBoardCharts()[0]->code.code, "600000", 6));
}

TEST_F(SuspensionPageTest, HidingTheLeftColumnIsKeptForTheNextBoard) {
    CViewSuspensionPage* board = OpenBoard();
    ASSERT_NE(nullptr, board->m_pSplitter);
    EXPECT_EQ(328, LeftWidth(board));
    board->ShowLeftColumn(FALSE);
    const CString file = GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini";
    EXPECT_STREQ("0", ReadIniText("悬浮看盘", "左侧报价", "", file));
    // A second board, opened while the first still stands, takes over the stored 0 and starts
    // without its left column.
    EXPECT_EQ(0, LeftWidth(OpenBoard()));
    // Showing the column again has to bring back the full 328 on the first board, not the 0 it was
    // hidden with.
    board->ShowLeftColumn(TRUE);
    EXPECT_STREQ("1", ReadIniText("悬浮看盘", "左侧报价", "", file));
    EXPECT_EQ(328, LeftWidth(board));
}

TEST_F(SuspensionPageTest, TheColumnsFollowTheBoardsSize) {
    CViewSuspensionPage* board = OpenBoard();
    ASSERT_NE(nullptr, board->m_pSplitter);
    board->MoveWindow(0, 0, 1200, 700);
    platform::testing::RunUntilIdle();
    CRect page, columns;
    board->GetClientRect(&page);
    // This rectangle is in screen coordinates and the page's is in client coordinates, so only
    // widths and heights can be compared.
    board->m_pSplitter->GetWindowRect(&columns);
    EXPECT_EQ(page.Width(), columns.Width());
    EXPECT_EQ(page.Height(), columns.Height());
    EXPECT_EQ(328, LeftWidth(board));
    CRect drawing;
    board->GetDrawRect(&drawing);
    int right = -1, minimum = -1;
    board->m_pSplitter->GetColumnInfo(1, right, minimum);
    // The charts take the rest, less the splitter's bar.
    EXPECT_LE(right, drawing.Width() - 328);
    // Up to 8 pixels are allowed for the bar: a drawing area 1200 wide accepts a right column from
    // 864 to 872.
    EXPECT_GE(right, drawing.Width() - 328 - 8);
}

TEST_F(SuspensionPageTest, BothHalvesRequestsGoInOneBatch) {
    // Declared before the board opens, so the delays of its requests run on the fake clock.
    platform::testing::FakeClock clock;
    CViewSuspensionPage* board = OpenBoard();
    // Drops whatever opening the board has sent, so that only the requests made below are counted.
    frame->containers.clear();
    board->SendRequests();
    // Requests are held back for the coalescing time before they leave together; 50 ms more makes
    // sure that the delay has passed.
    platform::testing::AdvanceClock(clock, kAskCoalesceMillis + 50);
    EXPECT_EQ((std::vector<DWORD>{8}), RequestTags(frame->containers))
        << "the information list without its window";
    frame->containers.clear();
    // With this state bit set the left half takes part, and its tag 7 joins the charts' 8.
    board->m_pSubPage1->AddState(CViewSuspensionPage::kUserDefinedShown, FALSE);
    board->SendRequests();
    platform::testing::AdvanceClock(clock, kAskCoalesceMillis + 50);
    // One serial: the two requests went out as one batch.
    std::vector<int> serials;
    // Only requests that begin with bytes 1 and 2 are counted; the byte after them is the serial.
    // The size is tested first so that a short request is not read past its end.
    for (const auto& request : ContainedRequests(frame->containers))
        if (request.size() > 2 && request[0] == 0x01 && request[1] == 0x02)
            serials.push_back(request[2]);
    ASSERT_EQ(2u, serials.size());
    EXPECT_EQ(serials[0], serials[1]);
    std::vector<DWORD> tags = RequestTags(frame->containers);
    // Sorted because the order of the two halves within the batch is not part of the check.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ((std::vector<DWORD>{7, 8}), tags);
}

TEST_F(SuspensionPageTest, WithoutTheInformationListTheBoardShowsNoViews) {
    // Takes away the information list's class, the first one registered, so the board cannot
    // create its left half. It then has neither splitter nor charts, and laying out or sending
    // must cope with the null pointers.
    registrations.erase(registrations.begin());
    CViewSuspensionPage* board = OpenBoard();
    EXPECT_EQ(nullptr, board->m_pSplitter);
    EXPECT_EQ(nullptr, board->m_pSubPage2);
    board->ApplyToCharts();
    board->SendRequests();
    EXPECT_TRUE(frame->containers.empty());
}

// The board over the real multi-chart grid: only the information list stands in.
class BoardChartsTest : public SuspensionPageTest {
protected:
    void SetUp() override {
        SuspensionPageTest::SetUp();
        registrations.pop_back();
    }
    void TearDown() override {
        SuspensionPageTest::TearDown();
        platform::BringStatesToRest();
    }
    // The board over the five demo stocks, its charts laid out in the grid of the layout ("3*3").
    CViewSuspensionPage* OpenBoardOfFive(const char* layout) {
        WriteFiveDemoStocks();
        grid->m_value = layout;
        return OpenBoard();
    }
    // Lists the cells' codes in grid order. Exactly six characters are taken from each, which fits
    // the demo stocks' six-digit codes.
    static std::string CellCodes() {
        std::string text;
        for (CViewCutPage* cell : CViewMulti::GetCellList())
            text += std::string(cell->GetPageRecord()->code.code, 6) + " ";
        return text;
    }
};

TEST_F(BoardChartsTest, NineCellsShowTheFiveStocksEachWithItsChartAndItsKind) {
    CViewSuspensionPage* board = OpenBoardOfFive("3*3");
    auto* charts = dynamic_cast<CViewMulti*>(board->m_pSubPage2);
    ASSERT_NE(nullptr, charts);
    const std::vector<CViewCutPage*> cells = CViewMulti::GetCellList();
    ASSERT_EQ(9u, cells.size());
    // Cells beyond the fifth start over with the first stock: cell 5 shows 600000 again, cell 8
    // shows 000001.
    EXPECT_EQ("600000 600004 600036 000001 000002 600000 600004 600036 000001 ", CellCodes());
    // The settings' view flags: 1, 0, 1, 1, 0; the repeated cells have no chart of the board.
    const LONG kinds[] = {105, 96, 105, 105, 96, 96, 96, 96, 96};
    for (size_t at = 0; at < cells.size(); ++at) {
        auto* cell = dynamic_cast<CViewMulti*>(cells[at]);
        ASSERT_NE(nullptr, cell) << at;
        EXPECT_EQ(kinds[at], cell->GetPageRecord()->type) << at;
        EXPECT_EQ(at < 5 ? board->GetBoardCharts()[at].get() : nullptr, cell->GetBoardChart()) << at;
    }

    // Another cell is made active first, so that the move to the first one can be seen.
    frame->SetActivePane(cells[4]);
    FocusFirstChart(board);
    EXPECT_EQ(cells[0], frame->GetActivePane());
    // A null board must be accepted, as when no board was opened.
    FocusFirstChart(nullptr);
}

// F5 in a cell switches that cell alone and keeps its kind under the key its chart was read from:
// the third chart of the settings comes from key 4, key 3 naming no chart.
TEST_F(BoardChartsTest, F5SwitchesOneCellAndKeepsItsKindUnderItsOwnKey) {
    OpenBoardOfFive("2*2");
    const CString file = BoardSettingsFile();
    struct Press {
        size_t cell;
        const char* key;
        LONG type;
        const char* kept;
    };
    // Cell 1 goes from flag 0 to 1 and back to 0, with cell 2 switched in between, so each press
    // has to start from its own cell's present kind. Cell 2 is the third chart, yet it is stored
    // under "4".
    for (const Press& press : {Press{1, "2", 105, "4353;600004;1;"}, Press{2, "4", 96, "4353;600036;0;"},
                               Press{1, "2", 96, "4353;600004;0;"}}) {
        const std::vector<CViewCutPage*> cells = CViewMulti::GetCellList();
        ASSERT_EQ(4u, cells.size());
        std::vector<LONG> others;
        for (size_t at = 0; at < cells.size(); ++at)
            if (at != press.cell)
                others.push_back(cells[at]->GetPageRecord()->type);
        // The injected key goes to the window with the focus, so the cell has to have it first.
        cells[press.cell]->SetFocus();
        platform::testing::PressKey(VK_F5);
        EXPECT_EQ(press.type, cells[press.cell]->GetPageRecord()->type) << press.key;
        EXPECT_STREQ(press.kept, ReadIniText("悬浮盘", press.key, "", file));
        std::vector<LONG> after;
        for (size_t at = 0; at < cells.size(); ++at)
            if (at != press.cell)
                after.push_back(cells[at]->GetPageRecord()->type);
        EXPECT_EQ(others, after) << "the other cells keep what they show";
    }
    // The entry that gave no chart is still as written; a key worked out from the cell's position,
    // 2 + 1, would have overwritten it.
    EXPECT_STREQ("4609;000001;", ReadIniText("悬浮盘", "3", "", file));
}

// The keyboard wizard's F9, which the page frame sends a board cell, leaves the cell's chart on the
// instrument chosen; the board keeps that instrument under the chart's own key.
TEST_F(BoardChartsTest, TheWizardsF9InACellKeepsTheChosenInstrumentForTheBoard) {
    OpenBoardOfFive("2*2");
    const std::vector<CViewCutPage*> cells = CViewMulti::GetCellList();
    ASSERT_EQ(4u, cells.size());
    CUODrawObj* pane = cells[1]->GetCurrentCut();
    ASSERT_NE(nullptr, pane);
    CUOBourseInfo* shenzhen = GetBourseInfo(0x1201);
    ASSERT_NE(nullptr, shenzhen);
    StockUserInfo* chosen = shenzhen->GetStockAt(shenzhen->FindCodePosition("000002", 0x1201, SearchByCode));
    ASSERT_NE(nullptr, chosen);
    // Puts the chosen instrument on the pane directly, which is the state the wizard leaves before
    // its F9 arrives.
    pane->SetStock(chosen);
    // The 0x1000 in the second parameter marks the wizard's F9; the same key with 0 below counts
    // as the user's own. The stored entry changes its market and code and keeps the cell's view
    // flag 0.
    cells[1]->SendMessage(WM_KEYDOWN, VK_F9, 0x1000);
    EXPECT_STREQ("4609;000002;0;", ReadIniText("悬浮盘", "2", "", BoardSettingsFile()));
    EXPECT_STREQ("4353;600000;1;", ReadIniText("悬浮盘", "1", "", BoardSettingsFile())) << "the others stay";
    cells[2]->SendMessage(WM_KEYDOWN, VK_F9, 0);
    EXPECT_STREQ("4353;600036;1;", ReadIniText("悬浮盘", "4", "", BoardSettingsFile()))
        << "a key the user pressed is no wizard choice";
}

TEST_F(BoardChartsTest, TheChartsRequestsAndTheInformationListsGoInOneBatch) {
    platform::testing::FakeClock clock;
    CViewSuspensionPage* board = OpenBoardOfFive("2*2");
    board->m_pSubPage1->AddState(CViewSuspensionPage::kUserDefinedShown, FALSE);
    // Lets the requests from opening leave before the containers are cleared, so that they cannot
    // mix with the batch under test.
    platform::testing::AdvanceClock(clock, kAskCoalesceMillis + 50);
    frame->containers.clear();
    board->SendRequests();
    platform::testing::AdvanceClock(clock, kAskCoalesceMillis + 50);
    const std::vector<std::vector<BYTE>> requests = ContainedRequests(frame->containers);
    std::set<int> serials;
    std::set<std::string> codes;
    for (const auto& request : requests) {
        // The batch's own quote requests carry no serial.
        if (request[2] != 0)
            serials.insert(request[2]);
        // The code takes bytes 10 to 15, hence at least 16 bytes; a zero at byte 10 means that the
        // request names no instrument.
        if (request.size() >= 16 && request[10] != 0)
            codes.insert(std::string(reinterpret_cast<const char*>(request.data()) + 10, 6));
    }
    EXPECT_EQ(1u, serials.size()) << "one batch";
    // Every shown cell asks for its instrument.
    EXPECT_EQ((std::vector<DWORD>{7}), RequestTags(frame->containers)) << "the information list's";
    // The fifth stock, 000002, has no cell in a "2*2" grid and so must not be asked for.
    EXPECT_EQ((std::set<std::string>{"600000", "600004", "600036", "000001"}), codes);
}

} // namespace

// Laying an indicator over a board chart's main chart gives every K-line chart of the board the
// same main indicators, through the grids' shared settings.
TEST_F(BoardChartsTest, TheCurrentChartsMainIndicatorsBecomeEveryKLineChartsOwn) {
    kline_testing::FormulaEngine engine;
    // Registers the formula that the shared text "KLINE;AVG:1;" names, before the board's charts
    // are built.
    ASSERT_NE(nullptr, engine.Register("AVG", "M:CLOSE;"));
    CViewSuspensionPage* board = OpenBoardOfFive("3*3");
    auto* charts = dynamic_cast<CViewMulti*>(board->m_pSubPage2);
    ASSERT_NE(nullptr, charts);
    const std::vector<CViewCutPage*> cells = CViewMulti::GetCellList();
    ASSERT_EQ(9u, cells.size());
    const CString shared = GetUserPath(kUserPathSettings, 0) + "UserSeting\\MultiData.ini";
    // Gives an empty text for a cell whose pane 4 is not a technical analysis pane, so such a cell
    // can never match by accident.
    auto mainIndicators = [](CViewCutPage* cell) {
        constexpr int kTechAnalysisPane = 4;
        CString text;
        if (auto* pane = dynamic_cast<CCutTechAnalysis*>(cell->GetMainCut(kTechAnalysisPane)))
            pane->GetIndicatorGroupText(&text);
        return std::string(text);
    };
    // The chart must not have these indicators from the start, or the checks after the sync would
    // prove nothing.
    ASSERT_NE("KLINE;AVG:1;", mainIndicators(cells[0]));
    WritePrivateProfileString("多周期", "主图指标详细", "KLINE;AVG:1;", shared);
    CViewMulti::SyncMultiChartTechPanes();
    // Cells 0, 2 and 3 are the ones with view flag 1, the K-line charts among the five.
    for (size_t at : {0u, 2u, 3u})
        EXPECT_EQ("KLINE;AVG:1;", mainIndicators(cells[at])) << at;

    // Emptied so that the text read below can only come from the active chart's pane, which took
    // it in the sync above.
    WritePrivateProfileString("多周期", "主图指标详细", "", shared);
    frame->SetActivePane(cells[2]);
    charts->ShareBoardMainIndicators();
    EXPECT_STREQ("KLINE;AVG:1;", ReadIniText("多周期", "主图指标详细", "", shared))
        << "the current chart's indicators are kept for the board";

    // A common indicator chosen in a board's chart is that chart's alone.
    WritePrivateProfileString("多周期", "主图指标详细", "", shared);
    frame->currentPage = cells[2];
    // The shared text was emptied just before; that it stays empty shows that the choice did not
    // spread to the board.
    cells[2]->SendMessage(WM_COMMAND, kFirstCommonIndicatorCommand, 0);
    EXPECT_STREQ("", ReadIniText("多周期", "主图指标详细", "", shared));
}
