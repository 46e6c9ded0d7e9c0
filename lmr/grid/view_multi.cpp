/*
 * Fills a splitter grid with chart cells or ranking tables and keeps them supplied with data. The
 * same class serves as the grid page, which owns the splitter, and as a chart cell inside it;
 * GetGridPage tells the two apart, and cells pass requests and answers up to the grid.
 * BuildMultiChart picks the fill by style, after which FinishFill lays the cells out, asks for
 * data and starts the timers of the chart cells. The cell list, the pending period and the refresh
 * allowance are file-wide, so the grid filled last owns them.
 */
#include "lmr/grid/view_multi.h"
#include "lmr/tables/command_ids.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/grid/multi_ranking_answer.h"
#include "lmr/grid/view_suspension_page.h"
#include "lmr/grid/zov_grid_table_spe.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/ranking_kinds.h"
#include "lmr/views/ask_collection.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/st_splitter_wnd.h"

#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CViewMulti, CViewCutPage)

BEGIN_MESSAGE_MAP(CViewMulti, CViewCutPage)
ON_REGISTERED_MESSAGE(messages::ParentMessage(), &CViewMulti::OnParentKeyMessage)
ON_COMMAND(kTechAnalysisCommand, &CViewMulti::OnCellsKLineCommand)
ON_COMMAND(kTrendPageCommand, &CViewMulti::OnCellsTrendCommand)
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr LONG kTrendType = 96;
constexpr LONG kKLineType = 105;
// Taken as a K-line record beside 105: FillStocksMode leaves this type in place and rewrites only
// the flags.
constexpr LONG kOldKLineType = 36;
constexpr LONG kTrendKind = 48;
// This is 0x20000 with 0x30, the plain trend kind 48, in the low byte.
constexpr LONG kFirstPeriodTrendKind = 0x20030;
// The mode bits lie above the low byte that holds the period, so both fit in one flags word:
// period 6 with this bit is 0x10006.
constexpr LONG kPeriodsKLineBit = 0x10000;
constexpr LONG kStocksKLineBit = 0x20000;
constexpr int kDefaultPeriod = 6;
constexpr int kLastPeriod = 16;
constexpr WORD kAShareMarket = 4417;
constexpr WORD kLastRankingMask = 0x100;
// The Shanghai market whose close ends the ranking refresh after the first answer.
constexpr WORD kShanghaiMarket = 0x1100;
// The page frame's page-command sub-code that takes the grid notification.
constexpr WPARAM kGridNoticeCode = 125;
// Filled with rows, then columns: a grid of 2 rows and 3 columns sends "53&2*3".
constexpr char kPeriodsNotice[] = "53&%d*%d";
constexpr char kStocksNotice[] = "54&%d*%d";

// The cell windows of the grid filled last, row by row, and the period the next fill shows.
std::vector<HWND> g_cells;
// A positive value asks for K-lines of that period, -1 for the trend, and 0 leaves the record's
// own type. FillStocksMode consumes it and puts it back to 0.
int g_pendingPeriod = 0;
// Set every three minutes; a trading cell's minute check uses it up to have the data refreshed.
BOOL g_refreshAllowed = FALSE;

// The first function describes leftover state and gives an empty text when nothing is left; the
// second puts it back to rest. A new file-wide variable has to be added to both.
const platform::RestingState kMultiChartState(
    "multi-chart cells",
    [] {
        return g_cells.empty() && g_pendingPeriod == 0 && !g_refreshAllowed
                   ? std::string()
                   : std::to_string(g_cells.size()) + " cells, period " + std::to_string(g_pendingPeriod) +
                         (g_refreshAllowed ? ", refresh allowed" : "");
    },
    [] {
        g_cells.clear();
        g_pendingPeriod = 0;
        g_refreshAllowed = FALSE;
    });

// Reads the low byte and drops the mode bits: 0x20006 gives 6. A byte of 0 or above 16 is no
// period here and gives the default 6.
int CellPeriodOf(LONG kind) {
    const int period = kind & 0xFF;
    return period == 0 || period > kLastPeriod ? kDefaultPeriod : period;
}

