/*
 * Holds the grid, texts, selection and stock records that concrete tables build on. Setup copies
 * the column and row formats, measures their captions and ends in SetRect, which strips the
 * frames, lets CalcCellSizes settle the sizes and grows the result back to an outer rectangle.
 * Texts lie in one flat array, row by row, with the rows of a second group following those of the
 * first; CellIndex, CellPosition and GetCellRect convert between index, position and pixels.
 * Changes mark m_redrawRect, and the view is then asked to redraw. SetStocks copies the records,
 * MakeAsk builds the request for the first of them, and TakesAnswer screens what comes back.
 */
#include "lmr/chart/tables/draw_r_table.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"

#include "common/formula/output_line.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_messages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kRTableRowsWithoutView = 20;
// The 16-bit word of a market-kind entry that tells a delayed market (-1: live quotes).
constexpr size_t kMarketKindDelayOffset = 66;

// A column's or row's format: an index outside those given takes the first, so that a table of one
// format draws every column with it.
const TableLine* FormatAt(const std::vector<std::unique_ptr<TableLine>>& formats, int index) {
    // Null comes back only for an empty list; a wrong index, even -1, yields the first format.
    if (formats.empty())
        return nullptr;
    return index >= 0 && index < static_cast<int>(formats.size()) ? formats[static_cast<size_t>(index)].get()
                                                                  : formats.front().get();
}

ColorProperty* BlackTableCell() {
    // One static entry shared by the formats that lack a colour, so the pointer stays valid for as
    // long as they may hold it.
    static ColorProperty cell(RGB(0, 0, 0), 1, PS_SOLID);
    return &cell;
}

// The measuring context of a table: the view's window, else a memory context on the screen.
class RTableMeasureDC {
public:
    RTableMeasureDC(CUOView* view, CFont* font) {
        CWnd* window = view != nullptr ? view->GetWnd() : nullptr;
        m_window = window != nullptr ? window->m_hWnd : nullptr;
        // A window's context comes from GetDC and must go back through ReleaseDC, while a created
        // one must be deleted. m_window remembers which of the two the destructor has to do.
        m_dc.Attach(m_window != nullptr ? ::GetDC(m_window) : ::CreateCompatibleDC(nullptr));
        if (font != nullptr)
            m_previous = ::SelectObject(m_dc.m_hDC, static_cast<HFONT>(*font));
    }
    ~RTableMeasureDC() {
        // The earlier font goes back in before the context is given up, so the chart font is not
        // left selected in it.
        if (m_previous != nullptr)
            ::SelectObject(m_dc.m_hDC, m_previous);
        if (m_window != nullptr)
            ::ReleaseDC(m_window, m_dc.Detach());
        else
            ::DeleteDC(m_dc.Detach());
    }
    // A copy would release the same context a second time.
    RTableMeasureDC(const RTableMeasureDC&) = delete;
    RTableMeasureDC& operator=(const RTableMeasureDC&) = delete;
    CDC& dc() { return m_dc; }

private:
    HWND m_window = nullptr;
    CDC m_dc;
    HGDIOBJ m_previous = nullptr;
};

BOOL IsNumberText(const CString& text) {
    const CString trimmed = CString(text).Trim();
    if (trimmed.IsEmpty())
        return FALSE;
    char* end = nullptr;
    // The number has to use up the whole trimmed text: "10.50" passes, "5.00%" and "1.00万" stop at
    // their last character and fail.
    std::strtod(trimmed.GetString(), &end);
    return end != nullptr && *end == '\0';
}

BOOL MarketIsDelayed(WORD market) {
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    if (entry == nullptr)
        return FALSE;
    SHORT delay = -1;
    // Copied out bytewise, since the field is reached by offset. A market without an entry counts
    // as not delayed.
    std::memcpy(&delay, reinterpret_cast<const BYTE*>(entry) + kMarketKindDelayOffset, sizeof(delay));
    return delay != -1;
}

} // namespace

BOOL IsSettlementReferenceMarket(WORD market) {
    static const WORD groups[] = {0x5300, 0x5400, 0x5500, 0x5700, 0x5810, 0x5820, 0x5830, 0x5840,
                                  0x5850, 0x5210, 0x5350, 0x5360, 0x5D80, 0x5D90, 0x5DA0, 0x5DB0,
                                  0x5DC0, 0x5DD0, 0x5DE0, 0x5E10, 0x5E20, 0x5900, 0x5380, 0x4400};
    // The lowest four bits are dropped before the search, so 0x5213 is found as 0x5210.
    const WORD group = market & 0xFFF0;
    return std::find(std::begin(groups), std::end(groups), group) != std::end(groups);
}

