#include "lmr/tools/settings/shortcut_dlg.h"

#include "common/config/user_path.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/base/profile.h"
#include "platform/controls/list_box.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

const platform::DialogResource shortcutTemplate(TerminalDialogTable(
    CShortcut::kTemplate, "快捷键", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 220, 200,
    {
        {CShortcut::kList, "ListBox", "",
         WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT, 6, 6, 208, 166},
        {CShortcut::kConfirm, "Button", "确认", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 178, 48, 14},
        {CShortcut::kClose, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 164, 178, 48, 14},
    }));

// A line is read into this many bytes, its terminator included.
constexpr DWORD kLineBuffer = 256;

} // namespace

BEGIN_MESSAGE_MAP(CShortcut, CZovBaseDialog)
ON_COMMAND(CShortcut::kConfirm, &CShortcut::OnButton)
ON_COMMAND(CShortcut::kClose, &CShortcut::OnButton)
END_MESSAGE_MAP()

CShortcut::CShortcut(CWnd* parent) : CZovBaseDialog(kTemplate, parent) {}

BOOL CShortcut::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    const CString file = GetAppPath() + "Setting\\ShortCut.ini";
    CWnd* list = GetDlgItem(kList);
    for (int n = 1; list != nullptr && n <= kMostLines; ++n) {
        CString key;
        key.Format("File%d", n);
        char line[kLineBuffer] = {};
        if (::GetPrivateProfileString("快捷键", key, "", line, kLineBuffer, file) == 0)
            break;
        list->SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(n - 1), reinterpret_cast<LPARAM>(line));
    }
    return TRUE;
}
