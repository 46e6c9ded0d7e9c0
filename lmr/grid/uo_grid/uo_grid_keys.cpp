// The keyboard: the arrows move the focus row (Left and Right scroll the columns), the page keys
// page through the list and wrap around at its ends, Tab switches the column groups of A-share
// lists, Escape undoes a sort or goes back. In a paged grid moving past the shown rows moves the
// page window over the list. The keyboard moves the focus; it never extends the selection. F1, F2
// and F10 are the page's keys: they detail, or tell about, the focus row's instrument.
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_base_view.h"

#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/window_api.h"

namespace {

// Market class of the Shanghai and Shenzhen stocks, whose lists have the two column groups.
constexpr WORD kDomesticStockClass = 0x1000;
// Scroll requests of a key: one column left or right.
constexpr int kScrollColumnRight = 2;
// Both values are bits that MoveFocusByKey tests with &, so a further request needs a bit of its
// own.
constexpr int kScrollColumnLeft = 4;

bool isControlDown() {
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// Copies the cells out of the map before the caller works on them, so SetSelectedRange and the
// others can change marks and maps while they loop without upsetting a running map position.
std::vector<CCellID> CellsOf(const CUOGridCtrl::CellMap& map) {
    std::vector<CCellID> cells;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        DWORD key;
        CCellID cell;
        map.GetNextAssoc(pos, key, cell);
        cells.push_back(cell);
    }
    return cells;
}

bool isShiftDown() {
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// The page's key functions of the function keys: the trade details, the price table and the
// company information.
int RunPageKeyFunction(CUOView* view, UINT key) {
    switch (key) {
    case VK_F1:
        return view->OnKeyTradeDetail(view, 0);
    case VK_F2:
        return view->OnKeyPriceTable(view, 0);
    default:
        return view->OnKeyStockInfo(view);
    }
}

} // namespace

// Tab is claimed only with kGridTakesTab and without Control, so Ctrl+Tab stays with the dialog.
UINT CUOGridCtrl::OnGetDlgCode() {
    return HasStyle(kGridTakesTab) && !isControlDown() ? DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS
                                                       : DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// A section count of 0 is taken as 1. Two sections of 20 rows give a view of 40, one or none gives
// 20.
int CUOGridCtrl::RowsPerPageView() const {
    return std::max<int>(1, displayParam.sectionCount) * rowsPerSection;
}

// The last step of each page-window move. It takes no window of its own, so first and last must
// already be written into the current PAGEINFO when it is called.
void CUOGridCtrl::ShowPageAfterKey() {
    SetVertPagePosition();
    SetCurPage(-1, FALSE);
    RequestPageData(0, 0);
}

// PagedPageUp and PagedPageDown use the current page without a null check and rely on this test.
// It also refuses a list shorter than one section: with 20 rows per section, a totalRows of 15
// leaves the page keys without effect.
bool CUOGridCtrl::PageHasRows() {
    return GetCurPageInfo() != nullptr && totalRows - 1 >= rowsPerSection - 1;
}

void CUOGridCtrl::PagedPageUp() {
    PAGEINFO* page = GetCurPageInfo();
    const int view = RowsPerPageView();
    if (page->first > 1) {
        page->first = std::max(1, page->first - view);
        page->last = std::min(page->first + view - 1, totalRows - 1);
    } else {
        page->last = totalRows - 1;
        page->first = std::max(1, page->last - view + 1);
    }
    ShowPageAfterKey();
}

void CUOGridCtrl::PagedPageDown() {
    PAGEINFO* page = GetCurPageInfo();
    const int view = RowsPerPageView();
    if (page->last + 1 < totalRows) {
        // The step is one section, not the whole view: with two sections of 20 the window 1..40
        // becomes 21..60, so the second section's rows move into the first. Near the end the
        // window is pulled back to stay full: with totalRows 101 it stops at 61..100, and the next
        // press returns to 1..40.
        page->first += rowsPerSection;
        page->last = page->first + view - 1;
        if (page->last >= totalRows - 1) {
            page->last = totalRows - 1;
            page->first = std::max(1, page->last - view + 1);
        }
    } else {
        page->first = 1;
        page->last = std::min(view, totalRows - 1);
    }
    ShowPageAfterKey();
}

// A plain grid's page keys: the view pages, the focus row follows it; a view that cannot move
// further wraps the focus to the other end. Returns the key that is to run instead, or 0.
UINT CUOGridCtrl::PlainPageKey(UINT key, CCellID& next) {
    const int topBefore = GetTopleftNonFixedCell().row;
    // SendMessage returns after the scroll has been handled, so the top row read next shows how
    // far the view really moved. The difference is negative for a page up.
    SendMessage(WM_VSCROLL, key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
    const int moved = GetTopleftNonFixedCell().row - topBefore;
    if (moved == 0) {
        next.row = key == VK_PRIOR ? fixedRowCount : rowCount - 1;
        return key == VK_PRIOR ? VK_END : VK_HOME;
    }
    // The focus keeps its place in the view: if the top row goes from 1 to 14, a focus on row 3
    // goes to 16. The clamp keeps it off the header and within the last row.
    next.row = std::clamp(next.row + moved, fixedRowCount, rowCount - 1);
    // MoveFocusByKey leaves the old row's marks alone for page keys, so they are taken off here,
    // while focusCell still holds the old row.
    if (next.row != focusCell.row)
        SelectRows(nullptr, focusCell.row, focusCell.row, FALSE, 0);
    return 0;
}

void CUOGridCtrl::SwitchColumnGroup() {
    if (!CanSwitchColumnGroup())
        return;
    const StockUserInfo* stock = GetFocusStock();
    // A focus row without an instrument does not block the switch; one of another market class
    // does. Any group name other than the first one, an empty name included, leads to the first.
    if (stock == nullptr || IsSameClass(stock->code.market, kDomesticStockClass)) {
        if (GetColumnGroupName().CompareNoCase("股票") != 0)
            SetColumnGroup("股票");
        else
            SetColumnGroup("财务");
    }
    // The focus returns to the first scrolling column even when the instrument's class kept the
    // group as it was. The row stays.
    focusCell = CCellID(focusCell.row, fixedColumnCount);
}

void CUOGridCtrl::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/) {
    // With no valid focus the start is the row above the first visible one, so that Down lands on
    // the first visible row: top row 14 gives 13, and Down makes it 14.
    if (!IsValid(focusCell))
        focusCell = CCellID(GetTopleftNonFixedCell().row - 1, fixedColumnCount);
    CCellID next = focusCell;
    int forceScroll = 0;
    // These letters match no case of the switch below and end in its default. Control does not
    // stop the other keys: Ctrl with an arrow still moves as the arrow does.
    if (isControlDown()) {
        if (key == 'A')
            OnEditSelectAll();
        else if (key == 'C')
            OnEditCopy();
        else if (key == 'V')
            OnEditPaste();
        else if (key == 'X')
            OnEditCut();
    }
    const int view = RowsPerPageView();
    switch (key) {
    case VK_TAB:
        SwitchColumnGroup();
        return;
    case VK_ESCAPE:
        // After a cleared sort next still equals focusCell, so MoveFocusByKey does nothing and the
        // frame is not told. It takes another Escape to go back.
        if (ClearSort())
            break;
        if (CWnd* frame = GetChildFrame())
            frame->SendMessage(WM_COMMAND, kEscapeCommand, 0);
        return;
    case VK_PRIOR:
        if (IsPaged()) {
            if (PageHasRows())
                PagedPageUp();
            return;
        }
        if (focusCell.row == 0)
            break;
        // The replacement key starts over from the unchanged focusCell. Neither VK_HOME nor VK_END
        // calls OnKeyDown again, so the nesting ends after one step.
        if (const UINT wrap = PlainPageKey(key, next)) {
            OnKeyDown(wrap, 0, 0);
            return;
        }
        break;
    case VK_NEXT:
        if (IsPaged()) {
            if (PageHasRows())
                PagedPageDown();
            return;
        }
        if (focusCell.row == rowCount - 1) {
            OnKeyDown(VK_HOME, 0, 0);
            return;
        }
        if (const UINT wrap = PlainPageKey(key, next)) {
            OnKeyDown(wrap, 0, 0);
            return;
        }
        break;
    case VK_END:
        if (IsPaged()) {
            if (PAGEINFO* page = GetCurPageInfo()) {
                page->last = totalRows - 1;
                page->first = std::max(1, page->last - view + 1);
                ShowPageAfterKey();
            }
            return;
        }
        // The view is scrolled before the focus moves, so MoveFocusByKey has to scroll only if the
        // last row is still not visible.
        SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        next.row = rowCount - 1;
        break;
    case VK_HOME:
        if (IsPaged()) {
            if (PAGEINFO* page = GetCurPageInfo()) {
                page->first = 1;
                page->last = std::min(view, totalRows - 1);
                ShowPageAfterKey();
            }
            return;
        }
        SendMessage(WM_VSCROLL, SB_TOP, 0);
        next.row = fixedRowCount;
        break;
    case VK_LEFT: {
        if (rowsPerSection > 0 && next.row > rowsPerSection)
            next.row %= rowsPerSection;
        // The step counts from the leftmost visible column, not from the focus column. With one
        // fixed column and column 4 leftmost, next.col is 3, which is out of view and makes
        // MoveFocusByKey scroll.
        const int left = GetTopleftNonFixedCell().col;
        next.col = left;
        if (left == columnCount - 1)
            forceScroll = kScrollColumnLeft;
        else if (left > fixedColumnCount)
            next.col = left - 1;
        break;
    }
    case VK_RIGHT: {
        const CellRange visible = GetVisibleNonFixedCellRange();
        // The focus may already stand one past the last fully counted column; then it goes on from
        // there, otherwise from maxCol. With maxCol 5 a focus on 2 goes to 6, and a focus on 6
        // goes to 7.
        next.col = focusCell.col == visible.maxCol + 1 ? focusCell.col : visible.maxCol;
        if (next.col >= columnCount - 1)
            next.col = columnCount - 1;
        else
            ++next.col;
        // On the last column the focus no longer changes and MoveFocusByKey would stop early. The
        // forced request lets Right go on scrolling until the leftmost column is also the last
        // visible one.
        if (GetTopleftNonFixedCell().col != visible.maxCol && next.col == columnCount - 1)
            forceScroll = kScrollColumnRight;
        break;
    }
    case VK_UP:
        if (next.row <= fixedRowCount) {
            PAGEINFO* page = IsPaged() ? GetCurPageInfo() : nullptr;
            if (page == nullptr || page->first < 2)
                return;
            // The window moves by one and the focus keeps its grid row, so the row above appears
            // under it: with a view of 20, 5..24 becomes 4..23. A first of 1 is the end, without
            // wrapping.
            page->first -= 1;
            page->last = std::min(page->first + view - 1, totalRows - 1);
            ShowPageAfterKey();
            return;
        }
        --next.row;
        if (IsPaged())
            SetVertPagePosition();
        break;
    case VK_DOWN:
        // Row 0 being the header, grid row number view is the last one of a full window. Here the
        // list moves instead of the focus: with a view of 20, 1..20 becomes 2..21.
        if (next.row == view && IsPaged()) {
            PAGEINFO* page = GetCurPageInfo();
            if (page == nullptr || page->last + 1 >= totalRows)
                return;
            page->last += 1;
            page->first = page->last - view + 1;
            ShowPageAfterKey();
            return;
        }
        if (next.row >= rowCount - 1)
            return;
        ++next.row;
        if (IsPaged())
            SetVertPagePosition();
        break;
    case VK_F1:
    case VK_F2:
    case VK_F10:
        RunPageKey(key);
        return;
    case VK_DELETE:
        if (IsCellEditable(focusCell.row, focusCell.col)) {
            SetItemText(focusCell.row, focusCell.col, "", 4);
            // The call sets kGridModified; its FALSE does not mean switching the flag off.
            ModifyStyleFlags(kGridModified, FALSE);
        }
        return;
    default:
        return;
    }
    MoveFocusByKey(key, next, forceScroll);
}

// The page shows the focus row's instrument already (the report tables make it the page's
// current one), so the page's own key function acts on it.
void CUOGridCtrl::RunPageKey(UINT key) {
    // The focus instrument, the frame and its current view must all exist, or the key is dropped
    // without a message.
    CPageFrameBase* frame = GetFocusStock() != nullptr ? GetActiveChildFrame() : nullptr;
    if (CUOBaseView* view = frame != nullptr ? frame->GetCurrentView() : nullptr)
        RunPageKeyFunction(view, key);
}

void CUOGridCtrl::MoveFocusByKey(UINT key, CCellID next, int forceScroll) {
    if (next == focusCell && forceScroll == 0)
        return;
    // Shift keeps the anchor cell where it was; other moves bring it along. During a mouse action
    // the anchor and the kept selection are left to the mouse code.
    if (mouseMode == 0) {
        previousSelection.RemoveAll();
        if (!isShiftDown() || key == VK_TAB)
            selectionStartCell = next;
    }
    const int oldRow = focusCell.row;
    // Mode 14 is set by a header press while its drag loop runs; a key may then change the column
    // but not the row.
    if (mouseMode == 14)
        next.row = focusCell.row;
    focusCell = next;
    const bool pageKey = key == VK_PRIOR || key == VK_NEXT;
    bool scrolled = false;
    if (!IsCellVisible(next.row, next.col) || forceScroll != 0) {
        EnsureVisible(next.row, next.col, (forceScroll & kScrollColumnLeft) ? 1 : -1,
                      (forceScroll & kScrollColumnRight) ? 1 : -1);
        scrolled = true;
        if (key == VK_LEFT || key == VK_RIGHT || key == VK_TAB || key == VK_DOWN || key == VK_UP) {
            InvalidateGrid();
            if (!IsPaged() && (key == VK_DOWN || key == VK_UP))
                RequestPageData(0, 0);
        }
    }
    if (!(scrolled && pageKey)) {
        if (oldRow != next.row && !pageKey)
            SelectRows(nullptr, oldRow, oldRow, FALSE, 0);
        SelectRows(nullptr, next.row, next.row, TRUE, 0);
    }
    // Home, End and the page keys move the focus without this notice.
    if (key == VK_DOWN || key == VK_UP)
        OnFocusRowChanged(0);
}

// Rebuilds the selection in three passes: unmark what the map holds, mark previousSelection again,
// then add the range. With (2,1) kept and a range of rows 5 to 6 in column 1, three cells end up
// selected.
void CUOGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL /*repaintNow*/) {
    if (!HasStyle(kGridSelection))
        return;
    const CellRange range{minRow, minCol, maxRow, maxCol};
    const auto inRange = [&](const CCellID& cell) {
        return cell.row >= minRow && cell.row <= maxRow && cell.col >= minCol && cell.col <= maxCol;
    };
    for (const CCellID& cell : CellsOf(selectedCells)) {
        if (!IsValid(cell))
            continue;
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~kCellSelected);
        // Cells inside the new range are repainted by the last pass, which finds their mark
        // cleared here.
        if (!inRange(cell))
            InvalidateCellRect(cell);
    }
    // The map follows the marks, so the cells marked here are unmarked by the next selection and
    // the selected range is what the user sees.
    selectedCells.RemoveAll();
    for (const CCellID& cell : CellsOf(previousSelection)) {
        if (!IsValid(cell))
            continue;
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | kCellSelected);
        selectedCells[SelectionKey(cell.row, cell.col)] = cell;
        InvalidateCellRect(cell);
    }
    // Tested only now, so that an invalid range such as the -1 values of ResetSelectedRange still
    // clears the old marks.
    if (!range.IsValidIn(rowCount, columnCount))
        return;
    for (int row = minRow; row <= maxRow; ++row)
        for (int col = minCol; col <= maxCol; ++col) {
            selectedCells[SelectionKey(row, col)] = CCellID(row, col);
            if ((GetItemState(row, col) & kCellSelected) == 0) {
                SetItemState(row, col, GetItemState(row, col) | kCellSelected);
                InvalidateCellRect(CCellID(row, col));
            }
        }
}

