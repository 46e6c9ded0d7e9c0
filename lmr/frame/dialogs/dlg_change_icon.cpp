/*
 * Makes a copy of the running program that starts under an icon the user picked. ChooseIconFile
 * sets m_iconPath; OnOK then copies the program, compares the chosen icon's shape with the
 * program's own, and on a match writes the icon and a desktop entry beside the copy. The outcome
 * travels as a result code that DescribeIconChange turns into the message shown. Exporting is a
 * separate path that copies the program's icon to the home folder as a base to draw on.
 */
#include "lmr/frame/dialogs/dlg_change_icon.h"

#include "common/config/program_icon.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/controls/zov_file_dialog_base.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

#include <cstdlib>
#include <fstream>
#include <string>

IMPLEMENT_DYNCREATE(CDlgChangeIcon, CZovBaseDialog)

namespace {

const platform::DialogResource changeIconTemplate(TerminalDialogTable(
    CDlgChangeIcon::kTemplateId, "更改图标", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 280, 200,
    {
        {-1, "Static", "图标文件:", WS_VISIBLE | SS_LEFT, 8, 10, 40, 10},
        {CDlgChangeIcon::kPathEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 8,
         196, 13},
        {CDlgChangeIcon::kBrowse, "Button", "...", WS_VISIBLE | WS_TABSTOP, 250, 8, 22, 13},
        {-1, "Static",
         "\n    选择好图标文件后按“更改”按钮完成图标的更改，执行成功后将在原目录下生成brisomel.exe文件。\n\n"
         "另请注意：\n    "
         "选择的图标必须是在我们提供的组图标的基础上更改而成。更改图标时，只能更改图标的画法而不能加"
         "入或删除图标类型(32*32 256)，这样才能确保更改的成功。\n   如果没有我们提供的组图标文件，可按“导出”"
         "按钮来生成。\n\n    祝工程顺利!^_^",
         WS_VISIBLE | SS_LEFT, 8, 26, 264, 140},
        {CDlgChangeIcon::kChange, "Button", "更改", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 176, 50,
         14},
        {CDlgChangeIcon::kExport, "Button", "导出", WS_VISIBLE | WS_TABSTOP, 166, 176, 50, 14},
        {CDlgChangeIcon::kClose, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 222, 176, 50, 14},
    }));

CString OwnProgramPath() {
    // Zeroed, so a failed call gives an empty path, and the copy in OnOK then fails with its
    // message.
    char path[MAX_PATH] = {};
    ::GetModuleFileName(nullptr, path, sizeof path);
    return path;
}

CString ProgramIconPath() {
    return GetAppPath() + CDlgChangeIcon::kProgramIcon;
}

// A path as one argument of a desktop entry's command: quoted, each character the quotes keep
// special escaped with a backslash, and every backslash then doubled as the entry's strings ask.
std::string QuotedDesktopArgument(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        // Both levels of escaping are applied at once. A backslash needs two for the quotes,
        // doubled to four for the entry's string; a dollar sign needs one, doubled to two. A
        // reader of the entry undoes the string level first and the quotes after it.
        if (c == '\\')
            quoted += "\\\\\\\\";
        else if (c == '"' || c == '`' || c == '$')
            quoted += std::string("\\\\") + c;
        else
            quoted += c;
    }
    return quoted + "\"";
}

// The copy's icon and the desktop entry that starts it under that icon; false when either cannot be
// written.
bool InstallCopyIcon(const CString& copy, const CString& icon) {
    const CString copyIcon = copy + ".ico";
    // FALSE replaces an icon left by an earlier change. The icon is copied first, so no entry is
    // written that points to a missing one.
    if (!::CopyFile(icon, copyIcon, FALSE))
        return false;
    const std::string entry = "[Desktop Entry]\nType=Application\nName=Brisomel\nExec=" +
                              QuotedDesktopArgument(platform::NativePath(static_cast<LPCSTR>(copy))) +
                              "\nIcon=" + platform::NativePath(static_cast<LPCSTR>(copyIcon)) +
                              "\nTerminal=false\n";
    // Binary mode writes the line ends just as they stand in the entry.
    std::ofstream file(platform::NativePath(static_cast<LPCSTR>(copy + ".desktop")), std::ios::binary);
    file << entry;
    // The flush forces the text out before the stream's state is read; a file that did not open
    // also counts as failed here.
    return static_cast<bool>(file.flush());
}

} // namespace

