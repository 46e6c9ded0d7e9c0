// The grid's cells, sizes and painting.
#include "formix/editor/grid_ctrl.h"

#include <algorithm>
#include <new>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

namespace {

constexpr int kInitialRowHeight = 20;
constexpr int kInitialColumnWidth = 60;
const COLORREF kGridLineColour = RGB(192, 192, 192);

} // namespace

IMPLEMENT_DYNAMIC(CGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CGridCtrl::OnEraseBkgnd)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_GETDLGCODE()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_SIZE()
ON_MESSAGE(WM_SETFONT, &CGridCtrl::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CGridCtrl::OnGetFont)
END_MESSAGE_MAP()

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle) {
    // The vertical scroll bar style is added whatever the caller passes.
    if (!CWnd::CreateEx(0, nullptr, nullptr, dwStyle | WS_CHILD | WS_VSCROLL, rect, pParentWnd, nID))
        return FALSE;
    // A stock font, so there is nothing to delete.
    m_font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    UpdateScrollBar();
    return TRUE;
}

bool CGridCtrl::IsValid(int row, int column) const {
    return row >= 0 && column >= 0 && row < GetRowCount() && column < GetColumnCount();
}

CGridCtrl::Cell* CGridCtrl::At(int row, int column) {
    // Cells lie row after row: with 3 columns, row 2 column 1 is index 7. Outside the grid the
    // result is null, which the setters turn into FALSE and the getters into a default.
    return IsValid(row, column) ? &m_cells[static_cast<size_t>(row) * GetColumnCount() + column] : nullptr;
}

const CGridCtrl::Cell* CGridCtrl::At(int row, int column) const {
    return IsValid(row, column) ? &m_cells[static_cast<size_t>(row) * GetColumnCount() + column] : nullptr;
}

void CGridCtrl::Resize(int rows, int columns) {
    // The column count is the stride of the cell array, so a change of it moves the cells: going
    // from 2 to 3 columns takes row 1 column 0 from index 2 to index 3. At still reads by the old
    // counts here, while the target index uses the new ones. Cells outside the new size are
    // dropped.
    std::vector<Cell> cells(static_cast<size_t>(rows) * columns);
    for (int r = 0; r < std::min(rows, GetRowCount()); ++r)
        for (int c = 0; c < std::min(columns, GetColumnCount()); ++c)
            cells[static_cast<size_t>(r) * columns + c] = *At(r, c);
    m_cells.swap(cells);
    m_rowHeights.resize(rows, kInitialRowHeight);
    m_columnWidths.resize(columns, kInitialColumnWidth);
    // The fixed counts never exceed the real ones, as FixedHeight indexes the row heights by them
    // without a check.
    m_fixedRows = std::min(m_fixedRows, rows);
    m_fixedColumns = std::min(m_fixedColumns, columns);
    // The focus holds the column in x and the row in y; (-1, -1) stands for no cell.
    if (!IsValid(m_focus.y, m_focus.x))
        m_focus = CPoint(-1, -1);
    ScrollTo(m_topRow);
}

