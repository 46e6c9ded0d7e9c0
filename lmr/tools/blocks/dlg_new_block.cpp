/*
 * Builds the two name dialogs' templates in code and decides when OK may close them. Both read the
 * edit's text straight from the window, judge it, and only then let the data exchange copy it into
 * the public name that the caller reads after DoModal. A refused name returns before the base
 * class's OnOK, which leaves the dialog running and the name member untouched.
 */
#include "lmr/tools/blocks/dlg_new_block.h"

#include "lmr/tools/blocks/block_name_rules.h"
#include "lmr/tools/blocks/dialog_items.h"

#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "common/controls/shell_dialog_table.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

namespace {

constexpr DWORD kNameEditStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kNameLabelStyle = WS_VISIBLE | SS_LEFT;
constexpr DWORD kKindRadioStyle = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
// Serves both as the label's text in the template and as the key by which the template mode finds
// that label again, since the label has only the shared IDC_STATIC id.
constexpr char kBlockNameLabel[] = "板块新名称:";

// The prefix hint lacks WS_VISIBLE and so starts hidden; the two radio buttons start visible and
// are hidden in OnInitDialog.
const platform::DialogResource newBlockTemplate(TerminalDialogTable(
    CDlgNewBlock::kTemplateId, "新建名称", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 190, 86,
    {
        {IDC_STATIC, "Static", "请输入新的名称：", kNameLabelStyle, 8, 8, 120, 10},
        {CDlgNewBlock::kNameEdit, "Edit", "", kNameEditStyle, 8, 22, 174, 13},
        {CDlgNewBlock::kSelfPrefixHint, "Static", "注意:自选股必须以\"自选\"二字打头。", SS_LEFT, 8, 40, 174,
         10},
        {CDlgNewBlock::kNewSelfRadio, "Button", "新建自选", kKindRadioStyle, 8, 52, 50, 10},
        {CDlgNewBlock::kNewBlockRadio, "Button", "新建板块", kKindRadioStyle, 64, 52, 50, 10},
        {IDOK, "Button", "确认", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 78, 66, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 132, 66, 50, 14},
    }));

const platform::DialogResource renameTemplate(
    ShellDialogTable(CDlgNewBlockNameSet::kTemplateId, "板块重命名",
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 60,
                     {
                         {IDC_STATIC, "Static", kBlockNameLabel, kNameLabelStyle, 8, 12, 50, 10},
                         {CDlgNewBlockNameSet::kNameEdit, "Edit", "", kNameEditStyle, 60, 10, 112, 13},
                         {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 68, 38, 50, 14},
                         {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 122, 38, 50, 14},
                     }));

} // namespace

CDlgNewBlock::CDlgNewBlock(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CDlgNewBlock::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNameEdit, m_edit);
    DDX_Text(pDX, kNameEdit, m_name);
    // Must directly follow the DDX_Text of the same edit: on loading it limits what can be typed
    // there, and on saving it checks the length.
    DDV_MaxChars(pDX, m_name, kMaxBlockNameBytes);
}

BOOL CDlgNewBlock::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    GetDlgItem(kNewSelfRadio)->ShowWindow(SW_HIDE);
    GetDlgItem(kNewBlockRadio)->ShowWindow(SW_HIDE);
    // The offered name goes through the member and UpdateData(FALSE), then is selected whole so
    // that the first key typed replaces it.
    m_name = "板块";
    UpdateData(FALSE);
    m_edit.SetSel(0, -1);
    m_edit.SetFocus();
    SetWindowText("新建板块");
    // FALSE keeps the focus just set on the edit; TRUE would let the dialog manager move it to the
    // default control.
    return FALSE;
}

void CDlgNewBlock::OnOK() {
    CString typed;
    m_edit.GetWindowText(typed);
    if (!CheckTypedNewBlockName(this, typed) || !UpdateData(TRUE))
        return;
    CZovBaseDialog::OnOK();
}

CDlgNewBlockNameSet::CDlgNewBlockNameSet(CWnd* parent) : CDlgNewBlockNameSet(kBlockName, parent) {}

CDlgNewBlockNameSet::CDlgNewBlockNameSet(int mode, CWnd* parent)
    : CZovBaseDialog(kTemplateId, parent), m_mode(mode) {}

void CDlgNewBlockNameSet::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNameEdit, m_edit);
    DDX_Text(pDX, kNameEdit, m_name);
}

BOOL CDlgNewBlockNameSet::OnInitDialog() {
    if (m_mode == kTemplateName) {
        SetWindowText("模板重命名");
        if (CWnd* label = FindChildByText(this, kBlockNameLabel))
            label->SetWindowText("新的名称");
    }
    return CZovBaseDialog::OnInitDialog();
}

// Compares without regard to letter case, so "ma组" is taken when the section holds "MA组". The
// section is read anew at each call.
bool CDlgNewBlockNameSet::IsFreeTemplateName(const CString& name) {
    CStringArray templates;
    GetPublicData()->ReadSettingSection(m_templateSection, &templates,
                                        GetUserPath(kUserPathSettings, 0) + "AdvanceFile.cfg", CString());
    for (INT_PTR i = 0; i < templates.GetSize(); ++i)
        if (templates[i].CompareNoCase(name) == 0)
            return false;
    return true;
}

// In template mode an empty name is refused silently and a taken one with a message. In block mode
// nothing is checked here, so even an empty name closes the dialog with OK.
void CDlgNewBlockNameSet::OnOK() {
    if (m_mode == kTemplateName) {
        CString typed;
        m_edit.GetWindowText(typed);
        if (typed.IsEmpty())
            return;
        if (!IsFreeTemplateName(typed)) {
            ::MessageBox(m_hWnd, "模板名称已存在!", "提示", MB_OK | MB_ICONQUESTION);
            return;
        }
    }
    if (UpdateData(TRUE))
        CZovBaseDialog::OnOK();
}
