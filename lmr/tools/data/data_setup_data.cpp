#include "lmr/tools/data/data_setup_data.h"

#include "lmr/tools/data/data_job_send.h"

#include "common/controls/path_dialog.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

constexpr DWORD kSetupButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const platform::DialogResource setupDataTemplate(TerminalDialogTable(
    CDataSetupData::kTemplateId, "安装数据", WS_CHILD | WS_CAPTION, 280, 190,
    {
        {0, "Static", "安装数据格式:", WS_CHILD | WS_VISIBLE, 10, 14, 60, 10},
        {CDataSetupData::kFormat, "ComboBox", "",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 74, 12, 120, 60},
        {0, "Static", "数据文件/路径名称:", WS_CHILD | WS_VISIBLE, 10, 40, 80, 10},
        {CDataSetupData::kPath, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
         10, 54, 196, 14},
        {CDataSetupData::kBrowse, "Button", "浏览(&B)...", kSetupButton, 210, 54, 60, 14},
        {CDataSetupData::kNote, "Static",
         "    系统将根据您查找的文件名或                              路径名,自动采用最佳安装方式。",
         WS_CHILD | WS_VISIBLE, 10, 80, 260, 30},
        {CDataSetupData::kInstall, "Button", "执行安装(&T)...", kSetupButton, 200, 170, 70, 14},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CDataSetupData, CZovPropertyPage)
ON_CONTROL(CBN_SELCHANGE, CDataSetupData::kFormat, &CDataSetupData::OnFormatChange)
ON_COMMAND(CDataSetupData::kBrowse, &CDataSetupData::OnBrowse)
ON_COMMAND(CDataSetupData::kInstall, &CDataSetupData::OnInstall)
END_MESSAGE_MAP()

CDataSetupData::CDataSetupData() : CZovPropertyPage(kTemplateId) {}

BOOL CDataSetupData::OnInitDialog() {
    CZovPropertyPage::OnInitDialog();
    for (const char* format : {"本系统数据格式", "Morvel数据格式"})
        SendDlgItemMessage(kFormat, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format));
    SendDlgItemMessage(kFormat, CB_SETCURSEL, kOwnFormat);
    return TRUE;
}

int CDataSetupData::SelectedFormat() const {
    return static_cast<int>(const_cast<CDataSetupData*>(this)->SendDlgItemMessage(kFormat, CB_GETCURSEL));
}

void CDataSetupData::OnFormatChange() {
    SetDlgItemText(kPath, "");
    SetDlgItemText(kBrowse, SelectedFormat() == kOtherFormat ? "查找路径..." : "查找文件...");
}

void CDataSetupData::OnBrowse() {
    CString path;
    if (SelectedFormat() == kOtherFormat) {
        CPathDialog folders(this, &path);
        if (folders.DoModal() != IDOK)
            return;
    } else {
        ChooseDataFile(TRUE, "打开数据文件", "Vantor格式数据 (*.dfx,*.day,*.nmn,*.dat,*.dad,*.zip)", path,
                       this);
    }
    SetDlgItemText(kPath, path);
}

void CDataSetupData::OnInstall() {
    CString path;
    GetDlgItemText(kPath, path);
    if (path.IsEmpty()) {
        OnBrowse();
        return;
    }
    const int format = SelectedFormat();
    if (format != kOwnFormat && format != kOtherFormat)
        return;
    DataInstallRequest request;
    request.flags =
        kInstallSourceFlag | (format == kOwnFormat ? kInstallOwnFormatFlag : kInstallOtherFormatFlag);
    request.sourcePath = path;
    SendDataJob(this, kInstallDataJob, request);
}
