/*
 * Runs the two-page data maintenance sheet modally and owns its pages. They are created on the
 * heap and handed to SetPage, which keeps them in a slot array and adds them to the sheet.
 * Destroying the window deletes them, and the destructor covers a sheet whose window never
 * appeared; DeletePages clears each slot, so both may run.
 */
#include "lmr/tools/data/download_data_sheet.h"

#include "lmr/tools/data/data_build_data.h"
#include "lmr/tools/data/data_setup_data.h"

#include "platform/window/message_map.h"

BEGIN_MESSAGE_MAP(CDownloadData, CUOPropertySheetBase)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDownloadData::CDownloadData(CWnd* parent) : CUOPropertySheetBase("数据管理", parent) {}

CDownloadData::~CDownloadData() {
    DeletePages();
}

void CDownloadData::SetPage(int slot, CPropertyPage* page) {
    if (slot < 0 || slot >= static_cast<int>(std::size(m_pages)))
        return;
    m_pages[slot] = page;
    AddPage(page);
}

void CDownloadData::DeletePages() {
    for (CPropertyPage*& page : m_pages) {
        delete page;
        page = nullptr;
    }
}

BOOL CDownloadData::OnInitDialog() {
    const BOOL result = CUOPropertySheetBase::OnInitDialog();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->ShowWindow(SW_HIDE);
    SetDlgItemText(IDCANCEL, "退出");
    return result;
}

BOOL CDownloadData::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The jobs start from the pages' own buttons; OK has nothing to apply.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED)
        return TRUE;
    return CUOPropertySheetBase::OnCommand(wParam, lParam);
}

void CDownloadData::OnDestroy() {
    CUOPropertySheetBase::OnDestroy();
    // Goes backwards because each removal shifts later indexes down. Pages leave the sheet before
    // they are deleted, so it keeps no pointer to a freed page.
    for (int i = GetPageCount() - 1; i >= 0; --i)
        RemovePage(i);
    DeletePages();
}

INT_PTR RunDataMaintenanceSheet(CWnd* parent) {
    CDownloadData sheet(parent);
    sheet.SetPage(0, new CDataBuildData);
    sheet.SetPage(1, new CDataSetupData);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    return sheet.DoModal();
}
