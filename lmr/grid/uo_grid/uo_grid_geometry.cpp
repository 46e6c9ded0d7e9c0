// Where rows and columns lie on the window: fixed areas, side-by-side sections, the visible range
// and hit tests. Non-fixed rows are all taken to be as high as the first one below the header, as
// scrolling counts in those units.
#include "lmr/chart/framework/uo_view.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"

namespace {

// Adds the sizes from index from up to but not including to. Indexes past the array's end add
// nothing, and an empty range gives 0.
int sumOf(const CArray<UINT, UINT>& sizes, int from, int to) {
    int sum = 0;
    for (int i = from; i < to && i < sizes.GetSize(); ++i)
        sum += static_cast<int>(sizes[i]);
    return sum;
}

} // namespace

// Takes the host's drawing rectangle, less 100 at the bottom, if the grid is hosted and has a
// host; else the window's client area; else an empty rectangle. With several sections the right
// edge is then divided: 300 in three sections gives 100, so callers measure within one section.
void CUOGridCtrl::GetGridClientRect(RECT* rect) {
    CUOView* host = displayParam.hosted ? GetDrawHost() : nullptr;
    if (host != nullptr) {
        host->GetDrawRect(rect);
        rect->bottom -= 100;
    } else if (GetSafeHwnd() != nullptr) {
        GetClientRect(rect);
    } else {
        *rect = RECT{0, 0, 0, 0};
    }
    if (IsMultiSection())
        rect->right /= displayParam.sectionCount;
}

int CUOGridCtrl::SectionWidth() {
    RECT client;
    GetGridClientRect(&client);
    return client.right - client.left;
}

int CUOGridCtrl::GetFixedRowsHeight() const {
    return sumOf(rowHeights, 0, fixedRowCount);
}

int CUOGridCtrl::GetFixedColumnWidth() const {
    return sumOf(columnWidths, 0, fixedColumnCount);
}

int CUOGridCtrl::GetVirtualWidth() const {
    return sumOf(columnWidths, 0, columnCount);
}

int CUOGridCtrl::GetVirtualHeight() const {
    return sumOf(rowHeights, 0, rowCount);
}

int CUOGridCtrl::GetContentHeight() const {
    // Without pages, or with no rows beyond the fixed ones, the rows held are the whole content.
    // Otherwise all rows below the header count at the default height: a header of 27 and
    // totalRows 101 at 20 give 27 + 100 * 20 = 2027.
    if (!IsPaged() || totalRows <= fixedRowCount)
        return GetVirtualHeight();
    return GetFixedRowsHeight() + (totalRows - fixedRowCount) * defaultRowHeight;
}

// The first scrollable cell shown, worked out from scroll positions in pixels. Both directions
// round up, so a partly scrolled item counts as passed: with columns 49 wide, a position of 60
// passes two of them (49, then 98).
CCellID CUOGridCtrl::GetTopleftNonFixedCell() {
    const int hPos = GetScrollPos32(SB_HORZ);
    int col = fixedColumnCount;
    for (int sum = 0; sum < hPos && col < columnCount - 1; ++col)
        sum += GetColumnWidth(col);
    int row = fixedRowCount;
    if (row < rowCount - 1) {
        const int height = GetRowHeight(row);
        // Keeps 0 and -1 out of the division; the row then stays the first one below the header.
        if (height != 0 && height != -1) {
            const int vPos = GetScrollPos32(SB_VERT);
            // At position 30 and height 20 this adds 49 / 20 = 2 rows.
            row += (vPos + height - 1) / height;
        }
    }
    return CCellID(row, col);
}

int CUOGridCtrl::GetRowsBelowTop() {
    const CellRange visible = GetVisibleNonFixedCellRange();
    // Counts both ends: a top row of 1 and a last row of 13 give 13.
    return visible.maxRow - (GetTopleftNonFixedCell().row - 1);
}

void CUOGridCtrl::SetSectionCount(int count) {
    displayParam.sectionCount = static_cast<short>(count);
    // The flags below are added to those already set, so the earlier line mode must be cleared
    // first.
    ClearStyleFlags(kGridLineStyleMask);
    ModifyStyleFlags(kGridNoLines | kGridNoFixedLines, FALSE);
}

