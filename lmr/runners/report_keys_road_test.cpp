// The keys and the mouse on the quote report as a user works them in the running program, offline
// over the demo market's store: each key comes through the program's own message loop, whose
// windows translate it before it is dispatched, and reaches the report's grid or its command through
// the page frame's routing.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/grid_table_detail_base.h"
#include "lmr/grid/grid_table_report.h"
#include "lmr/grid/my_scroll_bar.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_report.h"
#include "lmr/views/zov_cool_tab.h"
#include "lmr/views/zov_tc_item.h"

#include "platform/base/global_memory.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/menu_api.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::PumpAsTheProgram;

class ReportKeysRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        Command(kStockQuotesCommand);
        report = dynamic_cast<CViewReport*>(runners_testing::ShownPage());
        ASSERT_NE(report, nullptr) << "沪深报价 shows the quote report";
        grid = dynamic_cast<CUOGridCtrl*>(report->GetLinkedTableWnd());
        ASSERT_NE(grid, nullptr) << "the report shows its grid";
        ASSERT_TRUE(RunProgramUntil([&] {
            return grid->GetTotalRows() >
                   2 * grid->GetRowsPerSection() * grid->GetDisplayParam().sectionCount;
        })) << "more instruments than two pages show";
        report->SetFocus();
        PumpAsTheProgram();
    }

    CViewReport* report = nullptr;
    CUOGridCtrl* grid = nullptr;
};

TEST_F(ReportKeysRoadTest, TheArrowAndPageKeysMoveTheReportsSelection) {
    Tap(VK_DOWN);
    const int first = grid->GetFocusDataRow();
    struct Case {
        const char* keys;
        UINT key;
        int moves; // data rows, 0: a page's rows
    };
    for (const Case& c : {Case{"Down", VK_DOWN, 1}, Case{"PageDown", VK_NEXT, 0}, Case{"Up", VK_UP, -1},
                          Case{"PageUp", VK_PRIOR, 0}}) {
        SCOPED_TRACE(c.keys);
        const int before = grid->GetFocusDataRow();
        Tap(c.key);
        const int after = grid->GetFocusDataRow();
        if (c.moves != 0)
            EXPECT_EQ(after - before, c.moves);
        else
            EXPECT_GE(std::abs(after - before), grid->GetRowsPerSection()) << before << " to " << after;
    }
    EXPECT_EQ(grid->GetFocusDataRow(), first) << "a page down and back";
}

// The wheel over the report moves its selection a row a notch: back is down the list, forward up;
// less than a notch moves nothing.
TEST_F(ReportKeysRoadTest, TheWheelOverTheReportMovesItsSelectionARowANotch) {
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    CRect rows;
    grid->GetWindowRect(&rows);
    const POINT over{rows.left + 60, rows.top + 60};
    struct Case {
        const char* turn;
        int delta;
        int moves;
    };
    for (const Case& c : {Case{"two notches back", -240, 2}, Case{"a notch forward", 120, -1},
                          Case{"half a notch", 60, 0}}) {
        SCOPED_TRACE(c.turn);
        const int before = grid->GetFocusDataRow();
        platform::InjectMouse(WM_MOUSEWHEEL, over, c.delta);
        PumpAsTheProgram();
        EXPECT_EQ(grid->GetFocusDataRow() - before, c.moves);
    }
}

