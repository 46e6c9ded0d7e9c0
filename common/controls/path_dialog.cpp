#include "common/controls/path_dialog.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

const platform::DialogResource pathDialogTemplate(TerminalDialogTable(
    CPathDialog::kTemplate, "浏览文件夹", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 203, 197,
    {
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 176, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 146, 176, 50, 14},
        {CPathDialog::kTree, "SysTreeView32", "",
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, 7, 7, 189,
         140},
        {-1, "Static", "文件夹:", WS_VISIBLE, 7, 155, 30, 10},
        {CPathDialog::kPathField, "Edit", "",
         WS_VISIBLE | WS_DISABLED | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 40, 153, 156, 13},
        {CPathDialog::kNewFolder, "Button", "新建文件夹(&N)", WS_DISABLED, 7, 176, 70, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CPathDialog, CDialog)

BEGIN_MESSAGE_MAP(CPathDialog, CDialog)
ON_NOTIFY(TVN_ITEMEXPANDING, CPathDialog::kTree, &CPathDialog::OnTreeExpanding)
ON_NOTIFY(NM_RCLICK, CPathDialog::kTree, &CPathDialog::OnTreeRightClick)
ON_NOTIFY(TVN_DELETEITEM, CPathDialog::kTree, &CPathDialog::OnTreeDeleted)
ON_NOTIFY(TVN_SELCHANGED, CPathDialog::kTree, &CPathDialog::OnTreeSelected)
ON_COMMAND(CPathDialog::kNewFolder, &CPathDialog::OnNewFolder)
END_MESSAGE_MAP()

CPathDialog::CPathDialog(CWnd* pParentWnd, CString* pResult)
    : CDialog(kTemplate, pParentWnd), m_pResult(pResult) {}

// The window goes while the tree is whole: its items' records are freed through its notifications.
CPathDialog::~CPathDialog() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CPathDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_tree.SubclassDlgItem(kTree, this);
    m_tree.AttachSystemImages();
    m_tree.FillFromDesktop();
    return TRUE;
}

void CPathDialog::OnTreeExpanding(NMHDR* pNMHDR, LRESULT* pResult) {
    m_tree.OnBranchExpanding(pNMHDR, pResult);
    *pResult = 0;
}

void CPathDialog::OnTreeRightClick(NMHDR*, LRESULT* pResult) {
    m_tree.OnRightClick(pResult);
    *pResult = 0;
}

void CPathDialog::OnTreeDeleted(NMHDR* pNMHDR, LRESULT* pResult) {
    m_tree.OnItemDeleted(pNMHDR);
    *pResult = 0;
}

void CPathDialog::OnTreeSelected(NMHDR* pNMHDR, LRESULT* pResult) {
    if (m_tree.OnBranchSelected(pNMHDR, pResult, m_path))
        SetDlgItemText(kPathField, m_path);
    *pResult = 0;
}

void CPathDialog::OnNewFolder() {}

void CPathDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_pResult)
        GetDlgItemText(kPathField, *m_pResult);
    CDialog::OnOK();
}