// The minute of the day at which the market's last trading period closes; -1 when unknown.
int CloseMinuteOf(WORD market) {
    const CUOBourseInfo* bourse = GetBourseInfo(market);
    if (bourse == nullptr || bourse->kindCount < 1)
        return -1;
    // Takes the latest close of the first kind's periods: closes at minutes 690 and 900 give 900.
    // With no periods the -1 stands.
    int close = -1;
    for (const TradingPeriod& period : bourse->kinds[0].periods)
        close = std::max<int>(close, period.close);
    return close;
}

BOOL BeforeCloseOf(WORD market) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // An unknown market has close minute -1, which no time of day is below, so the answer is then
    // FALSE.
    return now.wHour * 60 + now.wMinute < CloseMinuteOf(market);
}

// The market is inside one of its trading periods now; never on a Saturday or a Sunday. A period
// that closes before it opens runs over midnight.
BOOL IsMarketTrading(WORD market) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // SYSTEMTIME counts the days from Sunday as 0 to Saturday as 6.
    if (now.wDayOfWeek == 0 || now.wDayOfWeek == 6)
        return FALSE;
    int count = 0;
    const TradingPeriod* periods = GetTradingPeriods(market, &count);
    const int minute = now.wHour * 60 + now.wMinute;
    for (int at = 0; periods != nullptr && at < count; ++at) {
        const TradingPeriod& period = periods[at];
        // A negative opening minute ends the list, even when the count promises more entries.
        if (period.open < 0)
            break;
        // The opening minute is inside and the closing minute is not. A period from 570 to 690
        // holds 689 but not 690; one from 1260 to 150 runs over midnight and holds 1300 and 100
        // but not 600.
        const bool inside = period.open <= period.close ? period.open <= minute && minute < period.close
                                                        : minute >= period.open || minute < period.close;
        if (inside)
            return TRUE;
    }
    return FALSE;
}

void SendRefreshCommand() {
    if (CPageFrameBase* frame = GetActiveChildFrame(); frame != nullptr && frame->m_hWnd != nullptr)
        frame->SendMessage(WM_COMMAND, kReinitDataCommand, 0);
}

} // namespace

CViewMulti::CViewMulti() = default;

CViewMulti::~CViewMulti() = default;

void CViewMulti::SetPendingPeriod(int period) {
    g_pendingPeriod = period;
}

// Cells.

CViewMulti* CViewMulti::GetGridPage() {
    // A page with its own splitter is the grid. Otherwise the grid is two windows up, past the
    // splitter that is the cell's parent; a page that stands alone gets null, which callers take
    // as a sign to use the base behaviour.
    if (HasSplitter())
        return this;
    CWnd* splitter = GetParent();
    return splitter != nullptr ? dynamic_cast<CViewMulti*>(splitter->GetParent()) : nullptr;
}

ST_SplitterWnd* CViewMulti::GetGridSplitter() {
    return HasSplitter() ? dynamic_cast<ST_SplitterWnd*>(m_pSplitter) : nullptr;
}

// Climbs from the grid through its parent to that window's parent, so a cell and its grid give the
// same answer.
BOOL CViewMulti::IsInSuspensionPage() {
    CViewMulti* grid = GetGridPage();
    CWnd* splitter = grid != nullptr ? grid->GetParent() : nullptr;
    return splitter != nullptr && dynamic_cast<CViewSuspensionPage*>(splitter->GetParent()) != nullptr;
}

// The order, row by row, is what ties a cell to its instrument, its chart and its saved period.
// Without a splitter the list is empty.
std::vector<CWnd*> CViewMulti::GridCells() {
    std::vector<CWnd*> cells;
    ST_SplitterWnd* splitter = GetGridSplitter();
    if (splitter == nullptr)
        return cells;
    for (int row = 0; row < splitter->GetRowCount(); ++row)
        for (int column = 0; column < splitter->GetColumnCount(); ++column)
            if (CWnd* cell = splitter->GetPane(row, column))
                cells.push_back(cell);
    return cells;
}

// FromHandlePermanent yields an object only for a handle that already has a lasting one, so a
// foreign window does not get a temporary wrapper.
std::vector<CViewCutPage*> CViewMulti::GetCellList() {
    std::vector<CViewCutPage*> cells;
    // A cell goes with its grid; the list keeps only those still there.
    for (HWND window : g_cells)
        if (::IsWindow(window))
            if (auto* cell = dynamic_cast<CViewCutPage*>(CWnd::FromHandlePermanent(window)))
                cells.push_back(cell);
    return cells;
}

