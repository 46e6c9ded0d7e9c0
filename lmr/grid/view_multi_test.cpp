// The multi-chart page in a page frame: its grid laid out for the commands and the user's option,
// filled with instruments or periods, paged with the keys its cells pass up, a cell maximised and
// restored, the ranking grids filled from one answer of the demo market, and the layout through a
// page file.
#include "lmr/grid/view_multi.h"

#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/demo_model_markets_test_support.h"
#include "lmr/grid/multi_chart_cells_test_support.h"
#include "lmr/grid/multi_ranking_answer.h"
#include "lmr/grid/zov_grid_table_spe.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/views_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/store/market_init.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/profile.h"
#include "platform/testing/fake_clock.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_rankings.h"
#include "tools/demo_market/demo_shared_model.h"
#include "tools/demo_market/demo_wire_client.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace views_testing;

// Its own namespace: the test folder is compiled in batches that share file-local names.
namespace view_multi_test {

// A chart cell that keeps the records it is told to show instead of building chart panes.
class RecordingCell : public CViewMulti {
    // The layout makes its cells from a runtime class, so the class must be creatable by MFC to
    // stand in for CViewMulti.
    DECLARE_DYNCREATE(RecordingCell)
public:
    // Keeping the record is enough for the tests to see what a cell was told to show; the result 1
    // reports success as a chart would.
    int GotoStock(const StockLinkParam* record, int, int, CUOView*, int) override {
        SetPageRecord(record);
        return 1;
    }
    // The instrument of the grid's list that the record names, as a chart pane would show it.
    StockUserInfo* GetCurrentStock(int) override {
        // The search goes through the grid's list and not the cell's own, so a cell outside a
        // grid, or one whose code is not in that list, has no instrument.
        CViewMulti* grid = GetGridPage();
        for (StockUserInfo* stock : grid != nullptr ? grid->GetStocks() : std::vector<StockUserInfo*>{})
            if (IsSameCode(&stock->code, &GetPageRecord()->code))
                return stock;
        return nullptr;
    }
};
IMPLEMENT_DYNCREATE(RecordingCell, CViewMulti)

class MultiChartPageTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        // Windows creates a missing ini file but not its folder, so the folder must be there
        // before a grid saves its periods.
        CreateDirectories(GetUserPath(50, 0), TRUE);
        UseBuiltInSettingsOnce();
        // The options live in the shared public data and outlast a test, so TearDown writes these
        // values back.
        for (int option : {kStocksOption, kPeriodsOption})
            saved.emplace_back(option, GetPublicData()->FindSettingProperty(option)->m_value);
        // Ten instruments, 600000 to 600009, that differ only in the last digit, which is what
        // Shown() prints.
        for (int at = 0; at < 10; ++at) {
            auto stock = std::make_unique<StockUserInfo>();
            stock->code.market = 0x1101;
            std::memcpy(stock->code.code, "60000", 5);
            stock->code.code[5] = static_cast<char>('0' + at);
            stocks.push_back(std::move(stock));
        }
    }
    void TearDown() override {
        for (auto& [option, value] : saved)
            GetPublicData()->FindSettingProperty(option)->m_value = value;
        PageFrameTest::TearDown();
        platform::BringStatesToRest();
    }
    // The value is the layout as rows*columns: "2*3" gives two rows of three cells.
    void SetOption(int option, const char* value) {
        GetPublicData()->FindSettingProperty(option)->m_value = value;
    }
    // The pointers stay owned by the fixture. The count may be at most ten, the number of
    // instruments SetUp makes.
    std::vector<StockUserInfo*> Stocks(size_t count) {
        std::vector<StockUserInfo*> list;
        for (size_t at = 0; at < count; ++at)
            list.push_back(stocks[at].get());
        return list;
    }
    // The grid is made on the first call and reused after that, so a second LayOut in a test lays
    // out the same page again.
    CViewMulti* Grid() {
        if (grid == nullptr)
            grid = MakeView<CViewMulti>(CRect(0, 0, 600, 400));
        return grid;
    }
    // Lays the grid out for the command with the given instruments; the record names the first.
    void LayOut(int command, size_t count) {
        StockLinkParam record{};
        // A record of type 96 stands for the trend chart throughout these tests, and 105 for the
        // K-line.
        record.type = 96;
        if (count > 0)
            record.code = stocks[0]->code;
        const std::vector<StockUserInfo*> list = Stocks(count);
        Grid()->BuildMultiChartLayout(RUNTIME_CLASS(RecordingCell), command, &record, &list);
        platform::testing::RunUntilIdle();
    }
    ST_SplitterWnd* Splitter() { return Grid()->GetGridSplitter(); }
    // Null for a place whose pane is not a chart page; the tests ask only for places inside the
    // layout they chose.
    CViewCutPage* Cell(int row, int column) {
        return dynamic_cast<CViewCutPage*>(Splitter()->GetPane(row, column));
    }
    // The last digit of every filled cell's code, row by row.
    std::string Shown() {
        // The list is asked of the class and not of Grid(), so it shows the grid that last
        // refreshed it, which may be another page.
        std::string digits;
        for (CViewCutPage* cell : CViewMulti::GetCellList())
            digits += cell->GetPageRecord()->code.code[5];
        return digits;
    }
    // One number for each cell: -1 for a trend, otherwise the record's flags, whose low word is
    // the period in the values expected here, such as 0x10007 for period 7.
    std::vector<LONG> Kinds() {
        std::vector<LONG> kinds;
        for (CViewCutPage* cell : CViewMulti::GetCellList())
            kinds.push_back(cell->GetPageRecord()->type == 96 ? -1 : cell->GetPageRecord()->flags);
        return kinds;
    }
    void PressOnCell(int row, int column, UINT key) {
        // The cell takes the focus first so that the key starts there and has to climb to the grid
        // through the splitter.
        Cell(row, column)->SetFocus();
        platform::testing::PressKey(key);
    }

    // The first option gives the layout for command 29856, a grid of instruments, and the second
    // for 29857, a period grid.
    static constexpr int kStocksOption = 26187;
    static constexpr int kPeriodsOption = 26196;
    std::vector<std::pair<int, CString>> saved;
    // Held by pointer so that the addresses given out by Stocks() do not move when the vector
    // grows.
    std::vector<std::unique_ptr<StockUserInfo>> stocks;
    CViewMulti* grid = nullptr;
};