CellRange CUOGridCtrl::GetVisibleNonFixedCellRange(RECT* rect) {
    RECT client;
    GetGridClientRect(&client);
    const CCellID topLeft = GetTopleftNonFixedCell();
    CellRange range;
    range.minRow = topLeft.row;
    range.minCol = topLeft.col;
    const int height = GetRowHeight(topLeft.row);
    int lastRow = topLeft.row;
    // Taking one height off before dividing counts whole rows only: 300 - 27 - 20 = 253 and 253 /
    // 20 = 12, so from top row 1 the last is 13. A height of 0 or -1 leaves just the top row.
    if (height > 0)
        lastRow += (client.bottom - GetFixedRowsHeight() - height) / height;
    range.maxRow = std::min(lastRow, rowCount - 1);
    int x = GetFixedColumnWidth();
    int col = topLeft.col;
    for (; col < columnCount; ++col) {
        x += GetColumnWidth(col);
        // The column that reaches the right edge is still part of the range, even if cut off. If
        // none reaches it, col ends at columnCount, hence the clamp below.
        if (x >= client.right) {
            x = client.right;
            break;
        }
    }
    range.maxCol = std::min(col, columnCount - 1);
    // Starts at 0, 0 and so takes in the fixed rows and columns too.
    if (rect != nullptr)
        *rect = RECT{0, 0, x, client.bottom};
    return range;
}

CCellID CUOGridCtrl::GetCellFromPt(int x, int y, BOOL allowFixed) {
    RECT client;
    GetGridClientRect(&client);
    int section = 0;
    if (IsMultiSection()) {
        const int width = client.right - client.left;
        // Stops at the last section, which gets the pixels the division left over: with three
        // sections of 100, x = 301 is section 2, local x 101.
        while (width > 0 && x >= (section + 1) * width && section < displayParam.sectionCount - 1)
            ++section;
        x -= section * width;
    }
    const CCellID topLeft = GetTopleftNonFixedCell();
    // Serves both axes. Fixed items are searched from index 0, the others from the first one
    // scrolled into view, which starts where the fixed area ends. A point on an edge belongs to
    // the next item, an item of size 0 is never hit, and -1 means no item.
    auto locate = [&](int point, int fixedCount, int fixedSize, int first, int count, auto sizeOf) {
        if (point < 0 || (!allowFixed && point < fixedSize))
            return -1;
        if (point < fixedSize) {
            int edge = 0;
            for (int i = 0; i < fixedCount; ++i) {
                edge += sizeOf(i);
                if (point < edge)
                    return i;
            }
            return -1;
        }
        int edge = fixedSize;
        for (int i = first; i < count; ++i) {
            edge += sizeOf(i);
            if (point < edge)
                return i;
        }
        return -1;
    };
    CCellID cell(locate(y, fixedRowCount, GetFixedRowsHeight(), topLeft.row, rowCount,
                        [this](int i) { return GetRowHeight(i); }),
                 locate(x, fixedColumnCount, GetFixedColumnWidth(), topLeft.col, columnCount,
                        [this](int i) { return GetColumnWidth(i); }));
    // Later sections repeat the header, but there is just one row 0. Without the check, a hit on
    // the second section's header would give 0 + 10 = row 10, a data row of the first. Hits on
    // data rows here report column 1.
    if (section > 0) {
        if (cell.row <= 0)
            return CCellID();
        cell.row += section * rowsPerSection;
        cell.col = 1;
    }
    return cell;
}

// A row must fit whole, while a column counts as soon as its left edge is inside.
BOOL CUOGridCtrl::IsCellVisible(int row, int col) {
    RECT client;
    GetGridClientRect(&client);
    const CCellID topLeft = GetTopleftNonFixedCell();
    if ((col >= fixedColumnCount && col < topLeft.col) || (row >= fixedRowCount && row < topLeft.row))
        return FALSE;
    int x = col < fixedColumnCount ? 0 : GetFixedColumnWidth();
    for (int i = col < fixedColumnCount ? 0 : topLeft.col; i < col; ++i) {
        x += GetColumnWidth(i);
        if (x >= client.right)
            return FALSE;
    }
    if (row < fixedRowCount)
        return sumOf(rowHeights, 0, row) < client.bottom;
    // Rows count at the top row's height: under a header of 27, with row 1 on top and height 20,
    // row 13 ends at 27 + 13 * 20 = 287.
    int bottom = GetFixedRowsHeight() + GetRowHeight(topLeft.row) * (row - topLeft.row + 1);
    if (IsMultiSection())
        bottom /= displayParam.sectionCount;
    return bottom <= client.bottom;
}

