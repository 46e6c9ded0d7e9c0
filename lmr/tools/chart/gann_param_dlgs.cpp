/*
 * Builds two dialog templates in memory and runs them modally over a settings record that the
 * caller owns. EditGannParameters picks the dialog by kind; OnInitDialog then attaches the
 * controls, fills the lists and shows the record, and OnOK reads the fields back one at a time.
 * Typed numbers go through ReadFieldOrRefuse, which leaves the check to ReadGannNumber and shows
 * the message when it fails. A field reaches the record as soon as it passes, so a refusal further
 * down leaves the earlier fields changed even if the user then cancels.
 */
#include "lmr/tools/chart/gann_param_dlgs.h"

#include "common/stock/stock_user_info.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

#include <cstdlib>

namespace {

constexpr int kSquareKind = 112;
constexpr int kHexagonKind = 113;
// Suggestions for two boxes, the square's step and the hexagon's coefficient. Both boxes are
// editable, so a value outside this list can be typed.
constexpr const char* kSteps[] = {"0.001", "0.01", "0.1", "1", "10", "100", "1000"};
// The position in this list is the value stored in the record's support, so the order must stay;
// the same holds for kArrangements and arrangement.
constexpr const char* kAlgorithms[] = {"阻力位", "支撑位"};
constexpr const char* kArrangements[] = {"逆时针排列 *", "普通排列"};
// The star is part of the item text. OnInitDialog has to build the same text to find the item, and
// OnOK cuts the star off before reading the number.
constexpr const char* kGridCounts[] = {"7 *", "9", "11", "13", "15", "17", "19", "21", "23", "25 *"};
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kDropEdit = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

const platform::DialogResource squareTemplate(TerminalDialogTable(
    CDlgGannSquareParam::kTemplateId, "江恩正方参数设置", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    170, 140,
    {
        {0, "Static", "起始价:", WS_VISIBLE, 8, 10, 40, 10},
        {CDlgGannSquareParam::kStartPrice, "Edit", "", kEdit, 52, 8, 100, 12},
        {0, "Static", "步长:", WS_VISIBLE, 8, 28, 40, 10},
        {CDlgGannSquareParam::kStep, "ComboBox", "", kDropEdit, 52, 26, 100, 100},
        {0, "Static", "格数:", WS_VISIBLE, 8, 46, 40, 10},
        {CDlgGannSquareParam::kGridCount, "ComboBox", "", kDropList, 52, 44, 100, 100},
        {0, "Static", "算法:", WS_VISIBLE, 8, 64, 40, 10},
        {CDlgGannSquareParam::kAlgorithm, "ComboBox", "", kDropList, 52, 62, 100, 60},
        {0, "Static", "排列方式:", WS_VISIBLE, 8, 82, 40, 10},
        {CDlgGannSquareParam::kArrangement, "ComboBox", "", kDropList, 52, 80, 100, 60},
        {CDlgGannSquareParam::kShowNumbers, "Button", "显示编号", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         52, 98, 60, 12},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 36, 118, 44, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 90, 118, 44, 14},
    }));

const platform::DialogResource hexagonTemplate(TerminalDialogTable(
    CDlgGannHexagon::kTemplateId, "江恩六角参数设置", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 170,
    90,
    {
        {0, "Static", "日期:", WS_VISIBLE, 8, 10, 40, 10},
        {CDlgGannHexagon::kStartDate, DATETIMEPICK_CLASS, "",
         WS_VISIBLE | WS_TABSTOP | DTS_LONGDATEFORMAT | DTS_RIGHTALIGN, 52, 8, 100, 12},
        {0, "Static", "起始价位:", WS_VISIBLE, 8, 28, 40, 10},
        {CDlgGannHexagon::kStartPrice, "Edit", "", kEdit, 52, 26, 100, 12},
        {0, "Static", "变换系数:", WS_VISIBLE, 8, 46, 40, 10},
        {CDlgGannHexagon::kCoefficient, "ComboBox", "", kDropEdit, 52, 44, 100, 100},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 36, 68, 44, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 90, 68, 44, 14},
    }));

template <typename Items> void Fill(CComboBox& box, const Items& items) {
    for (const char* item : items)
        box.AddString(item);
}

CString Fixed(double value) {
    // Three decimals are what a number keeps on its way through a dialog: 0.1 shows as 0.100, and
    // OK reads back the text shown.
    CString text;
    text.Format("%.3f", value);
    return text;
}

// A field's number as ReadGannNumber reads it; false once the user is told the refusal.
bool ReadFieldOrRefuse(CWnd* dialog, const CString& text, bool decimals, const char* refusal, double* out) {
    // On a refusal ReadGannNumber returns before it writes, so out still holds the caller's
    // previous value.
    if (ReadGannNumber(text, decimals, out))
        return true;
    ::MessageBox(dialog->m_hWnd, refusal, "提示", MB_OK | MB_ICONWARNING);
    return false;
}

} // namespace

bool ReadGannNumber(CString text, bool decimals, double* out) {
    // The text is passed by value, so trimming does not touch the caller's string.
    text.Trim();
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        // Only the kind of character is checked, not its place: "3-4" passes and reads as 3, while
        // "1e5" and "1,5" fail on the letter and the comma. Without decimals a point fails too, so
        // "1.5" is refused rather than cut to 1.
        const bool fits = (c >= '0' && c <= '9') || c == '-' || c == '+' || (decimals && c == '.');
        if (!fits)
            return false;
    }
    *out = decimals ? std::atof(text) : static_cast<double>(std::atol(text));
    return true;
}