// Four instruments for six cells start again after the last: 0, 1, 2, 3, then 0 and 1.
TEST_F(MultiChartPageTest, FourInstrumentsFillSixCellsRepeatingFromTheRecordsInstrument) {
    SetOption(kStocksOption, "2*3");
    LayOut(29856, 4);
    ASSERT_NE(Splitter(), nullptr);
    EXPECT_EQ(Splitter()->GetRowCount(), 2);
    EXPECT_EQ(Splitter()->GetColumnCount(), 3);
    EXPECT_EQ(Shown(), "012301");
    EXPECT_EQ(Grid()->GetStocks().size(), 6u) << "the list repeats up to the cell count";
    EXPECT_EQ(Kinds(), (std::vector<LONG>(6, -1))) << "a trend record shows trends";
    EXPECT_EQ(Cell(1, 2)->GetPageRecord()->type, 96);
    // The cells carry the mode themselves, as OnViewKey and OnKeyInput ask the cell, not the grid,
    // which mode it is in.
    EXPECT_TRUE(dynamic_cast<CViewMulti*>(Cell(0, 0))->HasMultiStyle(CViewMulti::kStocksMode));
    CString title;
    EXPECT_EQ(Grid()->GetViewTitle(title), CString("多股票组合"));
    // The list is no longer than the cells: paging moves nothing.
    PressOnCell(0, 0, VK_NEXT);
    EXPECT_EQ(Shown(), "012301");
}

TEST_F(MultiChartPageTest, PagingKeysOfACellPageTheWholeGrid) {
    SetOption(kStocksOption, "2*2");
    LayOut(29856, 10);
    EXPECT_EQ(Shown(), "0123");
    struct Step {
        UINT key;
        const char* shown;
    };
    // Ten instruments in pages of four. From 4 the next page starts at 8 and runs over the end to
    // 0 and 1. End starts at 10 - 4 = 6 and fills the page without wrapping, Home starts at 0, and
    // PageUp from there is expected at 4, not at End's 6.
    const Step steps[] = {{VK_NEXT, "4567"}, {VK_PRIOR, "0123"}, {VK_NEXT, "4567"}, {VK_NEXT, "8901"},
                          {VK_END, "6789"},  {VK_HOME, "0123"},  {VK_PRIOR, "4567"}};
    for (const Step& step : steps) {
        // The key is pressed in the last cell, to show that the page moves as a whole from
        // wherever the focus is.
        PressOnCell(1, 1, step.key);
        EXPECT_EQ(Shown(), step.shown) << step.key;
    }
}

TEST_F(MultiChartPageTest, F5InACellTogglesEveryCellBetweenTrendAndKLine) {
    SetOption(kStocksOption, "1*2");
    LayOut(29856, 2);
    EXPECT_EQ(Kinds(), (std::vector<LONG>{-1, -1}));
    // The cell hands F5 to its grid, where OnParentKey runs ToggleCellChart on each cell. That
    // changes the cell's record and gives it to GotoStock, which a RecordingCell keeps.
    PressOnCell(0, 1, VK_F5);
    for (CViewCutPage* cell : CViewMulti::GetCellList())
        EXPECT_NE(cell->GetPageRecord()->type, 96) << "every cell leaves the trend";
    // The second press comes from the other cell, so the toggle does not depend on which cell had
    // the first.
    PressOnCell(0, 0, VK_F5);
    EXPECT_EQ(Kinds(), (std::vector<LONG>{-1, -1})) << "and comes back";
    EXPECT_EQ(Shown(), "01") << "each keeps its instrument";
}

// The record is empty and both calls give 0; what matters is that they return. A grid that called
// its cells' own OnAcceptData would be handed the data again by them, without end.
TEST_F(MultiChartPageTest, DataHandedToACellPassesUpToItsGridAndEnds) {
    SetOption(kStocksOption, "2*2");
    LayOut(29856, 4);
    CommNotifyRecord data{};
    // The frame hands data to its active page, a cell here: the grid passes it to every cell's
    // panes through the page container's entry, never back through the cells' own.
    EXPECT_EQ(Cell(1, 1)->OnAcceptData(0, &data), 0);
    EXPECT_EQ(Grid()->OnAcceptData(0, &data), 0);
}

TEST_F(MultiChartPageTest, APeriodGridWithNothingSavedShowsTheTrendThenPeriodsOneTwoThree) {
    SetOption(kPeriodsOption, "2*2");
    LayOut(29857, 3);
    // The record asks for a trend, so the first cell shows one and the cells after it take their
    // own number as period.
    EXPECT_EQ(Kinds(), (std::vector<LONG>{-1, 0x10001, 0x10002, 0x10003}));
    EXPECT_EQ(Shown(), "0000") << "one instrument in every cell";
    const CString file = GetUserPath(50, 0) + "MultiData.ini";
    // The layout alone has written the file: nothing here asks for a save. The section is named
    // after the layout, and the keys are the cell numbers from 0, holding "-1", "1", "2" and "3".
    for (int key = 0; key < 4; ++key) {
        char value[16] = {};
        GetPrivateProfileString("多周期2*2", std::to_string(key).c_str(), "", value, sizeof value, file);
        EXPECT_EQ(std::string(value), key == 0 ? "-1" : std::to_string(key)) << key;
    }
    // The saved periods come back; a first cell's period makes it a K-line too.
    WritePrivateProfileString("多周期2*2", "0", "7", file);
    // Only the first cell's value was changed, so it comes back as period 7 while the other three
    // keep what the first layout saved.
    LayOut(29857, 3);
    EXPECT_EQ(Kinds(), (std::vector<LONG>{0x10007, 0x10001, 0x10002, 0x10003}));
    // PageDown gives every cell the next instrument of the list.
    PressOnCell(0, 1, VK_NEXT);
    // The list has three instruments: from position 0 the next is (0 + 1) % 3 = 1, opened in all
    // four cells.
    EXPECT_EQ(Shown(), "1111");
    // Back by one is a step of size - 1: (1 + 2) % 3 = 0, then (0 + 2) % 3 = 2.
    PressOnCell(0, 1, VK_PRIOR);
    PressOnCell(0, 1, VK_PRIOR);
    EXPECT_EQ(Shown(), "2222") << "before the first comes the last";
    // OnParentKey answers 0 to End and Home on a period grid, so the key goes on to the cell's own
    // handling, which must leave the instruments alone.
    PressOnCell(0, 1, VK_END);
    EXPECT_EQ(Shown(), "2222") << "End pages no period grid";
}

