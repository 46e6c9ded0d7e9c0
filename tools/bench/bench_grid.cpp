// Report tables timed next to baselines measured in the same run: a quote answer of 40 rows into 23
// columns against formatting the same values with snprintf, and the local sort of 5,000 instruments
// by name and by earnings per share against std::sort of the same keys. The grid control of a
// 5,000 × 30 report in a 1280 × 800 window: repainting its page against drawing the same texts with
// ExtTextOut into a memory DC, the repaint of the cells an answer changed, a line scroll and a page
// change against that repaint, and a sort of its shuffled rows by a numeric column against std::sort
// of their values; a push's cells drawn together against each drawn through its own DC, and a push
// with the repaint that follows it against the page's repaint. Repaints also count in frames of
// 60 Hz. The counters ratio and baseline_ratio are our time divided by the baseline's, so runs on
// different machines compare.
#include "common/config/comm_notify_test_support.h"
#include "common/store/column_dictionary_hook.h"
#include "common/store/finance_tables.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_item.h"
#include "lmr/grid/stock_sorter.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/settings/public_data.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_api.h"
#include "tools/bench/seconds_per_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::SecondsPerRun;
using bench::ThreadSeconds;

constexpr int kAnswerRows = 40;
constexpr int kSortedInstruments = 5000;
const WORD kQuoteColumns[] = {10073, 10047, 10049, 10057, 10050, 10048, 10053, 10054,
                              10059, 10055, 10056, 10058, 10180, 10171, 10172, 10182,
                              10175, 10173, 10160, 10161, 10052, 10077, 10070};

std::vector<StockUserInfo> BenchStocks(int count) {
    std::vector<StockUserInfo> stocks(static_cast<size_t>(count));
    unsigned seed = 12345;
    for (int i = 0; i < count; ++i) {
        StockUserInfo& stock = stocks[static_cast<size_t>(i)];
        stock.code.market = 0x1101;
        char text[16];
        std::snprintf(text, sizeof(text), "6%05d", i % 100000);
        std::memcpy(stock.code.code, text, 6);
        seed = seed * 1103515245u + 12345u;
        std::snprintf(stock.name, sizeof(stock.name), "股票%08u", seed % 100000000u);
        stock.prevClose = 10000 + static_cast<LONG>(seed % 1000);
    }
    return stocks;
}

// A 0x0E05 answer for the instruments, the prices moved by step so that every cell changes.
std::vector<BYTE> QuoteAnswer(const std::vector<StockUserInfo>& stocks, DWORD token, int step) {
    std::vector<BYTE> packet(20, 0);
    const WORD type = kQuoteAskType;
    const WORD count = static_cast<WORD>(stocks.size());
    std::memcpy(packet.data(), &type, 2);
    std::memcpy(packet.data() + 4, &token, 4);
    std::memcpy(packet.data() + 16, &count, 2);
    for (const StockUserInfo& stock : stocks) {
        RealTimeEntryHead head{};
        head.code = stock.code;
        head.tally.lastVolume = static_cast<DWORD>(300 + step);
        StockQuoteRecord body{};
        body.prices = {stock.prevClose, stock.prevClose + 80 + step, stock.prevClose - 50 - step,
                       stock.prevClose + 30 + step};
        body.totalVolume = static_cast<DWORD>(123456 + step);
        body.bids[0] = {stock.prevClose + 29 + step, 1000};
        body.asks[0] = {stock.prevClose + 31 + step, 2000};
        body.hand = 100;
        const auto* h = reinterpret_cast<const BYTE*>(&head);
        const auto* b = reinterpret_cast<const BYTE*>(&body);
        packet.insert(packet.end(), h, h + sizeof(head));
        packet.insert(packet.end(), b, b + sizeof(body));
    }
    return packet;
}

// The same values formatted once each, as a table without any bookkeeping would.
void FormatBaseline(const std::vector<StockUserInfo>& stocks, int step, std::vector<std::string>& out) {
    char text[64];
    size_t i = 0;
    for (const StockUserInfo& stock : stocks) {
        for (int col = 0; col < static_cast<int>(std::size(kQuoteColumns)); ++col) {
            std::snprintf(text, sizeof(text), "%+.2f", (stock.prevClose + 30 + step + col) / 100.0);
            out[i++] = text;
        }
    }
}