// Falls back to the black entry for an unknown name, so callers can store the result without a
// null check.
ColorProperty* TableColour(const char* name) {
    ColorProperty* entry = FindChartColor(name);
    return entry != nullptr ? entry : BlackTableCell();
}

TableLinePen TableGridPen() {
    return TableLinePen{6, 1, 1, TableColour("横线"), TableColour("竖线")};
}

TableLine::TableLine() {
    linePen.horizontal = BlackTableCell();
    linePen.vertical = BlackTableCell();
    captionColour = BlackTableCell();
    valueColour = TableColour("固定文本");
}

TableLine::TableLine(int sizeValue, const char* text, WORD styleBits, WORD alignValue,
                     ColorProperty* captionEntry, ColorProperty* valueEntry, BYTE extraFlags)
    : TableLine() {
    // These replace the defaults of the delegated constructor even when null is passed, as a
    // column without its own colours does.
    size = sizeValue;
    style = styleBits;
    align = alignValue;
    captionColour = captionEntry;
    valueColour = valueEntry;
    flags2 = extraFlags;
    SetCaption(text);
}

int TableLine::Percent() const {
    // The low byte of the style is the percentage, and a value above 100 counts as 0: 0x32 gives
    // 50, 0x65 gives 0.
    const int percent = style & 0xFF;
    return percent > 100 ? 0 : percent;
}

void TableLine::SetCaption(const char* text) {
    std::memset(caption, 0, sizeof(caption));
    // Copies at most one byte less than the buffer, so the zeroed last byte still ends a caption
    // that was too long.
    if (text != nullptr)
        std::strncpy(caption, text, sizeof(caption) - 1);
}

CDrawRTable::CDrawRTable() = default;

CDrawRTable::CDrawRTable(const RECT& rect) : CUODrawObj(rect) {}

CDrawRTable::~CDrawRTable() = default;

bool CDrawRTable::PageAsksForFrames() {
    constexpr int kPageStyleFrames = 0x2;
    return GetPublicData()->TestWindowStyle(kPageStyleFrames) != 0;
}

void CDrawRTable::FollowPageFrames() {
    // The side frames go in either case; top and bottom stay only when the page asks for frames.
    RemoveStyle(kFrameLeft | kFrameRight);
    if (!PageAsksForFrames())
        RemoveStyle(kFrameBottom | kFrameTop);
}

CFont* CDrawRTable::TableFont() const {
    // Without a font name this is null, and the measuring context keeps the font it came with.
    return font != nullptr ? FindChartFont(font) : nullptr;
}

int CDrawRTable::TextHeight(CUOView* view) const {
    RTableMeasureDC measure(view, TableFont());
    TEXTMETRIC metrics{};
    ::GetTextMetrics(measure.dc().m_hDC, &metrics);
    return metrics.tmHeight;
}