// The report's own scroll bar beside it moves the selection as the keys do: its arrow a row, the
// track below the thumb a page; its thumb dragged to the end shows the end of the list.
TEST_F(ReportKeysRoadTest, TheReportsScrollBarMovesItsSelectionARowOrAPage) {
    auto* host = dynamic_cast<CTableBaseWnd*>(grid->GetParent());
    ASSERT_NE(host, nullptr) << "the report stands in its host window";
    CMyScrollBar* bar = host->GetScrollBar(1, grid);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsShown()) << "a list longer than the page shows its bar";
    CRect inside;
    CRect barRect;
    host->GetWindowRect(&inside);
    bar->GetWindowRect(&barRect);
    EXPECT_TRUE(inside.PtInRect(barRect.TopLeft()) && barRect.right <= inside.right && barRect.Width() > 0)
        << "the bar stands inside the report, beside its rows";
    Tap(VK_DOWN);
    const auto click = [&](CMyScrollBar::Part part) {
        POINT at = bar->GetPartRect(part).CenterPoint();
        bar->ClientToScreen(&at);
        platform::InjectMouse(WM_LBUTTONDOWN, at);
        platform::InjectMouse(WM_LBUTTONUP, at);
        PumpAsTheProgram();
    };
    int before = grid->GetFocusDataRow();
    click(CMyScrollBar::kSecondArrow);
    EXPECT_EQ(grid->GetFocusDataRow() - before, 1) << "the arrow at the bottom: a row down";
    before = grid->GetFocusDataRow();
    click(CMyScrollBar::kFirstArrow);
    EXPECT_EQ(grid->GetFocusDataRow() - before, -1) << "the arrow at the top: a row up";
    before = grid->GetFocusDataRow();
    click(CMyScrollBar::kPageAfter);
    EXPECT_GE(grid->GetFocusDataRow() - before, grid->GetRowsPerSection()) << "the track: a page down";

    // The thumb dragged to the end of the track shows the end of the list.
    POINT from = bar->GetPartRect(CMyScrollBar::kThumb).CenterPoint();
    POINT to{from.x, bar->GetPartRect(CMyScrollBar::kSecondArrow).top};
    bar->ClientToScreen(&from);
    bar->ClientToScreen(&to);
    platform::InjectMouse(WM_LBUTTONDOWN, from);
    platform::InjectMouse(WM_MOUSEMOVE, to);
    platform::InjectMouse(WM_LBUTTONUP, to);
    PumpAsTheProgram();
    const PAGEINFO* shown = grid->GetCurPageInfo();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->last, grid->GetTotalRows() - 1) << "the list's last row is on the page";
}

// The bytes the clipboard holds in a format; empty when it holds none.
std::string ClipboardBytes(UINT format) {
    std::string bytes;
    if (!::OpenClipboard(nullptr))
        return bytes;
    if (HANDLE memory = ::GetClipboardData(format)) {
        bytes.assign(static_cast<const char*>(::GlobalLock(memory)), ::GlobalSize(memory));
        ::GlobalUnlock(memory);
    }
    ::CloseClipboard();
    return bytes;
}

// Ctrl+C on the report copies the instrument of the focus row, not a cell's text: its market word
// and code for the program's own pages, the code as text for others.
TEST_F(ReportKeysRoadTest, CtrlCCopiesTheFocusRowsInstrument) {
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    const StockUserInfo* focus = grid->GetFocusStock();
    ASSERT_NE(focus, nullptr);
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    Chord(VK_CONTROL, 'C');
    const std::string record = ClipboardBytes(CUOGridCtrl::StockClipboardFormat());
    ASSERT_GE(record.size(), sizeof(CodeInfo));
    EXPECT_EQ(record.substr(0, sizeof(CodeInfo)),
              std::string(reinterpret_cast<const char*>(&focus->code), sizeof(CodeInfo)));
    EXPECT_EQ(std::string(ClipboardBytes(CF_TEXT).c_str()), std::string(focus->code.code, 6));
}