BOOL CGridCtrl::SetRowCount(int rows) {
    if (rows < 0)
        return FALSE;
    try {
        Resize(rows, GetColumnCount());
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like a negative count, by the return value.
        return FALSE;
    }
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int columns) {
    if (columns < 0)
        return FALSE;
    try {
        Resize(GetRowCount(), columns);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

void CGridCtrl::SetFixedRowCount(int rows) {
    m_fixedRows = std::clamp(rows, 0, GetRowCount());
    ScrollTo(m_topRow);
}

void CGridCtrl::SetFixedColumnCount(int columns) {
    m_fixedColumns = std::clamp(columns, 0, GetColumnCount());
}

BOOL CGridCtrl::SetItemText(int row, int column, LPCSTR text) {
    Cell* cell = At(row, column);
    if (!cell)
        return FALSE;
    // Null clears the text. Only the stored cell changes; the caller has to invalidate the grid to
    // show it.
    cell->text = text ? text : "";
    return TRUE;
}

CString CGridCtrl::GetItemText(int row, int column) const {
    const Cell* cell = At(row, column);
    return cell ? cell->text : CString();
}

BOOL CGridCtrl::SetItemFormat(int row, int column, UINT format) {
    Cell* cell = At(row, column);
    if (!cell)
        return FALSE;
    cell->format = format;
    return TRUE;
}

UINT CGridCtrl::GetItemFormat(int row, int column) const {
    const Cell* cell = At(row, column);
    return cell ? cell->format : 0;
}

BOOL CGridCtrl::SetItemBkColour(int row, int column, COLORREF colour) {
    Cell* cell = At(row, column);
    if (!cell)
        return FALSE;
    cell->back = colour;
    return TRUE;
}

COLORREF CGridCtrl::GetItemBkColour(int row, int column) const {
    const Cell* cell = At(row, column);
    return cell ? cell->back : kGridDefaultColour;
}

BOOL CGridCtrl::SetItemFgColour(int row, int column, COLORREF colour) {
    Cell* cell = At(row, column);
    if (!cell)
        return FALSE;
    cell->fore = colour;
    return TRUE;
}

// A cell's own colour wins, then the button face for fixed cells, then the grid's default. Setting
// kGridDefaultColour on a cell therefore gives it back the default look.
COLORREF CGridCtrl::ShownBkColour(int row, int column) const {
    const COLORREF own = GetItemBkColour(row, column);
    if (own != kGridDefaultColour)
        return own;
    return row < m_fixedRows || column < m_fixedColumns ? ::GetSysColor(COLOR_BTNFACE) : m_defaultBack;
}

void CGridCtrl::SetRowHeight(int row, int height) {
    // A height of 0 or less becomes 1, so a row cannot be hidden this way; column widths follow
    // the same rule.
    if (row >= 0 && row < GetRowCount())
        m_rowHeights[row] = std::max(height, 1);
}

int CGridCtrl::GetRowHeight(int row) const {
    return row >= 0 && row < GetRowCount() ? m_rowHeights[row] : 0;
}

void CGridCtrl::SetColumnWidth(int column, int width) {
    if (column >= 0 && column < GetColumnCount())
        m_columnWidths[column] = std::max(width, 1);
}

int CGridCtrl::GetColumnWidth(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columnWidths[column] : 0;
}

void CGridCtrl::AutoSize() {
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return;
    {
        // The inner block ends the font selection before the device context is released.
        platform::ScopedSelect font(dc, m_font);
        SIZE letter{};
        ::GetTextExtentPoint32(dc, "A", 1, &letter);
        // Rows start at the height of one letter, so a row without text keeps a usable height,
        // while a column without text shrinks to its two margins.
        std::fill(m_rowHeights.begin(), m_rowHeights.end(), letter.cy + 2 * kCellMargin);
        std::fill(m_columnWidths.begin(), m_columnWidths.end(), 2 * kCellMargin);
        for (int r = 0; r < GetRowCount(); ++r)
            for (int c = 0; c < GetColumnCount(); ++c) {
                const CString& text = At(r, c)->text;
                SIZE extent{};
                ::GetTextExtentPoint32(dc, text, text.GetLength(), &extent);
                // Each size only grows to its largest text: extents of 30 and 50 in one column
                // give 50 plus both margins. Text is measured as a single line.
                m_rowHeights[r] = std::max<int>(m_rowHeights[r], extent.cy + 2 * kCellMargin);
                m_columnWidths[c] = std::max<int>(m_columnWidths[c], extent.cx + 2 * kCellMargin);
            }
    }
    ::ReleaseDC(m_hWnd, dc);
    // Changed heights alter how many rows fit, so the scroll bar is set again.
    UpdateScrollBar();
    Invalidate();
}

int CGridCtrl::FixedHeight() const {
    int height = 0;
    for (int r = 0; r < m_fixedRows; ++r)
        height += m_rowHeights[r];
    return height;
}

BOOL CGridCtrl::GetCellRect(int row, int column, CRect& rect) const {
    // Rows between the fixed ones and m_topRow are scrolled away and have no rectangle. With 1
    // fixed row, m_topRow 4 and rows 20 high, rows 1 to 3 fail, and row 5 starts at 40, below rows
    // 0 and 4.
    if (!IsValid(row, column) || (row >= m_fixedRows && row < m_topRow))
        return FALSE;
    int top = 0;
    for (int r = 0; r < row; ++r)
        if (r < m_fixedRows || r >= m_topRow)
            top += m_rowHeights[r];
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += m_columnWidths[c];
    rect.SetRect(left, top, left + m_columnWidths[column], top + m_rowHeights[row]);
    CRect client;
    GetClientRect(&client);
    // A cell below the client area also gives FALSE, though its rectangle has been filled in. The
    // right edge is not checked, and columns do not scroll.
    return rect.top < client.bottom;
}

CPoint CGridCtrl::CellFromPoint(CPoint point) const {
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c) {
            CRect rect;
            // PtInRect leaves out the right and bottom edges, so a point on a border belongs to
            // one cell only.
            if (GetCellRect(r, c, rect) && rect.PtInRect(point))
                return CPoint(c, r);
        }
    return CPoint(-1, -1);
}

// Needs a valid cell, and the caller must have selected the font and the transparent background
// mode. DT_NOPREFIX shows an ampersand in the text as it is.
void CGridCtrl::DrawCell(CDC& dc, int row, int column, const CRect& rect) {
    const Cell* cell = At(row, column);
    dc.FillSolidRect(&rect, ShownBkColour(row, column));
    CRect text = rect;
    text.DeflateRect(kCellMargin, kCellMargin);
    dc.SetTextColor(cell->fore != kGridDefaultColour ? cell->fore : ::GetSysColor(COLOR_WINDOWTEXT));
    ::DrawText(dc.GetSafeHdc(), cell->text, cell->text.GetLength(), &text, cell->format | DT_NOPREFIX);
    // The lines take the cell's own last pixel row and column, so neighbours need no gap; they are
    // drawn after the fill, which would cover them.
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, kGridLineColour);
    dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), kGridLineColour);
    // No focus frame while an editor is open.
    if (m_focus == CPoint(column, row) && !m_editor) {
        CRect focus = rect;
        focus.DeflateRect(1, 1);
        dc.DrawFocusRect(&focus);
    }
}

void CGridCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Covers the whole client area, including the part beyond the last cell, because OnEraseBkgnd
    // leaves it unpainted.
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    platform::ScopedSelect font(dc.GetSafeHdc(), m_font);
    dc.SetBkMode(TRANSPARENT);
    for (int r = 0; r < GetRowCount(); ++r) {
        CRect rect;
        // A missing rectangle has two meanings: before m_topRow the row may just be scrolled away
        // and later ones can still show, but from m_topRow on it lies below the window, and so do
        // all after it.
        if (!GetCellRect(r, 0, rect)) {
            if (r >= m_topRow)
                break;
            continue;
        }
        for (int c = 0; c < GetColumnCount(); ++c)
            if (GetCellRect(r, c, rect))
                DrawCell(dc, r, c, rect);
    }
}

// Reports the background as erased, which avoids the flicker of filling it twice.
LRESULT CGridCtrl::OnEraseBkgnd(WPARAM, LPARAM) {
    return TRUE;
}

LRESULT CGridCtrl::OnSetFont(WPARAM font, LPARAM redraw) {
    // The grid keeps only the handle, so the sender must keep the font alive. Row and column sizes
    // stay as they are until AutoSize measures with the new font.
    m_font = reinterpret_cast<HFONT>(font);
    if (redraw)
        Invalidate();
    return 0;
}

LRESULT CGridCtrl::OnGetFont(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_font);
}