// Replaces the formats and empties the cells, so texts must be written after it. The order inside
// matters: captions are measured with the new font, the final row count fixes the number of cells,
// and the rectangle is fitted last from the sizes found.
int CDrawRTable::Setup(WORD style, int columnTotal, int rowTotal, int groups, const char* fontName,
                       TableLinePen pen, const std::vector<TableLine>& columnFormats,
                       const std::vector<TableLine>& rowFormats, CUOView* view) {
    columns.clear();
    rows.clear();
    // 0xFFFF stands for leaving the styles alone; other values are added to those already set.
    if (style != 0xFFFF)
        AddStyle(style);
    columnCount = columnTotal;
    rowCount = rowTotal;
    // Kept at 1 or more because widths and row counts are divided by it.
    groupCount = groups > 0 ? groups : 1;
    font = fontName;
    framePen = pen;
    {
        RTableMeasureDC measure(view, TableFont());
        const HDC dc = measure.dc().m_hDC;
        TEXTMETRIC metrics{};
        ::GetTextMetrics(dc, &metrics);
        for (const TableLine& format : rowFormats) {
            auto line = std::make_unique<TableLine>(format);
            const int length = static_cast<int>(std::strlen(line->caption));
            const SIZE extent = TextExtentOf(dc, line->caption, length + 1);
            // A height below the font's counts as not given. With text 12 high the row becomes 12
            // + 2 * (12 / 5) = 16, and its minimum 13, or 17 with the right-panel look.
            if (line->size < metrics.tmHeight) {
                line->size = extent.cy + 2 * (extent.cy / 5);
                line->minSize = extent.cy + (rightPanelLook ? 5 : 1);
            }
            rows.push_back(std::move(line));
        }
        // Several row formats fix the number of rows and override the total passed in. The
        // division rounds up, so 27 formats in two groups give 14 rows.
        if (rowFormats.size() > 1) {
            AddStyle(kFixedRows);
            const int count = static_cast<int>(rowFormats.size());
            rowCount = (count + groupCount - 1) / groupCount;
        }
        for (const TableLine& format : columnFormats) {
            auto line = std::make_unique<TableLine>(format);
            const SIZE extent = TextExtentOf(dc, line->caption, static_cast<int>(std::strlen(line->caption)));
            // The 5 added to the caption width is the gap that GetCellRect takes off the right
            // side of a cell.
            if (line->size < extent.cx) {
                line->size = extent.cx + 5;
                line->minSize = 0;
            }
            columns.push_back(std::move(line));
        }
    }
    // With a single row format and no fixed rows, the current rectangle decides: a height of 400
    // holds 20 rows of 20.
    if (!HasStyle(kFixedRows) && !rows.empty() && rows.front()->size > 0)
        rowCount = (m_rect.bottom - m_rect.top) / rows.front()->size;
    rowCount = std::max(rowCount, 1);
    headerHeight = HasStyle(kCaptionRow) && !rows.empty() ? rows.front()->size : 0;
    // Sized only now that rowCount is final; the cells of all groups are counted.
    cellTexts.assign(static_cast<size_t>(rowCount) * columnCount * groupCount, CString());
    if (hasQuoteBar) {
        const struct {
            CDrawBitBut* row;
            const char* spec;
            const char* alternate;
        } buttons[] = {{&selfSelectButton, "baojiazixuan.bmp,0,27,10,,加入自选", "baojiaziyichu.bmp"},
                       {&alarmButton, "baojiayujing.bmp,0,28,10,,设置预警", "baojiaxiugai.bmp"}};
        for (const auto& button : buttons) {
            ObjectBitButtom* added = button.row->AddButton(button.spec, 0);
            // A button that could not be added is passed over, and the other one still gets its
            // turn.
            if (added == nullptr)
                continue;
            added->LoadAlternates(button.alternate);
            added->currentImage = added->image;
        }
    }
    SetRect(m_rect, view);
    return 1;
}

void CDrawRTable::SetGrid(int columnTotal, int rowTotal) {
    columnCount = std::max(columnTotal, 0);
    rowCount = std::max(rowTotal, 0);
    // Here the item count follows the rows. The formats stay as they are, so this changes the
    // cells but not their look.
    itemCount = rowCount;
    cellTexts.assign(static_cast<size_t>(columnCount) * static_cast<size_t>(rowCount), CString());
}

const TableLine* CDrawRTable::ColumnFormat(int index) const {
    return FormatAt(columns, index);
}

const TableLine* CDrawRTable::RowFormat(int index) const {
    return FormatAt(rows, index);
}

const TableLine* CDrawRTable::CellFormat(int index) const {
    const POINT cell = CellPosition(index);
    // The style bit decides whether the row or the column supplies the format. An index outside
    // the cells gives position -1, which falls back to the first format.
    return HasStyle(kFormatsByRow) ? RowFormat(cell.y) : ColumnFormat(cell.x);
}

RECT CDrawRTable::DeflateToCellArea(const RECT& rect) const {
    RECT area = rect;
    if (HasStyle(kFrameLeft))
        area.left += framePen.xWidth;
    if (HasStyle(kFrameTop))
        area.top += framePen.yWidth;
    if (HasStyle(kFrameRight))
        area.right -= framePen.xWidth;
    if (HasStyle(kFrameBottom))
        area.bottom -= framePen.yWidth;
    if (HasStyle(kCaptionRow))
        area.top += headerHeight + framePen.yWidth;
    area.right = area.left + (area.right - area.left) / groupCount - framePen.xWidth;
    if (HasStyle(kFormatsByRow))
        area.left += rowCaptionWidth + framePen.xWidth;
    if (hasQuoteBar)
        area.top += quoteBarHeight;
    return area;
}

