// Dragging an instrument out of a report table by its name or code: the table follows the pointer
// itself until the button is released, and a drag that went sideways hands the instrument to the
// page the table lies in.
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

// The press must lie this far inside a name or code cell, so a click on a divider is no drag.
constexpr int kDragInset = 2;
constexpr UINT kCursorInGrid = 28542;
constexpr UINT kCursorOutOfGrid = 28543;

HCURSOR DragCursor(UINT id) {
    HCURSOR cursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(id));
    return cursor != nullptr ? cursor : ::LoadCursor(nullptr, IDC_ARROW);
}

} // namespace

int CUOGridTable::TrackRowDrag(UINT /*flags*/, int x, int y) {
    const CCellID cell = GetCellFromPt(x, y);
    RECT rect;
    if (!IsValid(cell) || cell.row < fixedRowCount || cell.col >= fixedColumnCount ||
        !GetCellRect(cell.row, cell.col, &rect))
        return 0;
    ::InflateRect(&rect, -kDragInset, -kDragInset);
    if (!::PtInRect(&rect, POINT{x, y}))
        return 0;
    SetCapture();
    if (autoScrollTimerId != 0) {
        KillTimer(autoScrollTimerId);
        autoScrollTimerId = 0;
    }
    CRect client;
    GetClientRect(&client);
    POINT last{x, y};
    bool released = false;
    MSG msg;
    while (GetCapture() == this) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            if (msg.hwnd != m_hWnd)
                ::MapWindowPoints(msg.hwnd, m_hWnd, &point, 1);
            last = point;
            if (msg.message == WM_LBUTTONUP) {
                released = true;
                break;
            }
            ::SetCursor(DragCursor(client.PtInRect(point) ? kCursorInGrid : kCursorOutOfGrid));
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    if (GetCapture() == this)
        ::ReleaseCapture();
    StockUserInfo* stock = GetFocusStock();
    CWnd* owner = GetOwnerPage() != nullptr ? GetHostWnd() : nullptr;
    if (released && last.x != x && stock != nullptr && owner != nullptr) {
        TableDragRecord record;
        record.table = this;
        record.stock = stock;
        owner->SendMessage(kTableDragMessage, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&record));
    }
    return 1;
}