// F1 and F2 on a row of the report open the detail tables of that row's instrument.
TEST_F(ReportKeysRoadTest, F1AndF2OnARowOpenTheDetailsOfItsInstrument) {
    for (const UINT key : {VK_F1, VK_F2}) {
        SCOPED_TRACE(key == VK_F1 ? "F1" : "F2");
        Command(kStockQuotesCommand);
        auto* shown = dynamic_cast<CViewReport*>(runners_testing::ShownPage());
        ASSERT_NE(shown, nullptr);
        auto* rows = dynamic_cast<CUOGridCtrl*>(shown->GetLinkedTableWnd());
        ASSERT_NE(rows, nullptr);
        ASSERT_TRUE(RunProgramUntil([&] { return rows->GetTotalRows() > 5; }));
        shown->SetFocus();
        PumpAsTheProgram();
        for (int i = 0; i < 4; ++i)
            Tap(VK_DOWN);
        const StockUserInfo* focus = rows->GetFocusStock();
        ASSERT_NE(focus, nullptr);
        const CodeInfo wanted = focus->code;
        Tap(key);
        EXPECT_TRUE(RunProgramUntil([&] {
            for (CGridTableDetailBase* table :
                 runners_testing::WindowsUnder<CGridTableDetailBase>(app->m_pMainWnd))
                if (table->IsWindowVisible() && table->GetFocusStock() != nullptr &&
                    IsSameCode(&table->GetFocusStock()->code, &wanted))
                    return true;
            return false;
        })) << "the details of "
            << std::string(wanted.code, 6);
    }
}

// The menu a right click on a row brings up: the items of its top level, named as shown without
// their keys, and the names in its pop-up of blocks.
struct ShownMenu {
    std::vector<std::string> items;
    std::vector<std::string> blocks;
    bool Has(const std::string& name) const {
        return std::find(items.begin(), items.end(), name) != items.end();
    }
};

ShownMenu ReadMenu(HMENU menu) {
    ShownMenu shown;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const std::string shownText = platform::MenuItemName(menu, static_cast<UINT>(i));
        const std::string name = shownText.substr(0, shownText.find('\t'));
        shown.items.push_back(name);
        if (HMENU sub = ::GetSubMenu(menu, i); sub != nullptr && name == "加入到板块")
            for (int j = 0; j < ::GetMenuItemCount(sub); ++j)
                shown.blocks.push_back(platform::MenuItemName(sub, static_cast<UINT>(j)));
    }
    return shown;
}

std::string Listed(const ShownMenu& shown) {
    std::string listed;
    for (const std::string& item : shown.items)
        listed += item + ";";
    return listed;
}

// The right button pressed and let go at a screen point.
void RightPress(POINT at) {
    platform::InjectMouse(WM_RBUTTONDOWN, at);
    platform::InjectMouse(WM_RBUTTONUP, at);
    PumpAsTheProgram();
}

// A right click at a screen point, with the menu it brings up read and answered with a choice.
ShownMenu RightClickAt(POINT at, INT_PTR choice) {
    ShownMenu shown;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Menu,
        [&](HWND popup) {
            shown = ReadMenu(reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0)));
        },
        choice);
    RightPress(at);
    EXPECT_EQ(answers.Requests().size(), 1u) << "one menu comes up";
    return shown;
}

// A right click on a row of the grid.
ShownMenu RightClickRow(CUOGridCtrl* grid, INT_PTR choice = 0) {
    CRect rect;
    grid->GetWindowRect(&rect);
    return RightClickAt({rect.left + 60, rect.top + 60}, choice);
}

// The middle of the header of a column of the grid, on the screen.
POINT HeaderPoint(CUOGridCtrl* grid, int col) {
    CRect cell;
    grid->GetCellRect(0, col, &cell);
    POINT at = cell.CenterPoint();
    grid->ClientToScreen(&at);
    return at;
}

// A right click on the header of a column of the grid.
ShownMenu RightClickHeader(CUOGridCtrl* grid, int col, INT_PTR choice = 0) {
    return RightClickAt(HeaderPoint(grid, col), choice);
}

// The index of the column of an id; -1 when the grid does not show it.
int ColumnOf(CUOGridCtrl* grid, WORD id) {
    for (int col = 0; col < grid->GetColumnCount(); ++col)
        if (const GridColumnDescriptor* column = grid->GetColumnDescriptor(col);
            column != nullptr && column->GetColumnId() == id)
            return col;
    return -1;
}

