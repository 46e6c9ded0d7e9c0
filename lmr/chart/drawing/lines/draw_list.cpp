// The text grid list: cells of one size over the object's rectangle, a 10-pixel margin above the
// first row, and the current cell moved by the arrow keys, wrapping within the cells that hold texts.
#include "lmr/chart/drawing/lines/draw_list.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/setting_properties.h"

#include "common/formula/output_line.h"
#include "platform/base/string_table.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_messages.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <cstdlib>

// Runtime creation by class needs the default constructor defined below.
IMPLEMENT_DYNCREATE(CDrawList, CUODrawObj)

namespace {

constexpr int kCurrentIconResource = 28603;
constexpr int kHandCursorResource = 28550;
// The key-flags bit of a key pressed with Alt.
constexpr UINT kAltDown = 0x2000;
constexpr COLORREF kCurrentFrame = RGB(255, 0, 0);

COLORREF EntryColour(const ColorProperty* entry, COLORREF fallback) {
    return entry != nullptr ? entry->colour : fallback;
}

// Rectangles that only touch do not meet: one ending at x = 50 and one starting there have an
// empty intersection.
bool Meets(const RECT& a, const RECT& b) {
    RECT both{};
    return ::IntersectRect(&both, &a, &b) != FALSE;
}

} // namespace

CDrawList::CDrawList() = default;

CDrawList::CDrawList(const RECT& rect, int columnCount, int rowCount, FontProperty* fontEntry,
                     ColorProperty* textColour, DWORD options)
    : CUODrawObj(rect), columns(columnCount), rows(rowCount), font(fontEntry), textColor(textColour) {
    AddStyle(options);
    // At least one count must be positive. The other may stay zero, and is then derived from the
    // number of texts.
    if (rows <= 0 && columns <= 0)
        columns = 1;
    LOGFONT face{};
    if (HFONT handle = Font())
        ::GetObject(handle, sizeof face, &face);
    // lfHeight may be negative, depending on how the font was specified, hence the absolute value.
    // This is an estimate until SetTexts measures the real font.
    textHeight = std::abs(face.lfHeight) + 2;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    cellWidth = columns > 0 ? width / columns : width;
    maxTextWidth = cellWidth;
    cellHeight = std::max(rows > 0 ? height / rows : textHeight, textHeight);
    if (HasStyle(kTightRows))
        cellHeight = textHeight + 4;
    textOffsetY = HasStyle(kVerticallyCentred) ? (cellHeight - textHeight) / 2 : 0;
    textOffsetX = HasStyle(kCentred) ? (cellWidth - maxTextWidth) / 2 : 0;
    altTextColor = FindChartColor("名称文本");
    selTextColor = FindChartColor("加亮前景颜色");
    selBackColor = FindChartColor("加亮背景颜色");
    // LoadIcon returns a shared icon, so the destructor has nothing to destroy.
    if (HasStyle(kCurrentIcon))
        currentIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kCurrentIconResource));
    iconWidth = GetSystemMetrics(SM_CXICON);
    if (currentIcon != nullptr)
        textOffsetX += iconWidth;
}

CDrawList::~CDrawList() = default;

// Null when there is no font entry or no font could be had for it.
HFONT CDrawList::Font() const {
    CFont* made = font != nullptr ? GetEntryFont(*font) : nullptr;
    return made != nullptr ? static_cast<HFONT>(*made) : nullptr;
}

int CDrawList::ColumnCount() const {
    const int n = static_cast<int>(texts.GetSize());
    // Rounds up: 7 texts in 3 rows give 6 / 3 + 1 = 3 columns. With no texts and one row the
    // result is 0, which is why LayOut and CellOf raise it to at least 1.
    return columns > 0 ? columns : (rows > 0 ? (n - 1) / rows + 1 : 1);
}

int CDrawList::RowCount() const {
    const int n = static_cast<int>(texts.GetSize());
    return rows > 0 ? rows : (columns > 0 ? (n - 1) / columns + 1 : 1);
}

// Fits the cells into the given size and then sets the rectangle to whole cells. With width 200,
// three columns and a widest text of 50, a cell is 66 wide and the list 198. Cells never get
// narrower than the widest text, so the list can end up larger than asked.
void CDrawList::LayOut(int width, int height) {
    const int columnCount = std::max(ColumnCount(), 1);
    const int rowCount = std::max(RowCount(), 1);
    cellHeight = height / rowCount;
    cellWidth = HasStyle(kWidestTextCells) ? maxTextWidth : std::max(width / columnCount, maxTextWidth);
    m_rect.right = m_rect.left + columnCount * cellWidth;
    cellHeight = HasStyle(kTightRows) ? textHeight + 4 : std::max(cellHeight, textHeight);
    m_rect.bottom = m_rect.top + rowCount * cellHeight;
    // The offsets depend on the final cell size, so they come last.
    textOffsetY = HasStyle(kVerticallyCentred) ? (cellHeight - textHeight) / 2 : 0;
    textOffsetX = HasStyle(kCentred) ? (cellWidth - maxTextWidth) / 2 : 0;
    m_oldRect = m_rect;
}