void CUOGridCtrl::ClearSelection() {
    for (const CCellID& cell : CellsOf(selectedCells))
        if (IsValid(cell))
            SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~kCellSelected);
    InvalidateGrid();
    selectedCells.RemoveAll();
    previousSelection.RemoveAll();
}

// A press with Control calls this, so that the next SetSelectedRange adds to these cells instead
// of replacing them.
void CUOGridCtrl::KeepSelectionAsPrevious() {
    previousSelection.RemoveAll();
    for (const CCellID& cell : CellsOf(selectedCells))
        previousSelection[SelectionKey(cell.row, cell.col)] = cell;
}

void CUOGridCtrl::ResetSelectedRange() {
    SetSelectedRange(-1, -1, -1, -1, FALSE);
    focusCell = CCellID();
}

CellRange CUOGridCtrl::GetSelectedCellRange() {
    // Starts inside out so that the first cell sets all four bounds. With nothing selected it
    // comes back that way, minRow above maxRow, and callers must expect it. The result is a
    // bounding box and may span unselected cells.
    CellRange range{rowCount, columnCount, -1, -1};
    for (const CCellID& cell : CellsOf(selectedCells)) {
        range.minRow = std::min(range.minRow, cell.row);
        range.minCol = std::min(range.minCol, cell.col);
        range.maxRow = std::max(range.maxRow, cell.row);
        range.maxCol = std::max(range.maxCol, cell.col);
    }
    return range;
}