bool InOwnSelection(StockUserInfo* stock) {
    CString block = GetPublicData()->GetSelfBlockName();
    if (block.IsEmpty())
        block = CPublicData::kSelfBlock;
    return GetPublicData()->BlockHasStock(block, stock) != 0;
}

TEST_F(ReportKeysRoadTest, ARightClickOnARowShowsTheReportMenuWhoseChoiceActsOnTheRow) {
    const ShownMenu shown = RightClickRow(grid);
    StockUserInfo* row = report->GetCurrentStock(0);
    ASSERT_NE(row, nullptr);
    const bool selected = InOwnSelection(row);
    for (const char* item : {"分时走势", "技术分析", selected ? "从自选板块删除" : "加入到自选板块",
                             "加入到板块", "设置显示字段...", "批量加入自选..."})
        EXPECT_TRUE(shown.Has(item)) << item << " in " << Listed(shown);
    // A market's list is no block: its order and membership are not the user's to manage here.
    for (const char* item : {"创建板块", "移到最前", "从自选中删除", "合约管理"})
        EXPECT_FALSE(shown.Has(item)) << item;
    ASSERT_FALSE(shown.blocks.empty()) << "the pop-up lists the user's blocks";

    // The own-selection item chosen acts on the row the click was on.
    RightClickRow(grid, kToggleSelfSelectedCommand);
    EXPECT_EQ(InOwnSelection(row), !selected);
    const ShownMenu again = RightClickRow(grid);
    EXPECT_TRUE(again.Has(selected ? "加入到自选板块" : "从自选板块删除")) << Listed(again);
}

constexpr WORD kPriceColumn = 10049;
constexpr WORD kCodeColumn = 10058;

// The prices the current page shows, top to bottom, where a row shows one.
std::vector<double> ShownPrices(CUOGridCtrl* grid, int col) {
    std::vector<double> prices;
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
        const CString text = grid->GetItemText(row, col);
        char* end = nullptr;
        const double price = std::strtod(text, &end);
        if (end != static_cast<LPCSTR>(text) && price > 0)
            prices.push_back(price);
    }
    return prices;
}

// The texts of a column down the current page, top to bottom, where a row shows one.
std::vector<std::string> ShownTexts(CUOGridCtrl* grid, int col) {
    std::vector<std::string> texts;
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
        if (const CString text = grid->GetItemText(row, col); !text.IsEmpty())
            texts.emplace_back(static_cast<LPCSTR>(text));
    return texts;
}

