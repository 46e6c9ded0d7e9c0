/*
 * Lets the user choose or delete one of the combined conditions saved in the CDlgUnionList panel
 * that opened the dialog. Each row carries a pointer straight into the panel's saved list, not a
 * copy, so a row and its saved entry must go together. Confirming hands the chosen condition to
 * the panel and rebuilds the panel's tree.
 */
#include "formix/picking/sel_union_dlg.h"

#include "formix/picking/dlg_union_list.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

const platform::DialogResource selUnionTemplate(TerminalDialogTable(
    CSelUnionDlg::kTemplate, "请选择组合条件", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 130,
    {
        {CSelUnionDlg::kList, "ListBox", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 5,
         5, 135, 120},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 145, 5, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 145, 23, 50, 14},
        {CSelUnionDlg::kDelete, "Button", "删除(&R)", WS_VISIBLE | WS_TABSTOP, 145, 41, 50, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CSelUnionDlg, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CSelUnionDlg, CZovBaseDialog)
ON_COMMAND(CSelUnionDlg::kDelete, &CSelUnionDlg::OnDelete)
ON_CONTROL(LBN_DBLCLK, CSelUnionDlg::kList, &CSelUnionDlg::OnListDoubleClick)
END_MESSAGE_MAP()

CSelUnionDlg::CSelUnionDlg(CWnd* pParent)
    : CZovBaseDialog(kTemplate, pParent), m_panel(DYNAMIC_DOWNCAST(CDlgUnionList, pParent)) {}

void CSelUnionDlg::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

BOOL CSelUnionDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // m_panel is null when the parent is not a CDlgUnionList; the list then stays empty.
    if (m_panel) {
        UnionConditionList& saved = m_panel->SavedList();
        // Null entries get no row, so a row number need not equal the index in the saved list.
        for (INT_PTR i = 0; i < saved.GetSize(); ++i)
            if (saved[i])
                m_list.SetItemDataPtr(m_list.AddString(saved[i]->name), saved[i]);
    }
    m_list.SetCurSel(0);
    return TRUE;
}

void CSelUnionDlg::OnOK() {
    const int row = m_list.GetCurSel();
    // With nothing selected, as in an empty list, the dialog stays open.
    if (row < 0)
        return;
    auto* condition = static_cast<UnionSelCondition*>(m_list.GetItemDataPtr(row));
    if (m_panel && condition) {
        // The current condition is set first because the refill below reads it back through
        // GetCurUnion().
        m_panel->SetCurUnion(condition);
        m_panel->Tree().DeleteAllItems();
        m_panel->FillConditionTree(m_panel->Tree(), m_panel->GetCurUnion());
    }
    EndWithResult(IDOK);
}

void CSelUnionDlg::OnListDoubleClick() {
    OnOK();
}

// The entry goes from the saved list; the panel writes the file when it goes.
void CSelUnionDlg::OnDelete() {
    const int row = m_list.GetCurSel();
    if (row < 0 || !m_panel)
        return;
    auto* condition = static_cast<UnionSelCondition*>(m_list.GetItemDataPtr(row));
    UnionConditionList& saved = m_panel->SavedList();
    // The entry is found by pointer, not by row: with A, null, B saved, B stands in row 1 but at
    // index 2.
    for (INT_PTR i = 0; i < saved.GetSize(); ++i)
        if (saved[i] == condition) {
            // The object, its saved pointer and its row all go before the handler returns, so no
            // row is left pointing at a freed condition.
            delete condition;
            saved.RemoveAt(i);
            m_list.DeleteString(row);
            m_panel->MarkSavedListChanged();
            return;
        }
}
