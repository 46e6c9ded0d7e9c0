// The mouse: a press picks the focus row, a header release sorts, the dividers of header cells and
// fixed columns resize columns and rows (with an inverted band while dragging), a double-click on a
// divider fits the column or row to its contents. A release on a cell tells the owner with WM_COMMAND.
#include "common/config/ini_file.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/grid/grid_shared.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/program_folder.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

namespace {

// Rows are never dragged lower than this.
constexpr int kSmallestDraggedRow = 20;
// Option bit of the settings object while the main window is in context-help mode.
constexpr DWORD kHelpModeOption = 0x10000000;

bool isHelpMode() {
    return GetPublicData()->TestOptionBits(kHelpModeOption, 0) != 0;
}

// Read once per process, as the option takes effect at the next start, and again only from a
// program folder the program moved to.
bool nameClickOpensCompanyInfo() {
    static bool read = false;
    static bool opens = false;
    static unsigned readAtGeneration = 0;
    if (!read || readAtGeneration != platform::ProgramFolderGeneration()) {
        opens = ReadIniIntDefault("选项", "报价点击名称是否打开F10", 0, FilterMenuPath()) != 0;
        readAtGeneration = platform::ProgramFolderGeneration();
        read = true;
    }
    return opens;
}

// Along one direction, the divider whose edge lies within `range` of the position: the one before the
// cell at its near edge (the first cell has none), the cell's own at its far edge, or -1.
int dividerNear(int position, LONG nearEdge, LONG farEdge, int index, int range) {
    if (index > 0 && position - nearEdge < range)
        return index - 1;
    if (farEdge - position < range)
        return index;
    return -1;
}

} // namespace

// The divider under a point: the column (or row) whose edge lies within the capture range, or -1.
int CUOGridCtrl::ColumnDividerAt(int x, const CCellID& cell) {
    RECT rect;
    if (!IsValid(cell) || !GetCellRect(cell.row, cell.col, &rect))
        return -1;
    return dividerNear(x, rect.left, rect.right, cell.col, resizeCaptureRange);
}

int CUOGridCtrl::RowDividerAt(int y, const CCellID& cell) {
    RECT rect;
    if (!IsValid(cell) || !GetCellRect(cell.row, cell.col, &rect))
        return -1;
    return dividerNear(y, rect.top, rect.bottom, cell.row, resizeCaptureRange);
}

void CUOGridCtrl::InvertResizeBand(int position) {
    RECT client;
    GetClientRect(&client);
    RECT band = mouseMode == 9 ? RECT{position, client.top, position + 2, client.bottom}
                               : RECT{client.left, position, client.right, position + 2};
    CClientDC dc(this);
    InvertRect(dc, &band);
}

void CUOGridCtrl::OnMouseMove(UINT flags, CPoint point) {
    if (isHelpMode()) {
        SetCursor(LoadCursor(nullptr, IDC_HELP));
        return;
    }
    if (TrackZoomButton(point) != 0)
        return;
    RECT client;
    GetClientRect(&client);
    if ((!PtInRect(&client, point) && mouseMode != 12) || mouseMode == 13 || mouseMode == 14)
        return;
    if (flags & MK_LBUTTON) {
        if (mouseMode == 11) {
            if (point != pressPoint)
                OnBeginDrag();
        } else if ((mouseMode == 7 || mouseMode == 9) && IsValid(clickDownCell)) {
            InvertResizeBand(mouseMode == 9 ? lastMousePoint.x : lastMousePoint.y);
            InvertResizeBand(mouseMode == 9 ? point.x : point.y);
        } else if (mouseMode >= 1 && mouseMode <= 4 && IsValid(clickDownCell)) {
            const CCellID cell = GetCellFromPt(point.x, point.y);
            if (IsValid(cell))
                OnSelecting(cell);
        }
        lastMousePoint = point;
        return;
    }
    const CCellID cell = GetCellFromPt(point.x, point.y);
    int mode = 0;
    if (point.y < GetFixedRowsHeight() && HasStyle(kGridColumnResize) && !HasCustomHeader() &&
        cell.row >= 0 && cell.row < fixedRowCount && CanDragCell(cell.row, cell.col) &&
        ColumnDividerAt(point.x, cell) >= 0)
        mode = 8;
    else if (point.x < GetFixedColumnWidth() && HasStyle(kGridRowResize) && RowDividerAt(point.y, cell) >= 0)
        mode = 6;
    if (mode != mouseMode)
        SetCursor(LoadCursor(nullptr, mode == 8 ? IDC_SIZEWE : mode == 6 ? IDC_SIZENS : IDC_ARROW));
    mouseMode = mode;
    lastMousePoint = point;
}