void BM_QuoteAnswerInto23Columns(benchmark::State& state) {
    InstallColumnDictionary();
    InitColumnDictionary();
    SetCurrentColGroup("自选");
    std::vector<StockUserInfo> stocks = BenchStocks(kAnswerRows);
    static CWnd top;
    if (top.GetSafeHwnd() == nullptr)
        top.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 1200, nullptr, nullptr);
    auto* table = new CUOGridTable;
    for (WORD id : kQuoteColumns)
        table->AddColumn(id);
    TableUpdateParam update;
    update.rowCount = 1;
    table->ApplyTableUpdate(&update);
    table->Create(RECT{0, 0, 1600, 1200}, &top, 1);
    std::vector<StockUserInfo*> list;
    for (StockUserInfo& stock : stocks)
        list.push_back(&stock);
    table->SetCodeList(list.data(), kAnswerRows);
    update.flags = kTableUpdateRowsFromCodes | kTableUpdateAllRowsAtOnce;
    table->ApplyTableUpdate(&update);
    const std::vector<BYTE> answers[] = {QuoteAnswer(stocks, table->GetRequesterToken(), 0),
                                         QuoteAnswer(stocks, table->GetRequesterToken(), 1)};
    const auto deliver = [&](const std::vector<BYTE>& packet) {
        CommNotifyRecord record = WholePacketRecord(packet);
        // The serial is the current one whatever was sent before.
        const_cast<BYTE&>(packet[2]) = CurrentAskSerial();
        table->TakeAnswerRecord(&record);
    };
    int turn = 0;
    for (auto _ : state)
        deliver(answers[turn++ & 1]);
    const double ours = SecondsPerRun([&] { deliver(answers[turn++ & 1]); });
    std::vector<std::string> texts(stocks.size() * std::size(kQuoteColumns));
    const double baseline = SecondsPerRun([&] { FormatBaseline(stocks, turn++ & 1, texts); });
    state.counters["ratio"] = ours / baseline;
    table->DestroyWindow();
}
BENCHMARK(BM_QuoteAnswerInto23Columns)->Unit(benchmark::kMicrosecond);

void BM_LocalSortOf5000(benchmark::State& state, WORD columnId) {
    std::vector<StockUserInfo> stocks = BenchStocks(kSortedInstruments);
    ReleaseFinanceData(1);
    unsigned seed = 777;
    for (StockUserInfo& stock : stocks) {
        auto* record = new HisFinanceData{};
        record->valid = 1;
        seed = seed * 1103515245u + 12345u;
        record->figures[34] = static_cast<float>(seed % 10000) / 1000.0f; // 11195
        AddFinanceEntry(&stock.code, record);
    }
    StockInfoArray list;
    StockSorter sorter;
    sorter.SetFixedRowCount(1, true);
    int direction = 0;
    const auto ourSort = [&] {
        list.RemoveAll();
        list.Add(nullptr);
        for (StockUserInfo& stock : stocks)
            list.Add(&stock);
        sorter.Sort(&list, columnId, direction ^= 1);
    };
    for (auto _ : state)
        ourSort();
    const double ours = SecondsPerRun(ourSort);
    // The same keys sorted by the standard library, read as the sorter reads them.
    const double baseline = SecondsPerRun([&] {
        if (columnId == 10047) {
            std::vector<std::string> keys;
            for (const StockUserInfo& stock : stocks)
                keys.push_back(stock.GetName().str());
            std::sort(keys.begin(), keys.end());
        } else {
            std::vector<double> keys;
            for (const StockUserInfo& stock : stocks)
                keys.push_back(FindFinanceData(&stock.code)->figures[34]);
            std::sort(keys.begin(), keys.end());
        }
    });
    state.counters["ratio"] = ours / baseline;
    ReleaseFinanceData(1);
}
BENCHMARK_CAPTURE(BM_LocalSortOf5000, by_name, WORD(10047))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LocalSortOf5000, by_earnings, WORD(11195))->Unit(benchmark::kMillisecond);