void CViewMulti::RefreshCellList() {
    CViewMulti* grid = GetGridPage();
    if (grid == nullptr)
        return;
    const std::vector<CWnd*> cells = grid->GridCells();
    std::vector<HWND> windows;
    for (CWnd* cell : cells)
        if (dynamic_cast<CViewCutPage*>(cell) != nullptr)
            windows.push_back(cell->m_hWnd);
    // The size test keeps std::equal from reading past the end of the stored list. Windows that
    // match the front of the stored list leave it as it is.
    if (windows.size() <= g_cells.size() && std::equal(windows.begin(), windows.end(), g_cells.begin()))
        return;
    g_cells = std::move(windows);
}

int CViewMulti::RotateFirstIndex(int n, BOOL forward) {
    const int size = static_cast<int>(m_stocks.size());
    // With no more instruments than one step covers there is nothing to turn to, and -1 leaves the
    // first index unchanged.
    if (size <= n || n < 1)
        return -1;
    // The second modulo brings negative results back into range: with 10 instruments, going back 4
    // from index 2 gives -2, then 8.
    m_nFirstIndex = ((forward ? m_nFirstIndex + n : m_nFirstIndex - n) % size + size) % size;
    return m_nFirstIndex;
}

StockUserInfo* CViewMulti::GetStockAt(int index) {
    if (m_stocks.empty())
        return nullptr;
    const int size = static_cast<int>(m_stocks.size());
    // Wraps at both ends: of 5 instruments, index -1 gives the last and 5 the first.
    return m_stocks[((index % size) + size) % size];
}

void CViewMulti::StopMultiChart() {
    // A ranking page has just its timer to stop; the cell list is left alone.
    if (HasMultiStyle(kRankingMode)) {
        if (m_bRankingTimer && GetSafeHwnd() != nullptr)
            KillTimer(RankingTimerId());
        m_bRankingTimer = FALSE;
        return;
    }
    // A single cell going away has no splitter of its own, so it does not clear the list its grid
    // still uses.
    if (GetGridSplitter() != nullptr)
        g_cells.clear();
    m_nFirstIndex = 0;
}

// Filling.

void CViewMulti::BuildMultiChart(int command, const StockLinkParam* record, int,
                                 const std::vector<StockUserInfo*>* list, const void* data) {
    FillCellsFrom(command, record, list, static_cast<const MutiObjectList*>(data));
}

void CViewMulti::FillCellsFrom(int, const StockLinkParam* record, const std::vector<StockUserInfo*>* list,
                               const MutiObjectList* charts) {
    if (record == nullptr || GetGridSplitter() == nullptr)
        return;
    SetPageRecord(record);
    // The fill works on a copy, so what the cells do while opening cannot change the record
    // halfway.
    const StockLinkParam shown = *GetPageRecord();
    if (HasMultiStyle(kRankingMode)) {
        FillRankingMode(shown);
        FinishFill();
        return;
    }
    // The count is 0 when neither mode is set or no instrument was found; the frame is then not
    // notified and no request goes out.
    const int filled = HasMultiStyle(kStocksMode)    ? FillStocksMode(shown, list, charts)
                       : HasMultiStyle(kPeriodsMode) ? FillPeriodsMode(shown, list)
                                                     : 0;
    if (filled > 0)
        FinishFill();
}

void CViewMulti::FillRankingMode(const StockLinkParam& record) {
    m_wRankingMarket = record.code.market;
    m_stocks.clear();
    // State 1 marks the first round after a fill, in which the answer starts the refresh timer
    // whatever the time of day. The first answer that fills the last table turns it to 2.
    m_nRefreshState = 1;
    int count = 0;
    const RankingKind* kinds = GetRankingKinds(count);
    ST_SplitterWnd* splitter = GetGridSplitter();
    for (int row = 0; row < splitter->GetRowCount(); ++row)
        for (int column = 0; column < splitter->GetColumnCount(); ++column) {
            auto* grid = dynamic_cast<CZovGridTableSpe*>(splitter->GetPane(row, column));
            // The ranking kinds are numbered for rows of three: row 1, column 2 is entry 5. Cells
            // past the last kind are skipped.
            const int entry = row * 3 + column;
            if (grid == nullptr || entry >= count)
                continue;
            grid->SetRankingPanel(MakeRankingPanel(kinds[entry].mask));
            grid->ApplyDefaultTableParam();
            grid->Refresh(&record, &m_stocks);
            // The first table becomes the frame's active pane.
            if (entry == 0)
                if (CPageFrameBase* frame = GetActiveChildFrame())
                    frame->SetActivePane(grid);
        }
}