void CUOGridCtrl::OnLButtonDown(UINT flags, CPoint point) {
    if (!isHelpMode() && PressZoomButton(point))
        return;
    PressCell(flags, point, false);
}

void CUOGridCtrl::OnRButtonDown(UINT flags, CPoint point) {
    const CCellID cell = GetCellFromPt(point.x, point.y);
    if (cell.row >= fixedRowCount && IsValid(cell))
        PressCell(flags, point, true);
}

// A right release in help mode asks the main window for context help, or only leaves help mode
// when the main window is no frame.
BOOL CUOGridCtrl::OnRButtonUp(UINT /*flags*/, CPoint /*point*/) {
    if (!isHelpMode())
        return FALSE;
    const auto& mainWindow = GetSettingsHooks().getMainWindow;
    CWnd* main = mainWindow ? CWnd::FromHandlePermanent(mainWindow()) : nullptr;
    if (dynamic_cast<CFrameWnd*>(main) != nullptr)
        main->SendMessage(WM_COMMAND, kContextHelpCommand, 0);
    else
        GetPublicData()->ClearOptionBits(kHelpModeOption, 0);
    return TRUE;
}

void CUOGridCtrl::PressCell(UINT flags, CPoint point, bool rightButton) {
    if (isHelpMode())
        return;
    const CCellID cell = GetCellFromPt(point.x, point.y);
    if (cell.row < 0 || cell.col < 0) {
        SetFocus();
        return;
    }
    clickDownCell = cell;
    pressPoint = point;
    lastMousePoint = point;
    selectionStartCell = (flags & MK_SHIFT) ? focusCell : cell;
    SetFocus();
    // A press on the selected cells may start dragging them out: the first move does, a release
    // without one drops the selection.
    if (!rightButton && mouseMode == 0 && IsOnSelectedRange(cell)) {
        mouseMode = 11;
        SetCapture();
        return;
    }
    SelectRows(nullptr, focusCell.row, focusCell.row, FALSE, 0);
    SelectRows(nullptr, cell.row, cell.row, FALSE, 0);
    focusCell = CCellID(std::max(cell.row, fixedRowCount), fixedColumnCount);
    if (rightButton) {
        ClearSelection();
        SelectRows(nullptr, focusCell.row, focusCell.row, TRUE, 0);
        return;
    }
    SetCapture();
    if (mouseMode == 8) {
        const int column = ColumnDividerAt(point.x, cell);
        if (cell.row >= fixedRowCount || column < 0) {
            mouseMode = 0;
            return;
        }
        mouseMode = 9;
        clickDownCell.col = column;
        InvertResizeBand(point.x);
        return;
    }
    if (mouseMode == 6) {
        const int row = RowDividerAt(point.y, cell);
        if (row < 0) {
            mouseMode = 0;
            return;
        }
        mouseMode = 7;
        clickDownCell.row = row;
        InvertResizeBand(point.y);
        return;
    }
    if (flags & MK_CONTROL)
        KeepSelectionAsPrevious();
    else
        ClearSelection();
    if (cell.row < fixedRowCount && !HasCustomHeader()) {
        if (cell.col < fixedColumnCount)
            OnFixedColumnClick(cell);
        if (CanDragCell(cell.row, cell.col) && cell.col >= fixedColumnCount) {
            mouseMode = 14;
            // A press that never moved is a click on the header: the loop took its release. After a
            // move the pressed cell is forgotten, so a release still to come (the drag ended by
            // Escape or the right button) sorts nothing.
            if (!DragLoop(flags, point.x, point.y))
                SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
            else
                clickDownCell = CCellID();
        }
        lastMousePoint = point;
        if (GetCapture() == this)
            ReleaseCapture();
        return;
    }
    const int pressedRow = focusCell.row;
    if (!HasCustomHeader()) {
        mouseMode = 13;
        if (DragLoop(flags, point.x, point.y)) {
            if (GetCapture() == this)
                ReleaseCapture();
            SelectRows(nullptr, pressedRow, pressedRow, FALSE, 0);
            focusCell = CCellID(std::max(clickDownCell.row, fixedRowCount), fixedColumnCount);
            SelectRows(nullptr, focusCell.row, focusCell.row, TRUE, 0);
            return;
        }
    }
    mouseMode = HasStyle(kGridListMode) ? 3 : 4;
    SelectRows(nullptr, focusCell.row, focusCell.row, TRUE, 0);
    if (cell.col < fixedColumnCount)
        OnFixedColumnClick(cell);
    lastMousePoint = point;
    if (OnArrowClick(flags, point.x, point.y) == 0)
        OnNameClick(cell, point.x, point.y);
    // A press the drag loop ended without movement is a click: its release is handed on, so the
    // capture goes and the owner hears of the click.
    if (dragReleaseTaken) {
        dragReleaseTaken = false;
        SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
    }
}

