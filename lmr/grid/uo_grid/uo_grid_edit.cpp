// Editing cells in place: typed characters ask the table to open its editor on the focus cell, and
// the editor's end notification stores the text, tells the owner and, for a navigation key, moves on
// and edits the next cell.
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "platform/window/input_api.h"

void CUOGridCtrl::OnChar(UINT ch, UINT /*repeat*/, UINT /*flags*/) {
    if ((GetKeyState(VK_CONTROL) & 0x8000) == 0 && mouseMode == 0 &&
        (!HasStyle(kGridTakesTab) || ch != VK_TAB))
        OnEditCell(focusCell.row, focusCell.col, ch);
}

void CUOGridCtrl::CreateInPlaceEdit(int row, int col, UINT ch) {
    RECT rect;
    if (!IsValid(row, col) || !GetCellRect(row, col, &rect))
        return;
    new CInPlaceEdit(this, CRect(rect), ES_LEFT, kGridInPlaceEditId, row, col, GetItemText(row, col), ch);
}

void CUOGridCtrl::OnEndEditCell(int row, int col, const CString& text) {
    SetItemText(row, col, text);
    RedrawCell(row, col);
}

void CUOGridCtrl::OnEndInPlaceEdit(const GridEditEndRecord* record, LRESULT* result) {
    *result = 0;
    if (record == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (record->lastKey != VK_ESCAPE && record->text != GetItemText(record->row, record->column))
        style |= kGridModified;
    OnEndEditCell(record->row, record->column, record->text);
    InvalidateCellRect(CCellID(record->row, record->column));
    SendMessageToParent(record->row, record->column, kGridNotifyEndEdit);
    if (record->lastKey >= VK_PRIOR && record->lastKey <= VK_DOWN) {
        OnKeyDown(record->lastKey, 1, 0);
        OnEditCell(focusCell.row, focusCell.col, record->lastKey);
    }
}

LRESULT CUOGridCtrl::SendMessageToParent(int row, int col, int code) {
    CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (!HasStyle(kGridNotify) || GetSafeHwnd() == nullptr || owner == nullptr)
        return 0;
    GridNotifyRecord record{};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = static_cast<UINT>(code);
    record.row = row;
    record.col = col;
    return owner->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}
