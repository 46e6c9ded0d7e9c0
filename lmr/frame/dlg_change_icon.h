#pragma once
// Makes a copy of the program ("Brisomel.exe" in the program folder) that carries another icon, and
// exports the program's icon as a file to edit for that purpose. The dialog stays open after either.
#include "common/controls/zov_base_dialog.h"

class CDlgChangeIcon : public CZovBaseDialog {
    DECLARE_DYNCREATE(CDlgChangeIcon)
public:
    static constexpr UINT kTemplateId = 10156;
    static constexpr int kChange = IDOK;
    static constexpr int kClose = IDCANCEL;
    static constexpr int kExport = 10070;
    static constexpr int kPathEdit = 10036;
    static constexpr int kBrowse = 10064;
    // Where the program's icon is exported to.
    static constexpr const char* kExportPath = "C:\\hqicon.ico";
    static constexpr const char* kCopyName = "Brisomel.exe";

    explicit CDlgChangeIcon(CWnd* parent = nullptr);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // "更改": copies the program and puts the chosen icon into the copy, telling how it went.
    void OnOK() override;

    // The chosen icon file.
    CString m_iconPath;

private:
    void ChooseIconFile();
    void ExportIcon();
};

// The message that tells the result of putting an icon into the program's copy.
CString DescribeIconChange(int result, const CString& copyPath, const CString& iconPath);