void CUOGridCtrl::OnLButtonUp(UINT /*flags*/, CPoint point) {
    if (point.x == -1)
        RequestPageData(0, 0);
    if (isHelpMode()) {
        // The help of the grid's caption, shown where it was asked for; the question ends help mode.
        const CString caption = GetHelpText();
        POINT screen = point;
        ClientToScreen(&screen);
        CPublicData* settings = GetPublicData();
        settings->ShowTipMessage(screen.x, screen.y, caption, settings->GetHelpID(caption), 0, 0);
        settings->ClearOptionBits(kHelpModeOption, 0);
        return;
    }
    if (GetCapture() == this)
        ReleaseCapture();
    if (autoScrollTimerId != 0) {
        KillTimer(autoScrollTimerId);
        autoScrollTimerId = 0;
    }
    // The press on the selection was not a drag after all.
    if (mouseMode == 11)
        ResetSelectedRange();
    if (mouseMode == 9) {
        InvertResizeBand(lastMousePoint.x);
        RECT rect;
        if (point != pressPoint && GetCellRect(0, clickDownCell.col, &rect))
            FinishResize([&] {
                SetColumnWidth(clickDownCell.col, std::max(0, point.x - static_cast<int>(rect.left)));
            });
        mouseMode = 0;
        return;
    }
    if (mouseMode == 7) {
        InvertResizeBand(lastMousePoint.y);
        RECT rect;
        if (point != pressPoint && GetCellRect(clickDownCell.row, 0, &rect)) {
            const int height = std::max(kSmallestDraggedRow, point.y - static_cast<int>(rect.top));
            FinishResize([&] { ApplyDraggedRowHeight(clickDownCell.row, height); });
        }
        mouseMode = 0;
        return;
    }
    if (IsValid(clickDownCell) && !HasCustomHeader() && clickDownCell.row < fixedRowCount) {
        SelectRows(nullptr, focusCell.row, focusCell.row, FALSE, 0);
        if (IsSortableColumn(clickDownCell.col))
            OnFixedRowClick(clickDownCell, -1);
        clickDownCell = CCellID();
        mouseMode = 0;
        return;
    }
    mouseMode = 0;
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (IsValid(clickDownCell) && owner != nullptr)
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

template <typename Apply> void CUOGridCtrl::FinishResize(Apply apply) {
    apply();
    ResetScrollBars();
    InvalidateGrid();
}

// A dragged header height is the header's and is kept; a dragged data row sets every data row.
void CUOGridCtrl::ApplyDraggedRowHeight(int row, int height) {
    if (row < fixedRowCount) {
        SetRowHeight(row, height);
        CPublicData::WriteProfileIntByIds(kProfileSystemSection, kProfileGridHeaderHeight, height);
        return;
    }
    defaultRowHeight = height;
    SetRowHeights(height, fixedRowCount, rowCount);
    CPublicData::WriteProfileIntByIds(kProfileSystemSection, kProfileGridRowHeight, height);
}

void CUOGridCtrl::OnLButtonDblClk(UINT /*flags*/, CPoint point) {
    const CCellID cell = GetCellFromPt(point.x, point.y);
    if (mouseMode == 8) {
        const int column = ColumnDividerAt(point.x, cell);
        if (column >= 0)
            AutoSizeColumn(column, TRUE);
        InvalidateGrid();
    } else if (mouseMode == 6) {
        const int row = RowDividerAt(point.y, cell);
        if (row >= 0)
            AutoSizeRow(row, TRUE);
        InvalidateGrid();
    } else if (mouseMode == 0 && IsValid(cell) && cell.row >= fixedRowCount) {
        // A double-click edits: a data cell through the focus cell, a list's fixed cell itself.
        if (cell.col < fixedColumnCount && HasStyle(kGridListMode))
            OnEditCell(cell.row, cell.col, 1);
        else if (cell.col >= fixedColumnCount)
            OnEditCell(focusCell.row, focusCell.col, 1);
    }
}

BOOL CUOGridCtrl::OnSetCursor(UINT hitTest) {
    if (hitTest != HTCLIENT || mouseMode == 12)
        return FALSE;
    SetCursor(LoadCursor(nullptr, mouseMode == 6 ? IDC_SIZENS : mouseMode == 8 ? IDC_SIZEWE : IDC_ARROW));
    return FALSE;
}

void CUOGridCtrl::OnCaptureChanged() {
    if (autoScrollTimerId != 0) {
        KillTimer(autoScrollTimerId);
        autoScrollTimerId = 0;
    }
    if (mouseMode == 12)
        mouseMode = 0;
}

int CUOGridCtrl::MoveColumn(int from, int to) {
    if (from < fixedColumnCount || to < fixedColumnCount || from >= columnCount || to > columnCount ||
        from == to)
        return 0;
    const int copy = InsertColumnCopy(from, to < columnCount ? to : -1, FALSE);
    if (copy < 0)
        return 1;
    const int old = copy <= from ? from + 1 : from;
    const short sorted = displayParam.sortColumn;
    DeleteColumn(old, FALSE);
    // The sort mark stays on the column it belongs to, wherever the move puts it.
    if (sorted == from)
        displayParam.sortColumn = static_cast<short>(copy > from ? copy - 1 : copy);
    else if (sorted > from && sorted < copy)
        displayParam.sortColumn = static_cast<short>(sorted - 1);
    else if (sorted < from && sorted >= copy)
        displayParam.sortColumn = static_cast<short>(sorted + 1);
    ResetScrollBars();
    InvalidateGrid();
    OnColumnMoved(from, to);
    return 1;
}

int CUOGridCtrl::OnArrowClick(UINT /*flags*/, int x, int y) {
    static constexpr int kHalf = GridShared::kArrowBitmapSize / 2;
    if (GridShared::Get().ArrowBitmap() == nullptr)
        return 0;
    const CCellID cell = GetCellFromPt(x, y);
    const GridColumnDescriptor* column = IsValid(cell) ? GetColumnDescriptor(cell.col) : nullptr;
    RECT rect;
    if (column == nullptr || column->GetColumnId() != kArrowColumnId || cell.row < fixedRowCount ||
        !GetCellRect(cell.row, cell.col, &rect))
        return 0;
    const int offset = x - rect.left;
    if (offset < 0 || offset >= 2 * kHalf)
        return 0;
    CWnd* frame = GetActiveGridFrame();
    if (frame == nullptr)
        return 0;
    frame->PostMessage(WM_COMMAND, offset < kHalf ? kTechAnalysisCommand : kTrendPageCommand, 0);
    return 1;
}

int CUOGridCtrl::OnNameClick(CCellID cell, int /*x*/, int /*y*/) {
    const GridColumnDescriptor* column = IsValid(cell) ? GetColumnDescriptor(cell.col) : nullptr;
    if (column == nullptr || column->GetColumnId() != kNameColumnId || !nameClickOpensCompanyInfo())
        return 1;
    CWnd* frame = GetChildFrame();
    if (frame == nullptr)
        return 1;
    frame->SendMessage(WM_COMMAND, kCompanyInfoCommand, 0);
    return 0;
}

// The price text's own span: a right-aligned text from 4 pixels before it to 2 past the cell's
// right edge, a left-aligned one from 2 before the cell to the text's end, a centred one the cell.
BOOL CUOGridCtrl::HitTestPriceText(int x, int y, CCellID* hit) {
    const CCellID cell = GetCellFromPt(x, y);
    const GridColumnDescriptor* column =
        IsValid(cell) && cell.row >= fixedRowCount ? GetColumnDescriptor(cell.col) : nullptr;
    RECT rect;
    if (column == nullptr || column->GetColumnId() != kLastPriceColumnId ||
        !GetCellRect(cell.row, cell.col, &rect))
        return FALSE;
    const CString text = GetItemText(cell.row, cell.col);
    if (text.IsEmpty() || text == GetZeroValueText())
        return FALSE;
    const UINT* format = GetItemFormat(cell.row, cell.col);
    const UINT align = format != nullptr ? *format & (DT_CENTER | DT_RIGHT) : 0;
    const int width = TextExtentInCellFont(cell.row, cell.col, nullptr, text).cx;
    const bool onText = (align & DT_CENTER)  ? true
                        : (align & DT_RIGHT) ? x >= rect.right - width - 4 && x <= rect.right + 2
                                             : x >= rect.left - 2 && x <= rect.left + width;
    if (!onText)
        return FALSE;
    if (hit != nullptr)
        *hit = cell;
    return TRUE;
}