TEST_F(MultiChartPageTest, ACellWithoutAListOfItsOwnPagesThroughItsGridsList) {
    SetOption(kPeriodsOption, "2*2");
    LayOut(29857, 3);
    const std::vector<StockUserInfo*> three = Stocks(3);
    // The first check compares the contents, the second the addresses: a copy in the cell would
    // pass the one and fail the other.
    EXPECT_EQ(*Grid()->GetStockList(), three);
    EXPECT_EQ(Cell(1, 0)->GetStockList(), Grid()->GetStockList()) << "the grid's own list, not a copy";
    std::vector<StockUserInfo*> own = Stocks(1);
    StockLinkParam record{};
    Cell(1, 0)->SetStockList(&record, &own, 0);
    EXPECT_EQ(*Cell(1, 0)->GetStockList(), own) << "a cell with a list keeps it";
}

TEST_F(MultiChartPageTest, AKLineRecordShowsItsPeriodInEveryCell) {
    SetOption(kStocksOption, "1*2");
    struct Case {
        LONG kind;
        LONG shown;
    };
    // Period 3 is kept. Neither 0 nor 17 is taken as a period here, and both are shown as period
    // 6.
    for (const Case& c : {Case{3, 0x20003}, Case{0, 0x20006}, Case{17, 0x20006}}) {
        StockLinkParam record{};
        record.type = 105;
        record.flags = c.kind;
        const std::vector<StockUserInfo*> list = Stocks(2);
        Grid()->BuildMultiChartLayout(RUNTIME_CLASS(RecordingCell), 29856, &record, &list);
        EXPECT_EQ(Kinds(), (std::vector<LONG>{c.shown, c.shown})) << c.kind;
    }
    // The page frame's pending period wins once.
    CViewMulti::SetPendingPeriod(5);
    // LayOut gives a trend record, so a K-line in the cells can only come from the pending period.
    // The second layout, with the same record, shows trends again.
    LayOut(29856, 2);
    EXPECT_EQ(Kinds(), (std::vector<LONG>{0x20005, 0x20005}));
    LayOut(29856, 2);
    EXPECT_EQ(Kinds(), (std::vector<LONG>{-1, -1})) << "only the next fill takes it";
}

TEST_F(MultiChartPageTest, ADoubleClickMaximisesACellAndEscRestoresEqualSizes) {
    SetOption(kStocksOption, "2*2");
    LayOut(29856, 4);
    CRect before;
    Cell(1, 0)->GetWindowRect(&before);
    // The point lies in the chart and off any button, so the click reaches MaximiseCell, which
    // gives row 1 and column 0 the whole client area and the others 0.
    platform::testing::DoubleClick(Cell(1, 0)->m_hWnd, CPoint(20, 20));
    EXPECT_TRUE(Splitter()->HasMaximizedPane());
    CRect grown;
    Cell(1, 0)->GetWindowRect(&grown);
    CRect client;
    Splitter()->GetClientRect(&client);
    EXPECT_GE(grown.Width(), client.Width() - 1) << "the cell takes the whole grid, less a bar";
    EXPECT_GE(grown.Height(), client.Height() - 1);
    CRect other;
    Cell(0, 0)->GetWindowRect(&other);
    // Either way of taking the room from a cell passes: a hidden window or an empty rectangle.
    EXPECT_TRUE(!Cell(0, 0)->IsWindowVisible() || other.IsRectEmpty()) << "the other cells keep no room";
    // Esc also goes up first: the grid's OnParentKey calls the sending cell's OnEscape, which
    // finds a maximised pane and restores the sizes instead of leaving the page.
    PressOnCell(1, 0, VK_ESCAPE);
    EXPECT_FALSE(Splitter()->HasMaximizedPane());
    CRect after;
    Cell(1, 0)->GetWindowRect(&after);
    // RestoreCellSizes divides the client area evenly in whole pixels, so a pixel or two of
    // difference from the first layout is allowed.
    EXPECT_NEAR(after.Width(), before.Width(), 2);
    EXPECT_NEAR(after.Height(), before.Height(), 2);
}

TEST_F(MultiChartPageTest, ADoubleClickOnAChartsButtonIsTheButtonsAndMaximisesNothing) {
    pane_testing::WriteButtonPicture("Left.bmp", 16, 16);
    SetOption(kStocksOption, "1*2");
    LayOut(29856, 2);
    // A RecordingCell builds no chart when told to show an instrument, so the charts are opened by
    // hand; without one there is no button row to hit.
    for (CViewCutPage* cell : CViewMulti::GetCellList())
        cell->OpenTechAnalysis(cell->GetCurrentStock(0), 0);
    auto* pane = dynamic_cast<CCutBase*>(Cell(0, 1)->GetCurrentCut());
    ASSERT_NE(pane, nullptr);
    pane->AddLeftViewButton();
    ObjectBitButtom* button = pane->m_buttons1.FindButton(CCutBase::kLeftViewButton);
    ASSERT_NE(button, nullptr);
    // Where its row drew it.
    button->rect = RECT{100, 2, 116, 18};
    // The point is inside the button, 100 to 116 across and 2 to 18 down, so HitButtons answers
    // and the handler returns before MaximiseCell.
    platform::testing::DoubleClick(Cell(0, 1)->m_hWnd, CPoint(108, 10));
    EXPECT_FALSE(Splitter()->HasMaximizedPane());
    // The same column further down misses the button, so only the height of the click decides
    // between the two results.
    platform::testing::DoubleClick(Cell(0, 1)->m_hWnd, CPoint(108, 120));
    EXPECT_TRUE(Splitter()->HasMaximizedPane()) << "off the buttons the cell is shown alone";
}