// A frame at 60 Hz, the time a repaint is measured against.
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kReportRows = 5000;
constexpr int kReportColumns = 30;
constexpr int kReportWidth = 1280;
constexpr int kReportHeight = 800;
constexpr int kSortedColumn = 3;
constexpr UINT kNumberColumnMask = kDefaultItemMask | 0x400 | kColumnCompareAsNumber;

class ReportColumn : public GridColumnDescriptor {
public:
    ReportColumn(WORD id, const char* caption, UINT columnMask) : m_id(id), m_mask(columnMask) {
        text = caption;
        mask = &m_mask;
        data = this;
    }
    WORD GetColumnId() const override { return m_id; }
    CString GetCaption2() const override { return text; }
    UINT* GetDataFormatRef() override { return &m_dataFormat; }
    int GetWidthChars() const override { return 8; }
    void SetWidthChars(int) override {}

private:
    WORD m_id;
    UINT m_mask;
    UINT m_dataFormat = 0x25;
};

class ReportGrid : public CUOGridCtrl {
public:
    std::vector<std::unique_ptr<ReportColumn>> columns;
    void MarkSortedHeader(int col) {
        displayParam.sortColumn = static_cast<short>(col);
        sortAscending = 0;
    }
    std::vector<GRID_ROW*> RowOrder() const {
        std::vector<GRID_ROW*> order;
        for (int row = 0; row < rows.GetSize(); ++row)
            order.push_back(rows[row]);
        return order;
    }
    void SetRowOrder(const std::vector<GRID_ROW*>& order) {
        for (size_t row = 0; row < order.size(); ++row)
            rows[static_cast<INT_PTR>(row)] = order[row];
    }
};

// A quote-like report with grid lines and a sorted header, painted in a window of its own.
class ReportWindow {
public:
    explicit ReportWindow(int rowCount) {
        static const bool settings = [] {
            GetPublicData()->InitDefaults();
            return true;
        }();
        (void)settings;
        top.CreateEx(0, nullptr, "report", WS_POPUP | WS_VISIBLE, 0, 0, kReportWidth, kReportHeight, nullptr,
                     nullptr);
        grid = new ReportGrid;
        grid->Create(RECT{0, 0, kReportWidth, kReportHeight}, &top, 1);
        grid->SetColumnCount(kReportColumns);
        grid->SetRowCount(rowCount + 1);
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
        for (int col = 0; col < kReportColumns; ++col) {
            char caption[16];
            std::snprintf(caption, sizeof caption, col == 0 ? "代码" : col == 1 ? "名称" : "指标%d", col);
            grid->columns.push_back(std::make_unique<ReportColumn>(
                static_cast<WORD>(10040 + col), caption, col < 2 ? kDefaultItemMask : kNumberColumnMask));
            grid->GetCell(0, col)->data = static_cast<GridColumnDescriptor*>(grid->columns.back().get());
            grid->SetColumnWidth(col, 64);
        }
        std::mt19937 random(20261217);
        char text[32];
        for (int row = 1; row <= rowCount; ++row) {
            std::snprintf(text, sizeof text, "6%05d", row);
            grid->SetItemText(row, 0, text);
            std::snprintf(text, sizeof text, "股票%04d", row);
            grid->SetItemText(row, 1, text);
            for (int col = 2; col < kReportColumns; ++col) {
                const int value = static_cast<int>(random() % 200000) - 100000;
                if (col % 3 == 0)
                    std::snprintf(text, sizeof text, "%+.2f", value / 1000.0);
                else if (col % 3 == 1)
                    std::snprintf(text, sizeof text, "%.2f%%", value / 10000.0);
                else
                    std::snprintf(text, sizeof text, "%d", value < 0 ? -value : value);
                grid->SetItemText(row, col, text);
            }
        }
        grid->ClearStyleFlags(kGridLineStyleMask);
        grid->ModifyStyleFlags(kGridBothLines, FALSE);
        grid->MarkSortedHeader(kSortedColumn);
        grid->ResetScrollBars();
        Repaint();
    }
    ~ReportWindow() { top.DestroyWindow(); }
    void Repaint() {
        ::InvalidateRect(grid->m_hWnd, nullptr, FALSE);
        ::UpdateWindow(grid->m_hWnd);
    }
    void Scroll(UINT code) {
        grid->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        ::UpdateWindow(grid->m_hWnd);
    }
    int ObjectsCreatedByRepaint() {
        const unsigned long long before = platform::GdiObjectsCreated();
        Repaint();
        return static_cast<int>(platform::GdiObjectsCreated() - before);
    }