// Undoes the deflation step by step, starting from one group's size: 119 in two groups becomes 119
// * 2 + 1 = 239, so whole-number division can cost a unit. Only the differences between the edges
// count for SetRect, which is why edges may go negative and the quote bar may be added at the
// bottom.
RECT CDrawRTable::InflateFromCellArea(int width, int height) const {
    RECT rect{0, 0, width, height};
    if (HasStyle(kFormatsByRow))
        rect.left -= rowCaptionWidth + framePen.xWidth;
    rect.right = rect.left + (rect.right - rect.left) * groupCount + framePen.xWidth;
    if (HasStyle(kCaptionRow))
        rect.top -= headerHeight + framePen.yWidth;
    if (HasStyle(kFrameLeft))
        rect.left -= framePen.xWidth;
    if (HasStyle(kFrameTop))
        rect.top -= framePen.yWidth;
    if (HasStyle(kFrameRight))
        rect.right += framePen.xWidth;
    if (HasStyle(kFrameBottom))
        rect.bottom += framePen.yWidth;
    if (hasQuoteBar)
        rect.bottom += quoteBarHeight;
    return rect;
}

SIZE CDrawRTable::CalcCellSizes(int width, int height) {
    SIZE needed{0, 0};
    if (rows.size() == 1) {
        TableLine& row = *rows.front();
        if (!HasStyle(kFixedRows)) {
            // As many rows as fit, at least one. Cells are added only when the new count exceeds
            // both the old rows and the items, and none are removed here, so texts survive when
            // the table shrinks.
            const int n = std::max(row.size > 0 ? height / row.size : height, 1);
            const int grow = n - std::max(rowCount, itemCount);
            if (n > rowCount && grow > 0)
                AddRows(grow);
            rowCount = n;
        } else if (row.style & TableLine::kPercent) {
            row.size = rowCount > 0 ? height / rowCount : height;
        }
        needed.cy = rowCount * row.size;
    } else if (!rows.empty()) {
        // Each group has its own run of row formats, and the tallest group decides the height
        // needed.
        for (int g = 0; g < groupCount; ++g) {
            const int first = g * rowCount;
            const int last = std::min(first + rowCount, static_cast<int>(rows.size()));
            int total = 0;
            TableLine* stretch = nullptr;
            for (int i = first; i < last; ++i) {
                TableLine& row = *rows[static_cast<size_t>(i)];
                if (row.style & TableLine::kPercent) {
                    const int size = row.Percent() * height / 100;
                    // A percentage that gives no more than the minimum leaves the old size
                    // standing, while a shared row falls back to its minimum.
                    if (size > row.minSize)
                        row.size = size;
                } else if (row.style & TableLine::kShare) {
                    const int size = rowCount > 0 ? height / rowCount : height;
                    row.size = size > row.minSize ? size : row.minSize;
                }
                if (row.style & TableLine::kStretch)
                    stretch = &row;
                else
                    total += row.size;
            }
            // The stretch row takes what the others leave: with 400 high and 340 used it gets 60,
            // but not less than its minimum.
            if (stretch != nullptr) {
                stretch->size = std::max(height - total, stretch->minSize);
                total += stretch->size;
            }
            needed.cy = std::max<LONG>(needed.cy, total);
        }
    }
    TableLine* stretchColumn = nullptr;
    int total = 0;
    for (auto& column : columns) {
        if (column->style & TableLine::kPercent) {
            const int size = column->Percent() * width / 100;
            if (size > column->minSize)
                column->size = size;
        } else if (column->style & TableLine::kShare) {
            const int size = columnCount > 0 ? width / columnCount : width;
            if (size > column->minSize)
                column->size = size;
        }
        if (column->style & TableLine::kStretch)
            stretchColumn = column.get();
    }
    // The sum needs a second pass, because which column stretches is known only after the first
    // has seen them all.
    for (auto& column : columns) {
        if (column.get() != stretchColumn)
            total += column->size;
    }
    if (stretchColumn != nullptr) {
        stretchColumn->size = std::max(width - total, stretchColumn->minSize);
        total += stretchColumn->size;
    }
    needed.cx = total;
    return needed;
}

// The top left corner stays and the size becomes what the cells need, so the table may end smaller
// than asked, or larger when minimum sizes do not fit.
BOOL CDrawRTable::SetRect(const RECT& rect, CUOView* view) {
    m_rect = rect;
    const RECT area = DeflateToCellArea(rect);
    const SIZE needed = CalcCellSizes(area.right - area.left, area.bottom - area.top);
    const RECT outer = InflateFromCellArea(needed.cx, needed.cy);
    const RECT fitted{rect.left, rect.top, rect.left + (outer.right - outer.left),
                      rect.top + (outer.bottom - outer.top)};
    return CUODrawObj::SetRect(fitted, view);
}

