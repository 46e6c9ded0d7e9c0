/*
 * Lets the user edit five day counts in a dialog built in code. The counts are copied into
 * m_counts on construction, shown through showValues, and read back from the edits in OnOK. The
 * caller's array is written only after all five values pass their range check and differ from what
 * it held. Edit turns the modal result into a changed or unchanged answer.
 */
#include "lmr/tools/settings/table_param_setting.h"

#include <cstdlib>

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

constexpr int kDefaults[CTableParamSetting::kIntervals] = {3, 5, 10, 20, 60};

// The largest day count of each interval, as its warning names it.
constexpr int kLargest[CTableParamSetting::kIntervals] = {20, 60, 120, 180, 360};

// The function-local static registers the template on the first call only; it has to exist before
// a dialog is created from its id.
void RegisterTableParamTemplate() {
    static const platform::DialogResource table([] {
        platform::DialogTemplate dialog =
            TerminalDialogTable(CTableParamSetting::kTemplate, "参数设置",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 170, 120, {});
        for (int i = 0; i < CTableParamSetting::kIntervals; ++i) {
            // Rows are 18 units apart, at 10, 28, 46, 64 and 82; the labels sit 2 units lower to
            // line up with the text in the bordered edits.
            const auto y = static_cast<short>(10 + i * 18);
            const auto labelY = static_cast<short>(y + 2);
            static const char* const kLabels[] = {
                "区间天数1:", "区间天数2:", "区间天数3:", "区间天数4:", "区间天数5:"};
            dialog.items.push_back({-1, "Static", kLabels[i], WS_VISIBLE, 10, labelY, 48, 10});
            dialog.items.push_back({CTableParamSetting::kEdits[i], "Edit", "",
                                    WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 60, y, 40, 13});
            dialog.items.push_back({-1, "Static", "天", WS_VISIBLE, 104, labelY, 12, 10});
        }
        dialog.items.push_back(
            {CTableParamSetting::kDefaultButton, "Button", "缺省", WS_VISIBLE | WS_TABSTOP, 120, 10, 42, 14});
        dialog.items.push_back(
            {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 64, 42, 14});
        dialog.items.push_back({IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 120, 82, 42, 14});
        return dialog;
    }());
}

} // namespace

BEGIN_MESSAGE_MAP(CTableParamSetting, CZovBaseDialog)
ON_COMMAND(CTableParamSetting::kDefaultButton, &CTableParamSetting::OnDefault)
END_MESSAGE_MAP()

CTableParamSetting::CTableParamSetting(CWnd* parent, CArray<int, int>* dayCounts)
    : CZovBaseDialog(kTemplate, parent), m_callerCounts(dayCounts) {
    RegisterTableParamTemplate();
    if (dayCounts != nullptr)
        m_counts.Copy(*dayCounts);
}

bool CTableParamSetting::Edit(CArray<int, int>& dayCounts) {
    CTableParamSetting dialog(nullptr, &dayCounts);
    return dialog.DoModal() == IDOK;
}

BOOL CTableParamSetting::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    showValues();
    return TRUE;
}

void CTableParamSetting::showValues() {
    const INT_PTR had = m_counts.GetSize();
    // Brings the list to exactly five entries, which OnOK relies on when it writes by index. A
    // caller's {3, 5, 10} is shown as 3, 5, 10, 0, 0, and entries past the fifth are dropped.
    m_counts.SetSize(kIntervals);
    for (INT_PTR i = had; i < kIntervals; ++i)
        m_counts[i] = 0;
    for (int i = 0; i < kIntervals; ++i) {
        CString text;
        text.Format("%d", m_counts[i]);
        SetDlgItemText(kEdits[i], text);
    }
}

void CTableParamSetting::OnDefault() {
    // The list is emptied first, because Add appends. The caller's array stays untouched until OK.
    m_counts.RemoveAll();
    for (int value : kDefaults)
        m_counts.Add(value);
    showValues();
}

void CTableParamSetting::OnOK() {
    for (int i = 0; i < kIntervals; ++i) {
        CString text;
        GetDlgItemText(kEdits[i], text);
        // Text without leading digits gives 0 and so fails the lower bound. The first bad interval
        // stops the loop and leaves the dialog open, with the caller's counts unchanged.
        m_counts[i] = std::atoi(text);
        if (m_counts[i] < 1 || m_counts[i] > kLargest[i]) {
            CString warning;
            warning.Format("区间%d设置错误，只能设置1~%d之间的值!", i + 1, kLargest[i]);
            ::MessageBox(m_hWnd, warning, "提示", MB_OK | MB_ICONWARNING);
            return;
        }
    }
    if (m_callerCounts == nullptr)
        return;
    // The sizes are compared first, so the element loop never reads past a shorter caller list.
    bool same = m_callerCounts->GetSize() == m_counts.GetSize();
    for (INT_PTR i = 0; same && i < m_counts.GetSize(); ++i)
        same = (*m_callerCounts)[i] == m_counts[i];
    // Unchanged counts end as a cancel, which makes Edit return false.
    if (same) {
        EndWithResult(IDCANCEL);
        return;
    }
    m_callerCounts->Copy(m_counts);
    EndWithResult(IDOK);
}