// Every chart's request goes in one batch under one serial; a floating watch the frame has pending
// rides along, and with the first one the installation's identity.
TEST_F(MultiChartPageTest, TheGridSendsItsChartsRequestsInOneBatch) {
    // Requests are held back for kAskCoalesceMillis; with this clock that time passes only when
    // the test advances it.
    platform::testing::FakeClock clock;
    SetOption(kStocksOption, "1*2");
    LayOut(29856, 2);
    for (CViewCutPage* cell : CViewMulti::GetCellList())
        cell->OpenTechAnalysis(cell->GetCurrentStock(0), 0);
    // Lets the requests made by opening the charts go out first, so that the cleared records below
    // hold nothing but what Home causes.
    platform::testing::AdvanceClock(clock, kAskCoalesceMillis);
    frame->containers.clear();
    frame->trace.clear();
    // The identity is marked as not yet sent and a floating watch as pending; the flags are read
    // back in this order below.
    SetInstallIdFlags(0, 1);
    // The grid already starts at the first instrument, so Home changes nothing on the screen, yet
    // it opens each cell again and sends the requests.
    PressOnCell(0, 1, VK_HOME);
    platform::testing::AdvanceClock(clock, kAskCoalesceMillis);
    EXPECT_EQ(std::count(frame->trace.begin(), frame->trace.end(), "batch0x1"), 1)
        << "one container of the grid's requests";
    // The automatic subscriptions travel apart, with no serial.
    std::vector<BYTE> serials;
    // Byte 2 of a request is its serial. The size is tested first because a shorter request has no
    // such byte, and a serial of 0 marks the automatic subscriptions.
    for (const std::vector<BYTE>& request : ContainedRequests(frame->containers))
        if (request.size() > 2 && request[2] != 0)
            serials.push_back(request[2]);
    ASSERT_GE(serials.size(), 2u) << "a request of each chart";
    // All serials equal to the first one means the charts share one serial.
    EXPECT_EQ(std::count(serials.begin(), serials.end(), serials.front()), static_cast<long>(serials.size()));
    int identitySent = 0;
    int pending = 0;
    GetInstallIdFlags(&identitySent, &pending);
    EXPECT_EQ(identitySent, 1);
    EXPECT_EQ(pending, 0) << "the floating watch went with the grid's batch";
    // The flags are shared state, so they are cleared for the tests that follow.
    SetInstallIdFlags(0, 0);
}

TEST_F(MultiChartPageTest, EnterInTheActiveCellMaximisesItAsADoubleClickDoes) {
    SetOption(kStocksOption, "2*2");
    LayOut(29856, 4);
    // Enter sends the double click to the frame's active pane, not to the window with the focus,
    // so the cell has to be made active as well.
    frame->SetActiveView(Cell(0, 1), TRUE);
    // The grid does not take Enter: OnParentKey falls to its default and gives 0, and the cell
    // then goes on to DoubleClickActivePane.
    PressOnCell(0, 1, VK_RETURN);
    EXPECT_TRUE(Splitter()->HasMaximizedPane());
    int row = -1;
    int column = -1;
    ASSERT_TRUE(Splitter()->IsChildPane(Cell(0, 1), &row, &column));
    CRect grown;
    Cell(0, 1)->GetWindowRect(&grown);
    CRect client;
    Splitter()->GetClientRect(&client);
    EXPECT_GE(grown.Width(), client.Width() - 1);
    PressOnCell(0, 1, VK_ESCAPE);
    EXPECT_FALSE(Splitter()->HasMaximizedPane());
}

TEST_F(MultiChartPageTest, TheGridGoesThroughThePageFile) {
    SetPageFileVersion(7);
    SetOption(kPeriodsOption, "2*2");
    LayOut(29857, 3);
    CMemFile file;
    {
        // The inner block ends the archive before the file is rewound, because its destructor
        // writes out what is still buffered.
        CArchive store(&file, CArchive::store);
        Grid()->Serialize(store);
    }
    file.SeekToBegin();
    // A second page does the loading, so nothing seen below can be left over from the grid that
    // was stored.
    auto* loaded = MakeView<CViewMulti>(CRect(0, 0, 600, 400));
    {
        CArchive load(&file, CArchive::load);
        loaded->Serialize(load);
    }
    platform::testing::RunUntilIdle();
    ASSERT_NE(loaded->GetGridSplitter(), nullptr);
    EXPECT_TRUE(loaded->HasMultiStyle(CViewMulti::kPeriodsMode));
    EXPECT_EQ(loaded->GetGridSplitter()->GetRowCount(), 2);
    // Kinds() reads the list shared by all grids, which LoadLayout refreshed, so these are the
    // loaded page's cells and not those of the first grid.
    EXPECT_EQ(Kinds(), (std::vector<LONG>{-1, 0x10001, 0x10002, 0x10003})) << "the cells' records come back";
}

TEST_F(MultiChartPageTest, PageFileGridsOfImpossibleSizesEndTheRead) {
    // None, a negative number, one just too many and a huge number of rows; the two columns stored
    // with them are a usual count, so the rows alone must end the read.
    for (const int rows : {0, -3, 9, 1000000}) {
        CMemFile file;
        {
            CArchive store(&file, CArchive::store);
            // Writes by hand what Serialize reads for a period grid: the mode, the unused string,
            // the page record and the two counts. No current instrument follows the mode, as only
            // a grid of instruments stores one.
            store << CViewMulti::kPeriodsMode << CString();
            StockLinkParam record{};
            record.Serialize(store);
            store << rows << 2;
        }
        file.SeekToBegin();
        auto* page = MakeView<CViewMulti>(CRect(0, 0, 600, 400));
        CArchive load(&file, CArchive::load);
        bool thrown = false;
        try {
            page->Serialize(load);
        } catch (CArchiveException* error) {
            thrown = true;
            // MFC throws its exceptions by pointer, and the handler that ends one must delete it.
            error->Delete();
        }
        EXPECT_TRUE(thrown) << rows;
        // The counts have to be refused before a splitter is made, so that a failed read leaves no
        // half-built grid.
        EXPECT_EQ(page->GetGridSplitter(), nullptr) << rows;
        page->DestroyWindow();
    }
}

