/*
 * Edits the ranges over which a formula's parameters are optimised, one row per parameter with a
 * check box, minimum, maximum and step. All edits go to a private copy, and the number of runs
 * they amount to is recalculated after each change. The caller's settings are written only when
 * the user accepts and the count is below the limit.
 */
#include "formix/systest_ui/dlg_exch_param_set.h"

#include "common/controls/terminal_dialog_table.h"
#include "formix/systest_ui/exch_message.h"
#include "formix/systest_ui/exch_report_texts.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using Set = CDlgExchParamSet;

// A step of at most this size, of either sign, is treated as not given.
constexpr double kStepEpsilon = 0.001;

// Control ids follow a grid: boxes are numbered consecutively, while labels and edits advance by
// kRowStride per row, with offsets 0, 1 and 2 for minimum, maximum and step. ShowRow, EnableRow
// and OnRowEdit calculate ids the same way, so a change of layout must be made in all of them.
std::vector<platform::DialogItem> ParamSetItems() {
    std::vector<platform::DialogItem> items;
    for (int r = 0; r < Set::kRows; ++r) {
        // Rows are 30 units apart: row 0 starts at 8, row 1 at 38.
        const short y = static_cast<short>(8 + 30 * r);
        const int label = Set::kFirstLabel + Set::kRowStride * r;
        const int edit = Set::kFirstEdit + Set::kRowStride * r;
        items.push_back(
            {Set::kFirstBox + r, "Button", "", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 8, y, 120, 10});
        items.push_back({label, "Static", "最小值", WS_VISIBLE, 8, static_cast<short>(y + 14), 28, 10});
        items.push_back(
            {edit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 37, static_cast<short>(y + 12), 40, 12});
        items.push_back({label + 1, "Static", "最大值", WS_VISIBLE, 82, static_cast<short>(y + 14), 28, 10});
        items.push_back({edit + 1, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 111,
                         static_cast<short>(y + 12), 40, 12});
        items.push_back(
            {label + 2, "Static", "测试步长", WS_VISIBLE, 156, static_cast<short>(y + 14), 35, 10});
        items.push_back({edit + 2, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 192,
                         static_cast<short>(y + 12), 40, 12});
    }
    items.push_back({Set::kCountText, "Static", "计算次数统计", WS_VISIBLE, 8, 130, 230, 10});
    items.push_back(
        {Set::kOkButton, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 145, 50, 14});
    items.push_back({IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 180, 145, 50, 14});
    return items;
}

const platform::DialogResource paramSetTemplate(TerminalDialogTable(Set::kTemplate, "参数优选设置",
                                                                    WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                                                        DS_MODALFRAME,
                                                                    245, 165, ParamSetItems()));

// The text is rounded, so 1.234 is shown as 1.23.
CString TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

// The edit range runs from the first row's minimum to the last row's step, the offset 2 at its
// end.
BEGIN_MESSAGE_MAP(CDlgExchParamSet, CZovBaseDialog)
ON_CONTROL_RANGE(BN_CLICKED, CDlgExchParamSet::kFirstBox,
                 CDlgExchParamSet::kFirstBox + CDlgExchParamSet::kRows - 1, &CDlgExchParamSet::OnRowBox)
ON_CONTROL_RANGE(EN_CHANGE, CDlgExchParamSet::kFirstEdit,
                 CDlgExchParamSet::kFirstEdit + CDlgExchParamSet::kRowStride * (CDlgExchParamSet::kRows - 1) +
                     2,
                 &CDlgExchParamSet::OnRowEdit)
ON_COMMAND(CDlgExchParamSet::kOkButton, &CDlgExchParamSet::OnAccept)
END_MESSAGE_MAP()

CDlgExchParamSet::CDlgExchParamSet(TExchOptimize* source, CWnd* parent)
    : CZovBaseDialog(kTemplate, parent), m_source(source) {
    // Works on a copy, so cancelling leaves the caller's object as it was. A null source leaves
    // default settings.
    if (source)
        m_settings = *source;
}