// The dialog keeps the pointer and makes no copy, so the record must outlive it.
CDlgGannSquareParam::CDlgGannSquareParam(CWnd* parent, GannSquareSettings* record)
    : CZovBaseDialog(kTemplateId, parent), m_record(record) {}

BOOL CDlgGannSquareParam::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The members need their windows before Fill and the selections below can send messages
    // through them.
    m_step.SubclassDlgItem(kStep, this);
    m_grid.SubclassDlgItem(kGridCount, this);
    m_algorithm.SubclassDlgItem(kAlgorithm, this);
    m_arrangement.SubclassDlgItem(kArrangement, this);
    Fill(m_step, kSteps);
    Fill(m_grid, kGridCounts);
    Fill(m_algorithm, kAlgorithms);
    Fill(m_arrangement, kArrangements);
    // The step's own text is set, not a list position: 0.1 shows as "0.100", which is no entry of
    // kSteps.
    m_step.SetWindowText(Fixed(m_record->factor));
    SetDlgItemText(kStartPrice, Fixed(m_record->startPrice));
    CString grid;
    // 25 gives "25 *" and 9 gives "9", the spelling used in kGridCounts.
    grid.Format(m_record->count == 7 || m_record->count == 25 ? "%d *" : "%d", m_record->count);
    // The whole item text has to match, which is why the star is built in above; -1 starts the
    // search at the top of the list.
    m_grid.SetCurSel(m_grid.FindStringExact(-1, grid));
    m_algorithm.SetCurSel(m_record->support != 0 ? 1 : 0);
    m_arrangement.SetCurSel(m_record->arrangement != 0 ? 1 : 0);
    CheckDlgButton(kShowNumbers, m_record->showNumbers != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDlgGannSquareParam::OnOK() {
    double value = 0;
    CString text;
    m_step.GetWindowText(text);
    if (!ReadFieldOrRefuse(this, text, true, "步长输入不合法!", &value))
        return;
    m_record->factor = value;
    m_grid.GetWindowText(text);
    // "25 *" becomes "25 ", and the blank left behind is trimmed in ReadGannNumber. With the star
    // still there the number would be refused.
    text.TrimRight('*');
    if (!ReadFieldOrRefuse(this, text, false, "格数输入不合法!", &value))
        return;
    m_record->count = static_cast<int>(value);
    // OnInitDialog selects position 0 or 1, and a drop-down list takes no typed text, so this
    // yields 0 or 1 again.
    m_record->support = m_algorithm.GetCurSel();
    GetDlgItemText(kStartPrice, text);
    if (!ReadFieldOrRefuse(this, text, true, "起始价格输入不合法!", &value))
        return;
    m_record->startPrice = value;
    m_record->arrangement = m_arrangement.GetCurSel();
    m_record->showNumbers = IsDlgButtonChecked(kShowNumbers) == BST_CHECKED ? 1 : 0;
    // Reached only when the three typed numbers have passed; each earlier return leaves the dialog
    // open for a correction.
    EndWithResult(IDOK);
}

CDlgGannHexagon::CDlgGannHexagon(CWnd* parent, GannHexagonSettings* record)
    : CZovBaseDialog(kTemplateId, parent), m_record(record) {}

BOOL CDlgGannHexagon::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_date.SubclassDlgItem(kStartDate, this);
    m_coefficient.SubclassDlgItem(kCoefficient, this);
    Fill(m_coefficient, kSteps);
    // The date is one decimal number, year, month and day: 20250105 splits into 2025, then 202501
    // % 100 = 1, then 5.
    const int date = m_record->startDate;
    SYSTEMTIME day{};
    day.wYear = static_cast<WORD>(date / 10000);
    day.wMonth = static_cast<WORD>(date / 100 % 100);
    day.wDay = static_cast<WORD>(date % 100);
    m_date.SetTime(&day);
    SetDlgItemText(kStartPrice, Fixed(m_record->startPrice));
    m_coefficient.SetWindowText(Fixed(m_record->factor));
    return TRUE;
}

void CDlgGannHexagon::OnOK() {
    double value = 0;
    CString text;
    GetDlgItemText(kStartPrice, text);
    if (!ReadFieldOrRefuse(this, text, true, "起始价格输入不合法!", &value))
        return;
    m_record->startPrice = value;
    m_coefficient.GetWindowText(text);
    if (!ReadFieldOrRefuse(this, text, true, "变换系数输入不合法!", &value))
        return;
    m_record->factor = value;
    SYSTEMTIME day{};
    m_date.GetTime(&day);
    // The reverse of the split in OnInitDialog: 2025 * 10000 + 1 * 100 + 5 = 20250105.
    m_record->startDate = day.wYear * 10000 + day.wMonth * 100 + day.wDay;
    EndWithResult(IDOK);
}

// The record comes untyped and the kind alone decides the cast, so the caller must pass a
// GannSquareSettings with 112 and a GannHexagonSettings with 113.
int EditGannParameters(CWnd* parent, int kind, void* record) {
    if (record == nullptr)
        return 0;
    if (kind == kSquareKind) {
        CDlgGannSquareParam dialog(parent, static_cast<GannSquareSettings*>(record));
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    if (kind == kHexagonKind) {
        CDlgGannHexagon dialog(parent, static_cast<GannHexagonSettings*>(record));
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    // A kind without a dialog gives the same 0 as a cancelled one, and nothing is shown.
    return 0;
}
