// Dragging with the mouse: a header cell moves its column to where the insertion mark stands, a data
// row is dropped on another row or handed to the partner window outside the grid. The drag reads the
// thread's messages itself until it ends, as the pointer must be followed without the window's own
// mouse handlers taking part.
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"
#include "platform/gdi/cdc.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

namespace {

// The settings colour whose inverse draws the insertion mark.
constexpr short kDropMarkBackground = 4;
// Marks start one pixel before the cell edge and so straddle it: an edge at 200 is covered from
// 199 up to, but not including, 202.
constexpr int kDropMarkWidth = 3;
constexpr UINT kAutoScrollPeriodMs = 25;

bool endsDragWithoutRelease(const MSG& msg) {
    return msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE);
}

bool isKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

} // namespace

// Runs the whole drag before returning. The caller must have set clickDownCell and mouseMode, 14
// for a column and 13 for a row. TRUE means the pointer left the press point, even if nothing was
// dropped; FALSE means the drag was refused or the press was only a click.
BOOL CUOGridCtrl::DragLoop(UINT /*flags*/, int x, int y) {
    dragReleaseTaken = false;
    RECT dragRect;
    if (!GetCellRect(clickDownCell.row, clickDownCell.col, &dragRect))
        return FALSE;
    // A row can be dragged only where its place means something: a list in its own order, on the
    // first page, with an instrument behind the focus row.
    if (mouseMode == 13 && (NeedsResort() || clickDownCell.row < fixedRowCount ||
                            (IsPaged() && currentPage > 0) || GetFocusStock() == nullptr))
        return FALSE;

    std::unique_ptr<CWnd> ghost;
    if (const auto& create = GetGridFrameHooks().createDragGhost) {
        RECT screen = dragRect;
        ClientToScreen(&screen);
        ghost = create(this, screen);
    }
    SetCapture();
    const CPoint press(x, y);
    CPoint last = press;
    bool moved = false;
    int target = -1;
    RECT mark = {0, 0, 0, 0};
    MSG msg;
    // Losing the capture, for instance to another window, also ends the drag, so the condition is
    // tested before each message.
    while (GetCapture() == this) {
        // GetMessage returns 0 for WM_QUIT and has then removed it from the queue. It is posted
        // again so that the outer message loop ends too.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (endsDragWithoutRelease(msg))
            break;
        // Typed keys are dropped so they cannot move the focus during the drag. Escape has to be
        // tested before this. The key messages of AutoScrollStep still arrive, as SendMessage
        // calls the window directly and bypasses this queue.
        if (isKeyMessage(msg.message))
            continue;
        // Other messages are dispatched as usual; without this neither painting nor the
        // auto-scroll timer would run during the drag.
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        // Mouse coordinates are relative to the window the message was meant for, so those of
        // another window are converted first.
        if (msg.hwnd != m_hWnd)
            ::MapWindowPoints(msg.hwnd, m_hWnd, &point, 1);
        last = point;
        // Windows can send a move without a change of position. Comparing with the press point
        // keeps such a message from turning a click into a drag.
        if (last != press) {
            moved = true;
            lastMousePoint = last;
            MoveDragGhost(ghost.get(), last);
            // mark remembers the rectangle now on screen, which the next call needs in order to
            // erase it.
            RECT newMark = mark;
            target = TrackDropMark(&newMark, &dragRect);
            mark = newMark;
        }
        // Tested after the tracking above, so the target belongs to the point of release and not
        // to the last move.
        if (msg.message == WM_LBUTTONUP) {
            dragReleaseTaken = true;
            break;
        }
    }
    // Each way out of the loop passes here, so neither the timer, the ghost nor the mark outlives
    // the drag.
    SetAutoScroll(false);
    if (ghost != nullptr) {
        ghost->DestroyWindow();
        ghost.reset();
    }
    InvalidateDropMark(mark);
    if (!moved) {
        mouseMode = 0;
        return FALSE;
    }
    // The target may equal columnCount, which stands for the place behind the last column.
    if (mouseMode == 14 && target >= 0 && target != clickDownCell.col)
        MoveColumn(clickDownCell.col, target);
    else if (mouseMode == 13)
        DropDraggedRow(last);
    mouseMode = 0;
    return TRUE;
}