RECT* CDrawRTable::GetLayoutRect(RECT* out, CUOView* view) {
    *out = m_rect;
    const int height = view != nullptr ? TextHeight(view) : kRTableRowsWithoutView;
    // Takes one text height per row and ignores the sizes in the row formats.
    out->bottom = out->top + rowCount * height;
    return out;
}

void CDrawRTable::AddRows(int n) {
    if (n > 0)
        cellTexts.resize(cellTexts.size() + static_cast<size_t>(n) * std::max(columnCount, 0));
}

int CDrawRTable::CellIndex(int column, int row) const {
    // The column is checked by itself, as one too large would land in the next row. In three
    // columns, column 1 of row 2 is 2 * 3 + 1 = 7.
    if (column < 0 || row < 0 || column >= columnCount)
        return -1;
    const int index = row * columnCount + column;
    return index < static_cast<int>(cellTexts.size()) ? index : -1;
}

POINT CDrawRTable::CellPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(cellTexts.size()) || columnCount <= 0)
        return POINT{-1, -1};
    // The inverse of CellIndex: 7 in three columns is column 1, row 2.
    return POINT{index % columnCount, index / columnCount};
}

// A position outside the grid is ignored. The text is only stored and its cell marked; no redraw
// is requested, and a following call moves the mark to its own cell, so after several calls the
// caller has to repaint the whole.
void CDrawRTable::SetCellText(int column, int row, const CString& text) {
    const int index = CellIndex(column, row);
    if (index < 0)
        return;
    cellTexts[static_cast<size_t>(index)] = text;
    RECT cell{};
    if (GetCellRect(column, row, &cell))
        m_redrawRect = cell;
}

CString CDrawRTable::GetCellText(int column, int row) const {
    return GetCellTextAt(CellIndex(column, row));
}

CString CDrawRTable::GetCellTextAt(int index) const {
    return index >= 0 && index < static_cast<int>(cellTexts.size()) ? cellTexts[static_cast<size_t>(index)]
                                                                     : CString();
}

BOOL CDrawRTable::GetCellRect(int column, int row, RECT* out) const {
    *out = RECT{};
    // The row is counted in the data, and scrolling turns it into a shown one. Rows above the
    // scroll position become negative and are refused with an empty rectangle.
    row -= scrollPos.y;
    if (columns.empty() || rows.empty())
        return FALSE;
    if (column < 0 || row < 0 || column >= columnCount || row >= rowCount * groupCount || rowCount <= 0)
        return FALSE;
    const RECT area = DeflateToCellArea(m_rect);
    // Row 24 in groups of 13 lies in group 1 at row 11. Groups start at equal parts of the whole
    // width, so in a table 240 wide the second starts 120 to the right.
    const int group = row / rowCount;
    const int inGroup = row % rowCount;
    int left = area.left + group * ((m_rect.right - m_rect.left) / groupCount);
    for (int c = 0; c < column; ++c)
        left += ColumnFormat(c)->size;
    int top = area.top;
    // Heights are added up row by row since they may differ; with a single format RowFormat
    // returns it for each row.
    for (int r = group * rowCount; r < group * rowCount + inGroup; ++r)
        top += RowFormat(r)->size;
    const TableLine* columnFormat = ColumnFormat(column);
    const TableLine* rowFormat = RowFormat(group * rowCount + inGroup);
    if (columnFormat == nullptr || rowFormat == nullptr)
        return FALSE;
    // Leaves the gap between neighbouring columns; the last column of a three-column table gets 5
    // more.
    int right = left + columnFormat->size - 5;
    if (columnCount == 3 && column == 2)
        right -= 5;
    *out = RECT{left, top, right, top + rowFormat->size};
    return TRUE;
}

BOOL CDrawRTable::GetCellRectAt(int index, RECT* out) const {
    const POINT cell = CellPosition(index);
    return GetCellRect(cell.x, cell.y, out);
}

void CDrawRTable::RepaintCell(int index, CUOView* view) {
    RECT cell{};
    // For a cell that is not shown the earlier mark remains, and the view is still asked to
    // redraw.
    if (GetCellRectAt(index, &cell))
        m_redrawRect = cell;
    if (view != nullptr)
        view->RedrawObject(this);
}

