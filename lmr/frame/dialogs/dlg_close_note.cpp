#include "lmr/frame/dialogs/dlg_close_note.h"

#include "lmr/settings/public_data.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/base/string_table.h"
#include "platform/gdi/load_image.h"
#include "platform/window/dialog_template.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include <cstdlib>
#include <functional>

IMPLEMENT_DYNCREATE(CDlgCloseNote, CZovBaseDialog)

namespace {

constexpr UINT kCloseNoteIconId = 10111;

const platform::DialogResource closeNoteTemplate(TerminalDialogTable(
    CDlgCloseNote::kTemplateId, "关闭提示", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 220, 96,
    {
        {-1, "Static", "关闭主窗口时：", WS_VISIBLE | SS_LEFT, 10, 8, 200, 10},
        {CDlgCloseNote::kMinimizeToTray, "Button", "最小化到任务栏通知区域，不退出程序",
         WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 20, 22, 190, 12},
        {CDlgCloseNote::kExitProgram, "Button", "退出程序", WS_VISIBLE | BS_AUTORADIOBUTTON, 20, 38, 190, 12},
        {CDlgCloseNote::kDoNotAskAgain, "Button", "不再提醒", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10,
         58, 100, 12},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 104, 76, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 160, 76, 50, 14},
    }));

// The two close options that have a button here, from the list's last entry down to its second,
// as the options were always walked; only records with nothing after their control take part.
void ForEachCloseOption(CDlgCloseNote* dialog, const std::function<void(ZovSettingProperty&, int)>& visit) {
    OptionPropertyArray& options = GetPublicData()->m_optionList;
    for (INT_PTR i = options.GetSize() - 1; i >= 1; --i) {
        ZovSettingProperty* option = options[i];
        if (option == nullptr || option->m_key2 != 0)
            continue;
        const int control = static_cast<int>(option->m_key);
        if ((control == CDlgCloseNote::kMinimizeToTray || control == CDlgCloseNote::kExitProgram) &&
            dialog->GetDlgItem(control) != nullptr)
            visit(*option, control);
    }
}

} // namespace

CDlgCloseNote::CDlgCloseNote(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

BOOL CDlgCloseNote::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CenterWindow(CWnd::FromHandle(::GetDesktopWindow()));
    if (HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kCloseNoteIconId)))
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    ForEachCloseOption(this, [this](ZovSettingProperty& option, int control) {
        CheckDlgButton(control, static_cast<UINT>(std::atoi(option.m_value)));
    });
    CheckDlgButton(kDoNotAskAgain, BST_UNCHECKED);
    if (m_settingsForm == 1) {
        GetDlgItem(kDoNotAskAgain)->ShowWindow(SW_HIDE);
        SetWindowText("关闭设置");
    }
    return TRUE;
}

void CDlgCloseNote::OnOK() {
    ForEachCloseOption(this, [this](ZovSettingProperty& option, int control) {
        CString state;
        state.Format("%i", IsDlgButtonChecked(control));
        option.Save(8, state);
    });
    if (m_settingsForm != 1)
        AfxGetApp()->WriteProfileString("关闭程序提示设置", "Note",
                                        IsDlgButtonChecked(kDoNotAskAgain) ? "0" : "1");
    CZovBaseDialog::OnOK();
}