    CWnd top;
    ReportGrid* grid = nullptr;
};

// The page's texts (header row and visible rows, every visible column) drawn at their cells with
// ExtTextOut into a memory DC in the grid's font: what any repaint has to do at the least.
class PageTextBaseline {
public:
    explicit PageTextBaseline(ReportGrid* grid) {
        const CellRange visible = grid->GetVisibleNonFixedCellRange();
        for (int row = 0; row <= visible.maxRow; ++row) {
            if (row > 0 && row < visible.minRow)
                continue;
            for (int col = 0; col <= visible.maxCol; ++col) {
                RECT rect;
                if (!grid->GetCellRect(row, col, &rect))
                    continue;
                const CString text =
                    row == 0 ? grid->GetColumnDescriptor(col)->text : grid->GetItemText(row, col);
                cells.push_back({rect, std::string(static_cast<LPCSTR>(text))});
            }
        }
        memory = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateBitmap(kReportWidth, kReportHeight, 1, 32, nullptr);
        oldBitmap = ::SelectObject(memory, bitmap);
        CFont* font = grid->GetGridFont(kGridDynamicFont);
        oldFont = ::SelectObject(memory, font != nullptr ? font->GetSafeHandle()
                                                         : ::GetStockObject(DEFAULT_GUI_FONT));
    }
    ~PageTextBaseline() {
        ::SelectObject(memory, oldFont);
        ::SelectObject(memory, oldBitmap);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
    }
    void Draw() {
        for (const Cell& cell : cells)
            ::ExtTextOut(memory, cell.rect.left + 2, cell.rect.top + 2, ETO_CLIPPED, &cell.rect,
                         cell.text.c_str(), static_cast<UINT>(cell.text.size()), nullptr);
    }
    size_t CellCount() const { return cells.size(); }

private:
    struct Cell {
        RECT rect;
        std::string text;
    };
    std::vector<Cell> cells;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    HGDIOBJ oldFont = nullptr;
};

ReportWindow& Report() {
    static ReportWindow* report = new ReportWindow(kReportRows);
    return *report;
}

void BM_RepaintReportPage(benchmark::State& state) {
    ReportWindow& report = Report();
    for (auto _ : state)
        report.Repaint();
    const double ours = SecondsPerRun([&] { report.Repaint(); });
    PageTextBaseline texts(report.grid);
    const double baseline = SecondsPerRun([&] { texts.Draw(); });
    state.counters["baseline_ratio"] = ours / baseline;
    state.counters["frames"] = ours / kFrameSeconds;
    state.counters["texts"] = static_cast<double>(texts.CellCount());
    // The same page of a report a hundred times shorter must cost the same objects.
    state.counters["gdi_objects_per_repaint"] = report.ObjectsCreatedByRepaint();
    ReportWindow shortReport(kReportRows / 100);
    state.counters["gdi_objects_per_repaint_50_rows"] = shortReport.ObjectsCreatedByRepaint();
}
BENCHMARK(BM_RepaintReportPage)->Unit(benchmark::kMillisecond);

