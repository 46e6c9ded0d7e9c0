#include "lmr/tools/dialogs/list_setting_dialog.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"

#include <vector>

platform::DialogTemplate CListSettingDialog::Layout(UINT templateId, const char* caption,
                                                    const char* chooserName, short chooserDrop,
                                                    bool canModify) {
    constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    platform::DialogTemplate layout = TerminalDialogTable(
        templateId, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 300, 180,
        {
            {0xFFFF, "Static", chooserName, WS_VISIBLE, 8, 10, 36, 10},
            {kChooser, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 46, 8, 120,
             chooserDrop},
            {kList, "SysListView32", "",
             LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 8, 26, 236,
             146},
            {kUp, "Button", "上移", kButton, 250, 26, 42, 14},
            {kDown, "Button", "下移", kButton, 250, 44, 42, 14},
        });
    // Below a gap, the buttons on rows, one under the other.
    struct RowButton {
        UINT id;
        const char* text;
    };
    std::vector<RowButton> rowButtons = {{kAdd, "添加"}};
    if (canModify)
        rowButtons.push_back({kModify, "修改"});
    rowButtons.push_back({kDelete, "删除"});
    rowButtons.push_back({kDeleteAll, "删除所有"});
    short top = 66;
    for (const RowButton& button : rowButtons) {
        layout.items.push_back(
            {static_cast<int>(button.id), "Button", button.text, kButton, 250, top, 42, 14});
        top = static_cast<short>(top + 18);
    }
    layout.items.push_back({IDCANCEL, "Button", "关闭", kButton, 250, 158, 42, 14});
    return layout;
}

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
