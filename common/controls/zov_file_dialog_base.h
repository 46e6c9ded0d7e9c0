#pragma once
// The library's file dialog: the class library's chooser with the newer look on every system.
#include "platform/controls/file_dialog.h"

class CZovFileDialogBase : public CFileDialog {
    DECLARE_DYNAMIC(CZovFileDialogBase)
public:
    // The last argument is not used.
    CZovFileDialogBase(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr, DWORD dwUnused = 0);
};