// A right click on the report's header offers the header's own menu: the fields, the clicked
// column's order and alignment, the grid lines with the table's marked, and the column sets; each
// choice acts on the column clicked.
TEST_F(ReportKeysRoadTest, ARightClickOnTheHeaderShowsTheColumnMenuWhoseChoicesActOnTheColumn) {
    // One market's report, which the store ranks by any column.
    Command(kShanghaiAReportCommand);
    auto* shanghai = dynamic_cast<CViewReport*>(runners_testing::ShownPage());
    ASSERT_NE(shanghai, nullptr);
    grid = dynamic_cast<CUOGridCtrl*>(shanghai->GetLinkedTableWnd());
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(RunProgramUntil([&] {
        const int col = ColumnOf(grid, kPriceColumn);
        return col >= 0 && ShownPrices(grid, col).size() > 3;
    })) << "上证A股 shows its prices";
    const int price = ColumnOf(grid, kPriceColumn);
    ASSERT_GE(price, 0) << "the report shows 现价";
    const ShownMenu shown = RightClickHeader(grid, price);
    for (const char* item : {"设置显示字段", "设置本列属性...", "升序排列", "降序排列", "左对齐", "居中",
                             "右对齐", "横向表格线", "纵向表格线", "纵横表格线", "无表格线"})
        EXPECT_TRUE(shown.Has(item)) << item << " in " << Listed(shown);
    EXPECT_FALSE(shown.Has("分时走势")) << "the rows' menu is not the header's: " << Listed(shown);
    EXPECT_TRUE(std::any_of(shown.items.begin(), shown.items.end(),
                            [](const std::string& item) { return item.rfind("财务:", 0) == 0; }))
        << "the shipped column sets are offered, each with its first columns: " << Listed(shown);

    struct Order {
        const char* item;
        UINT command;
        bool ascending;
    };
    for (const Order& order :
         {Order{"降序排列", kSortColumnUpCommand, false}, Order{"升序排列", kSortColumnDownCommand, true}}) {
        SCOPED_TRACE(order.item);
        RightClickHeader(grid, price, order.command);
        EXPECT_EQ(grid->GetSortColumn(), price);
        EXPECT_EQ(grid->IsSortAscending() != 0, order.ascending);
        std::vector<double> prices;
        EXPECT_TRUE(RunProgramUntil([&] {
            prices = ShownPrices(grid, price);
            return prices.size() > 3 && (order.ascending ? std::is_sorted(prices.begin(), prices.end())
                                                         : std::is_sorted(prices.rbegin(), prices.rend()));
        })) << "the page shows the prices in that order: "
            << ::testing::PrintToString(prices);
    }

    RightClickHeader(grid, price, kAlignLeftCommand);
    EXPECT_EQ(*grid->GetColumnDescriptor(price)->GetDataFormatRef() & 3u, 0u) << "现价 aligned left";
    RightClickHeader(grid, price, kAlignRightCommand);
    EXPECT_EQ(*grid->GetColumnDescriptor(price)->GetDataFormatRef() & 3u, 2u) << "and right again";

    // The settings of the fields and of the clicked column open their dialogs.
    for (const UINT settings : {kTableSettingsCommand, kColumnCaptionsCommand}) {
        SCOPED_TRACE(settings);
        ModalAnswers answers;
        answers.Return(ModalKind::Menu, static_cast<INT_PTR>(settings)).Return(ModalKind::Dialog, IDCANCEL);
        RightPress(HeaderPoint(grid, price));
        ASSERT_EQ(answers.Requests().size(), 2u) << "the menu, then the dialog";
        EXPECT_EQ(answers.Requests()[1].kind, ModalKind::Dialog);
    }

    // The set chosen shows its columns.
    auto* table = dynamic_cast<CUOGridTable*>(grid);
    ASSERT_NE(table, nullptr);
    const ShownMenu sets = RightClickHeader(grid, price);
    const auto finance = std::find_if(sets.items.begin(), sets.items.end(),
                                      [](const std::string& item) { return item.rfind("财务:", 0) == 0; });
    ASSERT_NE(finance, sets.items.end());
    int setIndex = 0;
    for (auto at = sets.items.begin(); at != finance; ++at)
        setIndex += at->find(':') != std::string::npos ? 1 : 0;
    RightClickHeader(grid, price, kFirstColumnSetCommand + setIndex);
    EXPECT_EQ(std::string(table->GetColumnSetName()), "财务");
    EXPECT_EQ(ColumnOf(grid, kPriceColumn), -1) << "the finance set shows no price";
}

