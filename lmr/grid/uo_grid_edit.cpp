// Editing cells in place: typed characters ask the table to open its editor on the focus cell, and
// the editor's end notification stores the text, tells the owner and, for a navigation key, moves on
// and edits the next cell.
#include "lmr/grid/uo_grid_ctrl.h"
#include "platform/window/input_api.h"

void CUOGridCtrl::OnChar(UINT ch, UINT /*repeat*/, UINT /*flags*/) {
    if ((GetKeyState(VK_CONTROL) & 0x8000) == 0 && mouseMode == 0 &&
        (!HasStyle(kGridTakesTab) || ch != VK_TAB))
        OnEditCell(focusCell.row, focusCell.col, ch);
}

void CUOGridCtrl::OnEndEditCell(int row, int col, const CString& text) {
    SetItemText(row, col, text);
    RedrawCell(row, col);
}

void CUOGridCtrl::OnEndInPlaceEdit(const GridEditEndRecord* record, LRESULT* result) {
    *result = 0;
    if (record == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (record->key != VK_ESCAPE && record->text != GetItemText(record->row, record->col))
        style |= kGridModified;
    OnEndEditCell(record->row, record->col, record->text);
    InvalidateCellRect(CCellID(record->row, record->col));
    SendMessageToParent(record->row, record->col, kGridNotifyEndEdit);
    if (record->key >= VK_PRIOR && record->key <= VK_DOWN) {
        OnKeyDown(record->key, 1, 0);
        OnEditCell(focusCell.row, focusCell.col, record->key);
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
