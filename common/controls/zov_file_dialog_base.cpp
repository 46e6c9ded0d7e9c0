#include "common/controls/zov_file_dialog_base.h"

IMPLEMENT_DYNAMIC(CZovFileDialogBase, CFileDialog)

// The record size of the Windows versions does not apply here: the chooser sizes its own record.
CZovFileDialogBase::CZovFileDialogBase(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                                       DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd, 0, TRUE) {}