// Cells scrolled off to the left or above have no origin; one past the right or bottom edge still
// gets one, outside the client area.
BOOL CUOGridCtrl::GetCellOrigin(int row, int col, POINT* origin) {
    if (!IsValid(row, col))
        return FALSE;
    const CCellID topLeft = GetTopleftNonFixedCell();
    if ((col >= fixedColumnCount && col < topLeft.col) || (row >= fixedRowCount && row < topLeft.row))
        return FALSE;
    origin->x = col < fixedColumnCount ? sumOf(columnWidths, 0, col)
                                       : GetFixedColumnWidth() + sumOf(columnWidths, topLeft.col, col);
    origin->y = row < fixedRowCount ? sumOf(rowHeights, 0, row)
                                    : GetFixedRowsHeight() + sumOf(rowHeights, topLeft.row, row);
    return TRUE;
}

BOOL CUOGridCtrl::GetCellRect(int row, int col, RECT* rect) {
    int shift = 0;
    // Rows in a section count from 1, as 0 is the header, hence the - 1 and + 1. With 10 rows per
    // section, row 25 is in section 24 / 10 = 2 as row 24 % 10 + 1 = 5, while row 10 stays in
    // section 0.
    if (rowsPerSection > 0 && row > rowsPerSection) {
        const int section = (row - 1) / rowsPerSection;
        row = (row - 1) % rowsPerSection + 1;
        shift = section * SectionWidth();
    }
    POINT origin;
    if (!GetCellOrigin(row, col, &origin))
        return FALSE;
    rect->left = origin.x + shift;
    rect->top = origin.y;
    // Right and bottom are the cell's last pixels, not one past them; callers that need exclusive
    // edges add 1.
    rect->right = rect->left + GetColumnWidth(col) - 1;
    rect->bottom = rect->top + GetRowHeight(row) - 1;
    return TRUE;
}

// Both corner cells need an origin; if either is scrolled away the result is FALSE and rect is
// left as it was.
BOOL CUOGridCtrl::GetCellRangeRect(const CellRange& range, RECT* rect) {
    POINT topLeft;
    POINT bottomRight;
    if (!GetCellOrigin(range.minRow, range.minCol, &topLeft) ||
        !GetCellOrigin(range.maxRow, range.maxCol, &bottomRight))
        return FALSE;
    rect->left = topLeft.x;
    rect->top = topLeft.y;
    rect->right = bottomRight.x + GetColumnWidth(range.maxCol) - 1;
    rect->bottom = bottomRight.y + GetRowHeight(range.maxRow) - 1;
    return TRUE;
}

BOOL CUOGridCtrl::InvalidateCellRect(const CCellID& cell) {
    RECT rect;
    if (GetSafeHwnd() == nullptr || !IsValid(cell) || !GetCellRect(cell.row, cell.col, &rect))
        return FALSE;
    // Invalidating leaves out the right and bottom edges, so without this step the cell's last
    // pixel column and row would not be repainted.
    ++rect.right;
    ++rect.bottom;
    InvalidateGridRect(&rect, FALSE);
    return TRUE;
}

BOOL CUOGridCtrl::InvalidateCellRangeRect(const CellRange& range) {
    RECT rect;
    if (GetSafeHwnd() == nullptr || !GetCellRangeRect(range, &rect))
        return FALSE;
    ++rect.right;
    ++rect.bottom;
    InvalidateGridRect(&rect, FALSE);
    return TRUE;
}

// A hosted grid shows in its host's window, so that window is the one to repaint.
void CUOGridCtrl::InvalidateGrid() {
    CWnd* host = displayParam.hosted ? GetHostWnd() : nullptr;
    if (host != nullptr)
        host->Invalidate(FALSE);
    else if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CUOGridCtrl::InvalidateGridRect(const RECT* rect, BOOL erase) {
    CWnd* host = displayParam.hosted ? GetHostWnd() : nullptr;
    // The host is not asked to erase, whatever the caller passes.
    if (host != nullptr)
        host->InvalidateRect(rect, FALSE);
    else if (GetSafeHwnd() != nullptr)
        InvalidateRect(rect, erase);
}

// Covers the scrollable cells only; a change to fixed rows or columns needs its own repaint.
void CUOGridCtrl::RedrawVisibleCells() {
    InvalidateCellRangeRect(GetVisibleNonFixedCellRange());
}