// F8 and F7 in a cell step every K-line cell from its own period and show every trend cell's K-line.
TEST_F(MultiChartPageTest, F8AndF7InACellStepEveryCellsPeriod) {
    SetOption(kStocksOption, "1*2");
    StockLinkParam record{};
    record.type = 105;
    record.flags = 6;
    const std::vector<StockUserInfo*> list = Stocks(2);
    Grid()->BuildMultiChartLayout(RUNTIME_CLASS(RecordingCell), 29856, &record, &list);
    platform::testing::RunUntilIdle();
    // The next period is asked of the cell, so the test does not repeat the order of periods. If
    // it were 6 again the key press would prove nothing, hence the check after it.
    const int next = Cell(0, 0)->NextPeriod(6);
    ASSERT_NE(next, 6);
    // F7 and F8 are handled by StepCellsPeriod in the cell before the key is offered to the grid;
    // F8 steps forward and F7 back.
    PressOnCell(0, 1, VK_F8);
    for (CViewCutPage* cell : CViewMulti::GetCellList())
        EXPECT_EQ(cell->GetPeriod(), next) << "every cell, not only the one with the key";
    PressOnCell(0, 0, VK_F7);
    for (CViewCutPage* cell : CViewMulti::GetCellList())
        EXPECT_EQ(cell->GetPeriod(), 6);
    // Laid out again with a trend record, to see the same key on cells that have no K-line yet.
    LayOut(29856, 2);
    PressOnCell(0, 0, VK_F8);
    for (CViewCutPage* cell : CViewMulti::GetCellList())
        EXPECT_NE(cell->GetPageRecord()->type, 96) << "a trend cell shows its K-line";
}

// A period of the menu goes to the active cell alone; the same period again changes nothing more.
TEST_F(MultiChartPageTest, AMenuPeriodGoesToTheActiveCell) {
    SetOption(kStocksOption, "1*2");
    LayOut(29856, 2);
    // The active pane decides the target: the call below is made on the first cell, yet the second
    // one changes.
    frame->SetActivePane(Cell(0, 1));
    EXPECT_EQ(Cell(0, 0)->SetCellsPeriod(7), 1);
    EXPECT_EQ(Cell(0, 0)->GetPageRecord()->type, 96) << "the other cell stays";
    EXPECT_NE(Cell(0, 1)->GetPageRecord()->type, 96);
    EXPECT_EQ(Cell(0, 1)->GetPeriod(), 7);
    // A result of 0 tells the caller that the page is no grid cell and did not take the period.
    EXPECT_EQ(MakeView<CViewCutPage>()->SetCellsPeriod(7), 0) << "an ordinary page leaves it to the frame";
}

// 技术分析 and 分时走势 from the menu switch every cell of a grid of instruments; on a period grid only
// the current cell, whose trend the grid keeps as its period -1.
TEST_F(MultiChartPageTest, TechAnalysisAndTrendSwitchTheCellsOfTheGrid) {
    SetOption(kStocksOption, "1*2");
    LayOut(29856, 2);
    // The command is sent to one cell and the check covers both; the way back is sent to the other
    // cell.
    Cell(0, 1)->SendMessage(WM_COMMAND, 30012, 0);
    for (CViewCutPage* cell : CViewMulti::GetCellList())
        EXPECT_EQ(cell->GetPageRecord()->type, 105) << "every cell shows its K-line";
    Cell(0, 0)->SendMessage(WM_COMMAND, 30013, 0);
    EXPECT_EQ(Kinds(), (std::vector<LONG>{-1, -1}));
    EXPECT_EQ(Shown(), "01") << "in the grid, with their instruments";

    SetOption(kPeriodsOption, "2*2");
    LayOut(29857, 3);
    frame->SetActivePane(Cell(0, 1));
    Cell(0, 1)->SendMessage(WM_COMMAND, 30013, 0);
    // Only the second cell moves, from period 1 to the trend; the first was a trend from the
    // start.
    EXPECT_EQ(Kinds(), (std::vector<LONG>{-1, -1, 0x10002, 0x10003}));
    char value[16] = {};
    // Key "1" is the second cell, counted from 0. The layout had saved "1" there, so "-1" shows
    // that the switch was saved too.
    GetPrivateProfileString("多周期2*2", "1", "", value, sizeof value, GetUserPath(50, 0) + "MultiData.ini");
    EXPECT_STREQ(value, "-1");
}

TEST_F(MultiChartPageTest, TheValueAxisCommandOfTheChartMenuTurnsEveryCellsChart) {
    SetOption(kStocksOption, "1*2");
    LayOut(29856, 2);
    // Without a store the cells' charts are opened here, as the cells' records name them.
    for (CViewCutPage* cell : CViewMulti::GetCellList())
        cell->OpenTechAnalysis(cell->GetCurrentStock(0), 0);
    // One digit for each cell's chart. A cell without a K-line chart gives "?", so a missing chart
    // fails the comparison instead of being passed over.
    auto rightAxes = [] {
        std::string shown;
        for (CViewCutPage* cell : CViewMulti::GetCellList()) {
            auto* pane = dynamic_cast<CCutTechAnalysis*>(cell->GetCurrentCut());
            shown += pane == nullptr ? "?" : std::to_string(pane->m_bRightAxis);
        }
        return shown;
    };
    // The toggles below mean something only from a known start, so another starting state ends the
    // test here.
    ASSERT_EQ(rightAxes(), "11");
    Cell(0, 1)->SendMessage(WM_COMMAND, kRightValueAxisToggleCommand, 0);
    EXPECT_EQ(rightAxes(), "00") << "both charts, not only the one the command reached";
    Cell(0, 0)->SendMessage(WM_COMMAND, kRightValueAxisToggleCommand, 0);
    EXPECT_EQ(rightAxes(), "11");
}

// An entry of the common-indicator table naming a registered formula.
class CommonIndicator : public CValue {
public:
    // The entry takes the formula's own name and keeps a plain pointer to it; the formula must
    // live as long as the entry.
    explicit CommonIndicator(CExpression* formula) : formula(formula) { name = formula->GetName(); }
    CExpression* GetExpression() override { return formula; }
    CExpression* formula;
};

