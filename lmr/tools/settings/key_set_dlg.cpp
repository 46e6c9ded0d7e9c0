#include "lmr/tools/settings/key_set_dlg.h"

#include "lmr/chart/framework/key_manager.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"

namespace {

const platform::DialogResource kKeySetTemplate(TerminalDialogTable(
    CKeySet::kTemplateId, "定义键盘", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 92,
    {
        {CKeySet::kNameLabel, "Static", "", SS_LEFT | WS_VISIBLE, 8, 8, 164, 10},
        {IDC_STATIC, "Static", "快键:", SS_LEFT | WS_VISIBLE, 8, 26, 40, 10},
        {CKeySet::kHotKeyEdit, "Edit", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 52, 24, 120,
         13},
        {IDC_STATIC, "Static", "键盘精灵:", SS_LEFT | WS_VISIBLE, 8, 46, 40, 10},
        {CKeySet::kWizardEdit, "Edit", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 52, 44, 120,
         13},
        {IDOK, "Button", "确认", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 66, 70, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 122, 70, 50, 14},
    }));

bool IsHeld(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

} // namespace

CKeySet::CKeySet(CWnd* parent, const CString& title, KeyPageInfo* info)
    : CZovBaseDialog(kTemplateId, parent), m_title(title), m_info(info) {
    (void)kKeySetTemplate;
}

BOOL CKeySet::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    SetDlgItemText(kNameLabel, m_title);
    if (m_info != nullptr) {
        SetDlgItemText(kHotKeyEdit, FormatHotKey(m_info->hotKey));
        SetDlgItemText(kWizardEdit, m_info->wizardCode);
    }
    return TRUE;
}

BOOL CKeySet::PreTranslateMessage(MSG* msg) {
    CWnd* box = GetDlgItem(kHotKeyEdit);
    if (msg->message >= WM_KEYDOWN && msg->message <= WM_UNICHAR && box != nullptr &&
        ::GetFocus() == box->GetSafeHwnd()) {
        const bool ctrl = IsHeld(VK_CONTROL);
        const bool shift = IsHeld(VK_SHIFT);
        const CString name = GetKeyName(static_cast<WORD>(msg->wParam));
        if ((ctrl || shift) && !name.IsEmpty()) {
            CString text;
            if (ctrl)
                text += "Ctrl+";
            if (shift)
                text += "Shift+";
            if (IsHeld(VK_MENU))
                text += "Alt+";
            box->SetWindowText(text + name);
            // Taken here, so the combination does not also type its character into the box.
            return TRUE;
        }
    }
    return CZovBaseDialog::PreTranslateMessage(msg);
}

void CKeySet::OnOK() {
    if (m_info != nullptr) {
        CString hotKey;
        CString wizard;
        GetDlgItemText(kHotKeyEdit, hotKey);
        GetDlgItemText(kWizardEdit, wizard);
        m_info->hotKey = {};
        ParseHotKey(hotKey, m_info->hotKey);
        m_info->wizardCode = wizard;
    }
    CZovBaseDialog::OnOK();
}
