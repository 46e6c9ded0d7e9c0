#include "recv/property_page_setting.h"

#include "common/config/site_record.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/stock/fixed_text.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "recv/comm_site_settings.h"
#include "recv/dial_up_api.h"
#include "recv/wep_dlg_proxy_list.h"

#include <cstring>

namespace {

// Site record bytes this page edits.
constexpr size_t kUnifiedLoginOffset = 769;
constexpr size_t kFastestOnReconnectOffset = 782;
constexpr size_t kReconnectOffset = 783;
constexpr size_t kSystemSettingsOffset = 784;
constexpr size_t kUseDialOffset = 785;
constexpr size_t kDialEntryOffset = 786;
constexpr size_t kDialEntryWidth = 128;
constexpr size_t kUseProxyOffset = 914;
constexpr size_t kSiteLineTypeOffset = 1199;
constexpr size_t kAskSiteLineTypeOffset = 1200;

constexpr LPCSTR kSiteLineTypes[] = {"电信宽带", "网通宽带", "其他"};


BYTE& siteByte(size_t offset) {
    return reinterpret_cast<BYTE*>(&CommSettingsSite())[offset];
}

const platform::DialogResource settingPageTemplate(TerminalDialogTable(
    CPropertyPageSetting::kTemplateId, "高级设置", WS_CHILD | WS_CAPTION | DS_CONTROL, 235, 156,
    {
        {CPropertyPageSetting::kSystemSettingsBox, "Button", "使用浏览器的网络设置",
         BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 10, 8, 200, 10},
        {CPropertyPageSetting::kDialBox, "Button", "使用拨号网络", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 10,
         24, 80, 10},
        {CPropertyPageSetting::kDialEntryCombo, "ComboBox", "",
         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE | WS_DISABLED, 96, 22, 128, 80},
        {CPropertyPageSetting::kProxyBox, "Button", "使用代理服务器", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 10,
         42, 80, 10},
        {CPropertyPageSetting::kProxyButton, "Button", "设置(&S)", WS_TABSTOP | WS_VISIBLE | WS_DISABLED, 96, 40,
         50, 14},
        {CPropertyPageSetting::kReconnectBox, "Button", "断线时自动重连", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE,
         10, 62, 80, 10},
        {CPropertyPageSetting::kFastestBox, "Button", "且自动选择最快站点", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE,
         96, 62, 100, 10},
        {CPropertyPageSetting::kSpeedTestButton, "Button", "连接速度测试(&T)", WS_TABSTOP, 10, 80, 70, 14},
        {CPropertyPageSetting::kUnifiedLoginBox, "Button", "统一登陆(所有站点以登陆框用户、密码设置登陆)",
         BS_AUTOCHECKBOX | WS_TABSTOP, 10, 98, 215, 10},
        {IDC_STATIC, "Static", "宽带运营商", SS_LEFT, 10, 116, 50, 8},
        {CPropertyPageSetting::kLineTypeCombo, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 64, 114,
         70, 60},
        {CPropertyPageSetting::kAskLineTypeBox, "Button", "启动时提示选择运营商", BS_AUTOCHECKBOX | WS_TABSTOP, 10,
         134, 120, 10},
    }));

} // namespace

int ChooseDialEntry(const CStringArray& arrEntries, const CString& strStored) {
    if (arrEntries.GetSize() == 0)
        return -1;
    CString stored(strStored);
    stored.Trim();
    int chosen = 0;
    for (INT_PTR i = 0; i < arrEntries.GetSize(); ++i) {
        CString name(arrEntries[i]);
        name.Trim();
        if (name.CompareNoCase(stored) == 0)
            chosen = static_cast<int>(i);
    }
    return chosen;
}

IMPLEMENT_DYNAMIC(CPropertyPageSetting, CZovPropertyPage)

BEGIN_MESSAGE_MAP(CPropertyPageSetting, CZovPropertyPage)
ON_COMMAND(CPropertyPageSetting::kSystemSettingsBox, &CPropertyPageSetting::OnSystemSettingsClicked)
ON_COMMAND(CPropertyPageSetting::kDialBox, &CPropertyPageSetting::OnDialClicked)
ON_COMMAND(CPropertyPageSetting::kProxyBox, &CPropertyPageSetting::OnProxyClicked)
ON_COMMAND(CPropertyPageSetting::kReconnectBox, &CPropertyPageSetting::OnReconnectClicked)
ON_COMMAND(CPropertyPageSetting::kFastestBox, &CPropertyPageSetting::OnFastestClicked)
ON_COMMAND(CPropertyPageSetting::kUnifiedLoginBox, &CPropertyPageSetting::OnUnifiedLoginClicked)
ON_COMMAND(CPropertyPageSetting::kProxyButton, &CPropertyPageSetting::OnProxyList)
END_MESSAGE_MAP()

CPropertyPageSetting::CPropertyPageSetting() : CZovPropertyPage(kTemplateId) {}

