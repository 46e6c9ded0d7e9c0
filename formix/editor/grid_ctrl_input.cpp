// The grid's focus cell, scrolling and in-place editing.
#include <algorithm>

#include "formix/editor/grid_ctrl.h"

#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

namespace {

// Windows reports one wheel notch as 120; a notch moves the rows by kRowsPerWheelStep.
constexpr int kWheelStep = 120;
constexpr int kRowsPerWheelStep = 3;

} // namespace

// Adds up heights from the top row down and leaves out a row that is cut off at the bottom: with a
// client height of 100, fixed rows of 20 and rows of 20, four rows count. Near the end the count
// drops to the rows that are left. The answer is at least 1, so a page move still advances when no
// row fits.
int CGridCtrl::VisibleRowCount() const {
    CRect client;
    GetClientRect(&client);
    int height = FixedHeight();
    int count = 0;
    for (int r = std::max(m_topRow, m_fixedRows); r < GetRowCount(); ++r) {
        height += m_rowHeights[r];
        if (height > client.bottom)
            break;
        ++count;
    }
    return std::max(count, 1);
}

// Every scroll goes through here, so callers may pass a row out of range. Ten rows of 20, one of
// them fixed, in a client height of 100: the loop starts at row 9, climbs while one more row fits
// and stops at 6, so rows 6 to 9 form the last page.
void CGridCtrl::ScrollTo(int topRow) {
    // The last page ends with the last row: count the rows that fit from the bottom up.
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    int lastTop = GetRowCount() - 1;
    int height = FixedHeight();
    while (lastTop > m_fixedRows &&
           height + m_rowHeights[lastTop] + m_rowHeights[lastTop - 1] <= client.bottom)
        height += m_rowHeights[lastTop--];
    // The upper bound is raised to m_fixedRows because std::clamp needs its bounds in order, and
    // lastTop is -1 in an empty grid.
    m_topRow = std::clamp(topRow, m_fixedRows, std::max(lastTop, m_fixedRows));
    // Without a window the new top row is just kept.
    if (m_hWnd) {
        UpdateScrollBar();
        Invalidate();
    }
}

// Scroll positions count from the first non-fixed row, so OnVScroll adds m_fixedRows back. Ten
// rows with one fixed give the range 0 to 8; with a page of 4 the thumb stops at 5, which is row
// 6, the same last top row that ScrollTo finds.
void CGridCtrl::UpdateScrollBar() {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(GetRowCount() - m_fixedRows - 1, 0);
    info.nPage = static_cast<UINT>(VisibleRowCount());
    info.nPos = m_topRow - m_fixedRows;
    SetScrollInfo(SB_VERT, &info, TRUE);
}

// A row above the view becomes the top row; one below it becomes the last shown when the rows are
// equally high. With top row 1 and four rows shown, row 7 makes row 4 the top. Fixed rows do not
// scroll and are ignored.
void CGridCtrl::EnsureVisible(int row) {
    if (row < m_fixedRows || row >= GetRowCount())
        return;
    if (row < m_topRow)
        ScrollTo(row);
    else if (row >= m_topRow + VisibleRowCount())
        ScrollTo(row - VisibleRowCount() + 1);
}

void CGridCtrl::SetFocusCell(int row, int column) {
    if (IsValid(row, column) && row >= m_fixedRows && column >= m_fixedColumns) {
        // x holds the column and y the row, the reverse of the parameter order.
        m_focus = CPoint(column, row);
        EnsureVisible(row);
    } else {
        m_focus = CPoint(-1, -1);
    }
    Invalidate();
}

// With no focus cell, whatever the key, the focus goes to the first non-fixed cell. Otherwise the
// target is clamped to the non-fixed cells, and a key without a case leaves the focus alone.
void CGridCtrl::MoveFocus(UINT key) {
    if (m_focus.x < 0)
        return SetFocusCell(m_fixedRows, m_fixedColumns);
    int row = m_focus.y;
    int column = m_focus.x;
    const int page = VisibleRowCount();
    switch (key) {
    case VK_UP:
        --row;
        break;
    case VK_DOWN:
        ++row;
        break;
    case VK_LEFT:
        --column;
        break;
    case VK_RIGHT:
        ++column;
        break;
    case VK_PRIOR:
        row -= page;
        break;
    case VK_NEXT:
        row += page;
        break;
    case VK_HOME:
        column = m_fixedColumns;
        break;
    case VK_END:
        column = GetColumnCount() - 1;
        break;
    case VK_TAB:
        // Tab after the last column goes to the first non-fixed column of the next row; in the
        // last row the clamp below keeps the row, so the focus returns to that row's start.
        if (++column >= GetColumnCount()) {
            column = m_fixedColumns;
            ++row;
        }
        break;
    default:
        return;
    }
    SetFocusCell(std::clamp(row, m_fixedRows, GetRowCount() - 1),
                 std::clamp(column, m_fixedColumns, GetColumnCount() - 1));
}