// The path in the message tells the user which file to look at: copyPath for trouble with the
// program's copy, iconPath for trouble with the chosen icon.
CString DescribeIconChange(int result, const CString& copyPath, const CString& iconPath) {
    CString text;
    switch (result) {
    case kIconDone:
        text.Format("更改成功，更改后的文件是：%s!", static_cast<LPCSTR>(copyPath));
        break;
    case kIconMissingArgument:
        text = "更改失败：参数不合法！";
        break;
    case kIconProgramUnreadable:
        text.Format("更改失败：%s文件不存在或不能打开!", static_cast<LPCSTR>(copyPath));
        break;
    case kIconFileUnreadable:
        text.Format("更改失败：%s文件不存在或不能打开!", static_cast<LPCSTR>(iconPath));
        break;
    case kIconNoResourceSection:
        text.Format("更改失败：%s文件不合法(无资源段)!", static_cast<LPCSTR>(copyPath));
        break;
    case kIconNoGroups:
        text.Format("更改失败：%s文件不合法(无组图标)!", static_cast<LPCSTR>(copyPath));
        break;
    case kIconOutOfMemory:
        text = "更改失败：内存不足!";
        break;
    case kIconNoImages:
        text.Format("更改失败：%s文件不合法(无图标)!", static_cast<LPCSTR>(copyPath));
        break;
    case kIconNoMainGroup:
        text.Format("更改失败：%s文件不合法(无主图标)!", static_cast<LPCSTR>(copyPath));
        break;
    case kIconShapeDiffers:
        text.Format("更改失败：%s文件不合法(与要求的组图标分类数不一对)!", static_cast<LPCSTR>(iconPath));
        break;
    case kIconImageTooLarge:
        text.Format("更改失败：%s文件不合法(图标数据长度不一至)!", static_cast<LPCSTR>(iconPath));
        break;
    // A code without a case of its own still gives a text, so the message box is not empty.
    default:
        text = "未知的返回";
        break;
    }
    return text;
}

CDlgChangeIcon::CDlgChangeIcon(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

// Handles the two buttons that leave the dialog open; the other commands go to the base class.
BOOL CDlgChangeIcon::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kBrowse) {
        ChooseIconFile();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kExport) {
        ExportIcon();
        return TRUE;
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}

void CDlgChangeIcon::ChooseIconFile() {
    CZovFileDialogBase chooser(TRUE, "*.ico", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                               "图标文件(*.ico)|*.ico|全部文件|*.*||", this);
    // A cancelled choice keeps the icon picked before.
    if (chooser.DoModal() != IDOK)
        return;
    m_iconPath = chooser.GetPathName();
    SetDlgItemText(kPathEdit, m_iconPath);
}

void CDlgChangeIcon::ExportIcon() {
    // HOME may be unset or empty. The target then stays empty, the copy is not tried, and the user
    // gets the failure message.
    const char* home = std::getenv("HOME");
    const CString target =
        home != nullptr && *home != '\0'
            ? CString(platform::GbkNameFromNative(std::string(home) + "/" + kExportName).c_str())
            : CString();
    // The empty check must come first, as it guards the copy. FALSE lets a new export replace an
    // earlier one.
    if (!target.IsEmpty() && ::CopyFile(ProgramIconPath(), target, FALSE)) {
        CString text;
        text.Format("成功导出图标到文件：%s!", static_cast<LPCSTR>(target));
        MessageBox(text, "导出成功", MB_ICONWARNING);
    } else {
        MessageBox("导出失败", "失败", MB_ICONERROR);
    }
}

// Does not call the base class's OnOK, so the dialog stays open after a success as well as a
// failure and the user closes it separately.
void CDlgChangeIcon::OnOK() {
    const CString own = OwnProgramPath();
    const CString copy = GetAppPath() + kCopyName;
    // TRUE makes CopyFile refuse to replace an existing file, so a copy already in the program
    // folder ends the change here with the message.
    if (!::CopyFile(own, copy, TRUE)) {
        CString text;
        text.Format("不能将文件%s复制到%s", static_cast<LPCSTR>(own), static_cast<LPCSTR>(copy));
        MessageBox(text, "失败", MB_ICONERROR);
        return;
    }
    // The shapes are compared before anything is installed, so an icon that does not match leaves
    // no icon file or desktop entry behind.
    int result = CompareIconShape(ProgramIconPath(), m_iconPath);
    // A failed install is reported with the code whose message names the copy's path.
    if (result == kIconDone && !InstallCopyIcon(copy, m_iconPath))
        result = kIconProgramUnreadable;
    MessageBox(DescribeIconChange(result, copy, m_iconPath), "更改提示", MB_ICONWARNING);
}
