// Scroll bars, scrolling by line, page and thumb, and the mouse wheel. A paged grid's vertical bar
// stands for the whole list, not for the rows the grid holds, so its moves go through the pages;
// a list too long for a usable thumb gets a compressed range (scrollScale).
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"

#include "platform/controls/scroll_bar.h"
#include "platform/window/window_api.h"

namespace {

// The thumb of a paged list's bar is kept at least this high.
constexpr int kSmallestThumb = 20;
// The arrows and borders of a vertical bar take this much of its height.
constexpr int kBarArrows = 38;

} // namespace

// Asks the bar itself rather than using the position in the scroll message, which carries only 16
// bits. With track set it returns where the thumb is being dragged, otherwise where the bar has
// settled; without a window or an answer it returns 0.
int CUOGridCtrl::GetScrollPos32(int bar, BOOL track) {
    if (GetSafeHwnd() == nullptr)
        return 0;
    // A paged grid has no settled vertical position to offer: its place in the list is kept in the
    // page info, and only the dragged thumb is read from the bar.
    if (bar == SB_VERT && IsPaged() && !track)
        return 0;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = track ? SIF_TRACKPOS : SIF_POS;
    if (!ReadBarInfo(bar, &info))
        return 0;
    return track ? info.nTrackPos : info.nPos;
}

BOOL CUOGridCtrl::SetScrollPos32(int bar, int position, BOOL redraw) {
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = position;
    return WriteBarInfo(bar, &info, redraw);
}

// The parent may supply scroll bars by implementing GridScrollHost. Null means there is none, and
// WriteBarInfo and ReadBarInfo then fall back to the window's own bar, so both must ask here to
// stay on the same bar.
CScrollBar* CUOGridCtrl::HostScrollBar(int bar) {
    auto* host = dynamic_cast<GridScrollHost*>(GetParent());
    return host != nullptr ? host->GetScrollBar(bar == SB_VERT ? 1 : 0, this) : nullptr;
}

// A host's bar stands in for the grid's own, which then stays hidden: two bars for one scroll
// would only confuse.
BOOL CUOGridCtrl::WriteBarInfo(int bar, SCROLLINFO* info, BOOL redraw) {
    if (CScrollBar* control = HostScrollBar(bar))
        return control->SetScrollInfo(info, redraw);
    return SetScrollInfo(bar, info, redraw);
}

BOOL CUOGridCtrl::ReadBarInfo(int bar, SCROLLINFO* info) {
    if (CScrollBar* control = HostScrollBar(bar))
        return control->GetScrollInfo(info, info->fMask);
    return GetScrollInfo(bar, info, info->fMask);
}

// Fills in range and page but no position, so writing the result leaves the thumb where it is
// unless the new range forces it back. The page is the height below the fixed rows; FALSE means
// that no room is left for cells. The maximum is the last one computed, which callers replace with
// their own.
BOOL CUOGridCtrl::GetVertScrollInfo(SCROLLINFO* info) {
    *info = SCROLLINFO{};
    info->cbSize = sizeof(*info);
    RECT cells;
    GetGridClientRect(&cells);
    cells.left += GetFixedColumnWidth();
    cells.top += GetFixedRowsHeight();
    if (cells.right <= cells.left || cells.bottom <= cells.top)
        return FALSE;
    info->fMask = SIF_RANGE | SIF_PAGE;
    info->nMin = 0;
    info->nMax = vScrollMax;
    info->nPage = static_cast<UINT>(cells.bottom - cells.top);
    return TRUE;
}

// The horizontal bar spans every column, a page being the client's width.
void CUOGridCtrl::SetHorzScrollRange(const RECT& client) {
    if (!HasHorzScrollBar())
        return;
    SCROLLINFO horizontal{};
    horizontal.cbSize = sizeof(horizontal);
    horizontal.fMask = SIF_RANGE | SIF_PAGE;
    horizontal.nMax = GetVirtualWidth();
    horizontal.nPage = static_cast<UINT>(client.right - client.left);
    WriteBarInfo(SB_HORZ, &horizontal, TRUE);
}

