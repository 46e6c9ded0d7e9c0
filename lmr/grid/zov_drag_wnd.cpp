/*
 * Shows a dragged grid cell in a popup window that the grid itself paints. MakeGhost turns the
 * cell's screen rectangle into a row and column and tells a row drag from a column drag. Create
 * keeps these, confines the cursor for a column drag and makes the window. Each paint asks the
 * grid for the cell again, so the grid has to outlive the window.
 */
#include "lmr/grid/zov_drag_wnd.h"

#include "lmr/grid/uo_grid/uo_grid_ctrl.h"

#include "common/controls/customs_mem_dc.h"
#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <stdexcept>

namespace {

// The class is registered once for the process.
void RegisterDragClass() {
    // If registration throws, the static stays unset and the next call tries again.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = CZOVDragWnd::kClassName;
        if (!::RegisterClass(&wc))
            throw std::runtime_error("the drag window's class cannot be registered");
        return true;
    }();
    (void)registered;
}

} // namespace

BEGIN_MESSAGE_MAP(CZOVDragWnd, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CZOVDragWnd::OnEraseBackground)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CZOVDragWnd::Create(const RECT& window, const RECT& clip, CWnd* owner, int row, int column, int rowDrag,
                         int spare) {
    m_owner = owner;
    m_row = row;
    m_column = column;
    m_rowDrag = rowDrag;
    m_spare = spare;
    if (rowDrag == 0 && owner != nullptr) {
        // An owner spanning 100 to 500 with a clip from 60 to 80 gives the band (100, 60, 500,
        // 80).
        CRect band;
        owner->GetWindowRect(&band);
        band.top = clip.top;
        band.bottom = clip.bottom;
        ::ClipCursor(&band);
    }
    RegisterDragClass();
    // Being disabled, the window takes no mouse input, so it does not get in the way of the drag
    // beneath it.
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP | WS_DISABLED, CRect(window),
                    owner, 0);
}

std::unique_ptr<CWnd> CZOVDragWnd::MakeGhost(CWnd* grid, const RECT& cell) {
    auto* owner = dynamic_cast<CUOGridCtrl*>(grid);
    if (owner == nullptr)
        return nullptr;
    // The centre lies clear of the edges, where a point might fall in a neighbouring cell.
    POINT centre{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    owner->ScreenToClient(&centre);
    const CCellID id = owner->GetCellFromPt(centre.x, centre.y);
    // A header cell is a column on the move; any other a row.
    const int rowDrag = id.row >= owner->GetFixedRowCount() ? 1 : 0;
    auto ghost = std::make_unique<CZOVDragWnd>();
    if (!ghost->Create(cell, cell, owner, id.row, id.col, rowDrag, 0))
        return nullptr;
    return ghost;
}

void CZOVDragWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CCustomsMemDC memory(&dc, client);
    if (auto* grid = dynamic_cast<CUOGridCtrl*>(m_owner))
        grid->DrawCell(&memory, m_row, m_column, &client, TRUE, 3, nullptr, nullptr, nullptr);
}

// The painting covers the whole window.
LRESULT CZOVDragWnd::OnEraseBackground(WPARAM, LPARAM) {
    return TRUE;
}

// Runs however the window is destroyed, so the cursor does not stay confined after the drag.
void CZOVDragWnd::OnDestroy() {
    ::ClipCursor(nullptr);
    CWnd::OnDestroy();
}