std::vector<StockUserInfo*> CViewMulti::FrameListFor(const StockLinkParam& record) {
    std::vector<StockUserInfo*> list;
    CUOBaseMainFrame* main = GetCurrentMainFrame();
    if (main == nullptr)
        return list;
    StockLinkParam asked = record;
    // The frame is asked with these flags in place of the record's own, on a copy, so the caller's
    // record keeps its flags.
    asked.flags = 0x100;
    int count = 0;
    main->FillStockList(&asked, &count, &list, nullptr);
    return list;
}

void CViewMulti::OpenInCell(CViewCutPage* cell, StockLinkParam record, const StockUserInfo* stock) {
    // Without an instrument the record's own code stays; the periods grid uses this to show one
    // instrument in all its cells.
    if (stock != nullptr)
        record.code = stock->code;
    cell->GotoStock(&record, 1, 0, nullptr, 0);
}

void CViewMulti::ActivateFirstCell() {
    const std::vector<CViewCutPage*> cells = GetCellList();
    if (!cells.empty())
        ActivateCell(cells.front());
}

void CViewMulti::ActivateCell(CViewCutPage* cell) {
    if (CPageFrameBase* frame = GetActiveChildFrame()) {
        frame->SetActivePane(cell);
        frame->ActivatePage(cell);
    }
}

int CViewMulti::FillStocksMode(StockLinkParam record, const std::vector<StockUserInfo*>* list,
                               const MutiObjectList* charts) {
    // The old cells and instruments go first, so a fill that finds no instrument leaves empty
    // lists and not those of the previous grid.
    g_cells.clear();
    m_stocks.clear();
    m_nFirstIndex = 0;
    const std::vector<CWnd*> cells = GridCells();
    const size_t wanted = cells.size();
    // A list shorter than the grid is repeated until the cells are covered: A and B in four cells
    // give A B A B. Saved instruments are not loaded in this case.
    if (list != nullptr && !list->empty() && list->size() < wanted) {
        while (m_stocks.size() < wanted)
            for (size_t at = 0; at < list->size() && m_stocks.size() < wanted; ++at)
                m_stocks.push_back((*list)[at]);
    } else if (list != nullptr && !list->empty()) {
        m_stocks = *list;
        LoadSavedStocks(&m_stocks, &record);
    } else {
        // The menus give no list: the frame's list for the record stands for it, so that the grid
        // opens on the instruments it showed last.
        m_stocks = FrameListFor(record);
        // A frame list shorter than the grid is used as it is, without repeating; the cells beyond
        // it are then not opened.
        if (m_stocks.size() >= wanted)
            LoadSavedStocks(&m_stocks, &record);
    }
    const int n = static_cast<int>(m_stocks.size());
    if (n < 1)
        return 0;
    // The grid starts at the record's instrument when the list holds it, and at the first one
    // otherwise.
    int start = 0;
    if (record.code.code[0] != '\0')
        for (int at = 0; at < n; ++at)
            if (m_stocks[at] != nullptr && IsSameCode(&m_stocks[at]->code, &record.code)) {
                start = at;
                m_currentStock.CopyFrom(m_stocks[at]);
                break;
            }
    if (g_pendingPeriod > 0) {
        record.type = kKLineType;
        record.flags = g_pendingPeriod;
    } else if (g_pendingPeriod == -1) {
        record.type = kTrendType;
    }
    // Used up here, so the next fill follows its record's own type again.
    g_pendingPeriod = 0;
    if (record.type == kKLineType || record.type == kOldKLineType) {
        // Brings the period into range and marks it as belonging to the stocks grid: flags of 6
        // become 0x20006.
        record.flags = CellPeriodOf(record.flags) | kStocksKLineBit;
    } else {
        record.type = kTrendType;
        record.flags = kTrendKind;
    }
    m_nFirstIndex = start;
    for (int at = 0; at < static_cast<int>(cells.size()) && at < n; ++at) {
        // A pane that is no page is passed over but still uses up its position, so the later cells
        // keep their instruments.
        auto* cell = dynamic_cast<CViewCutPage*>(cells[at]);
        if (cell == nullptr)
            continue;
        StockLinkParam shown = record;
        if (auto* chartCell = dynamic_cast<CViewMulti*>(cell)) {
            MutiObjectInfo* chart =
                charts != nullptr && at < static_cast<int>(charts->size()) ? (*charts)[at].get() : nullptr;
            // The cell gets a plain pointer while the list keeps ownership, so the chart must
            // outlive the cell's use of it. Cells without a chart get null, which also clears an
            // earlier one.
            chartCell->m_pBoardChart = chart;
            if (chart != nullptr && chart->viewFlag == MutiObjectInfo::kKLine) {
                shown.type = kKLineType;
                // On a trend record the flags are 48, above the last period 16, so the cell gets
                // the default period 6 and flags 0x20006.
                shown.flags = CellPeriodOf(shown.flags) | kStocksKLineBit;
            }
        }
        // Runs on from the start and wraps: with 9 instruments and start 7 the first four cells
        // show 7, 8, 0 and 1.
        OpenInCell(cell, shown, m_stocks[(at + start) % n]);
        if (at == 0)
            ActivateCell(cell);
        g_cells.push_back(cell->m_hWnd);
    }
    return n;
}