// Replaces all texts, measures them in the list's font and lays the grid out again. Without a
// window the earlier text height and width stay in force. The current cell returns to the first
// one.
int CDrawList::SetTexts(const CStringArray& given, CUOView* view) {
    texts.RemoveAll();
    for (INT_PTR i = 0; i < given.GetSize(); ++i)
        texts.Add(given[i]);
    CWnd* window = view != nullptr ? view->GetWnd() : nullptr;
    if (window != nullptr) {
        CClientDC dc(window);
        platform::ScopedSelect selected(dc, Font());
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        // Measured with the list's font selected; the widest text then sets the minimum cell width
        // in LayOut.
        textHeight = metrics.tmHeight + metrics.tmExternalLeading;
        maxTextWidth = 0;
        for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
            SIZE size{};
            GetTextExtentPoint32(dc, texts[i], texts[i].GetLength(), &size);
            maxTextWidth = std::max<int>(maxTextWidth, size.cx);
        }
    }
    LayOut(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top);
    currentColumn = 0;
    currentRow = 0;
    if (view != nullptr) {
        RECT drawn{};
        view->GetDrawRect(&drawn);
        // A point used as a size: x is the width and y the height.
        POINT size{m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
        bool shrink = false;
        // A scroll bar the view will need takes its room from the list.
        if (drawn.right < size.x) {
            size.y -= GetSystemMetrics(SM_CYHSCROLL);
            shrink = true;
        }
        if (drawn.bottom < size.y) {
            size.x -= GetSystemMetrics(SM_CXVSCROLL);
            shrink = true;
        }
        // Only this path sets the scroll sizes and asks for a redraw.
        if (shrink)
            ResizeTo(&size, view);
    }
    return static_cast<int>(texts.GetSize());
}

// Neither measures nor lays out; a wider text affects the cells only after the next SetTexts.
void CDrawList::AddText(const CString& text) {
    texts.Add(text);
}

// On a bad index the output string is left untouched.
BOOL CDrawList::GetText(int index, CString& out) const {
    if (index < 0 || index >= texts.GetSize())
        return FALSE;
    out = texts[index];
    return TRUE;
}

// Null unless several texts can be selected. The array belongs to the list and changes with later
// selections.
const CUIntArray* CDrawList::GetSelection() const {
    return HasStyle(kMultiSelect) ? &selection : nullptr;
}

BOOL CDrawList::ResizeTo(POINT* size, CUOView* view) {
    if (size == nullptr)
        return FALSE;
    // The size is a request: LayOut may settle on another one, so the scroll sizes are taken from
    // m_rect and not from the argument.
    LayOut(size->x, size->y);
    if (view != nullptr) {
        view->SetScrollSizes(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, 2);
        view->RedrawObject(this);
    }
    return TRUE;
}

POINT CDrawList::CellOf(int index) const {
    // An index equal to the number of texts is allowed and gives the cell just past the last one,
    // which OnKeyDown uses as its limit.
    if (index < 0 || index > texts.GetSize())
        return POINT{-1, -1};
    const int columnCount = std::max(ColumnCount(), 1);
    const int rowCount = std::max(RowCount(), 1);
    // With 3 rows, index 5 is column 1, row 2 when filled by columns; with 3 columns filled by
    // rows it is column 2, row 1.
    if (HasStyle(kColumnMajor))
        return POINT{index / rowCount, index % rowCount};
    return POINT{index % columnCount, index / columnCount};
}

// The inverse of CellOf. There is no upper check, so an empty cell yields an index past the last
// text.
int CDrawList::IndexOf(int column, int row) const {
    if (column < 0 || row < 0)
        return -1;
    return HasStyle(kColumnMajor) ? row + column * RowCount() : column + row * ColumnCount();
}

BOOL CDrawList::CellRect(int column, int row, RECT* out) const {
    if (column < 0 || row < 0 || out == nullptr)
        return FALSE;
    out->left = m_rect.left + column * cellWidth;
    out->top = m_rect.top + kTopMargin + row * cellHeight;
    out->right = out->left + cellWidth;
    out->bottom = out->top + cellHeight;
    // Widens the cell to the left when the text offset leaves too little room for the icon.
    // TextRect then adds the full icon width, so the text stays put: with offset 10 and icon width
    // 32 the cell starts 22 further left and the text at -22 + 32 = 10.
    if (HasStyle(kCurrentIcon) && textOffsetX < iconWidth)
        out->left -= iconWidth - textOffsetX;
    return TRUE;
}