// A common indicator chosen in one chart of a grid of instruments becomes every chart's and is kept
// in the grids' shared settings; 删除所有指标 then takes every chart's sub-charts and keeps that too.
TEST_F(MultiChartPageTest, ACommonIndicatorAndDeletingAllIndicatorsReachEveryChartOfTheGrid) {
    kline_testing::FormulaEngine engine;
    // The formulas for the charts are registered before the layout, so that charts opened later
    // can find them.
    for (const char* name : {"KLINE", "VOL", "MACD"})
        ASSERT_NE(nullptr, engine.Register(name, "X:CLOSE;"));
    CExpression* subChart = engine.Register("SUBX", "S:CLOSE-OPEN;");
    ASSERT_NE(nullptr, subChart);
    CommonIndicator entry(subChart);
    // The table is given the address of a local entry, which is why the key is removed at the end
    // of the test.
    GetPublicData()->GetGlobalVariables()->SetAt("SUBX", &entry);
    SetOption(kStocksOption, "1*2");
    LayOut(29856, 2);
    // The cells show K-lines, as their records say.
    for (CViewCutPage* cell : CViewMulti::GetCellList()) {
        // The record is copied, changed and set again, so only the chart type differs and each
        // cell keeps its instrument.
        StockLinkParam record = *cell->GetPageRecord();
        record.type = 105;
        cell->SetPageRecord(&record);
        cell->OpenTechAnalysis(cell->GetCurrentStock(0), 0);
    }
    CreateDirectories(GetUserPath(kUserPathSettings, 0) + "UserSeting\\", TRUE);
    const CString shared = GetUserPath(kUserPathSettings, 0) + "UserSeting\\MultiData.ini";
    // As a fresh install ships it: the grids' shared settings are kept only in an existing file.
    WritePrivateProfileString("多合约", "主图指标详细", "", shared);
    // Neither chart may have the sub-chart yet; otherwise finding it after the command would prove
    // nothing.
    const std::string before = MultiChartKLineGroups();
    ASSERT_EQ(std::string::npos, before.find("SUBX")) << before;

    // The chart the user is in is the frame's current page.
    frame->SetActivePane(Cell(0, 1));
    frame->currentPage = Cell(0, 1);
    Cell(0, 1)->SendMessage(WM_COMMAND, kFirstCommonIndicatorCommand, 0);
    const std::string added = MultiChartKLineGroups();
    // Each chart's group ends with "|", and this takes the second group without its mark. For
    // "ab|cd|" the first mark is at 2 and the size 6, so it is the two characters from 3: "cd".
    const std::string one = added.substr(added.find('|') + 1, added.size() - added.find('|') - 2);
    EXPECT_NE(std::string::npos, one.find("SUBX")) << added;
    // Building the text from the second group twice checks that the first group equals it and that
    // there are just two.
    EXPECT_EQ(one + "|" + one + "|", added) << "both charts, not only the one the command reached";
    auto kept = [&] { return std::string(ReadIniText("多合约", "主图指标详细", "", shared)); };
    EXPECT_NE(std::string::npos, kept().find("SUBX")) << kept();

    // Called on the other cell than the one that added the indicator, so the deletion too has to
    // reach both charts.
    Cell(0, 0)->DeleteAllIndicators(kRemoveAllIndicatorsCommand);
    const std::string cleared = MultiChartKLineGroups();
    const std::string left = cleared.substr(0, cleared.find('|'));
    EXPECT_EQ(std::string::npos, cleared.find("SUBX")) << cleared;
    EXPECT_EQ(std::string::npos, cleared.find("MACD")) << cleared;
    EXPECT_EQ(left + "|" + left + "|", cleared);
    // The setting must still hold the remaining indicators: it is written anew, not emptied.
    EXPECT_NE("", kept());
    EXPECT_EQ(std::string::npos, kept().find("SUBX")) << kept();
    EXPECT_EQ(std::string::npos, kept().find("MACD")) << kept();
    GetPublicData()->GetGlobalVariables()->RemoveKey("SUBX");
}

// A page of the default frame that notes the keys it gets with the code its record holds then.
class KeyNotingPage : public CViewCutPage {
public:
    // Noting the code together with the key shows the order of the two steps: the instrument must
    // be set before the key arrives. The key is not passed to the base class.
    void OnKeyInput(UINT key, UINT, UINT) override {
        keys.push_back(std::to_string(key) + ":" + std::string(GetPageRecord()->code.code, 6));
    }
    std::vector<std::string> keys;
};

// F3 on a period grid goes to the default page frame, whose page takes the grid's instrument first;
// a grid of instruments keeps the key.
TEST_F(MultiChartPageTest, F3OnAPeriodGridGoesToTheDefaultFrameWithTheInstrument) {
    std::vector<int> opened;
    RecordingFrame* other = nullptr;
    KeyNotingPage* page = nullptr;
    const ServiceHandle pageFrameOpener = PageFrameOpener.Fill([&](int pageId, int, const StockUserInfo*,
                                                                   UINT) -> CPageFrameBase* {
        // Noted on each call, also when the frame already exists, so the list counts how often a
        // frame was asked for.
        opened.push_back(pageId);
        if (other == nullptr) {
            other = new RecordingFrame;
            other->Create(nullptr, "默认", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400),
                          main);
            page = new KeyNotingPage;
            page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), other, 0xE900,
                         nullptr);
            // PassKeyToDefaultFrame sends the key to the frame's current page, and without one it
            // would leave the key to the cell.
            other->currentPage = page;
        }
        return other;
    });
    SetOption(kStocksOption, "1*2");
    LayOut(29856, 2);
    // OnKeyInput hands F3 on only in the periods mode, so here no frame may be asked for.
    PressOnCell(0, 1, VK_F3);
    EXPECT_TRUE(opened.empty());
    SetOption(kPeriodsOption, "2*2");
    LayOut(29857, 3);
    PressOnCell(0, 1, VK_F3);
    EXPECT_EQ(opened, std::vector<int>{-1});
    ASSERT_NE(page, nullptr);
    // F3 is key 114, and 600000 is the instrument the period grid shows.
    EXPECT_EQ(page->keys, std::vector<std::string>{"114:600000"});
}

