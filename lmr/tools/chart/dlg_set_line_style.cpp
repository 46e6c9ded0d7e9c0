/*
 * Shows a modal pair of sample lists for the pen style and width of a colour entry, and writes the
 * choice back on OK. OnInitDialog fills the lists before it selects the entry's values, OnOK reads
 * the selections back, and EditLineStyle wraps the whole run. The dialog keeps a plain pointer to
 * the caller's entry, so the entry must outlive the run.
 */
#include "lmr/tools/chart/dlg_set_line_style.h"

#include "common/formula/output_line.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"

namespace {

// Without CBS_SORT the samples stay in the order in which they are added.
constexpr DWORD kUnsortedSampleList =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;

const platform::DialogResource lineStyleTemplate(TerminalDialogTable(
    CDlgSetLineStyle::kTemplateId, "设置线条风格", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 150,
    80,
    {
        {0, "Static", "风格:", WS_VISIBLE, 8, 10, 30, 10},
        {CDlgSetLineStyle::kStyleList, "ComboBox", "", kUnsortedSampleList, 40, 8, 100, 100},
        {0, "Static", "宽度:", WS_VISIBLE, 8, 30, 30, 10},
        {CDlgSetLineStyle::kWidthList, "ComboBox", "", kUnsortedSampleList, 40, 28, 100, 100},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 26, 58, 44, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 80, 58, 44, 14},
    }));

} // namespace

CDlgSetLineStyle::CDlgSetLineStyle(ColorProperty* entry, CWnd* parent)
    : CZovBaseDialog(kTemplateId, parent), m_entry(entry) {}

BOOL CDlgSetLineStyle::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_style.SubclassDlgItem(kStyleList, this);
    m_width.SubclassDlgItem(kWidthList, this);
    m_style.SetKind(kLineStyleKind);
    m_width.SetKind(kLineWidthKind);
    m_width.AddPenWidths();
    m_style.AddPenStyles();
    // A value that no list item holds leaves its list unselected.
    if (m_entry != nullptr) {
        m_width.SelectByValue(static_cast<int>(m_entry->width));
        m_style.SelectByValue(static_cast<int>(m_entry->penStyle));
    }
    return TRUE;
}

void CDlgSetLineStyle::OnOK() {
    if (m_entry != nullptr) {
        // SelectedValue returning false skips the assignment, so an entry of width 9 that matched
        // no item keeps its 9.
        int value = 0;
        if (m_width.SelectedValue(value))
            m_entry->width = value;
        if (m_style.SelectedValue(value))
            m_entry->penStyle = value;
    }
    EndWithResult(IDOK);
}

// The entry already holds the new values when 1 comes back. A null entry still opens the dialog,
// but nothing is preselected or stored.
int EditLineStyle(CWnd* owner, ColorProperty* entry) {
    CDlgSetLineStyle dialog(entry, owner);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