// Expects the cell's rectangle and narrows it to the text itself; on a bad index the rectangle
// stays as given.
void CDrawList::TextRect(RECT* rect, int index, HDC dc) const {
    if (rect == nullptr || index < 0 || index >= texts.GetSize())
        return;
    SIZE size{};
    GetTextExtentPoint32(dc, texts[index], texts[index].GetLength(), &size);
    rect->left += HasStyle(kCurrentIcon) && textOffsetX < iconWidth ? iconWidth : textOffsetX;
    rect->right = rect->left + size.cx;
    rect->top += textOffsetY;
    rect->bottom = rect->top + size.cy;
}

// In multiple selection the result is a position in the selection array, otherwise the index
// itself. Position 0 is a valid hit, so test for >= 0: with 4 and 2 selected, asking for 2 gives
// 1.
int CDrawList::IsSelected(int index) const {
    if (HasStyle(kMultiSelect)) {
        for (INT_PTR i = 0; i < selection.GetSize(); ++i)
            if (selection[i] == static_cast<UINT>(index))
                return static_cast<int>(i);
        return -1;
    }
    return index == IndexOf(currentColumn, currentRow) ? index : -1;
}

int CDrawList::GetCurrentIndex() const {
    // With multiple selection there is no single answer; GetSelection gives the chosen indexes
    // instead.
    return HasStyle(kMultiSelect) ? -1 : IndexOf(currentColumn, currentRow);
}

void CDrawList::RedrawCell(POINT cell, CUOView* view) {
    // The cell's rectangle goes into m_oldRect before the view is asked to redraw the list.
    if (view == nullptr || !CellRect(cell.x, cell.y, &m_oldRect))
        return;
    view->RedrawObject(this);
}

int CDrawList::Select(int index, CUOView* view) {
    if (index < 0 || index >= texts.GetSize())
        return -1;
    if (HasStyle(kMultiSelect)) {
        // Selecting an index that is already selected removes it, so the call is a toggle.
        const int at = IsSelected(index);
        if (at >= 0)
            selection.RemoveAt(at);
        else
            selection.Add(static_cast<UINT>(index));
    }
    // The old cell is redrawn before the current position changes, since its coordinates are lost
    // afterwards.
    RedrawCell(POINT{currentColumn, currentRow}, view);
    const POINT cell = CellOf(index);
    currentColumn = cell.x;
    currentRow = cell.y;
    RedrawCell(cell, view);
    return index;
}

// Each index is toggled, so one that is already selected, or is given twice, can end up
// unselected. The result is the number of indexes given, including those Select refused.
int CDrawList::SelectMany(const CUIntArray& indexes, CUOView* view) {
    if (!HasStyle(kMultiSelect))
        return -1;
    for (INT_PTR i = 0; i < indexes.GetSize(); ++i)
        Select(static_cast<int>(indexes[i]), view);
    return static_cast<int>(indexes.GetSize());
}

void CDrawList::ClearSelection(CUOView* view) {
    selection.RemoveAll();
    if (view == nullptr)
        return;
    // Any cell may have been highlighted, so the whole drawing area is redrawn. The current cell
    // does not move.
    view->GetDrawRect(&m_oldRect);
    view->RedrawObject(this);
}

HCURSOR CDrawList::GetHandleCursor(int) {
    return ::LoadCursor(nullptr, MAKEINTRESOURCE(kHandCursorResource));
}

void CDrawList::Draw(CDC* dc, CUOView*) {
    if (dc == nullptr || texts.GetSize() == 0)
        return;
    platform::ScopedSelect selected(*dc, Font());
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF ink = EntryColour(textColor, RGB(0, 0, 0));
    ScopedTextColor restore(*dc, ink);
    CBrush selectedBack(EntryColour(selBackColor, RGB(0, 0, 128)));
    RECT clip{};
    dc->GetClipBox(&clip);
    const int current = IndexOf(currentColumn, currentRow);
    for (int index = 0; index < texts.GetSize(); ++index) {
        const POINT cell = CellOf(index);
        RECT text{};
        CellRect(cell.x, cell.y, &text);
        TextRect(&text, index, *dc);
        // Texts outside the clip box are skipped, which keeps a redraw of one cell short.
        if (!Meets(text, clip))
            continue;
        // Later choices win: the plain ink, then the alternate colour on every other cell, then
        // the selection colour. Cell (0, 0) gets the alternate colour and (1, 0) does not.
        COLORREF colour = ink;
        if (HasStyle(kCheckerboard) && (cell.x + cell.y) % 2 == 0)
            colour = EntryColour(altTextColor, ink);
        // With single selection nothing is filled; the icon or frame of the current cell marks the
        // choice.
        if (HasStyle(kMultiSelect) && IsSelected(index) >= 0) {
            colour = EntryColour(selTextColor, RGB(255, 255, 255));
            ::FillRect(*dc, &text, selectedBack);
        }
        SetTextColor(*dc, colour);
        DrawText(*dc, texts[index], texts[index].GetLength(), &text, DT_SINGLELINE);
        if (index != current)
            continue;
        if (currentIcon != nullptr) {
            DrawIcon(*dc, text.left - iconWidth, text.top, currentIcon);
        } else {
            ScopedPen frame(*dc, PS_SOLID, 1, kCurrentFrame);
            // The hollow brush keeps Rectangle from painting over the text just drawn.
            platform::ScopedSelect hollow(*dc, ::GetStockObject(NULL_BRUSH));
            ::InflateRect(&text, 1, 1);
            dc->Rectangle(&text);
        }
    }
    dc->SetBkMode(oldMode);
}