// 前复权 switches forward adjustment on, and off when chosen again; 后复权 sets both bits.
TEST_F(MultiChartPageTest, ThePriceAdjustmentCommandsSwitchTheOptionBitsForEveryCell) {
    SetOption(kStocksOption, "1*2");
    LayOut(29856, 2);
    CPublicData& settings = *GetPublicData();
    // Reads the two bits one by one, so a step that sets only half of a pair is seen.
    auto bits = [&settings] {
        return (settings.TestOptionBits(0x40000, 0) ? 0x40000u : 0u) |
               (settings.TestOptionBits(0x80000, 0) ? 0x80000u : 0u);
    };
    const DWORD before = bits();
    // Starts from no adjustment whatever the settings held; the first bits are kept for the end.
    settings.ClearOptionBits(0xC0000, 0);
    struct Step {
        UINT command;
        DWORD bits;
    };
    // Command 29925 sets 0x40000 and, given again, clears it; 29926 sets both bits. From both,
    // 29925 goes back to 0x40000 alone and does not switch off, and 29928 clears what is left.
    for (const Step& step :
         {Step{29925, 0x40000}, Step{29925, 0}, Step{29926, 0xC0000}, Step{29925, 0x40000}, Step{29928, 0}}) {
        EXPECT_TRUE(Cell(0, 1)->ApplyExRightsMode(step.command));
        EXPECT_EQ(bits(), step.bits) << step.command;
    }
    EXPECT_FALSE(Cell(0, 1)->ApplyExRightsMode(29927)) << "高级复权 is not the grid's";
    // The last step left both bits clear, so setting the earlier ones is enough to restore them.
    if (before != 0)
        settings.SetOptionBits(before, 0);
}

// The ranking grids over the demo market's markets and its quote server.
class MultiChartRankingTest : public MultiChartPageTest {
protected:
    void SetUp() override {
        MultiChartPageTest::SetUp();
        LoadDemoModelMarkets(model);
    }
    void TearDown() override {
        MultiChartPageTest::TearDown();
        // The ranking grids built the column dictionary on first use.
        SetCurrentColGroup("");
        FreeColumnDictionary();
        FreeAllBourseInfo();
    }
    // Declared before the server, which is built from it: members are initialised in the order of
    // their declaration.
    const DemoModel& model = SharedDemoModel();
    DemoQuoteServer server{model};
};

TEST_F(MultiChartRankingTest, NineRankingGridsFillFromOneAnswer) {
    StockLinkParam record{};
    record.code.market = 0x1101;
    Grid()->BuildMultiChartLayout(RUNTIME_CLASS(CZovGridTableSpe), 27431, &record);
    ASSERT_NE(Splitter(), nullptr);
    EXPECT_EQ(Splitter()->GetRowCount(), 3);
    EXPECT_EQ(Splitter()->GetColumnCount(), 3);
    // The masks row by row, as the cells stand in the grid. They do not rise in order: cell 5, in
    // row 1 and column 2, has mask 32, while cell 1 has 4.
    const WORD cellMasks[] = {1, 4, 16, 2, 8, 32, 64, 128, 256};
    for (int at = 0; at < 9; ++at) {
        auto* cell = dynamic_cast<CZovGridTableSpe*>(Splitter()->GetPane(at / 3, at % 3));
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->GetRankingPanel(), nullptr);
        EXPECT_EQ(cell->GetRankingPanel()->kindBit, cellMasks[at]);
    }
    // The first grid's request, answered by the demo market.
    CZovGridTableSpe* first = Grid()->GetRankingCell(1);
    const AskPacket request = first->MakeRankingRequest(CurrentAskSerial(), 0x1101);
    DemoQuoteServer::Session session;
    // The session is marked as logged in by hand, so the server answers the ranking request
    // without a login before it.
    session.loggedIn = true;
    const std::vector<std::string> answers =
        server.Answer(session, std::string(request.begin(), request.end()));
    // One packet must hold the rankings of all nine grids; several answers would mean that the
    // request asked for them apart.
    ASSERT_EQ(answers.size(), 1u);
    const std::string& answer = answers[0];
    EXPECT_TRUE(Grid()->FillRankingCells(reinterpret_cast<const BYTE*>(answer.data()),
                                         static_cast<int>(answer.size())));
    for (const WORD mask : cellMasks) {
        CZovGridTableSpe* cell = Grid()->GetRankingCell(mask);
        // The list also counts the fixed rows at its top, so it has to be longer than those to
        // hold an instrument.
        EXPECT_GT(cell->GetCodeList().GetSize(), cell->GetFixedRowCount()) << mask;
    }
    CString title;
    EXPECT_NE(Grid()->GetViewTitle(title).Find("综合排名"), -1);

    // The page's commands act on the row the user is on, in the grid holding the focus.
    CZovGridTableSpe* third = Grid()->GetRankingCell(16);
    // Both grids get a chosen row, the third its second row and the first its first, so the focus
    // alone decides which one the page takes.
    third->SetFocusCell(third->GetFixedRowCount() + 1, 0);
    first->SetFocusCell(first->GetFixedRowCount(), 0);
    third->SetFocus();
    ASSERT_NE(third->GetFocusStock(), nullptr);
    EXPECT_EQ(Grid()->GetCurrentStock(0), third->GetFocusStock());
    ::SetFocus(nullptr);
    EXPECT_EQ(Grid()->GetCurrentStock(0), first->GetFocusStock())
        << "without the focus, the first chosen row";
}

// The ranking page's answer as the page frame hands it on.
int Hand(CViewMulti* page, std::string answer) {
    CommNotifyRecord record = WholePacketRecord(answer);
    return page->OnAcceptData(0, &record);
}

