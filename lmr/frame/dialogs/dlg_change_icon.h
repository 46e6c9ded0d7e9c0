#pragma once
// Makes a copy of the program ("Brisomel" in the program folder) that shows another icon, and exports
// the program's icon as a file to edit for that purpose. A program file here carries no icon of its
// own: the copy gets the chosen icon beside it ("Brisomel.ico") and a desktop entry that starts it
// under that icon ("Brisomel.desktop"). The chosen icon must keep the shape of the program's icon
// ("res\10111.ico"). The dialog stays open after either button.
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
    // The program's icon, in the program folder.
    static constexpr const char* kProgramIcon = "res\\10111.ico";
    // The exported icon's name, in the user's home folder.
    static constexpr const char* kExportName = "hqicon.ico";
    static constexpr const char* kCopyName = "Brisomel";

    explicit CDlgChangeIcon(CWnd* parent = nullptr);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // "更改": copies the program and gives the copy the chosen icon, telling how it went.
    void OnOK() override;

    // The chosen icon file.
    CString m_iconPath;

private:
    void ChooseIconFile();
    void ExportIcon();
};

// The message that tells the result of putting an icon into the program's copy.
CString DescribeIconChange(int result, const CString& copyPath, const CString& iconPath);