BOOL CDlgExchParamSet::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // Filling an edit raises EN_CHANGE, which calls OnRowEdit. Without this flag, writing the
    // minimum would make it read the still empty maximum as 0 and overwrite the range.
    m_filling = true;
    if (!m_settings.IsValid()) {
        for (int r = 0; r < kRows; ++r)
            ShowRow(r, false);
        SetDlgItemText(kCountText, "无参数，无法进行优化设置!");
        m_filling = false;
        return TRUE;
    }
    for (int r = 0; r < kRows; ++r) {
        // Rows past the number of parameters get no range and are hidden.
        const TExchOptimizeRange* range = r < m_settings.count ? m_settings.RangeAt(r) : nullptr;
        ShowRow(r, range != nullptr);
        if (!range)
            continue;
        const int edit = kFirstEdit + kRowStride * r;
        SetDlgItemText(kFirstBox + r, range->name);
        SetDlgItemText(edit, TwoDecimals(range->minValue));
        SetDlgItemText(edit + 1, TwoDecimals(range->maxValue));
        // A step too small to count is shown as a twentieth of the range.
        const double step = std::fabs(range->step) <= kStepEpsilon
                                ? std::floor(std::fabs(range->maxValue - range->minValue) / 20 + 0.5)
                                : range->step;
        // The substitute is rounded to a whole number: for 1 to 100, 99 / 20 is 4.95, shown as
        // 5.00.
        SetDlgItemText(edit + 2, TwoDecimals(step));
        CheckDlgButton(kFirstBox + r, m_settings.IsSelected(r) ? BST_CHECKED : BST_UNCHECKED);
        // Needed because CheckDlgButton sends no click, so OnRowBox does not run.
        EnableRow(r, m_settings.IsSelected(r));
    }
    m_filling = false;
    // OnRowEdit returned early during the fill, so the count is written once here.
    WriteCount();
    return TRUE;
}

void CDlgExchParamSet::ShowRow(int row, bool show) {
    for (int k = 0; k < 3; ++k) {
        for (int id : {kFirstLabel + kRowStride * row + k, kFirstEdit + kRowStride * row + k}) {
            if (CWnd* item = GetDlgItem(id))
                item->ShowWindow(show ? SW_SHOW : SW_HIDE);
        }
    }
    if (CWnd* box = GetDlgItem(kFirstBox + row))
        box->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Leaves the check box itself alone, so that a row switched off can be switched on again.
void CDlgExchParamSet::EnableRow(int row, bool enable) {
    for (int k = 0; k < 3; ++k) {
        for (int id : {kFirstLabel + kRowStride * row + k, kFirstEdit + kRowStride * row + k}) {
            if (CWnd* item = GetDlgItem(id))
                item->EnableWindow(enable);
        }
    }
}

void CDlgExchParamSet::WriteCount() {
    char text[96];
    // Uses the same count that OnAccept tests, so the user sees the number that decides.
    std::snprintf(text, sizeof text, "总共要进行%lld次计算",
                  static_cast<long long>(ExchCombinationCount(m_settings)));
    SetDlgItemText(kCountText, text);
}

void CDlgExchParamSet::OnRowBox(UINT id) {
    const int row = static_cast<int>(id) - kFirstBox;
    m_changed = true;
    const bool checked = IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
    EnableRow(row, checked);
    // The flag is stored only for rows that have a parameter behind them.
    if (m_settings.IsValid() && row < m_settings.count)
        m_settings.selected[row] = checked ? 'y' : 'n';
    WriteCount();
}

void CDlgExchParamSet::OnRowEdit(UINT id) {
    // Reverses the id formula: the integer division drops the offset, so the three edits of a row
    // give the same number. The result depends on where kFirstEdit lies relative to 40000, so the
    // two must change together.
    const int row = (static_cast<int>(id) - 40000) / kRowStride - 1;
    TExchOptimizeRange* range = m_settings.RangeAt(row);
    if (m_filling || row < 0 || row >= kRows || !range)
        return;
    m_changed = true;
    const int edit = kFirstEdit + kRowStride * row;
    CString text;
    // All three fields are read again whichever one changed. An empty or non-numeric field gives 0
    // through atof.
    GetDlgItemText(edit, text);
    range->minValue = std::atof(text);
    GetDlgItemText(edit + 1, text);
    range->maxValue = std::atof(text);
    GetDlgItemText(edit + 2, text);
    range->step = std::atof(text);
    WriteCount();
}

void CDlgExchParamSet::OnAccept() {
    // A count equal to kMostRuns is refused too. The dialog then stays open with the edits intact.
    if (ExchCombinationCount(m_settings) >= kMostRuns) {
        char text[96];
        std::snprintf(text, sizeof text, "优化计算次数不能大于%d次!\n请您重新设置!",
                      static_cast<int>(kMostRuns));
        ExchWarning(this, text);
        return;
    }
    // The one place where the caller's settings are changed; with a null source the edits are
    // dropped.
    if (m_source)
        *m_source = m_settings;
    EndWithResult(IDOK);
}