// A point inside the client area counts only on a data row; a header or empty space there does
// nothing. Only a point outside it can reach the partner window.
void CUOGridCtrl::DropDraggedRow(CPoint point) {
    RECT client;
    GetClientRect(&client);
    if (PtInRect(&client, point)) {
        const CCellID cell = GetCellFromPt(point.x, point.y);
        if (IsValid(cell) && cell.row >= fixedRowCount) {
            // Must come before clickDownCell is overwritten, as that still names the row being
            // dragged.
            OnRowDropped(clickDownCell.row, cell.row);
            clickDownCell = cell;
        }
        return;
    }
    CWnd* partner = displayParam.partnerWnd;
    if (CanDropOutside() && partner != nullptr && ::IsWindow(partner->GetSafeHwnd())) {
        // The record lives on the stack. SendMessage returns only once the partner has handled it,
        // so the partner must not keep the pointer.
        GridDropRecord record;
        record.grid = this;
        record.stock = GetFocusStock();
        partner->SendMessage(kGridDropOutsideMessage, reinterpret_cast<WPARAM>(m_hWnd),
                             reinterpret_cast<LPARAM>(&record));
    }
}

void CUOGridCtrl::MoveDragGhost(CWnd* ghost, CPoint point) {
    if (ghost == nullptr || ghost->GetSafeHwnd() == nullptr)
        return;
    RECT rect;
    ghost->GetWindowRect(&rect);
    POINT screen = point;
    ClientToScreen(&screen);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Centres the ghost on the pointer: 80 by 20 pixels at screen point (500, 300) puts its corner
    // at (460, 290). The flags keep the size and stop it from taking the activation.
    ghost->SetWindowPos(nullptr, screen.x - width / 2, screen.y - height / 2, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// Returns the target column or row, or -1 if there is none, in which case the mark on screen stays
// as it is. On a change, mark is updated to the rectangle just drawn.
int CUOGridCtrl::TrackDropMark(RECT* mark, const RECT* /*dragRect*/) {
    RECT newMark = {0, 0, 0, 0};
    int target = -1;
    if (mouseMode == 14) {
        target = ColumnDropTarget(lastMousePoint);
        RECT area;
        GetGridClientRect(&area);
        RECT cell;
        // Behind the last column there is no cell to measure, so the right edge of the last one is
        // used.
        const bool pastEnd = target == columnCount;
        if (target >= 0 && GetCellRect(0, pastEnd ? columnCount - 1 : target, &cell)) {
            const int x = pastEnd ? cell.right : cell.left;
            newMark = RECT{x - 1, area.top, x - 1 + kDropMarkWidth, area.bottom};
        }
    } else if (mouseMode == 13) {
        target = RowDropTarget(lastMousePoint, &newMark);
    }
    if (target < 0 || EqualRect(&newMark, mark))
        return target;
    InvalidateDropMark(*mark);
    // Repaints the old mark's place at once. Left to a later paint message, the repaint could wipe
    // out the new mark where the two overlap.
    UpdateWindow();
    *mark = newMark;
    DrawDropMark(newMark);
    return target;
}

// The column whose zone (its header cell shifted left by half its width) holds the point; past the
// last visible column the list scrolls on by itself.
int CUOGridCtrl::ColumnDropTarget(CPoint point) {
    RECT client;
    GetClientRect(&client);
    const CellRange visible = GetVisibleNonFixedCellRange();
    const int first = std::max(fixedColumnCount, visible.minCol);
    // The loop includes this index, one past the last visible column, or columnCount for the space
    // behind them all.
    const int last = std::min(columnCount, visible.maxCol + 1);
    int target = -1;
    RECT zone = {0, 0, 0, 0};
    for (int col = first; col <= last && target < 0; ++col) {
        RECT cell;
        if (col < columnCount) {
            if (!GetCellRect(0, col, &cell))
                continue;
            // With columns at 100 to 200 and 200 to 300, the zones are 50 to 150 and 150 to 250. A
            // pointer at 190 therefore picks the second column, whose left edge gets the mark.
            const int half = (cell.right - cell.left) / 2;
            zone = RECT{cell.left - half, client.top, cell.right - half, client.bottom};
        } else {
            zone = RECT{zone.right, client.top, std::max(zone.right, static_cast<int>(client.right)),
                        client.bottom};
        }
        if (point.x >= zone.left && point.x < zone.right)
            target = col;
    }
    // Must be decided before the target is replaced by last below, or scrolling would never start.
    SetAutoScroll(target < 0 && point.x >= zone.right);
    if (target < 0 && point.x >= zone.right && zone.right > zone.left)
        target = last;
    return target;
}

int CUOGridCtrl::RowDropTarget(CPoint point, RECT* mark) {
    const CCellID cell = GetCellFromPt(point.x, point.y);
    RECT area, rect;
    if (!IsValid(cell) || cell.row < fixedRowCount || !GetCellRect(cell.row, cell.col, &rect))
        return -1;
    GetGridClientRect(&area);
    // The mark shows the side on which the row arrives: dragging row 3 to row 7 puts it under row
    // 7, dragging it to row 1 puts it above row 1.
    const int y = cell.row > clickDownCell.row ? rect.bottom : rect.top;
    *mark = RECT{area.left, y - 1, area.right, y - 1 + kDropMarkWidth};
    return cell.row;
}

void CUOGridCtrl::DrawDropMark(const RECT& mark) {
    if (IsRectEmpty(&mark))
        return;
    const COLORREF background = GetPublicData()->m_colors[kDropMarkBackground].colour;
    CClientDC dc(this);
    dc.FillSolidRect(
        &mark, RGB(255 - GetRValue(background), 255 - GetGValue(background), 255 - GetBValue(background)));
}

// The mark is painted straight onto the window, so repainting the cells beneath removes it. Two
// extra pixels on each side cover its edges.
void CUOGridCtrl::InvalidateDropMark(const RECT& mark) {
    if (IsRectEmpty(&mark))
        return;
    RECT widened = mark;
    InflateRect(&widened, 2, 2);
    InvalidateRect(&widened, FALSE);
}

// An id of 0 means no timer is running. Repeated calls while on leave the timer alone; setting it
// again on every mouse move would keep restarting the period.
void CUOGridCtrl::SetAutoScroll(bool on) {
    if (on && autoScrollTimerId == 0)
        autoScrollTimerId = SetTimer(kGridAutoScrollTimer, kAutoScrollPeriodMs, nullptr);
    else if (!on && autoScrollTimerId != 0) {
        KillTimer(autoScrollTimerId);
        autoScrollTimerId = 0;
    }
}

// One step of the scrolling that a drag past the cell area starts: rows follow a pointer below or
// above the area (not while a column moves), columns one to the right or the left of it.
void CUOGridCtrl::AutoScrollStep() {
    // A timer step has no mouse message to take the point from, so the pointer is asked for
    // directly.
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    RECT area;
    GetGridClientRect(&area);
    if (mouseMode != 14) {
        const int fixedBottom = area.top + GetFixedRowsHeight();
        if (point.y >= area.bottom || point.y < fixedBottom) {
            const bool down = point.y >= area.bottom;
            SendMessage(WM_KEYDOWN, down ? VK_DOWN : VK_UP, 0);
            // Clamped so that a pointer beyond a side edge still finds a cell in the edge row. The
            // right edge is exclusive, hence the -1.
            const int x = std::clamp(static_cast<int>(point.x), static_cast<int>(area.left),
                                     static_cast<int>(area.right) - 1);
            const CCellID cell = GetCellFromPt(x, down ? area.bottom - 1 : fixedBottom + 1);
            if (IsValid(cell) && cell.row != focusCell.row) {
                // The selection moves from the focus row to the row at the edge; skipped if they
                // are the same.
                SelectRows(nullptr, focusCell.row, focusCell.row, FALSE, 0);
                SelectRows(nullptr, cell.row, cell.row, TRUE, 0);
            }
        }
    }
    if (IsMultiSection())
        return;
    if (point.x >= area.right)
        SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    else if (point.x < area.left + GetFixedColumnWidth())
        SendMessage(WM_KEYDOWN, VK_LEFT, 0);
}