void CUOGridCtrl::ResetScrollBars() {
    if (IsPaged()) {
        InvalidateGrid();
        return;
    }
    // While redraw is off nothing is recomputed, so vScrollMax and hScrollMax keep their old
    // values until a later call gets past this check.
    if (!HasStyle(kGridRedraw) || GetSafeHwnd() == nullptr || columnCount < 1)
        return;
    RECT client;
    GetGridClientRect(&client);
    SCROLLINFO vertical;
    if (!GetVertScrollInfo(&vertical))
        return;
    const int cellsHeight = static_cast<int>(vertical.nPage);
    const int rowsHeight = GetVirtualHeight() - GetFixedRowsHeight();
    // The bar stops one page short of its maximum, plus one. Rows 1000 high in 300 of cells give a
    // maximum of 999 and a last position of 999 - 300 + 1 = 700, which puts the last row exactly
    // at the bottom. Zero means that everything fits.
    vScrollMax = rowsHeight > cellsHeight ? rowsHeight - 1 : 0;
    hScrollMax = GetVirtualWidth() - (client.right - client.left);
    SetHorzScrollRange(client);
    if (HasVertScrollBar()) {
        vertical.nMax = vScrollMax;
        WriteBarInfo(SB_VERT, &vertical, TRUE);
    }
    if ((HasCustomHeader() || !HasVertScrollBar()) && HostScrollBar(SB_VERT) == nullptr)
        ShowScrollBar(SB_VERT, FALSE);
}

void CUOGridCtrl::UpdatePagedScrollBars() {
    if (!HasStyle(kGridRedraw) || GetSafeHwnd() == nullptr || HasCustomHeader() || !HasVertScrollBar() ||
        columnCount < 1)
        return;
    RECT client;
    GetGridClientRect(&client);
    SCROLLINFO info;
    if (!GetVertScrollInfo(&info))
        return;
    SetHorzScrollRange(client);
    // Data rows count from 1 to totalRows - 1, hence the subtraction. With totalRows 5001, rows 20
    // high and 25 rows to a section, fullMax is 100000, page is 500 and vScrollMax is 99500.
    const int fullMax = (totalRows - 1) * defaultRowHeight;
    const int page = rowsPerSection * defaultRowHeight;
    vScrollMax = fullMax - page;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (vScrollMax < 0 || rowsPerSection < 1) {
        info.nMin = info.nMax = 0;
        info.nPage = 0;
    } else {
        info.nMax = fullMax;
        info.nPage = static_cast<UINT>(page);
        const int track = (client.bottom - client.top) - kBarArrows;
        // The thumb's height is about page * track / fullMax. With a page of 500, a track of 500
        // and fullMax 100000 that is 2, so the range shrinks to 500 * 500 / 20 = 12500 and
        // scrollScale becomes 99500 / 12000, about 8.29 list pixels for each bar unit. The
        // products are taken in 64 bits because they outgrow an int on long lists.
        if (fullMax != 0 && static_cast<long long>(page) * track / fullMax < kSmallestThumb) {
            const int compressed = static_cast<int>(static_cast<long long>(page) * track / kSmallestThumb);
            scrollScale = static_cast<float>(fullMax - page) / static_cast<float>(compressed - page);
            scrollScaled = 1;
            info.nMax = compressed;
            // A track shorter than the smallest thumb makes the compressed range smaller than the
            // page, and the scale comes out negative. The bar then goes back to the full range,
            // unscaled.
            if (scrollScale < 0) {
                scrollScaled = 0;
                info.nMax = fullMax;
            }
        } else if (scrollScale > 0) {
            // The list fits an uncompressed bar again. A scale left over from a longer list would
            // make ScrollPagedVert multiply thumb positions that are already in list pixels.
            scrollScale = 0;
            scrollScaled = 0;
        }
    }
    WriteBarInfo(SB_VERT, &info, TRUE);
}

// A column count of -1 means that the count is worked out from the visible range; other values are
// used as given. The range is read once, before the first move, and a zero or negative count
// simply runs no steps.
void CUOGridCtrl::EnsureVisible(int row, int col, int columnsLeft, int columnsRight) {
    const CellRange visible = GetVisibleNonFixedCellRange();
    const int right = columnsRight != -1 ? columnsRight : col - visible.maxCol;
    const int left = columnsLeft != -1 ? columnsLeft : visible.minCol - col;
    const int section = rowsPerSection > 0 ? (row - 1) / rowsPerSection + 1 : 1;
    const int down = row - visible.maxRow * section;
    const int up = visible.minRow - row;
    for (int i = 0; i < right; ++i)
        SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    for (int i = 0; i < left; ++i)
        SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
    // The null scroll bar matters for a grid without pages: ScrollPlainVert then leaves the focus
    // row and the selection alone, as this is not the user's scroll.
    for (int i = 0; i < down; ++i)
        OnVScroll(SB_LINEDOWN, 255, nullptr);
    for (int i = 0; i < up; ++i)
        OnVScroll(SB_LINEUP, 255, nullptr);
}

