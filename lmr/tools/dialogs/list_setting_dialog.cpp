#include "lmr/tools/dialogs/list_setting_dialog.h"

#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"

CListSettingDialog::CListSettingDialog(UINT templateId, CWnd* parent) : CZovBaseDialog(templateId, parent) {}

void CListSettingDialog::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kChooser, m_chooser);
    DDX_Control(pDX, kList, m_list);
}

int CListSettingDialog::MarkedRow() const {
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

void CListSettingDialog::ForgetRow(int) {}

void CListSettingDialog::Move(int by) {
    const int row = MarkedRow();
    const int other = row + by;
    if (row < 0 || other < 0 || other >= m_list.GetItemCount())
        return;
    SwapRows(row, other);
    m_list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetItemState(other, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Save();
}

void CListSettingDialog::Delete(int row) {
    ForgetRow(row);
    if (row < 0)
        m_list.DeleteAllItems();
    else
        m_list.DeleteItem(row);
    Save();
}

BOOL CListSettingDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == kChooser && HIWORD(wParam) == CBN_SELCHANGE) {
        ShowChosen();
        return TRUE;
    }
    if (HIWORD(wParam) != BN_CLICKED)
        return CZovBaseDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kUp:
        Move(-1);
        return TRUE;
    case kDown:
        Move(1);
        return TRUE;
    case kAdd:
    case kModify:
        if (EditRow(id == kAdd))
            Save();
        return TRUE;
    case kDelete:
        if (const int row = MarkedRow(); row >= 0)
            Delete(row);
        return TRUE;
    case kDeleteAll:
        Delete(-1);
        return TRUE;
    default:
        return CZovBaseDialog::OnCommand(wParam, lParam);
    }
}