int CViewMulti::FillPeriodsMode(StockLinkParam record, const std::vector<StockUserInfo*>* list) {
    g_cells.clear();
    m_stocks.clear();
    m_nFirstIndex = 0;
    std::vector<StockUserInfo*> stocks;
    if (list != nullptr && !list->empty()) {
        stocks = *list;
        LoadSavedStocks(&stocks, &record);
        m_stocks = stocks;
    } else {
        stocks = FrameListFor(record);
    }
    // An empty list or a null first entry ends the fill, since the cells all take their code from
    // that entry.
    if (stocks.empty() || stocks.front() == nullptr)
        return 0;
    SetStockList(&record, &stocks, -1);
    // The first cell opens as a trend unless a period was saved for it.
    record.type = kTrendType;
    record.flags = kFirstPeriodTrendKind;
    record.code = stocks.front()->code;
    const CString section = PeriodsSection();
    int previous = -1;
    int index = 0;
    for (CWnd* window : GridCells()) {
        auto* cell = dynamic_cast<CViewCutPage*>(window);
        if (cell == nullptr)
            continue;
        const int saved = ReadCellPeriod(section, index);
        if (index == 0) {
            if (saved != -1) {
                record.type = kKLineType;
                record.flags = saved | kPeriodsKLineBit;
                previous = saved;
            }
        } else {
            // A saved period wins. Without one, the cell after a trend gets period 1 and later
            // cells the basic period after their left neighbour's, so a saved 6 in one cell makes
            // the next start from 6.
            const int period = saved != -1 ? saved : previous == -1 ? 1 : NextBasicPeriod(previous);
            record.type = kKLineType;
            record.flags = period | kPeriodsKLineBit;
            previous = period;
        }
        OpenInCell(cell, record, nullptr);
        if (index == 0)
            ActivateCell(cell);
        g_cells.push_back(cell->m_hWnd);
        // For a first cell showing the trend this stores -1, the value the code above reads as no
        // saved period, so it opens as a trend again.
        WriteCellPeriod(section, index, previous);
        ++index;
    }
    return static_cast<int>(stocks.size());
}

// The section name carries rows and columns, so a grid of 2 by 2 keeps its periods apart from one
// of 3 by 3. A cell may call this too, as the size comes from its grid.
CString CViewMulti::PeriodsSection() {
    ST_SplitterWnd* splitter = GetGridPage() != nullptr ? GetGridPage()->GetGridSplitter() : nullptr;
    CString section;
    if (splitter != nullptr)
        section.Format(kPeriodsSectionFormat, splitter->GetRowCount(), splitter->GetColumnCount());
    return section;
}