void CUOGridCtrl::OnHScroll(UINT code, UINT /*position*/, CScrollBar* scrollBar) {
    if (GetFocus() != this)
        SetFocus();
    const CCellID topLeft = GetTopleftNonFixedCell();
    // Only a scroll from a bar control moves the focus column, and it goes to the column that was
    // leftmost before this scroll.
    if (scrollBar != nullptr)
        focusCell.col = topLeft.col;
    RECT client;
    GetGridClientRect(&client);
    const int cellsWidth = client.right - client.left - GetFixedColumnWidth();
    const int position = GetScrollPos32(SB_HORZ);
    RECT cells = client;
    cells.left += GetFixedColumnWidth();
    int target = position;
    switch (code) {
    case SB_LINELEFT:
        if (position <= 0 || topLeft.col <= fixedColumnCount)
            return;
        // A step left goes by the width of the column coming into view, a step right by that of
        // the column leaving it, so a view that starts on a column's edge stays on one.
        target = std::max(0, position - GetColumnWidth(topLeft.col - 1));
        break;
    case SB_LINERIGHT:
        if (position >= hScrollMax)
            return;
        target = position + GetColumnWidth(topLeft.col);
        break;
    case SB_PAGELEFT:
        target = std::max(0, position - cellsWidth);
        break;
    case SB_PAGERIGHT:
        target = std::min(hScrollMax, position + cellsWidth);
        break;
    case SB_LEFT:
        if (position <= 0)
            return;
        target = 0;
        break;
    case SB_RIGHT:
        if (position >= hScrollMax)
            return;
        target = hScrollMax;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        target = GetScrollPos32(SB_HORZ, TRUE);
        break;
    default:
        return;
    }
    // The bar limits the position to its own range, so the target is written and then read back.
    // The shift is measured from what the bar accepted, and an unchanged position needs no
    // repaint.
    SetScrollPos32(SB_HORZ, target);
    if (GetScrollPos32(SB_HORZ) == position)
        return;
    // The cells rectangle serves as both the scrolled area and the clip, which keeps the fixed
    // columns in place while the rest slides.
    if (code == SB_LINELEFT || code == SB_LINERIGHT)
        ScrollWindow(position - GetScrollPos32(SB_HORZ), 0, &cells, &cells);
    InvalidateGrid();
}

void CUOGridCtrl::OnVScroll(UINT code, UINT /*position*/, CScrollBar* scrollBar) {
    if (IsPaged()) {
        ScrollPagedVert(code);
        return;
    }
    ScrollPlainVert(code, scrollBar);
}

void CUOGridCtrl::ScrollPlainVert(UINT code, CScrollBar* scrollBar) {
    const CCellID topLeft = GetTopleftNonFixedCell();
    RECT client;
    GetGridClientRect(&client);
    RECT cells = client;
    cells.top += GetFixedRowsHeight();
    const int cellsHeight = cells.bottom - cells.top;
    const int position = GetScrollPos32(SB_VERT);
    int target = position;
    switch (code) {
    case SB_LINEUP:
        if (position < 1 || topLeft.row <= fixedRowCount)
            return;
        target = std::max(0, position - GetRowHeight(topLeft.row - 1));
        break;
    case SB_LINEDOWN:
        if (position >= vScrollMax)
            return;
        target = position + GetRowHeight(topLeft.row);
        break;
    case SB_PAGEUP:
    case SB_PAGEDOWN: {
        if (code == SB_PAGEUP ? position < 1 : position >= vScrollMax)
            return;
        // The focus row loses its selection before the jump; when a bar sent the scroll,
        // FollowViewWithFocus then selects the row that takes over.
        SelectRows(nullptr, focusCell.row, focusCell.row, FALSE, 0);
        target = code == SB_PAGEUP ? std::max(0, position - cellsHeight)
                                   : std::min(vScrollMax, position + cellsHeight);
        break;
    }
    case SB_THUMBPOSITION:
        target = GetScrollPos32(SB_VERT, TRUE);
        break;
    case SB_TOP:
        if (position <= 0)
            return;
        target = 0;
        break;
    case SB_BOTTOM:
        if (position >= vScrollMax)
            return;
        target = vScrollMax;
        break;
    default:
        // The thumb moves the grid when it is let go, not while it is dragged.
        return;
    }
    SetScrollPos32(SB_VERT, target);
    const int moved = GetScrollPos32(SB_VERT) - position;
    // Only a line step gives up when the bar did not move. The other codes go on to repaint, and
    // with a scroll bar given they may still move the focus.
    if (moved == 0 && (code == SB_LINEUP || code == SB_LINEDOWN))
        return;
    if (code == SB_LINEUP || code == SB_LINEDOWN) {
        ScrollWindow(0, -moved, &cells, &cells);
        RECT band = cells;
        // Only the strip uncovered by the shift is redrawn. With cells from 40 to 340, a move of
        // 20 down the list redraws 315 to 340, five pixels more than the shift, and a move of 20
        // up redraws 40 to 60.
        if (moved > 0)
            band.top = std::max(cells.top, cells.bottom - moved - 5);
        else
            band.bottom = std::min(cells.bottom, cells.top - moved);
        InvalidateGridRect(&band, FALSE);
    } else {
        InvalidateGrid();
    }
    if (scrollBar != nullptr)
        FollowViewWithFocus(code, topLeft.row);
    if (code == SB_PAGEUP || code == SB_PAGEDOWN || code == SB_TOP || code == SB_BOTTOM)
        RequestPageData(0, 0);
}

