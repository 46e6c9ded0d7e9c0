#include "lmr/tools/settings/info_provider_dlg.h"

#include "common/config/info_provider.h"
#include "common/config/ini_file.h"
#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"

namespace {

constexpr char kProviderSection[] = "资讯商配置";

const platform::DialogResource kProviderTemplate(TerminalDialogTable(
    CUODlgZiXunSetting::kTemplateId, "资讯配置", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 160,
    {
        {IDC_STATIC, "Static", "选择要阅读哪些公司的资讯信息", SS_LEFT | WS_VISIBLE, 8, 6, 164, 10},
        {CUODlgZiXunSetting::kProviderChecks, "SysListView32", "",
         LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SORTASCENDING | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP |
             WS_VISIBLE,
         8, 18, 164, 80},
        {IDC_STATIC, "Static", "要阅读哪家公司的资讯信息", SS_LEFT | WS_VISIBLE, 8, 104, 164, 10},
        {CUODlgZiXunSetting::kCurrentProvider, "ComboBox", "",
         CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 8, 116, 164, 80},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 68, 140, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 122, 140, 50, 14},
    }));

int ProfileTick(const CString& provider) {
    IMarvaneApp* app = GetMarvaneApp();
    if (app == nullptr)
        return 1;
    const CString value = app->GetProfileString(kProviderSection, provider, "1");
    return std::atoi(value) != 0 ? 1 : 0;
}

} // namespace

CUODlgZiXunSetting::CUODlgZiXunSetting(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {
    (void)kProviderTemplate;
}

BOOL CUODlgZiXunSetting::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_checks.SubclassDlgItem(kProviderChecks, this);
    m_current.SubclassDlgItem(kCurrentProvider, this);
    m_checks.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    CRect client;
    m_checks.GetClientRect(&client);
    m_checks.InsertColumn(0, "", LVCFMT_LEFT, client.Width());
    CStringArray providers;
    if (ReadIniKeyNames(nullptr, providers, GetUserPath(kUserPathSettings, 0) + "infopath.ini") == 0 ||
        providers.GetSize() == 0)
        return FALSE;
    for (int i = 0; i < providers.GetSize(); ++i) {
        const int row = m_checks.InsertItem(m_checks.GetItemCount(), providers[i]);
        m_checks.SetCheck(row, ProfileTick(providers[i]));
        m_current.AddString(providers[i]);
    }
    const CString current = GetInfoProvider();
    if (!current.IsEmpty())
        m_current.SelectString(-1, current);
    return TRUE;
}

void CUODlgZiXunSetting::OnOK() {
    if (IMarvaneApp* app = GetMarvaneApp())
        for (int row = 0; row < m_checks.GetItemCount(); ++row)
            app->WriteProfileString(kProviderSection, m_checks.GetItemText(row, 0),
                                    m_checks.GetCheck(row) ? "1" : "0");
    const int chosen = m_current.GetCurSel();
    if (chosen >= 0) {
        CString provider;
        m_current.GetLBText(chosen, provider);
        SetInfoProvider(provider, TRUE);
    }
    CZovBaseDialog::OnOK();
}

bool ShowInfoSettingDialog(CWnd* owner) {
    CUODlgZiXunSetting dialog(owner);
    return dialog.DoModal() == IDOK;
}
