/*
 * Lets the user fill in one item column in a modal form. The controls start from the constructor's
 * values, and each change reads them back into the members, which the caller queries after OK. The
 * formula cannot be typed: it comes from the installed formula source through the two indicator
 * buttons and is shown as static text.
 */
#include "formix/analysis/dlg_add_project_to_block.h"

#include "formix/analysis/block_item_formula_source.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

// The combo boxes have no CBS_SORT style, so entries keep the order in which they are added and
// their positions can serve as format and method numbers. Their height of 80 includes the dropped
// list.
const platform::DialogResource addProjectTemplate(TerminalDialogTable(
    CDlgAddProjectToBlock::kTemplate, "增加项目", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 195, 94,
    {
        {-1, "Static", "项目名称:", WS_VISIBLE, 7, 9, 40, 10},
        {CDlgAddProjectToBlock::kNameEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
         50, 7, 80, 13},
        {-1, "Static", "显示格式:", WS_VISIBLE, 7, 27, 40, 10},
        {CDlgAddProjectToBlock::kFormatList, "ComboBox", "",
         WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 50, 25, 80, 80},
        {-1, "Static", "统计方法:", WS_VISIBLE, 7, 45, 40, 10},
        {CDlgAddProjectToBlock::kMethodList, "ComboBox", "",
         WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 50, 43, 80, 80},
        {-1, "Static", "公式名称:", WS_VISIBLE, 7, 63, 40, 10},
        {CDlgAddProjectToBlock::kFormulaText, "Static", "", WS_VISIBLE, 50, 63, 80, 10},
        {CDlgAddProjectToBlock::kNewButton, "Button", "新建指标", WS_VISIBLE | WS_TABSTOP, 138, 43, 50, 14},
        {CDlgAddProjectToBlock::kChooseButton, "Button", "选择指标", WS_VISIBLE | WS_TABSTOP, 138, 61, 50,
         14},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 138, 7, 50, 14},
        {CDlgAddProjectToBlock::kCancelButton, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 138, 25, 50, 14},
    }));

// The position in each list is the number the dialog takes and returns, so reordering the names
// changes what existing items mean. Format 1, for example, is "123.45".
const char* const kFormatNames[] = {"123", "123.45", "123.456", "1.2345E+2"};
const char* const kMethodNames[] = {"算术平均", "流通盘加权平均", "全部累加"};

} // namespace

IMPLEMENT_DYNAMIC(CDlgAddProjectToBlock, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgAddProjectToBlock, CZovBaseDialog)
ON_CONTROL(EN_CHANGE, CDlgAddProjectToBlock::kNameEdit, &CDlgAddProjectToBlock::OnFieldChanged)
ON_CONTROL(CBN_SELCHANGE, CDlgAddProjectToBlock::kFormatList, &CDlgAddProjectToBlock::OnFieldChanged)
ON_CONTROL(CBN_SELCHANGE, CDlgAddProjectToBlock::kMethodList, &CDlgAddProjectToBlock::OnFieldChanged)
ON_COMMAND(CDlgAddProjectToBlock::kNewButton, &CDlgAddProjectToBlock::OnNewIndicator)
ON_COMMAND(CDlgAddProjectToBlock::kChooseButton, &CDlgAddProjectToBlock::OnChooseIndicator)
ON_COMMAND(CDlgAddProjectToBlock::kCancelButton, &CDlgAddProjectToBlock::OnCancelButton)
END_MESSAGE_MAP()

CDlgAddProjectToBlock::CDlgAddProjectToBlock(CWnd* parent, int format, int method, LPCSTR name,
                                             LPCSTR formula, LPCSTR caption)
    : CZovBaseDialog(kTemplate, parent), m_name(name ? name : ""), m_formula(formula ? formula : ""),
      m_format(format), m_method(method), m_caption(caption ? caption : "") {}

BOOL CDlgAddProjectToBlock::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    for (const char* name : kFormatNames)
        ::SendDlgItemMessage(m_hWnd, kFormatList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    for (const char* name : kMethodNames)
        ::SendDlgItemMessage(m_hWnd, kMethodList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    ::SendDlgItemMessage(m_hWnd, kFormatList, CB_SETCURSEL, static_cast<WPARAM>(m_format), 0);
    ::SendDlgItemMessage(m_hWnd, kMethodList, CB_SETCURSEL, static_cast<WPARAM>(m_method), 0);
    SetDlgItemText(kNameEdit, m_name);
    SetDlgItemText(kFormulaText, m_formula);
    if (!m_caption.IsEmpty())
        SetWindowText(m_caption);
    // OK starts disabled even when name and formula are both given, so an existing item has to be
    // changed before it can be confirmed.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

void CDlgAddProjectToBlock::ReadControls() {
    GetDlgItemText(kNameEdit, m_name);
    GetDlgItemText(kFormulaText, m_formula);
    // With nothing selected CB_GETCURSEL returns CB_ERR, which is -1.
    m_format = static_cast<int>(::SendDlgItemMessage(m_hWnd, kFormatList, CB_GETCURSEL, 0, 0));
    m_method = static_cast<int>(::SendDlgItemMessage(m_hWnd, kMethodList, CB_GETCURSEL, 0, 0));
}

// Only ever switches OK on. A name emptied later leaves the button enabled, which is why OnOK
// checks the name again.
void CDlgAddProjectToBlock::EnableOkWhenComplete() {
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok->IsWindowEnabled() && !m_name.IsEmpty() && !m_formula.IsEmpty())
        ok->EnableWindow(TRUE);
}

void CDlgAddProjectToBlock::OnFieldChanged() {
    ReadControls();
    EnableOkWhenComplete();
}

void CDlgAddProjectToBlock::OnNewIndicator() {
    BlockItemFormulaSource* source = GetBlockItemFormulaSource();
    CString made;
    // Without a source, or when the user backs out, the fields stay as they are.
    if (!source || !source->MakeNewIndicator(made))
        return;
    TakeFormula(made);
}

void CDlgAddProjectToBlock::OnChooseIndicator() {
    BlockItemFormulaSource* source = GetBlockItemFormulaSource();
    CString chosen;
    if (!source || !source->ChooseFormula("选择指标!", chosen))
        return;
    TakeFormula(chosen);
}

void CDlgAddProjectToBlock::TakeFormula(const CString& formula) {
    // Must come before the assignment: ReadControls also reads the formula text, which still shows
    // the old formula and would overwrite the new one.
    ReadControls();
    m_formula = formula;
    SetDlgItemText(kFormulaText, m_formula);
    EnableOkWhenComplete();
}

void CDlgAddProjectToBlock::OnOK() {
    ReadControls();
    if (m_name.IsEmpty()) {
        MessageBox("名称不能为空");
        // Returning without the base call keeps the dialog open for another try.
        return;
    }
    CZovBaseDialog::OnOK();
}

// The button has its own id instead of IDCANCEL, so the base class does not handle it and the
// click is passed on here.
void CDlgAddProjectToBlock::OnCancelButton() {
    OnCancel();
}