// Does nothing while another edit is open.
void CGridCtrl::EditCell(int row, int column, UINT firstKey) {
    if (m_editor || !IsValid(row, column) || row < m_fixedRows || column < m_fixedColumns)
        return;
    // This may scroll the grid, so the cell's rectangle is read after it.
    SetFocusCell(row, column);
    UpdateWindow();
    CRect rect;
    if (!GetCellRect(row, column, rect))
        return;
    m_editor = new CInPlaceEdit(this, rect, ES_LEFT, static_cast<UINT>(GetDlgCtrlID()), row, column,
                                GetItemText(row, column), firstKey);
}

void CGridCtrl::EndEdit(const GV_DISPINFO& info) {
    // Cleared before the parent is told, so that IsEditing is already FALSE in its handler; the
    // cell too has its new text by then.
    m_editor = nullptr;
    SetItemText(info.row, info.column, info.text);
    // The parent gets a copy whose header names the grid, since the incoming one names the editor.
    GV_DISPINFO notice = info;
    notice.hdr.hwndFrom = m_hWnd;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
    // Enter and Escape stay on the cell. Other keys move on from it, and a last key of 0, left
    // when the editor lost the focus, matches no case in MoveFocus.
    if (info.lastKey != VK_RETURN && info.lastKey != VK_ESCAPE)
        MoveFocus(info.lastKey);
    Invalidate();
}

BOOL CGridCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Once EndEdit has cleared m_editor, a further end notice goes to the base class.
    if (header && header->code == GVN_ENDLABELEDIT && m_editor && header->hwndFrom == m_editor->m_hWnd) {
        EndEdit(*reinterpret_cast<GV_DISPINFO*>(lParam));
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    SetFocus();
    const CPoint cell = CellFromPoint(point);
    // A miss gives -1 for both, which fails this test as a fixed cell does.
    if (cell.y >= m_fixedRows && cell.x >= m_fixedColumns)
        EditCell(cell.y, cell.x, VK_LBUTTON);
    CWnd::OnLButtonDown(nFlags, point);
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN && m_focus.x >= 0) {
        // The Enter character that follows would end the new edit at once.
        MSG pending;
        ::PeekMessage(&pending, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE);
        return EditCell(m_focus.y, m_focus.x, VK_RETURN);
    }
    if (nChar == VK_TAB || nChar == VK_UP || nChar == VK_DOWN || nChar == VK_LEFT || nChar == VK_RIGHT ||
        nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_HOME || nChar == VK_END)
        return MoveFocus(nChar);
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The second byte of a double-byte character follows its lead into the editor it opened.
    if (m_editor) {
        m_editor->SendMessage(WM_CHAR, nChar, 0);
        return;
    }
    // Control characters other than backspace, such as Tab's 9, open no editor.
    if (m_focus.x >= 0 && (nChar == VK_BACK || nChar >= static_cast<UINT>(' ')))
        return EditCell(m_focus.y, m_focus.x, nChar);
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

UINT CGridCtrl::OnGetDlgCode() {
    // In a dialog these flags keep the arrows and Tab from being used to move between controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    const int page = VisibleRowCount();
    switch (nSBCode) {
    case SB_LINEUP:
        ScrollTo(m_topRow - 1);
        break;
    case SB_LINEDOWN:
        ScrollTo(m_topRow + 1);
        break;
    case SB_PAGEUP:
        ScrollTo(m_topRow - page);
        break;
    case SB_PAGEDOWN:
        ScrollTo(m_topRow + page);
        break;
    case SB_TOP:
        ScrollTo(m_fixedRows);
        break;
    case SB_BOTTOM:
        // One past the last row; ScrollTo brings it back to the last page.
        ScrollTo(GetRowCount());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(m_fixedRows + static_cast<int>(nPos));
        break;
    default:
        break;
    }
}

BOOL CGridCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
    // The division comes first: 240 moves two notches, six rows up, and -120 three rows down.
    ScrollTo(m_topRow - zDelta / kWheelStep * kRowsPerWheelStep);
    return TRUE;
}

void CGridCtrl::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A taller window fits more rows, so the top row may have to move back, and the scroll bar's
    // page changes too.
    ScrollTo(m_topRow);
}