void CViewMulti::NotifyFrameOfGrid() {
    ST_SplitterWnd* splitter = GetGridSplitter();
    CPageFrameBase* frame = GetActiveChildFrame();
    const char* format = HasMultiStyle(kPeriodsMode)  ? kPeriodsNotice
                         : HasMultiStyle(kStocksMode) ? kStocksNotice
                                                      : nullptr;
    if (splitter == nullptr || frame == nullptr || format == nullptr)
        return;
    CString text;
    text.Format(format, splitter->GetRowCount(), splitter->GetColumnCount());
    const UINT message = messages::GetMainWindowMessage();
    // The text is a local string and its address travels in the message, so it must be sent and
    // not posted: a posted message would be read after the string is gone.
    frame->SendMessage(message, message + kGridNoticeCode,
                       reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
}

// The cells get their sizes before the requests are made, and the timers start last. Ranking
// tables start none here; their timer waits for an answer.
void CViewMulti::FinishFill() {
    NotifyFrameOfGrid();
    RelayoutCells();
    SendRequests();
    UpdateFrameCaption(0);
    if (!HasMultiStyle(kRankingMode))
        for (CViewCutPage* cell : GetCellList())
            if (auto* multi = dynamic_cast<CViewMulti*>(cell))
                multi->StartRefreshTimers();
}

void CViewMulti::StartRefreshTimers() {
    // One allowance for the whole grid, which the first trading cell to check uses up.
    CViewMulti* grid = GetGridPage();
    (grid != nullptr ? grid : this)->SetTimer(kRefreshAllowTimer, kRefreshAllowMillis, nullptr);
    // The check timer runs on each cell, while the allowance timer above sits on the grid. Setting
    // that one again for every cell restarts the same timer and does not add another.
    SetTimer(kTradingCheckTimer, kTradingCheckMillis, nullptr);
}

void CViewMulti::CheckTradingRefresh() {
    const std::vector<CViewCutPage*> cells = GetCellList();
    CUODrawObj* pane = GetCurrentCut();
    const StockUserInfo* stock = pane != nullptr ? pane->GetStock() : nullptr;
    // Four things must hold: the page is in the cell list, its current pane has an instrument,
    // that market is trading, and the allowance is unused.
    if (std::find(cells.begin(), cells.end(), this) == cells.end() || stock == nullptr ||
        !IsMarketTrading(stock->code.market) || !g_refreshAllowed)
        return;
    // Cleared before the command is sent, because SendMessage runs the whole refresh before it
    // returns and a check made meanwhile must not start another.
    g_refreshAllowed = FALSE;
    SendRefreshCommand();
}

void CViewMulti::SetPageRect(RECT rect, int flag) {
    // The given rectangle is ignored on a grid page: the splitter is sized from the page's own
    // draw rectangle.
    if (GetGridSplitter() != nullptr)
        RelayoutCells();
    else
        CViewCutPage::SetPageRect(rect, flag);
}

void CViewMulti::RecalcLayout() {
    // Neither the grid nor its cells lay out through the base class here; their sizes come from
    // RelayoutCells and the splitter.
    if (GetGridPage() == nullptr)
        CViewCutPage::RecalcLayout();
}

void CViewMulti::RelayoutCells() {
    ST_SplitterWnd* splitter = GetGridSplitter();
    if (splitter == nullptr) {
        CViewCutPage::SetPageRect(RECT{}, -1);
        return;
    }
    CRect rect;
    GetDrawRect(&rect);
    // The splitter is moved in device units, so the drawing rectangle is converted first.
    LogicalToDeviceRect(&rect);
    const int rows = splitter->GetRowCount();
    const int columns = splitter->GetColumnCount();
    // Rows share the height equally in whole pixels: 400 in 3 rows gives 133 each, with one pixel
    // over. Sizes set here take effect at RecalcLayout, which therefore comes last.
    for (int row = 0; row < rows; ++row)
        splitter->SetRowInfo(row, std::max(0, rect.Height() / rows), 0);
    for (int column = 0; column < columns; ++column)
        splitter->SetColumnInfo(column, std::max(0, rect.Width() / columns), kMinimumCellSize);
    splitter->MoveWindow(&rect, TRUE);
    splitter->RecalcLayout();
}

// Requests and answers.

void CViewMulti::SendRequests() {
    CViewMulti* grid = GetGridPage();
    if (grid == nullptr) {
        CViewCutPage::SendRequests();
        m_nRefreshState = 1;
        return;
    }
    // A cell passes the call up, so the whole grid is asked for in one batch instead of cell by
    // cell.
    if (grid != this) {
        grid->SendRequests();
        return;
    }
    if (HasMultiStyle(kRankingMode)) {
        // One request serves all ranking tables; the table with mask 1 builds it, and without that
        // table nothing is asked.
        CZovGridTableSpe* first = GetRankingCell(1);
        if (first == nullptr)
            return;
        // Remembered so that OnAcceptData can drop the answers to earlier requests, whose serial
        // no longer matches.
        m_nRankingSerial = NextAskSerial(1);
        AskPacket packet = first->MakeRankingRequest(m_nRankingSerial, m_wRankingMarket);
        if (packet.empty())
            return;
        // Takes the top byte of the flags, so 0x03000001 gives 3. The cast to DWORD comes before
        // the shift to keep a set top bit from being spread over the result.
        const WORD top = static_cast<WORD>(static_cast<DWORD>(GetPageRecord()->flags) >> 24);
        std::memcpy(packet.data() + 26, &top, sizeof top);
        std::vector<AskPacket> packets{std::move(packet)};
        SendAskBatch(m_nRankingSerial, packets, {}, m_nRefreshState);
        return;
    }
    SendCellRequests();
}

void CViewMulti::SendCellRequests() {
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    AppendPageAsk(this, serial, &packets, &lengths, false, &stocks);
    // The frame's own pending requests join the same batch under the same serial.
    if (CPageFrameBase* frame = GetActiveChildFrame())
        AppendPendingFrameRequests(frame, serial, &packets);
    SendAskBatch(serial, packets, stocks, 1);
}

BYTE* CViewMulti::MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                          std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                          std::vector<int>* lengths) {
    CViewMulti* grid = GetGridPage();
    if (grid == nullptr || HasMultiStyle(kRankingMode))
        return CViewCutPage::MakeAsk(stock, serial, outLength, mode, stocks, packets, lengths);
    // The cells' packets go straight into the list, so the grid returns no packet of its own and
    // reports length 0.
    if (outLength != nullptr)
        *outLength = 0;
    for (CViewCutPage* cell : grid->GetCellList()) {
        StockUserInfo* shown = nullptr;
        int length = 0;
        // The base version is named because the cell's override would find the grid again and come
        // back here without end.
        BYTE* packet = cell->CViewCutPage::MakeAsk(&shown, serial, &length, mode, nullptr, packets, lengths);
        TakeAskPacket(packets, packet, length, false, lengths);
        if (stocks != nullptr && shown != nullptr)
            stocks->push_back(shown);
    }
    return nullptr;
}