// Returns the index plus one, so 0 means no hit and the first text gives 1. The text rectangles
// are built as in Draw, so only the text itself responds, not the empty rest of its cell.
int CDrawList::HitTestHandles(int x, int y, CUOView* view, int choose, int) {
    CWnd* window = view != nullptr ? view->GetWnd() : nullptr;
    if (window == nullptr)
        return 0;
    int hit = -1;
    {
        CClientDC dc(window);
        platform::ScopedSelect selected(dc, Font());
        for (int index = 0; index < texts.GetSize() && hit < 0; ++index) {
            const POINT cell = CellOf(index);
            RECT text{};
            CellRect(cell.x, cell.y, &text);
            TextRect(&text, index, dc);
            if (::PtInRect(&text, POINT{x, y}))
                hit = index;
        }
    }
    if (hit < 0)
        return 0;
    // Choosing goes through Select and may toggle. A mere hit only moves the current cell, which
    // under single selection is the selection as well.
    if (choose) {
        Select(hit, view);
    } else if (hit != IndexOf(currentColumn, currentRow)) {
        RedrawCell(POINT{currentColumn, currentRow}, view);
        const POINT cell = CellOf(hit);
        currentColumn = cell.x;
        currentRow = cell.y;
        RedrawCell(cell, view);
    }
    return hit + 1;
}

void CDrawList::EditProperties(int flag, int viewGiven) {
    CWnd* window = m_view != nullptr ? m_view->GetWnd() : nullptr;
    // A double click chooses as Enter does.
    if (flag && viewGiven && window != nullptr)
        window->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
}

// Returns TRUE for a key it has handled and FALSE otherwise or when the list is empty. The arrows
// stay in their row or column and wrap around, skipping cells without a text.
BOOL CDrawList::OnKeyDown(UINT key, UINT, UINT flags, CUOView* view) {
    RedrawCell(POINT{currentColumn, currentRow}, view);
    const int n = static_cast<int>(texts.GetSize());
    if (n == 0)
        return FALSE;
    // The first cell without a text. With 7 texts in 3 columns filled by rows it is column 1, row
    // 2, so columns 1 and 2 of row 2 are past the end; with a full grid no reachable cell is.
    const POINT end = CellOf(n);
    const int columnCount = ColumnCount();
    const int rowCount = RowCount();
    int column = currentColumn;
    int row = currentRow;
    const auto pastEnd = [&] { return row >= end.y && column >= end.x; };
    switch (key) {
    case VK_RETURN:
        if (HasStyle(kMultiSelect))
            Select(IndexOf(currentColumn, currentRow), view);
        return TRUE;
    case VK_LEFT:
        // From column 0 of that last row, wrapping gives column 2, which is empty, so the move
        // falls back to end.x - 1 = 0.
        column = column - 1 < 0 ? columnCount - 1 : column - 1;
        if (pastEnd())
            column = std::max<int>(end.x - 1, 0);
        break;
    case VK_UP:
        // From column 2, row 0, wrapping up gives the empty row 2, so the move ends in row 1.
        row = row - 1 < 0 ? rowCount - 1 : row - 1;
        if (pastEnd())
            row = std::max<int>(end.y - 1, 0);
        break;
    case VK_RIGHT:
        ++column;
        // Moving forward, the end of the grid and the first empty cell are treated alike: both
        // wrap to the start of the row.
        if (column >= columnCount || pastEnd())
            column = 0;
        break;
    case VK_DOWN:
        ++row;
        if (row >= rowCount || pastEnd())
            row = 0;
        break;
    case 'C':
    case 'c':
        if ((flags & kAltDown) == 0 || !HasStyle(kMultiSelect))
            return FALSE;
        ClearSelection(view);
        return TRUE;
    default:
        return FALSE;
    }
    currentColumn = column;
    currentRow = row;
    RedrawCell(POINT{column, row}, view);
    return TRUE;
}