void CUOGridCtrl::OnEditSelectAll() {
    SelectAllCells();
}

void CUOGridCtrl::SelectRows(CDC* /*dc*/, int firstRow, int lastRow, BOOL select, int flags) {
    // Header rows are skipped, and a call with row -1 for both ends does nothing, so callers may
    // pass a focus row that is not set.
    for (int row = std::max(firstRow, fixedRowCount); row <= lastRow && row < rowCount; ++row) {
        for (int col = 0; col < columnCount; ++col) {
            CGridCell* cell = GetCell(row, col);
            if (cell == nullptr)
                continue;
            const DWORD key = SelectionKey(row, col);
            if (select) {
                if ((cell->state & kCellSelected) == 0)
                    selectedCells[key] = CCellID(row, col);
                cell->state |= kCellSelected | kCellInFocusRow;
            } else {
                cell->state &= ~kCellInFocusRow;
                // Bit 0x8 takes away just the focus-row mark; the cell stays selected and in the
                // map.
                if ((flags & 0x8) == 0) {
                    cell->state &= ~kCellSelected;
                    selectedCells.RemoveKey(key);
                }
            }
        }
        RECT first;
        RECT last;
        // A row without a rectangle still gets its marks, just no repaint.
        if (GetCellRect(row, 0, &first) && GetCellRect(row, columnCount - 1, &last)) {
            RECT band{first.left, first.top, last.right + 1, last.bottom + 1};
            InvalidateGridRect(&band, FALSE);
        }
    }
}