StockUserInfo* CViewMulti::GetCurrentStock(int word) {
    if (HasMultiStyle(kRankingMode)) {
        std::vector<CZovGridTableSpe*> grids;
        for (CWnd* window : GridCells())
            if (auto* grid = dynamic_cast<CZovGridTableSpe*>(window))
                grids.push_back(grid);
        const HWND focus = ::GetFocus();
        // The table holding the keyboard focus, itself or through a child window, is asked first.
        // If it names no instrument, the first table that does decides, and after that the base
        // page.
        for (CZovGridTableSpe* grid : grids)
            if (grid->m_hWnd == focus || ::IsChild(grid->m_hWnd, focus))
                if (StockUserInfo* stock = grid->GetFocusStock())
                    return stock;
        for (CZovGridTableSpe* grid : grids)
            if (StockUserInfo* stock = grid->GetFocusStock())
                return stock;
    }
    return CViewCutPage::GetCurrentStock(word);
}

CZovGridTableSpe* CViewMulti::GetRankingCell(WORD mask) {
    for (CWnd* window : GridCells())
        if (auto* grid = dynamic_cast<CZovGridTableSpe*>(window))
            if (grid->GetRankingPanel() != nullptr && grid->GetRankingPanel()->kindBit == mask)
                return grid;
    return nullptr;
}

BOOL CViewMulti::FillRankingCells(const BYTE* packet, int length) {
    BOOL last = FALSE;
    for (const MultiRankingPart& part : SplitMultiRankingAnswer(packet, length)) {
        CZovGridTableSpe* grid = GetRankingCell(part.mask);
        if (grid == nullptr)
            continue;
        grid->FillFromPanelAnswer(part.record.data(), static_cast<int>(part.record.size()),
                                  grid->GetRankingPanel()->position);
        // Once set, the result stays set, so the last kind counts wherever it stands in the
        // answer. It counts only if a table for it exists.
        last = last || part.mask == kLastRankingMask;
    }
    return last;
}