// A scroll from the bar takes the focus row along, so the keyboard goes on where the user looks.
void CUOGridCtrl::FollowViewWithFocus(UINT code, int topBefore) {
    const int topAfter = GetTopleftNonFixedCell().row;
    bool upward;
    if (code == SB_LINEUP || code == SB_PAGEUP)
        upward = true;
    else if (code == SB_LINEDOWN || code == SB_PAGEDOWN)
        upward = false;
    else if (topAfter != topBefore)
        upward = topAfter < topBefore;
    else
        return;
    const int oldRow = focusCell.row;
    int newRow;
    // The focus row shifts by as many rows as the top row did and stays within the data rows: when
    // the top goes from 10 to 13, row 12 hands over to row 15. If a line or page move left the top
    // row unchanged, the focus wraps to the opposite end instead.
    if (topAfter != topBefore)
        newRow = std::clamp(oldRow + (topAfter - topBefore), fixedRowCount, rowCount - 1);
    else
        newRow = upward ? rowCount - 1 : fixedRowCount;
    if (newRow == oldRow)
        return;
    SelectRows(nullptr, oldRow, oldRow, FALSE, 0);
    SelectRows(nullptr, newRow, newRow, TRUE, 0);
    focusCell = CCellID(newRow, focusCell.col);
}

void CUOGridCtrl::ScrollPagedVert(UINT code) {
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN: {
        // Indexed by the scroll code, so the order must match SB_LINEUP, SB_LINEDOWN, SB_PAGEUP
        // and SB_PAGEDOWN, which are 0 to 3. Sending the key lets the keyboard handling make the
        // move, so the bar and the keys behave alike.
        static constexpr UINT kKeys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT};
        SendMessage(WM_KEYDOWN, kKeys[code], 0);
        break;
    }
    case SB_TOP:
        if (currentPage <= 0)
            return;
        SetScrollPos32(SB_VERT, 0);
        PageScrollStep(0);
        break;
    case SB_BOTTOM:
        if (currentPage >= vScrollMax)
            return;
        SetScrollPos32(SB_VERT, vScrollMax);
        PageScrollStep(vScrollMax);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        PAGEINFO* page = GetCurPageInfo();
        if (page == nullptr || defaultRowHeight <= 0)
            return;
        const int tracked = GetScrollPos32(SB_VERT, TRUE);
        if (scrollScaled && scrollScale > 0) {
            // Turns bar units back into a row number. With a scale of 99500 / 12000 and rows 20
            // high, a thumb at 6000 means list pixel 49750, thus row 2487 counted from zero and
            // first row 2488.
            page->first = static_cast<int>(scrollScale * tracked / defaultRowHeight) + 1;
        } else {
            // The distance from the page's present start, in whole rows: with first at 11, rows 20
            // high and the thumb at 730, (730 - 200) / 20 gives 26 and first becomes 37. A drag of
            // less than one row changes nothing and requests no data.
            const int delta = (tracked - (page->first - 1) * defaultRowHeight) / defaultRowHeight;
            if (delta == 0)
                return;
            page->first += delta;
        }
        page->last = std::min(page->first + displayParam.sectionCount * rowsPerSection - 1, totalRows - 1);
        SetCurPage(-1, FALSE);
        break;
    }
    default:
        return;
    }
    RequestPageData(0, 0);
}

void CUOGridCtrl::PageScrollStep(int position) {
    if (position == 0 && pageCount > 1)
        Paginate(totalRows, GetFocusDataRow(), 0);
    SetCurPage(-1, FALSE);
}

BOOL CUOGridCtrl::OnMouseWheel(UINT /*flags*/, short delta, CPoint /*point*/) {
    // Here -1 stands for a page per notch, as in the system's wheel setting. Only whole notches
    // count: a delta of 240 posts two page moves, one of 60 posts none.
    if (rowsPerWheelNotch == -1) {
        const UINT code = delta > 0 ? SB_PAGEUP : SB_PAGEDOWN;
        for (int notches = std::abs(delta) / WHEEL_DELTA; notches > 0; --notches)
            PostMessage(WM_VSCROLL, code, 0);
        return TRUE;
    }
    // Multiplying before dividing lets fine wheels work: a delta of 40 at three rows a notch still
    // moves one row, where dividing first would give zero.
    const int rowsToMove = delta * rowsPerWheelNotch / WHEEL_DELTA;
    for (int i = 0; i < std::abs(rowsToMove); ++i)
        PostMessage(WM_KEYDOWN, rowsToMove > 0 ? VK_UP : VK_DOWN, 0);
    return TRUE;
}
