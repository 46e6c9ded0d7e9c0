// The mouse's selection steps: a press on the corner selects everything, on a fixed column the rows
// it spans; dragging with the button down widens the selection from the start cell to the cell under
// the pointer, by columns, rows or a rectangle of cells as the press decided.
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"

#include <algorithm>

void CUOGridCtrl::SelectAllCells() {
    if (HasStyle(kGridSelection))
        SetSelectedRange(fixedRowCount, fixedColumnCount, rowCount - 1, columnCount - 1, TRUE);
}

void CUOGridCtrl::SelectColumnsTo(const CCellID& cell) {
    if (!HasStyle(kGridSelection) || !IsValid(cell) || cell.col < fixedColumnCount)
        return;
    const int start = std::max(selectionStartCell.col, fixedColumnCount);
    SetSelectedRange(fixedRowCount, std::min(start, cell.col), rowCount - 1, std::max(start, cell.col), TRUE);
}

void CUOGridCtrl::SelectRowsTo(const CCellID& cell) {
    if (!HasStyle(kGridSelection) || !IsValid(cell) || cell.row < fixedRowCount)
        return;
    const int start = std::max(selectionStartCell.row, fixedRowCount);
    SetSelectedRange(std::min(start, cell.row), fixedColumnCount, std::max(start, cell.row), columnCount - 1, TRUE);
}

void CUOGridCtrl::SelectCellsTo(const CCellID& cell) {
    if (!HasStyle(kGridSelection) || !IsValid(cell) || cell.row < fixedRowCount || cell.col < fixedColumnCount)
        return;
    const int startRow = std::max(selectionStartCell.row, fixedRowCount);
    const int startCol = std::max(selectionStartCell.col, fixedColumnCount);
    SetSelectedRange(std::min(startRow, cell.row), std::min(startCol, cell.col), std::max(startRow, cell.row),
                     std::max(startCol, cell.col), TRUE);
}

void CUOGridCtrl::OnSelecting(const CCellID& cell) {
    switch (mouseMode) {
    case 1:
        SelectAllCells();
        break;
    case 2:
        SelectColumnsTo(cell);
        break;
    case 3:
        SelectRowsTo(cell);
        break;
    case 4:
        SelectCellsTo(cell);
        break;
    default:
        break;
    }
}

void CUOGridCtrl::OnFixedColumnClick(const CCellID& cell) {
    mouseMode = cell.row < fixedRowCount ? 1 : 3;
    OnSelecting(cell);
}
