/*
 * Builds two dialogs from templates held in code. When the update dialog opens, it reads its notes
 * from an ini file, joins them into one numbered text and gives the heading a bold font that
 * outlives the window. The cloud window starts with an empty caption and text, takes both from
 * SetState, and only disappears from view when cancelled, so the same instance can be shown again.
 */
#include "lmr/tools/dialogs/update_prompt.h"

#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/dialog_template.h"

#include <memory>

namespace {

constexpr const char* kNotesSection = "修改信息";
constexpr int kTitleFontHeight = 16;
constexpr int kBoldFont = 2;

const platform::DialogResource updateTemplate(TerminalDialogTable(
    CUpdatePrompt::kTemplateId, "升级...", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 240, 150,
    {
        {0xFFFF, "Static", "文件已经下载，是否要重新启动完成升级？", WS_VISIBLE, 10, 8, 220, 10},
        {CUpdatePrompt::kNotesTitle, "Static", "最新升级说明", WS_VISIBLE, 10, 24, 120, 12},
        {CUpdatePrompt::kNotes, "Edit", "",
         WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 10, 38, 220, 84},
        {IDOK, "Button", "重新启动", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 100, 128, 60, 14},
        {IDCANCEL, "Button", "稍后重新启动", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 166, 128, 64, 14},
    }));

const platform::DialogResource cloudTemplate(
    TerminalDialogTable(CUserIcloudTips::kTemplateId, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, 180, 40,
                        {
                            {CUserIcloudTips::kText, "Static", "", WS_VISIBLE, 10, 14, 160, 12},
                        }));

// The notes' title font, made once for the process and kept.
CFont* TitleFont() {
    // WM_SETFONT does not hand over ownership, so the font has to live at least as long as the
    // control using it; the function static keeps it until the process ends.
    static const std::unique_ptr<CFont> font(CUOTools::CreateFontByName("宋体", kTitleFontHeight, kBoldFont));
    return font.get();
}

} // namespace

CUpdatePrompt::CUpdatePrompt(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

CString CUpdatePrompt::NumberedNotes(const CString& file) {
    CStringArray notes;
    ReadIniKeyValues(kNotesSection, notes, file);
    CString text;
    for (INT_PTR i = 0; i < notes.GetSize(); ++i) {
        CString line;
        // The multiline edit needs \r\n to break a line, and the index is shifted by one so that
        // note 0 is printed as 1.
        line.Format("%i、%s\r\n", static_cast<int>(i) + 1, notes[i].GetString());
        text += line;
    }
    return text;
}

BOOL CUpdatePrompt::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    SetDlgItemText(kNotes, NumberedNotes(GetUserPath(kUserPathSettings, 0) + "clientversion.ini"));
    // Without the heading control or the font, the heading simply keeps the dialog's own font.
    if (CWnd* title = GetDlgItem(kNotesTitle); title != nullptr && TitleFont() != nullptr)
        title->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(TitleFont()->m_hObject), TRUE);
    return TRUE;
}

CUserIcloudTips::CUserIcloudTips(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CUserIcloudTips::SetState(int state) {
    // A value other than 1 or 2 matches neither branch and leaves the caption and text of the
    // previous state.
    if (state == 1) {
        SetWindowText("同步中");
        SetDlgItemText(kText, "正在同步云端数据，请耐心等待...");
    } else if (state == 2) {
        SetWindowText("同步失败");
        SetDlgItemText(kText, "同步云端数据失败...");
    }
}

// The base handler is not called, so the window survives and a later SetState still finds its text
// control.
void CUserIcloudTips::OnCancel() {
    ShowWindow(SW_HIDE);
}
