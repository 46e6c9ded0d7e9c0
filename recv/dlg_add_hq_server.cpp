#include "recv/dlg_add_hq_server.h"

#include "common/config/uo_config_base.h"
#include "common/controls/shell_dialog_table.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

#include <cstdlib>

namespace {

constexpr LPCSTR kLineTypes[] = {"电信宽带", "网通宽带", "其他"};
constexpr int kLineTypeCount = 3;

const platform::DialogResource addServerTemplate(ShellDialogTable(
    CDlgAddHQServer::kTemplateId, "添加信息", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
    200, 118,
    {
        {IDC_STATIC, "Static", "站点信息", SS_LEFT | WS_VISIBLE, 8, 6, 40, 8},
        {IDC_STATIC, "Static", "", SS_ETCHEDHORZ | WS_VISIBLE, 50, 10, 142, 1},
        {IDC_STATIC, "Static", "站点名称(&N):", SS_LEFT | WS_VISIBLE, 12, 22, 50, 8},
        {CDlgAddHQServer::kNameEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 66, 20, 126,
         14},
        {IDC_STATIC, "Static", "站点地址(&A):", SS_LEFT | WS_VISIBLE, 12, 40, 50, 8},
        {CDlgAddHQServer::kAddressEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 66, 38,
         126, 14},
        {IDC_STATIC, "Static", "端 口 号(&P):", SS_LEFT | WS_VISIBLE, 12, 58, 50, 8},
        {CDlgAddHQServer::kPortEdit, "Edit", "", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
         66, 56, 60, 14},
        {IDC_STATIC, "Static", "用 户 ID(&U):", SS_LEFT, 12, 76, 50, 8},
        {CDlgAddHQServer::kUserEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 66, 74, 126, 14},
        {IDC_STATIC, "Static", "用户密码(&W):", SS_LEFT, 12, 94, 50, 8},
        {CDlgAddHQServer::kPasswordEdit, "Edit", "", ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 66, 92,
         80, 14},
        {CDlgAddHQServer::kSavePasswordBox, "Button", "保存密码", BS_AUTOCHECKBOX | WS_TABSTOP, 150, 94, 42, 10},
        {IDC_STATIC, "Static", "运 营 商(&S):", SS_LEFT, 130, 58, 30, 8},
        {CDlgAddHQServer::kLineCombo, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 160, 56, 32, 60},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 86, 98, 50, 14},
        {IDCANCEL, "Button", "取消", WS_TABSTOP | WS_VISIBLE, 142, 98, 50, 14},
    }));

} // namespace

CString MakeChannelServerName(BYTE nChannel, const CString& strName) {
    return CString(ChannelName(nChannel)) + "-" + strName;
}

CDlgAddHQServer::CDlgAddHQServer(CWnd* pParent, int nMode, BYTE nChannel)
    : CZovBaseDialog(kTemplateId, pParent), m_strNameAtOpening(m_strName), m_nMode(nMode), m_nChannel(nChannel) {}

BOOL CDlgAddHQServer::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    for (LPCSTR line : kLineTypes)
        m_lineCombo.AddString(line);
    if (m_nLineType < 0 || m_nLineType >= kLineTypeCount)
        m_nLineType = 0;
    m_lineCombo.SetCurSel(m_nLineType);
    return TRUE;
}

void CDlgAddHQServer::FailAt(CDataExchange* pDX, int nIDC, LPCSTR lpszText, UINT nIcon) {
    ::MessageBox(m_hWnd, lpszText, "提示", MB_OK | nIcon);
    pDX->PrepareEditCtrl(nIDC);
    pDX->Fail();
}

void CDlgAddHQServer::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate && GetDlgItem(kPortEdit)) {
        CString port;
        GetDlgItemText(kPortEdit, port);
        if (std::atoi(port) < 1)
            FailAt(pDX, kPortEdit, "请输入端口!", MB_ICONINFORMATION);
    }
    DDX_Text(pDX, kNameEdit, m_strName);
    DDV_MaxChars(pDX, m_strName, kMaxNameLength);
    DDX_Text(pDX, kPortEdit, m_nPort);
    DDX_Text(pDX, kAddressEdit, m_strAddress);
    DDX_Text(pDX, kUserEdit, m_strUser);
    DDX_Text(pDX, kPasswordEdit, m_strPassword);
    DDX_Check(pDX, kSavePasswordBox, m_bSavePassword);
    DDX_Control(pDX, kLineCombo, m_lineCombo);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (m_strName.IsEmpty())
        FailAt(pDX, kNameEdit, "请输入名称!", MB_ICONINFORMATION);
    // The name becomes a section name of "Communication.ini".
    if (!IsUsableSectionName(m_strName))
        FailAt(pDX, kNameEdit, "名称不能含有方括号或控制字符!", MB_ICONINFORMATION);
    m_strName = MakeChannelServerName(m_nChannel, m_strName);
    if (m_strAddress.IsEmpty())
        FailAt(pDX, kAddressEdit, "请输入地址!", MB_ICONINFORMATION);
    const int line = m_lineCombo.GetCurSel();
    m_nLineType = static_cast<ServerLineType>(line < 0 ? 0 : line);
}

void CDlgAddHQServer::OnOK() {
    if (!UpdateData(TRUE))
        return;
    const CString opening = MakeChannelServerName(m_nChannel, m_strNameAtOpening);
    if ((m_nMode == kModeAdd || opening.CompareNoCase(m_strName) != 0) &&
        IsSectionNameTaken(CUOConfigBase().GetFileName(), m_strName)) {
        ::MessageBox(m_hWnd, "名称已经存在!", "提示", MB_OK | MB_ICONWARNING);
        if (CWnd* name = GetDlgItem(kNameEdit))
            name->SetFocus();
        return;
    }
    CZovBaseDialog::OnOK();
}
