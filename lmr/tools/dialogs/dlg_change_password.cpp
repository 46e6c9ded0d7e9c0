#include "lmr/tools/dialogs/dlg_change_password.h"

#include "common/config/password_scrambler.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstring>

namespace {

using Password = CDlgChangePassword;

constexpr WORD kPasswordChangeType = 0x010C;
constexpr WORD kRecordUnits = 25;
constexpr int kPasswordFieldSize = 64;

const platform::DialogResource passwordTemplate(TerminalDialogTable(
    Password::kTemplateId, "修改密码", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 100,
    {
        {0xFFFF, "Static", "用户名:", WS_VISIBLE, 8, 10, 50, 10},
        {Password::kUserEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 62, 8, 110,
         12},
        {0xFFFF, "Static", "旧密码:", WS_VISIBLE, 8, 26, 50, 10},
        {Password::kOldPasswordEdit, "Edit", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, 62, 24, 110, 12},
        {0xFFFF, "Static", "新密码:", WS_VISIBLE, 8, 42, 50, 10},
        {Password::kNewPasswordEdit, "Edit", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, 62, 40, 110, 12},
        {0xFFFF, "Static", "确认新密码:", WS_VISIBLE, 8, 58, 50, 10},
        {Password::kConfirmEdit, "Edit", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, 62, 56, 110, 12},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 62, 78, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 122, 78, 50, 14},
    }));

// The text in its field, zero-padded; a text as long as the field fills it without a terminator.
void PutField(char* field, const CString& text) {
    std::memset(field, 0, kPasswordFieldSize);
    std::memcpy(field, text.GetString(),
                std::min(static_cast<size_t>(text.GetLength()), size_t{kPasswordFieldSize}));
}

} // namespace

CDlgChangePassword::CDlgChangePassword(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

BOOL CDlgChangePassword::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    SetDlgItemText(kUserEdit,
                   CString(std::string(record.userName, strnlen(record.userName, kPasswordFieldSize))));
    if (CWnd* old = GetDlgItem(kOldPasswordEdit))
        old->SetFocus();
    return FALSE;
}

void CDlgChangePassword::Refuse(const char* message, UINT edit) {
    MessageBox(message, "提示", MB_OK | MB_ICONWARNING);
    if (CWnd* item = GetDlgItem(edit)) {
        item->SendMessage(EM_SETSEL, 0, -1);
        item->SetFocus();
    }
}

void CDlgChangePassword::OnOK() {
    CString user;
    CString oldPassword;
    CString newPassword;
    CString confirmation;
    GetDlgItemText(kUserEdit, user);
    GetDlgItemText(kOldPasswordEdit, oldPassword);
    GetDlgItemText(kNewPasswordEdit, newPassword);
    GetDlgItemText(kConfirmEdit, confirmation);
    constexpr const char* kBadPassword = "密码不能为空或者长度超过最大长度!";
    if (user.IsEmpty() || user.GetLength() > kPasswordFieldSize)
        return Refuse("用户名不能为空或者长度超过最大长度!", kUserEdit);
    if (newPassword.IsEmpty() || newPassword.GetLength() > kLongestPassword)
        return Refuse(kBadPassword, kNewPasswordEdit);
    if (oldPassword.GetLength() > kLongestPassword)
        return Refuse(kBadPassword, kOldPasswordEdit);
    if (confirmation != newPassword)
        return Refuse("您输入的新密码不匹配,请重新输入!", kNewPasswordEdit);
    PutField(record.userName, user);
    PutField(record.newPassword, ScramblePassword(newPassword));
    PutField(record.oldPassword, ScramblePassword(oldPassword));
    CZovBaseDialog::OnOK();
}

std::vector<BYTE> CDlgChangePassword::BuildRequest(BYTE serial, DWORD requester) const {
    std::vector<BYTE> request(kRequestSize, 0);
    const WORD type = kPasswordChangeType;
    const WORD units = kRecordUnits;
    std::memcpy(request.data(), &type, 2);
    request[2] = serial;
    std::memcpy(request.data() + 4, &requester, 4);
    std::memcpy(request.data() + 16, &units, 2);
    std::memcpy(request.data() + 20, &record, sizeof record);
    return request;
}