void CDrawRTable::RepaintWhole(CUOView* view) {
    m_redrawRect = m_rect;
    if (view != nullptr)
        view->RedrawObject(this);
}

int CDrawRTable::SelectCell(int index, CUOView* view) {
    if (!HasStyle(kCellSelection))
        return -1;
    // The old cell is repainted before the selection moves. Old and new need a request each,
    // because the mark holds a single rectangle. An index outside the cells clears the selection
    // and returns -1.
    RepaintCell(CellIndex(selectedCell.x, selectedCell.y), view);
    if (index < 0 || index >= static_cast<int>(cellTexts.size())) {
        selectedCell = POINT{-1, -1};
        return -1;
    }
    selectedCell = CellPosition(index);
    RepaintCell(index, view);
    return index;
}

void CDrawRTable::ScrollTo(CUOView*, int column, int row) {
    // Clamped to the grid, with the upper bounds included. The table is marked but the view is not
    // asked to redraw, so that is up to the caller.
    scrollPos.x = std::clamp(column, 0, std::max(columnCount, 0));
    scrollPos.y = std::clamp(row, 0, std::max(itemCount, 0));
    m_redrawRect = m_rect;
}

StockUserInfo* CDrawRTable::GetStock() {
    return stocks != nullptr && stockCount > 0 ? &stocks[0] : nullptr;
}

BOOL CDrawRTable::TakesAnswer(const AnswerView& received) {
    // Needs a stock to fill as well as a matching serial; without a stock the packet is not looked
    // at.
    return GetStock() != nullptr && IsCurrentAskSerial(received.Data(), received.Length());
}

BOOL CDrawRTable::IsForStock(const CodeInfo* code) {
    StockUserInfo* stock = GetStock();
    return stock != nullptr && IsSameCode(&stock->code, code);
}