// An answer that changes some of the page's cells, repainted: only those cells are, against the
// repaint of the whole page. One row: a pushed instrument whose every value moves; three columns: a
// quote answer moving the price, the change and the volume of every row on the page.
// The page's cells of one row, or of the price, change and volume columns of every row.
std::vector<CCellID> ChangedCells(ReportGrid& grid, bool oneRow) {
    const CellRange visible = grid.GetVisibleNonFixedCellRange();
    std::vector<CCellID> cells;
    for (int row = visible.minRow; row <= visible.maxRow; ++row)
        for (int col = 2; col <= visible.maxCol; ++col)
            if (oneRow ? row == (visible.minRow + visible.maxRow) / 2 : col >= 3 && col <= 5)
                cells.emplace_back(row, col);
    return cells;
}

// Each cell's text and another one, taken in turn.
struct AlternateTexts {
    AlternateTexts(ReportGrid& grid, const std::vector<CCellID>& cells) {
        for (const CCellID& cell : cells) {
            const CString text = grid.GetItemText(cell.row, cell.col);
            texts[0].push_back(text);
            texts[1].push_back(text.Left(text.GetLength() - 1) + (text.Right(1) == "1" ? "2" : "1"));
        }
    }
    const std::vector<CString>& Next() { return texts[turn++ & 1]; }
    std::vector<CString> texts[2];
    int turn = 0;
};

// Times a change of the page's cells with its repaint, for as many cells, against the page's whole
// repaint.
void TimeAgainstTheWholeRepaint(benchmark::State& state, ReportWindow& report, size_t cells,
                                const std::function<void()>& change) {
    for (auto _ : state)
        change();
    const double ours = SecondsPerRun(change);
    const double whole = SecondsPerRun([&] { report.Repaint(); });
    state.counters["baseline_ratio"] = ours / whole;
    state.counters["frames"] = ours / kFrameSeconds;
    state.counters["cells"] = static_cast<double>(cells);
}

void BM_RepaintChangedCells(benchmark::State& state, bool oneRow) {
    ReportWindow& report = Report();
    ReportGrid& grid = *report.grid;
    const std::vector<CCellID> cells = ChangedCells(grid, oneRow);
    AlternateTexts texts(grid, cells);
    TimeAgainstTheWholeRepaint(state, report, cells.size(), [&] {
        const std::vector<CString>& now = texts.Next();
        for (size_t i = 0; i < cells.size(); ++i)
            grid.SetItemText(cells[i].row, cells[i].col, now[i]);
        grid.InvalidateChangedCells();
        ::UpdateWindow(grid.m_hWnd);
    });
}
BENCHMARK_CAPTURE(BM_RepaintChangedCells, one_row, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RepaintChangedCells, three_columns, false)->Unit(benchmark::kMillisecond);

// The colours a pushed rise flashes in: a box, no frame.
struct RiseFlash {
    RiseFlash() {
        item.background = &box;
        item.foreground = &frame;
    }
    COLORREF box = RGB(90, 20, 20);
    COLORREF frame = kNoItemColour;
    GridItem item;
};

// A push that changes the price, the change and the volume of every row on the page: the cells it
// draws at once, held and drawn together through one DC as a push does, against each drawn through
// a DC of its own.
void BM_RepaintPushedCells(benchmark::State& state) {
    ReportWindow& report = Report();
    ReportGrid& grid = *report.grid;
    const std::vector<CCellID> cells = ChangedCells(grid, false);
    AlternateTexts texts(grid, cells);
    RiseFlash rise;
    GridItem& flash = rise.item;
    const auto push = [&](bool held) {
        const std::vector<CString>& now = texts.Next();
        if (held)
            grid.HoldCellRedraws();
        for (size_t i = 0; i < cells.size(); ++i)
            grid.SetItemText(cells[i].row, cells[i].col, now[i], 4, &flash);
        if (held)
            grid.DrawHeldCells();
    };
    for (auto _ : state)
        push(true);
    const double ours = SecondsPerRun([&] { push(true); });
    const double oneByOne = SecondsPerRun([&] { push(false); });
    grid.InvalidateChangedCells();
    state.counters["baseline_ratio"] = ours / oneByOne;
    state.counters["frames"] = ours / kFrameSeconds;
    state.counters["cells"] = static_cast<double>(cells.size());
}
BENCHMARK(BM_RepaintPushedCells)->Unit(benchmark::kMillisecond);

