#include "lmr/tools/dialogs/dlg_go_to_schedule_time.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

const platform::DialogResource goToTimeTemplate(TerminalDialogTable(
    CDlgGoToScheduleTime::kTemplateId, "转到指定时间", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    180, 74,
    {
        {CDlgGoToScheduleTime::kDatePicker, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP, 8, 8, 164, 14},
        {CDlgGoToScheduleTime::kTimePicker, "SysDateTimePick32", "", DTS_TIMEFORMAT | WS_VISIBLE | WS_TABSTOP,
         8, 30, 164, 14},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 66, 54, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 122, 54, 50, 14},
    }));

// The last moment the packed form holds: later years would overflow its 32 bits.
CTime LatestSchedulableTime() {
    const CTime now = CTime::GetCurrentTime();
    const CTime last(2032, 12, 31, 23, 59, 0);
    return now < last ? now : last;
}

} // namespace

DWORD PackScheduleTime(const CTime& time) {
    return static_cast<DWORD>(time.GetYear() - 1990) * 100000000u +
           static_cast<DWORD>(time.GetMonth()) * 1000000u + static_cast<DWORD>(time.GetDay()) * 10000u +
           static_cast<DWORD>(time.GetHour()) * 100u + static_cast<DWORD>(time.GetMinute());
}

BEGIN_MESSAGE_MAP(CDlgGoToScheduleTime, CZovBaseDialog)
ON_NOTIFY(DTN_DATETIMECHANGE, CDlgGoToScheduleTime::kDatePicker, &CDlgGoToScheduleTime::OnPickerChanged)
ON_NOTIFY(DTN_DATETIMECHANGE, CDlgGoToScheduleTime::kTimePicker, &CDlgGoToScheduleTime::OnPickerChanged)
END_MESSAGE_MAP()

CDlgGoToScheduleTime::CDlgGoToScheduleTime(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CDlgGoToScheduleTime::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kDatePicker, m_date);
    DDX_Control(pDX, kTimePicker, m_time);
}

BOOL CDlgGoToScheduleTime::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    const CTime now = LatestSchedulableTime();
    const CTime earliest(1991, 1, 1, 0, 0, 0);
    m_date.SetFormat("yyyy-MM-dd  dddd");
    m_date.SetRange(&earliest, &now);
    m_date.SetTime(&now);
    m_time.SetFormat("\t\tHH : mm ");
    m_time.SetTime(&now);
    m_dwTime = PackScheduleTime(now);
    return TRUE;
}

void CDlgGoToScheduleTime::OnPickerChanged(NMHDR*, LRESULT* result) {
    CTime day;
    CTime clock;
    if (m_date.GetTime(day) && m_time.GetTime(clock)) {
        const CTime picked(day.GetYear(), day.GetMonth(), day.GetDay(), clock.GetHour(), clock.GetMinute(),
                           0);
        // A moment still to come is taken as now: the chart has nothing after it.
        const CTime now = LatestSchedulableTime();
        m_dwTime = PackScheduleTime(picked < now ? picked : now);
    }
    if (result != nullptr)
        *result = 0;
}
