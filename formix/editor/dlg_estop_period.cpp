/*
 * Lets the user tick forbidden periods and pick a default among the remaining ones. The table of
 * texts and codes drives everything: its index gives the box id, the entry in m_forbidden and the
 * order of the list. Each click on a box reads the ticks and rebuilds the default list, so a
 * forbidden period cannot be chosen there. OK and Cancel only hide the window, and callers read
 * the result through the getters.
 */
#include "formix/editor/dlg_estop_period.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/combo_box.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

struct EstopPeriod {
    const char* text;
    int code;
};

// Each code is a separate bit, so forbidden periods combine into one mask, and 0 stays free to
// mean no period.
const EstopPeriod kEstopPeriods[CDlgEstopPeriod::kPeriodCount] = {
    {"分笔成交", 1},  {"1分钟线", 2}, {"5分钟线", 4}, {"15分钟线", 8}, {"30分钟线", 16},
    {"60分钟线", 32}, {"日线", 64},   {"周线", 128},  {"月线", 256},   {"多日线", 512},
};
const char* const kDayPeriod = "日线";

// An auto checkbox has already changed its tick when BN_CLICKED arrives, so the handler can read
// the new state at once.
constexpr DWORD kPeriodBoxStyle = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// Lays the boxes out in two columns, filled row by row: index 3 is column 1, row 1, so x is 90 and
// y is 22.
platform::DialogItem PeriodBox(int index) {
    return {CDlgEstopPeriod::kFirstPeriodBox + index,
            "Button",
            kEstopPeriods[index].text,
            kPeriodBoxStyle,
            static_cast<short>(10 + (index % 2) * 80),
            static_cast<short>(8 + (index / 2) * 14),
            70,
            10};
}

const platform::DialogResource estopPeriodTemplate(TerminalDialogTable(
    CDlgEstopPeriod::kTemplate, "公式禁用分析周期设置", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    180, 126,
    {
        PeriodBox(0),
        PeriodBox(1),
        PeriodBox(2),
        PeriodBox(3),
        PeriodBox(4),
        PeriodBox(5),
        PeriodBox(6),
        PeriodBox(7),
        PeriodBox(8),
        PeriodBox(9),
        {IDC_STATIC, "Static", "默认周期", WS_VISIBLE, 10, 80, 40, 10},
        {CDlgEstopPeriod::kDefaultPeriodList, "ComboBox", "",
         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 54, 78, 80, 120},
        {IDOK, "Button", "确认", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 36, 104, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 96, 104, 50, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CDlgEstopPeriod, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgEstopPeriod, CZovBaseDialog)
ON_CONTROL_RANGE(BN_CLICKED, CDlgEstopPeriod::kFirstPeriodBox,
                 CDlgEstopPeriod::kFirstPeriodBox + CDlgEstopPeriod::kPeriodCount - 1,
                 &CDlgEstopPeriod::OnPeriodClicked)
END_MESSAGE_MAP()

CDlgEstopPeriod::CDlgEstopPeriod(CWnd* pParent) : CZovBaseDialog(kTemplate, pParent) {
    // No window exists yet, so this clears the flags and returns before touching the combo box.
    Reset();
    Create(kTemplate, pParent);
}

int CDlgEstopPeriod::PeriodCode(LPCSTR text) {
    for (const EstopPeriod& period : kEstopPeriods)
        if (CString(period.text) == text)
            return period.code;
    return 0;
}

void CDlgEstopPeriod::Reset() {
    for (int& member : m_forbidden)
        member = 0;
    if (!GetSafeHwnd())
        return;
    const int day = m_defaultPeriod.FindStringExact(-1, kDayPeriod);
    // When 日线 is forbidden it is not in the list, and the present choice stays.
    if (day >= 0)
        m_defaultPeriod.SetCurSel(day);
}

void CDlgEstopPeriod::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kDefaultPeriodList, m_defaultPeriod);
    for (int i = 0; i < kPeriodCount; ++i)
        DDX_Check(pDX, kFirstPeriodBox + i, m_forbidden[i]);
}

int CDlgEstopPeriod::GetForbiddenMask() {
    // Without a window the flags are used as they stand in m_forbidden.
    if (GetSafeHwnd())
        UpdateData(TRUE);
    int mask = 0;
    for (int i = 0; i < kPeriodCount; ++i)
        if (m_forbidden[i])
            mask |= kEstopPeriods[i].code;
    return mask;
}

int CDlgEstopPeriod::GetDefaultPeriod() {
    if (!GetSafeHwnd())
        return 0;
    UpdateData(TRUE);
    const int selected = m_defaultPeriod.GetCurSel();
    if (selected < 0)
        return 0;
    CString text;
    m_defaultPeriod.GetLBText(selected, text);
    text.Trim();
    return PeriodCode(text);
}

void CDlgEstopPeriod::RebuildDefaultPeriodList() {
    // The choice is remembered as text, because ResetContent drops it and indexes shift when
    // periods leave or rejoin the list.
    CString remembered;
    if (m_defaultPeriod.GetCurSel() >= 0) {
        m_defaultPeriod.GetLBText(m_defaultPeriod.GetCurSel(), remembered);
        remembered.Trim();
    }
    UpdateData(TRUE);
    m_defaultPeriod.ResetContent();
    for (int i = 0; i < kPeriodCount; ++i)
        if (!m_forbidden[i])
            m_defaultPeriod.AddString(kEstopPeriods[i].text);
    // With nothing chosen before, 日线 is the fallback. A remembered period that has just been
    // forbidden is not found, so chosen is -1 and SetCurSel clears the selection; OnOK then
    // refuses until a default is picked. FindString matches by prefix, which is unambiguous
    // because no period text begins another.
    const int chosen = remembered.IsEmpty() ? m_defaultPeriod.FindStringExact(-1, kDayPeriod)
                                            : m_defaultPeriod.FindString(-1, remembered);
    m_defaultPeriod.SetCurSel(chosen);
}

BOOL CDlgEstopPeriod::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The list starts empty, so this first fill selects 日线 unless it is forbidden.
    RebuildDefaultPeriodList();
    return TRUE;
}

void CDlgEstopPeriod::OnPeriodClicked(UINT) {
    RebuildDefaultPeriodList();
}

void CDlgEstopPeriod::OnOK() {
    // Zero covers both no selection and an unknown text; the dialog then stays open.
    if (GetDefaultPeriod() == 0) {
        MessageBox("请选择默认周期，谢谢！", "禁用周期", MB_ICONINFORMATION);
        return;
    }
    // The base OnOK is not called, since the window must survive to be shown again and read by the
    // getters.
    ShowWindow(SW_HIDE);
}

void CDlgEstopPeriod::OnCancel() {
    // Nothing is rolled back: ticks and default changed since the opening remain.
    ShowWindow(SW_HIDE);
}