// A click on a header orders the whole 沪深报价 by that column: every row of the page shows the
// instrument of its rank, the market's stocks as well as its indexes. A second click turns the order
// round, and Escape ends the sort without leaving the report: the page shows its rows in code order.
TEST_F(ReportKeysRoadTest, AHeaderClickOrdersEveryRowOfTheStockQuotes) {
    const int price = ColumnOf(grid, kPriceColumn);
    ASSERT_GE(price, 0) << "the report shows 现价";
    const int code = ColumnOf(grid, kCodeColumn);
    ASSERT_GE(code, 0) << "the report shows 代码";
    const size_t pageRows = ShownTexts(grid, code).size();
    size_t priced = 0;
    ASSERT_TRUE(RunProgramUntil([&] {
        priced = ShownPrices(grid, price).size();
        return priced > 2;
    })) << "more rows priced than the market's two indexes";
    CRect cell;
    grid->GetCellRect(0, price, &cell);
    grid->ClientToScreen(&cell);
    // Two clicks apart from each other, so that the second is no double click.
    const POINT clicks[] = {{cell.left + cell.Width() / 3, cell.CenterPoint().y},
                            {cell.right - cell.Width() / 3, cell.CenterPoint().y}};
    int direction = -1;
    for (const POINT& at : clicks) {
        SCOPED_TRACE(direction == -1 ? "first click" : "second click");
        platform::InjectMouse(WM_LBUTTONDOWN, at);
        platform::InjectMouse(WM_LBUTTONUP, at);
        PumpAsTheProgram();
        ASSERT_EQ(grid->GetSortColumn(), price);
        const bool ascending = grid->IsSortAscending() != 0;
        EXPECT_NE(static_cast<int>(ascending), direction) << "the order turns round";
        direction = ascending;
        std::vector<double> prices;
        EXPECT_TRUE(RunProgramUntil([&] {
            prices = ShownPrices(grid, price);
            return prices.size() > priced / 2 && (ascending ? std::is_sorted(prices.begin(), prices.end())
                                                            : std::is_sorted(prices.rbegin(), prices.rend()));
        })) << "the page's "
            << priced << " priced rows in order: " << ::testing::PrintToString(prices);
    }
    report->SetFocus();
    PumpAsTheProgram();
    Tap(VK_ESCAPE);
    EXPECT_EQ(grid->GetSortColumn(), -1);
    EXPECT_EQ(runners_testing::ShownPage(), report) << "the first Escape only undoes the sort";
    std::vector<std::string> codes;
    EXPECT_TRUE(RunProgramUntil([&] {
        codes = ShownTexts(grid, code);
        return codes.size() == pageRows && std::is_sorted(codes.begin(), codes.end());
    })) << "a full page in code order: "
        << ::testing::PrintToString(codes);
}

// The grid lines chosen on the header are the report's from then on, also in the next run.
TEST_F(ReportKeysRoadTest, TheGridLinesChosenOnTheHeaderStayAfterARestart) {
    const int price = ColumnOf(grid, kPriceColumn);
    ASSERT_GE(price, 0);
    struct Lines {
        const char* item;
        UINT command;
        DWORD style;
    };
    for (const Lines& lines : {Lines{"纵横表格线", kBothGridLinesCommand, kGridBothLines},
                               Lines{"横向表格线", kHorizontalGridLinesCommand, kGridHorzLines}}) {
        SCOPED_TRACE(lines.item);
        RightClickHeader(grid, price, lines.command);
        EXPECT_EQ(grid->GetStyleWord() & kGridLineStyleMask, lines.style);
        auto* table = dynamic_cast<CUOGridTable*>(grid);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->CurrentGridLinesCommand(), lines.command) << "the menu marks it";
    }

    // The next run takes its settings from the files this run wrote; a report grid made then takes its
    // lines from them.
    Stop();
    CUOChildFrame::ResetOncePerProcess();
    ResetPublicData();
    ASSERT_NO_FATAL_FAILURE(Start());
    CGridTableReport next;
    EXPECT_EQ(next.GetGridLineStyle(), kGridHorzLines);
}

TEST_F(ReportKeysRoadTest, TheMenusKeysOnTheQuoteReportOpenTheirWindows) {
    struct Case {
        const char* keys;
        UINT modifier;
        UINT key;
        const char* caption;
    };
    // Alt+Enter first asks, in the program's own message box, before the screen goes full.
    for (const Case& c :
         {Case{"Ctrl+F 公式管理", VK_CONTROL, 'F', ""}, Case{"Ctrl+I 选择指标", VK_CONTROL, 'I', ""},
          Case{"Ctrl+S 选择合约", VK_CONTROL, 'S', ""},
          Case{"Alt+Enter 全屏显示", VK_MENU, VK_RETURN, "提示"}}) {
        SCOPED_TRACE(c.keys);
        report->SetFocus();
        PumpAsTheProgram();
        ModalAnswers answers;
        answers.Return(ModalKind::Dialog, IDCANCEL);
        Chord(c.modifier, c.key);
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].kind, ModalKind::Dialog);
        EXPECT_EQ(answers.Requests()[0].caption.rfind(c.caption, 0), 0u) << answers.Requests()[0].caption;
    }
}