void CDrawRTable::CopyStockRecords(const StockUserInfo* records, int count) {
    // The array is reused while the count stays the same, so pointers from GetStock then remain
    // valid but see the new stock.
    if (stocks == nullptr || count != stockCount)
        stocks = std::make_unique<StockUserInfo[]>(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        stocks[static_cast<size_t>(i)].CopyFrom(&records[i]);
    stockCount = count;
}

void CDrawRTable::SetStocks(const StockUserInfo* records, int count, CUOView* view) {
    if (view != nullptr)
        view->SetTickReferencePrice(0x7FFFFFFF);
    // An empty list leaves stocks and texts as they were, though the view's reference price has
    // already been reset.
    if (records == nullptr || count <= 0)
        return;
    CopyStockRecords(records, count);
    // The old texts belong to the previous stocks and are cleared before names or quotes come in.
    cellTexts.assign(static_cast<size_t>(std::max(rowCount, 0)) * std::max(columnCount, 0) * groupCount,
                     CString());
    const TableLine* first = ColumnFormat(0);
    // A captioned table whose first column has the name colour is a list of stocks: it gets their
    // names at once, as many as it has rows for.
    if (first != nullptr && first->valueColour == FindChartColor("名称文本") && HasStyle(kCaptionRow)) {
        itemCount = std::min(stockCount, rowCount * groupCount);
        for (int i = 0; i < itemCount; ++i)
            SetCellText(0, i, stocks[static_cast<size_t>(i)].GetName());
    }
    ScrollTo(view, 0, 0);
    RepaintWhole(view);
    SetQuoteTexts("0.00", "0.00", "0.00%");
    if (view != nullptr) {
        // The flag follows the first stock's market, and stays untouched when there is no view.
        isDelayed = 0;
        if (GetCurrentMainFrame(view) != nullptr && MarketIsDelayed(stocks[0].code.market))
            isDelayed = 1;
    }
}

void CDrawRTable::SetQuoteTexts(const CString& price, const CString& change, const CString& percent) {
    quotePriceText = price;
    quoteChangeText = change;
    quoteChangePctText = percent;
}

BOOL CDrawRTable::OnKeyDown(UINT key, UINT, UINT, CUOView* view) {
    if (cellTexts.empty() || itemCount == 0 || selectedCell.x < 0 || selectedCell.y < 0)
        return FALSE;
    // The cell being left is repainted first, as later steps move the mark to the new one.
    RepaintCell(CellIndex(selectedCell.x, selectedCell.y), view);
    int row = selectedCell.y;
    switch (key) {
    case VK_UP:
        if (row - 1 < 0)
            return FALSE;
        --row;
        break;
    case VK_DOWN: {
        RECT after{};
        if (GetCellRect(selectedCell.x, itemCount, &after) && after.bottom <= m_rect.bottom)
            return FALSE;
        if (row + 1 >= itemCount)
            return FALSE;
        ++row;
        break;
    }
    case VK_LEFT:
        if (groupCount <= 1)
            return FALSE;
        // In the first group there is nothing to the left, so the row stays but the key still
        // counts as handled.
        if (row - rowCount >= 0)
            row -= rowCount;
        break;
    case VK_RIGHT:
        if (groupCount <= 1)
            return FALSE;
        row += rowCount;
        // Past the last item it wraps to the same row of the first group: with 20 rows and 50
        // items, row 35 would become 55 and goes to 55 % 20 = 15.
        if (row >= itemCount)
            row %= rowCount;
        break;
    default:
        return FALSE;
    }
    selectedCell.y = row;
    // The list moves one row at a time, and only when the selection leaves the shown rows.
    RECT cell{};
    // Above the shown rows the list jumps straight to the selected one; below them it advances by
    // one.
    if (row < scrollPos.y)
        ScrollTo(view, scrollPos.x, row);
    else if (!GetCellRect(selectedCell.x, row, &cell) || cell.bottom > m_rect.bottom)
        ScrollTo(view, scrollPos.x, scrollPos.y + 1);
    if (GetCellRect(selectedCell.x, row, &cell))
        m_redrawRect = cell;
    if (view != nullptr)
        view->RedrawObject(this);
    return TRUE;
}

int CDrawRTable::HitTestHandles(int x, int y, CUOView* view, int select, int) {
    if (!HasStyle(kCellSelection) || itemCount <= 0)
        return 0;
    RTableMeasureDC measure(view, TableFont());
    const POINT point{x, y};
    for (int index = 0; index < static_cast<int>(cellTexts.size()); ++index) {
        const POINT cell = CellPosition(index);
        // Indexes run row by row, so the first row past the items ends the search.
        if (cell.y >= itemCount)
            break;
        RECT box{};
        if (cell.x != 0 || !GetCellRectAt(index, &box))
            continue;
        // The hit area is the box as PlaceCellText leaves it, which is why a measuring context
        // with the table's font is needed.
        PlaceCellText(&box, index, &measure.dc());
        if (!::PtInRect(&box, point))
            continue;
        if (select) {
            SelectCell(index, view);
        } else {
            RepaintCell(CellIndex(selectedCell.x, selectedCell.y), view);
            selectedCell = cell;
            RepaintCell(index, view);
        }
        // One more than the index, so that 0 can mean no hit.
        return index + 1;
    }
    return 0;
}

int CDrawRTable::HitTestCell(int x, int y, CUOView* view, BYTE* flags, CString* text) {
    if (TableFont() == nullptr || itemCount == 0)
        return -1;
    const int first = CellIndex(scrollPos.x, scrollPos.y);
    if (first < 0)
        return -1;
    RTableMeasureDC measure(view, TableFont());
    const POINT point{x, y};
    // Begins at the first shown cell, so scrolled-off rows are not tried.
    for (int index = first; index < static_cast<int>(cellTexts.size()); ++index) {
        if (CellPosition(index).y >= itemCount)
            return -1;
        RECT box{};
        if (!GetCellRectAt(index, &box))
            continue;
        PlaceCellText(&box, index, &measure.dc());
        if (!::PtInRect(&box, point))
            continue;
        const TableLine* format = CellFormat(index);
        if (format == nullptr || !(format->style & TableLine::kHasValue))
            continue;
        const CString& cellText = cellTexts[static_cast<size_t>(index)];
        CString value = cellText;
        // The first character of a text is its marker. Without kKeepMarker it is dropped whatever
        // it is, so "-9.90" gives 9.90; with it only a plus goes and a minus stays, as for a
        // change.
        if (!(format->style & TableLine::kKeepMarker))
            value = cellText.Mid(1);
        else if (cellText.Left(1) == "+")
            value = cellText.Mid(1);
        // Only price cells lead anywhere: a value that is a number.
        if (!IsNumberText(value))
            return -1;
        // Both outputs are written only on a hit, and either pointer may be null.
        if (text != nullptr)
            *text = value;
        if (flags != nullptr)
            *flags = format->flags2;
        return index;
    }
    return -1;
}

BOOL CDrawRTable::OnLButtonDown(UINT, int x, int y, CUOView* view) {
    if (!hasQuoteBar || view == nullptr)
        return FALSE;
    POINT point{x, y};
    view->DeviceToLogicalPoint(&point);
    // The alarm button gets the click only if the first one did not take it.
    return selfSelectButton.OnLButtonDown(point.x, point.y, view) ||
           alarmButton.OnLButtonDown(point.x, point.y, view);
}

BOOL CDrawRTable::OnMouseMove(UINT, int x, int y, CUOView* view) {
    if (HasStyle(kPastDay) || view == nullptr)
        return FALSE;
    POINT point{x, y};
    view->DeviceToLogicalPoint(&point);
    if (hasQuoteBar && (selfSelectButton.OnMouseMove(point.x, point.y, view) ||
                        alarmButton.OnMouseMove(point.x, point.y, view)))
        return TRUE;
    const int cell = HitTestCell(x, y, view, nullptr, nullptr);
    if (cell >= 0) {
        // The view is asked to redraw on each move over a number cell, and the hand cursor is set
        // again.
        hoverCell = cell;
        view->RedrawObject(this);
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    // Leaving a cell requests one redraw; further moves outside find -1 and request none.
    if (hoverCell != -1)
        view->RedrawObject(this);
    hoverCell = -1;
    return FALSE;
}

BOOL CDrawRTable::OnContextMenu(UINT, int x, int y, CUOView* view, int*) {
    if (HasStyle(kPastDay))
        return FALSE;
    // Remembered even when no number cell was hit; the result tells whether one was.
    contextPoint = POINT{x, y};
    return HitTestCell(x, y, view, nullptr, nullptr) >= 0;
}

void CDrawRTable::EditProperties(int flag, int viewGiven) {
    if (flag == 0 || viewGiven == 0 || m_view == nullptr)
        return;
    ::SendMessage(m_view->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0);
}

HCURSOR CDrawRTable::GetHandleCursor(int) {
    return ::LoadCursor(nullptr, MAKEINTRESOURCE(28550));
}

// The request is the head followed by one code. The buffer comes from new[] and the table keeps no
// pointer to it, so it belongs to the caller. Without a stock the result is null with length 0,
// and stockOut is left alone.
BYTE* CDrawRTable::MakeAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int,
                           std::vector<StockUserInfo*>*, AskPacketList*, std::vector<int>*) {
    StockUserInfo* stock = GetStock();
    if (stock == nullptr) {
        if (outLength != nullptr)
            *outLength = 0;
        return nullptr;
    }
    constexpr WORD kRealTimeAsk = 0x0201;
    AskDataHead head{};
    head.type = kRealTimeAsk;
    head.serial = serial;
    head.key = AskRequesterId(this);
    head.code = stock->code;
    head.count = 1;
    auto* ask = new BYTE[sizeof(AskDataHead) + sizeof(CodeInfo)]();
    std::memcpy(ask, &head, sizeof(head));
    std::memcpy(ask + sizeof(head), &stock->code, sizeof(CodeInfo));
    if (stockOut != nullptr)
        *stockOut = stock;
    if (outLength != nullptr)
        *outLength = static_cast<int>(sizeof(AskDataHead) + sizeof(CodeInfo));
    return ask;
}

void CDrawRTable::UpdateQuoteBar(const StockUserInfo* stock) {
    if (!hasQuoteBar || stock == nullptr)
        return;
    // Texts and tips switch between adding and removing, depending on whether the stock is in the
    // user's own block. They are set even without a view; the alarm button and the redraw need
    // one.
    const BOOL chosen = GetPublicData()->BlockHasStock(CPublicData::kSelfBlock, stock) > 0;
    for (const auto& button : selfSelectButton.buttons) {
        button->text1 = chosen ? "11" : "10";
        button->tip = chosen ? "删除自选" : "加入自选";
    }
    if (m_view != nullptr) {
        RefreshQuoteBar(stock);
        m_view->RedrawObject(this);
    }
}

void CDrawRTable::RefreshQuoteBar(const StockUserInfo* stock) {
    if (!hasQuoteBar || stock == nullptr || m_view == nullptr)
        return;
    // Puts the alarm buttons back to their plain state and tip, whichever stock is given.
    for (const auto& button : alarmButton.buttons) {
        button->text1 = "10";
        button->tip = "价格预警";
    }
}