TEST_F(MultiChartRankingTest, AnAnswerWithTheLastKindStartsTheRefreshThatAsksAgain) {
    platform::testing::FakeClock clock;
    StockLinkParam record{};
    record.code.market = 0x1101;
    Grid()->BuildMultiChartLayout(RUNTIME_CLASS(CZovGridTableSpe), 27431, &record);
    const AskPacket request = Grid()->GetRankingCell(1)->MakeRankingRequest(CurrentAskSerial(), 0x1101);
    DemoQuoteServer::Session session;
    session.loggedIn = true;
    // The same way to an answer as above; at() ends the test with an exception if the server gave
    // none.
    const std::string answer = server.Answer(session, std::string(request.begin(), request.end())).at(0);
    // Another serial's answer is not this page's; without the last kind no refresh starts.
    std::string stale = answer;
    // Byte 2 carries the serial; one more than the current serial makes the packet an answer to
    // some other request.
    stale[2] = static_cast<char>(stale[2] + 1);
    Hand(Grid(), stale);
    EXPECT_FALSE(Grid()->IsRankingTimerRunning());
    std::string withoutLast = answer;
    // All kinds but 0x100, the mask of the ninth grid. The word is written at offset 16, where the
    // packet keeps the kinds it holds.
    const WORD firstKinds = 0x0FF;
    std::memcpy(withoutLast.data() + 16, &firstKinds, 2);
    Hand(Grid(), withoutLast);
    EXPECT_FALSE(Grid()->IsRankingTimerRunning());
    EXPECT_GT(Grid()->GetRankingCell(1)->GetCodeList().GetSize(),
              Grid()->GetRankingCell(1)->GetFixedRowCount())
        << "the kinds it holds fill their grids all the same";
    Hand(Grid(), answer);
    EXPECT_TRUE(Grid()->IsRankingTimerRunning());
    // Taken before the clock moves, so that the step to the next serial shows a new request.
    const BYTE serial = CurrentAskSerial();
    platform::testing::AdvanceClock(clock, CViewMulti::kRankingRefreshMillis);
    // The timer runs once for each complete answer; it is the next answer that starts it again.
    EXPECT_FALSE(Grid()->IsRankingTimerRunning());
    // The serial is one byte, and the cast lets 255 be followed by 0.
    EXPECT_EQ(CurrentAskSerial(), static_cast<BYTE>(serial + 1)) << "the page asked again";
}

// A ranking page sized again asks again for rows to fill its new size, once it has been sized in the
// active frame before; sized outside the active frame it asks nothing.
TEST_F(MultiChartRankingTest, ResizingTheRankingPageInTheActiveFrameAsksAgain) {
    StockLinkParam record{};
    record.code.market = 0x1101;
    Grid()->BuildMultiChartLayout(RUNTIME_CLASS(CZovGridTableSpe), 27431, &record);
    platform::testing::RunUntilIdle();
    // Each call uses a width not used before, because a window set to the size it already has gets
    // no size message.
    const auto resizeTo = [this](int width) {
        Grid()->SetWindowPos(nullptr, 0, 0, width, 400, SWP_NOZORDER | SWP_NOMOVE);
        platform::testing::RunUntilIdle();
    };
    SetLastActiveChildFrame(nullptr);
    BYTE serial = CurrentAskSerial();
    resizeTo(620);
    EXPECT_EQ(CurrentAskSerial(), serial) << "not in the active frame";
    SetLastActiveChildFrame(frame);
    resizeTo(640);
    // The serial has to stay the same here: a page that asked at once would fail, although it is
    // in the active frame.
    EXPECT_EQ(CurrentAskSerial(), serial) << "the first sizing back in the active frame only arms";
    resizeTo(660);
    EXPECT_EQ(CurrentAskSerial(), static_cast<BYTE>(serial + 1)) << "the page asked again";
}

TEST(MultiRankingAnswerTest, KindsSplitInMaskOrderWithinThePacket) {
    // Kinds 0x001 and 0x004 and 0x100, two entries each.
    std::vector<BYTE> packet(kMultiRankingHeadSize, 0);
    // The kinds word 0x105 is 0x001 + 0x004 + 0x100. The count of two holds for each kind, so six
    // entries follow the head.
    const WORD type = 0x0205, kinds = 0x105, count = 2;
    std::memcpy(packet.data(), &type, 2);
    std::memcpy(packet.data() + 16, &kinds, 2);
    std::memcpy(packet.data() + 18, &count, 2);
    // Each entry is filled with its own number, 1 to 6, so the first byte of a part tells where
    // its entries were taken from.
    for (BYTE entry = 1; entry <= 6; ++entry)
        packet.insert(packet.end(), kMultiRankingEntrySize, entry);
    struct Case {
        size_t cut;
        std::vector<WORD> masks;
    };
    const Case cases[] = {
        {0, {0x001, 0x004, 0x100}},
        {1, {0x001, 0x004}},
        {kMultiRankingEntrySize * 2, {0x001, 0x004}},
        {kMultiRankingEntrySize * 2 + 1, {0x001}},
        {kMultiRankingEntrySize * 6, {}},
    };
    // A kind counts only when both its entries are complete. One byte less already loses 0x100,
    // and so does a cut of its two entries; one byte more loses 0x004 as well, and with six
    // entries gone no part is left.
    for (const Case& c : cases) {
        const std::vector<MultiRankingPart> parts =
            SplitMultiRankingAnswer(packet.data(), static_cast<int>(packet.size() - c.cut));
        std::vector<WORD> masks;
        for (const MultiRankingPart& part : parts)
            masks.push_back(part.mask);
        EXPECT_EQ(masks, c.masks) << c.cut;
        for (size_t at = 0; at < parts.size(); ++at) {
            // Each part is a packet of its own: its kinds word names just its kind, and it has a
            // full head followed by two entries.
            WORD own = 0;
            std::memcpy(&own, parts[at].record.data() + 16, 2);
            EXPECT_EQ(own, parts[at].mask);
            ASSERT_EQ(parts[at].record.size(), kMultiRankingHeadSize + 2u * kMultiRankingEntrySize);
            // With two entries for each kind, the parts begin with entries 1, 3 and 5.
            EXPECT_EQ(parts[at].record[kMultiRankingHeadSize], 2 * at + 1) << "the entries of its own kind";
        }
    }
    // The count at offset 18 is signed. A negative one must give no parts at all, although the
    // packet has its entries.
    const SHORT negative = -1;
    std::memcpy(packet.data() + 18, &negative, 2);
    EXPECT_TRUE(SplitMultiRankingAnswer(packet.data(), static_cast<int>(packet.size())).empty());
}

} // namespace view_multi_test
