// Dragging data out of the grid: a press on the selection gets ready to drag, the first move with
// the button held starts it (the owner hears of it and takes the instrument from the clipboard),
// and the focus cell's picture can follow the pointer.
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/image_list.h"
#include "platform/window/paint_dc.h"

namespace {

// The colour of the data cells' background, "背景", left out of the dragged picture.
constexpr short kDragMaskColourId = 4;

} // namespace

// Only a list of instruments gives something to drag, and only cells the user selected count: the
// highlighted focus row is dragged within the list.
BOOL CUOGridCtrl::IsOnSelectedRange(const CCellID& cell) {
    if (!HasStyle(kGridDragDrop) || cell.row < fixedRowCount || !IsValid(cell) || GetFocusStock() == nullptr)
        return FALSE;
    const UINT state = GetItemState(cell.row, cell.col);
    return (state & kCellSelected) != 0 && (state & kCellInFocusRow) == 0;
}

void CUOGridCtrl::OnBeginDrag() {
    if (!HasStyle(kGridDragDrop) || !CopyTextFromGrid())
        return;
    const CellRange range = GetSelectedCellRange();
    SendMessageToParent(range.minRow, range.minCol, kGridNotifyBeginDrag);
    mouseMode = 12;
}

std::unique_ptr<CImageList> CUOGridCtrl::CreateDragImage(POINT* hotspot) {
    RECT cell;
    if (!IsValid(focusCell) || !GetCellRect(focusCell.row, focusCell.col, &cell) || cell.right <= cell.left ||
        cell.bottom <= cell.top)
        return nullptr;
    const int width = cell.right - cell.left;
    const int height = cell.bottom - cell.top;
    CClientDC screen(this);
    CDC memory;
    CBitmap picture;
    if (!memory.CreateCompatibleDC(&screen) || !picture.CreateCompatibleBitmap(&screen, width, height))
        return nullptr;
    CBitmap* old = memory.SelectObject(&picture);
    RECT drawn{0, 0, width, height};
    DrawCell(&memory, focusCell.row, focusCell.col, &drawn, TRUE, 0, GetColumnDescriptor(focusCell.col),
             GetGridFont(2), nullptr);
    memory.SelectObject(old);
    auto images = std::make_unique<CImageList>();
    const COLORREF mask = GetPublicData()->m_colors[kDragMaskColourId].colour;
    if (!images->Create(width, height, ILC_COLOR32 | ILC_MASK, 1, 1) || images->Add(&picture, mask) < 0)
        return nullptr;
    if (hotspot != nullptr)
        *hotspot = POINT{width, height};
    return images;
}
