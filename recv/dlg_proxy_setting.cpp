#include "recv/dlg_proxy_setting.h"

#include "common/config/program_profile.h"
#include "common/controls/shell_dialog_table.h"
#include "platform/base/profile.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "recv/comm_site_settings.h"
#include "recv/library_profile.h"
#include "recv/section_name_check.h"

#include <cstdlib>

namespace {

constexpr char kProxyDialogCaption[] = "设置代理服务器";

struct KindRadio {
    UINT id;
    LONG kind;
};
constexpr KindRadio kKindRadios[] = {
    {CDlgProxySetting::kSocks4Radio, kProxySocks4},       {CDlgProxySetting::kHttpConnectRadio, kProxyHttpConnect},
    {CDlgProxySetting::kSocks5Radio, kProxySocks5},       {CDlgProxySetting::kHttpGetRadio, kProxyHttpGet},
    {CDlgProxySetting::kSocks4ARadio, kProxySocks4A},
};

const platform::DialogResource proxySettingTemplate(ShellDialogTable(
    CDlgProxySetting::kTemplateId, kProxyDialogCaption,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 210, 150,
    {
        {IDC_STATIC, "Static", "代理名称:", SS_LEFT | WS_VISIBLE, 10, 10, 40, 8},
        {CDlgProxySetting::kNameEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 56, 8, 144,
         14},
        {IDC_STATIC, "Static", "服务器:", SS_LEFT | WS_VISIBLE, 10, 28, 40, 8},
        {CDlgProxySetting::kAddressEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 56, 26, 90,
         14},
        {IDC_STATIC, "Static", "端口:", SS_LEFT | WS_VISIBLE, 150, 28, 20, 8},
        {CDlgProxySetting::kPortEdit, "Edit", "", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
         170, 26, 30, 14},
        {IDC_STATIC, "Static", "用户I&D:", SS_LEFT | WS_VISIBLE, 10, 46, 40, 8},
        {CDlgProxySetting::kUserEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 56, 44, 144,
         14},
        {IDC_STATIC, "Static", "密码(&M):", SS_LEFT | WS_VISIBLE, 10, 64, 40, 8},
        {CDlgProxySetting::kPasswordEdit, "Edit", "",
         ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 56, 62, 144, 14},
        {IDC_STATIC, "Button", "类型", BS_GROUPBOX | WS_VISIBLE, 10, 80, 190, 40},
        {CDlgProxySetting::kSocks4Radio, "Button", "Socks4", BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 16,
         92, 40, 10},
        {CDlgProxySetting::kHttpConnectRadio, "Button", "HTTP<Connect>", BS_RADIOBUTTON | WS_VISIBLE, 60, 92, 64, 10},
        {CDlgProxySetting::kSocks5Radio, "Button", "Socks5", BS_RADIOBUTTON | WS_VISIBLE, 130, 92, 40, 10},
        {CDlgProxySetting::kHttpGetRadio, "Button", "HTTP<Get>", BS_RADIOBUTTON | WS_VISIBLE, 16, 106, 50, 10},
        {CDlgProxySetting::kSocks4ARadio, "Button", "Socks4A", BS_RADIOBUTTON | WS_VISIBLE, 60, 106, 40, 10},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 96, 128, 50, 14},
        {IDCANCEL, "Button", "取消", WS_TABSTOP | WS_VISIBLE, 150, 128, 50, 14},
    }));

// The trade window has no use for HTTP<Get>: it is not offered while the window is registered.
bool tradeWindowHidesHttpGet() {
    return CommSettingsSite().hTradeWindow != 0 &&
           GetPrivateProfileInt("通讯设置-市场分类开关", "交易", 0, ProgramProfileFile()) != 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgProxySetting, CZovBaseDialog)
ON_CONTROL_RANGE(BN_CLICKED, CDlgProxySetting::kHttpConnectRadio, CDlgProxySetting::kSocks4ARadio,
                 &CDlgProxySetting::OnKindClicked)
ON_CONTROL_RANGE(BN_CLICKED, CDlgProxySetting::kSocks5Radio, CDlgProxySetting::kSocks5Radio,
                 &CDlgProxySetting::OnKindClicked)
END_MESSAGE_MAP()

CDlgProxySetting::CDlgProxySetting(CWnd* pParent) : CZovBaseDialog(kTemplateId, pParent) {}

CString CDlgProxySetting::SectionKey(const CString& strName) {
    return CString("代理") + "1-" + strName;
}

// The port reads as a decimal number from its leading digits: an empty field or one that starts
// with anything else is 0, which OK then refuses with its own message.
void CDlgProxySetting::exchangePort(CDataExchange* pDX) {
    if (pDX->m_bSaveAndValidate) {
        CString text;
        GetDlgItemText(kPortEdit, text);
        m_nPort = std::atoi(text);
        return;
    }
    CString text;
    text.Format("%d", m_nPort);
    SetDlgItemText(kPortEdit, text);
}

void CDlgProxySetting::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kAddressEdit, m_strAddress);
    DDX_Text(pDX, kUserEdit, m_strUser);
    exchangePort(pDX);
    DDX_Text(pDX, kPasswordEdit, m_strPassword);
    DDX_Text(pDX, kNameEdit, m_strName);
}

BOOL CDlgProxySetting::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    const bool hideHttpGet = tradeWindowHidesHttpGet();
    if (hideHttpGet)
        if (CWnd* httpGet = GetDlgItem(kHttpGetRadio))
            httpGet->ShowWindow(SW_HIDE);
    if (CWnd* name = GetDlgItem(kNameEdit))
        name->SetFocus();
    // A kind 3 shown as HTTP<Connect> stays 3 until the user picks another.
    const LONG shown = m_nKind == kProxyHttpGet && hideHttpGet ? kProxyHttpConnect : m_nKind;
    for (const KindRadio& radio : kKindRadios)
        CheckDlgButton(radio.id, radio.kind == shown ? BST_CHECKED : BST_UNCHECKED);
    m_strOpeningName = m_strName;
    return FALSE;
}

void CDlgProxySetting::OnKindClicked(UINT nId) {
    for (const KindRadio& radio : kKindRadios) {
        CheckDlgButton(radio.id, radio.id == nId ? BST_CHECKED : BST_UNCHECKED);
        if (radio.id == nId)
            m_nKind = radio.kind;
    }
}

void CDlgProxySetting::Refuse(LPCSTR lpszText) {
    ::MessageBox(m_hWnd, lpszText, kProxyDialogCaption, MB_OK | MB_ICONINFORMATION);
}

void CDlgProxySetting::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_strAddress.IsEmpty())
        return Refuse("请输入代理服务器的IP地址!");
    if (m_nPort <= 0)
        return Refuse("请输入代理服务器的端口号!");
    if (m_strName.IsEmpty())
        return Refuse("请输入代理服务器的代理名称!");
    // The name becomes a section name of "Communication.ini".
    if (!IsUsableSectionName(m_strName))
        return Refuse("代理名称不能含有方括号或控制字符!");
    m_strSectionKey = SectionKey(m_strName);
    if (m_strName.CompareNoCase(m_strOpeningName) != 0 &&
        IsSectionNameTaken(LibraryProfileFile(), m_strSectionKey)) {
        AfxMessageBox("该名称已经存在!", MB_OK);
        if (CWnd* name = GetDlgItem(kNameEdit))
            name->SetFocus();
        return;
    }
    CZovBaseDialog::OnOK();
}