// The report's pages fill its grid down to the report's own tab row; when the view the page frame
// works in shows a tab bar, each page leaves the bar's height free below its rows.
TEST_F(ReportKeysRoadTest, TheReportsPagesFillItsGridAndLeaveTheFrameViewsTabBarFree) {
    const int rowHeight = grid->GetDefaultRowHeight();
    ASSERT_GT(rowHeight, 0);
    CRect client;
    grid->GetClientRect(&client);
    const int rows = grid->GetRowsPerSection();
    EXPECT_LE(client.Height() - grid->GetFixedRowsHeight() - rows * rowHeight, 3 * rowHeight)
        << rows << " rows of " << rowHeight << " pixels in a grid " << client.Height() << " high";
    ASSERT_EQ(GetActiveChildFrame()->GetActiveView(), report) << "the frame works in the report";

    // A tab bar of two tabs along the foot of the report's view.
    std::unique_ptr<CZovCoolTab> owned(CZovCoolTab::CreateCoolTab(report, 0, ""));
    ASSERT_NE(owned, nullptr);
    CZovCoolTab* bar = owned.get();
    for (const char* text : {"沪深A股", "自选股"})
        bar->InsertItem(TabInsertRecord{0, bar->GetItemCount(), text, -1, 0, 0, ""});
    report->SetTabBar(std::move(owned));
    report->AddState(CUOBaseView::kStateShowTabBar, FALSE);
    report->RecalcBarsLayout();
    CRect shown;
    bar->GetWindowRect(&shown);
    ASSERT_GT(shown.Height(), 0);
    const RECT& pageRect = grid->GetPageRect();
    const int pageHeight = pageRect.bottom - pageRect.top;
    grid->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    EXPECT_EQ(grid->GetRowsPerSection(), (pageHeight - shown.Height()) / rowHeight)
        << "the bar is " << shown.Height() << " pixels high";
    EXPECT_LT(grid->GetRowsPerSection(), rows);
    report->SetTabBar(nullptr);
}

} // namespace

namespace {

class ReportCaptionRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    static constexpr WORD kInverseRateColumn = 10077;
};

// The report's caption names its own market, whichever report the user came from, and a stock
// report shows no exchange-rate column.
TEST_F(ReportCaptionRoadTest, EachMarketsReportIsCaptionedWithItsMarketAndShowsStockColumns) {
    struct Case {
        const char* menu;
        UINT command;
        const char* caption;
    };
    for (const Case& c : {Case{"报价 > 深证A股", kShenzhenAReportCommand, "深圳Ａ股报价表"},
                          Case{"报价 > 上证A股", kShanghaiAReportCommand, "上海Ａ股报价表"},
                          Case{"报价 > 深证A股", kShenzhenAReportCommand, "深圳Ａ股报价表"}}) {
        SCOPED_TRACE(c.menu);
        Command(c.command);
        auto* report = dynamic_cast<CViewReport*>(runners_testing::ShownPage());
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(std::string(report->GetTitleText()), c.caption);
        EXPECT_NE(std::string(GetActiveChildFrame()->GetSubTitle()).find(c.caption), std::string::npos)
            << GetActiveChildFrame()->GetSubTitle();
        auto* grid = dynamic_cast<CUOGridCtrl*>(report->GetLinkedTableWnd());
        ASSERT_NE(grid, nullptr);
        for (int col = 0; col < grid->GetColumnCount(); ++col)
            if (const GridColumnDescriptor* column = grid->GetColumnDescriptor(col)) {
                EXPECT_NE(column->GetColumnId(), kInverseRateColumn) << "反汇率";
            }
    }
}

} // namespace