// What a report costs a push: the push moves the price, the change and the change percent, which
// flash, and three other values of every row on the page, drawn at once; the repaint two seconds
// later takes the flash boxes away. Against the repaint of the page.
void BM_PushAndItsRepaint(benchmark::State& state) {
    ReportWindow& report = Report();
    ReportGrid& grid = *report.grid;
    const CellRange visible = grid.GetVisibleNonFixedCellRange();
    std::vector<CCellID> cells;
    for (int row = visible.minRow; row <= visible.maxRow; ++row)
        for (int col : {3, 4, 5, 9, 10, 17}) // 10049, 10050 and 10057 are columns 9, 10 and 17
            if (col <= visible.maxCol)
                cells.emplace_back(row, col);
    AlternateTexts texts(grid, cells);
    RiseFlash rise;
    GridItem& flash = rise.item;
    constexpr DWORD kPriceFlashOption = 0x4000000;
    const bool flashing = GetPublicData()->TestOptionBits(kPriceFlashOption, 0) != 0;
    GetPublicData()->SetOptionBits(kPriceFlashOption, 0);
    TimeAgainstTheWholeRepaint(state, report, cells.size(), [&] {
        const std::vector<CString>& now = texts.Next();
        grid.HoldCellRedraws();
        for (size_t i = 0; i < cells.size(); ++i)
            grid.SetItemText(cells[i].row, cells[i].col, now[i], 4, &flash);
        grid.DrawHeldCells();
        grid.InvalidateChangedCells();
        ::UpdateWindow(grid.m_hWnd);
    });
    if (!flashing)
        GetPublicData()->ClearOptionBits(kPriceFlashOption, 0);
}
BENCHMARK(BM_PushAndItsRepaint)->Unit(benchmark::kMillisecond);

// A line scroll or a page change, there and back, against the repaint of the page.
void BM_ScrollReport(benchmark::State& state, UINT forward, UINT back) {
    ReportWindow& report = Report();
    bool ahead = false;
    const auto step = [&] {
        report.Scroll(ahead ? back : forward);
        ahead = !ahead;
    };
    for (auto _ : state)
        step();
    const double ours = SecondsPerRun(step);
    const double repaint = SecondsPerRun([&] { report.Repaint(); });
    state.counters["baseline_ratio"] = ours / repaint;
}
BENCHMARK_CAPTURE(BM_ScrollReport, line, UINT(SB_LINEDOWN), UINT(SB_LINEUP))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollReport, page, UINT(SB_PAGEDOWN), UINT(SB_PAGEUP))->Unit(benchmark::kMillisecond);

// SortByColumn of the shuffled rows by a numeric column against std::sort of the column's values.
void BM_SortReportRows(benchmark::State& state) {
    ReportWindow& report = Report();
    ReportGrid& grid = *report.grid;
    std::vector<GRID_ROW*> shuffled = grid.RowOrder();
    std::shuffle(shuffled.begin() + 1, shuffled.end(), std::mt19937(7));
    grid.SetRowOrder(shuffled);
    std::vector<double> values;
    for (int row = 1; row < grid.GetRowCount(); ++row)
        values.push_back(std::strtod(grid.GetItemText(row, kSortedColumn), nullptr));

    double ours = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.SetRowOrder(shuffled);
        state.ResumeTiming();
        const double start = ThreadSeconds();
        grid.SortByColumn(kSortedColumn, FALSE, FALSE);
        ours += ThreadSeconds() - start;
        ++runs;
    }
    std::vector<double> keys;
    const double baseline = SecondsPerRun([&] {
        keys = values;
        std::sort(keys.begin(), keys.end(), std::greater<double>());
    });
    state.counters["baseline_ratio"] = ours / runs / baseline;
    grid.SetRowOrder(shuffled);
}
BENCHMARK(BM_SortReportRows)->Unit(benchmark::kMillisecond);

} // namespace