void CPropertyPageSetting::Enable(UINT nId, bool bEnable) {
    if (CWnd* control = GetDlgItem(nId))
        control->EnableWindow(bEnable);
}

BOOL CPropertyPageSetting::OnInitDialog() {
    CZovPropertyPage::OnInitDialog();
    CheckDlgButton(kSystemSettingsBox, siteByte(kSystemSettingsOffset) ? BST_CHECKED : BST_UNCHECKED);
    OnSystemSettingsClicked();
    CheckDlgButton(kDialBox, siteByte(kUseDialOffset) ? BST_CHECKED : BST_UNCHECKED);
    Enable(kDialEntryCombo, siteByte(kUseDialOffset) != 0);
    FillDialEntries();
    CheckDlgButton(kProxyBox, siteByte(kUseProxyOffset) ? BST_CHECKED : BST_UNCHECKED);
    Enable(kProxyButton, siteByte(kUseProxyOffset) != 0);
    CheckDlgButton(kReconnectBox, siteByte(kReconnectOffset) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kFastestBox, siteByte(kFastestOnReconnectOffset) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kUnifiedLoginBox, siteByte(kUnifiedLoginOffset) ? BST_CHECKED : BST_UNCHECKED);
    Enable(kFastestBox, siteByte(kReconnectOffset) != 0);
    if (CWnd* unified = GetDlgItem(kUnifiedLoginBox))
        unified->ShowWindow(SW_HIDE);
    for (LPCSTR line : kSiteLineTypes)
        m_lineTypes.AddString(line);
    const auto lineType = static_cast<signed char>(siteByte(kSiteLineTypeOffset));
    m_lineTypes.SetCurSel(lineType >= 0 && lineType < m_lineTypes.GetCount() ? lineType : -1);
    CheckDlgButton(kAskLineTypeBox, siteByte(kAskSiteLineTypeOffset) ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CPropertyPageSetting::FillDialEntries() {
    DialEntryName entries[kMaxDialRecords];
    const DWORD count = EnumDialEntries(entries);
    CStringArray names;
    for (DWORD i = 0; i < count; ++i) {
        const CString name = FixedFieldText(entries[i].szEntryName, 257);
        names.Add(name);
        m_dialEntries.AddString(name);
    }
    const char* stored = reinterpret_cast<const char*>(&siteByte(kDialEntryOffset));
    m_dialEntries.SetCurSel(ChooseDialEntry(names, FixedFieldText(stored, kDialEntryWidth)));
}

void CPropertyPageSetting::DoDataExchange(CDataExchange* pDX) {
    CZovPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kDialEntryCombo, m_dialEntries);
    DDX_Control(pDX, kLineTypeCombo, m_lineTypes);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (m_dialEntries.GetCurSel() >= 0) {
        CString entry;
        m_dialEntries.GetLBText(m_dialEntries.GetCurSel(), entry);
        char* field = reinterpret_cast<char*>(&siteByte(kDialEntryOffset));
        std::memset(field, 0, kDialEntryWidth);
        std::strncpy(field, entry, kDialEntryWidth - 1);
    }
    siteByte(kUseDialOffset) = Checked(kDialBox) ? 1 : 0;
    siteByte(kUseProxyOffset) = Checked(kProxyBox) ? 1 : 0;
    const int line = m_lineTypes.GetCurSel();
    siteByte(kSiteLineTypeOffset) = static_cast<BYTE>(line < 0 ? 0 : line);
    siteByte(kAskSiteLineTypeOffset) = Checked(kAskLineTypeBox) ? 1 : 0;
}

void CPropertyPageSetting::OnSystemSettingsClicked() {
    siteByte(kSystemSettingsOffset) = Checked(kSystemSettingsBox) ? 1 : 0;
    Enable(kDialBox, true);
    Enable(kProxyBox, true);
    Enable(kProxyButton, Checked(kProxyBox));
    Enable(kDialEntryCombo, Checked(kDialBox));
}

void CPropertyPageSetting::OnDialClicked() {
    siteByte(kUseDialOffset) = Checked(kDialBox) ? 1 : 0;
    Enable(kDialEntryCombo, Checked(kDialBox));
}

void CPropertyPageSetting::OnProxyClicked() {
    siteByte(kUseProxyOffset) = Checked(kProxyBox) ? 1 : 0;
    Enable(kProxyButton, Checked(kProxyBox));
}

void CPropertyPageSetting::OnReconnectClicked() {
    siteByte(kReconnectOffset) = Checked(kReconnectBox) ? 1 : 0;
    Enable(kFastestBox, Checked(kReconnectBox));
}

void CPropertyPageSetting::OnFastestClicked() {
    siteByte(kFastestOnReconnectOffset) = Checked(kFastestBox) ? 1 : 0;
}

void CPropertyPageSetting::OnUnifiedLoginClicked() {
    siteByte(kUnifiedLoginOffset) = Checked(kUnifiedLoginBox) ? 1 : 0;
}

void CPropertyPageSetting::OnProxyList() {
    WEPDlgProxyList().DoModal();
}