int CViewMulti::OnAcceptData(WPARAM wParam, void* record) {
    if (!HasMultiStyle(kRankingMode)) {
        // The grid page hands the data to every cell's panes once; a cell that the frame handed it
        // to passes it up to its grid.
        CViewMulti* grid = GetGridPage();
        if (grid == nullptr)
            return CViewCutPage::OnAcceptData(wParam, record);
        if (grid != this)
            return grid->OnAcceptData(wParam, record);
        // Calls the base version by name: the cell's own override would hand the data back up to
        // this page and loop.
        for (CViewCutPage* cell : GetCellList())
            cell->CViewCutPage::OnAcceptData(wParam, record);
        return 0;
    }
    const std::optional<AnswerView> answer = AnswerView::OfRecord(record);
    if (!answer || answer->Type() != kPanelRankingAskType || answer->Serial() != m_nRankingSerial)
        return 0;
    // An answer without the last kind still fills its tables, but the timer and the refresh state
    // wait for the one that has it.
    if (!FillRankingCells(answer->Data(), answer->Length()))
        return 0;
    CUOBaseMainFrame* main = GetCurrentMainFrame();
    const BOOL local = main != nullptr && main->IsLocalDataSource(GetPageRecord());
    // The flag keeps a second timer from being started while one is running. A local data source
    // gets no refresh timer at all.
    if (!local && !m_bRankingTimer && (m_nRefreshState == 1 || BeforeCloseOf(kShanghaiMarket))) {
        SetTimer(RankingTimerId(), kRankingRefreshMillis, nullptr);
        m_bRankingTimer = TRUE;
    }
    m_nRefreshState = 2;
    return 0;
}

void CViewMulti::OnTimer(UINT_PTR id) {
    if (id == kRefreshAllowTimer) {
        g_refreshAllowed = TRUE;
        return;
    }
    if (id == kTradingCheckTimer) {
        CheckTradingRefresh();
        return;
    }
    // Timers this class does not know, and a ranking timer already stopped, go to the base class.
    if (id != RankingTimerId() || !m_bRankingTimer) {
        CViewCutPage::OnTimer(id);
        return;
    }
    // A hidden ranking page lets its timer run and asks again once it shows.
    if (!HasMultiStyle(kRankingMode) || !IsWindowVisible())
        return;
    // The timer is used once per round; the next answer starts it again, so the pause is measured
    // from the answer and not from the request.
    KillTimer(id);
    m_bRankingTimer = FALSE;
    SendRequests();
}

void CViewMulti::OnSize(UINT type, int cx, int cy) {
    CViewCutPage::OnSize(type, cx, cy);
    if (!HasMultiStyle(kRankingMode) || GetGridSplitter() == nullptr)
        return;
    // While the page's frame is not the active one, a size change asks for nothing and clears the
    // flag.
    if (GetPageChildFrame() != GetActiveChildFrame()) {
        m_nResizeFlag = 0;
        return;
    }
    // The first size change in the active frame just sets the flag; from the second on, each one
    // asks for the data again.
    if (m_nResizeFlag != 0)
        SendRequests();
    else
        m_nResizeFlag = 1;
}

void CViewMulti::OnDestroy() {
    // Done before the base class handles the message, while the window is still there for
    // KillTimer.
    StopMultiChart();
    CViewCutPage::OnDestroy();
}

CString& CViewMulti::GetViewTitle(CString& out) {
    if (HasMultiStyle(kRankingMode)) {
        // Market 4417 has a fixed name; for other markets the name is looked up from the record's
        // code, and the suffix is added to both.
        out = m_wRankingMarket == kAShareMarket ? CString("A股")
                                                : GetPublicData()->GetBlockTitle(&GetPageRecord()->code);
        out += "综合排名";
    } else if (HasMultiStyle(kStocksMode)) {
        out = "多股票组合";
    } else if (HasMultiStyle(kPeriodsMode)) {
        out = "多周期组合";
    } else {
        out = "多图组合";
    }
    return out;
}
