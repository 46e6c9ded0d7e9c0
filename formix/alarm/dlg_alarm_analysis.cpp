#include "formix/alarm/dlg_alarm_analysis.h"

#include "formix/alarm/alarm_row_texts.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/alarm_records.h"

#include "platform/base/file.h"
#include "platform/base/win_time.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/file_dialog.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

struct AnalysisColumn {
    const char* header;
    int width;
};
constexpr AnalysisColumn kAnalysisColumns[] = {
    {"股票代码", 70},   {"预警名称", 70}, {"预警时间(月-日 时:分)", 140}, {"五日平均", 70}, {"十日平均", 70},
    {"二十日平均", 70}, {"预警描述", 280}};
constexpr int kFirstValueColumn = 3;
constexpr size_t kShownValues = 3;
constexpr LONG kLastMinuteOfDay = 2359;

const platform::DialogResource alarmAnalysisTemplate(TerminalDialogTable(
    CDlgAlarmAnalysis::kTemplate, "预警分析", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 400, 240,
    {
        {-1, "Static", "预警条件", WS_VISIBLE, 7, 9, 36, 10},
        {CDlgAlarmAnalysis::kAlarmCombo, "ComboBox", "",
         WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 46, 7, 80, 100},
        {-1, "Static", "预警股票", WS_VISIBLE, 134, 9, 36, 10},
        {CDlgAlarmAnalysis::kStockCombo, "ComboBox", "",
         WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 173, 7, 70, 100},
        {-1, "Static", "开始时间", WS_VISIBLE, 7, 27, 36, 10},
        {CDlgAlarmAnalysis::kStartPicker, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP, 46, 25, 110, 13},
        {-1, "Static", "结束时间", WS_VISIBLE, 164, 27, 36, 10},
        {CDlgAlarmAnalysis::kEndPicker, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP, 203, 25, 110, 13},
        {CDlgAlarmAnalysis::kHitList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 44, 386,
         170},
        {1748, "Button", "拷贝", WS_TABSTOP, 220, 220, 50, 14},
        {10081, "Button", "分析", WS_TABSTOP, 275, 220, 50, 14},
        {CDlgAlarmAnalysis::kExportButton, "Button", "输出", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 285,
         220, 50, 14},
        {IDCANCEL, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 343, 220, 50, 14},
    }));

LONG DayStart(const SYSTEMTIME& day) {
    return AlarmHitTime(day.wMonth, day.wDay, 0, 0);
}

// The picker's date in the current year, for a range value in hit-time coding.
void ShowRangeDate(CDateTimeCtrl& picker, LONG value) {
    SYSTEMTIME date{};
    ::GetLocalTime(&date);
    date.wMonth = static_cast<WORD>(value / 1000000);
    date.wDay = static_cast<WORD>(value / 10000 % 100);
    date.wHour = date.wMinute = date.wSecond = date.wMilliseconds = 0;
    picker.SetTime(&date);
}

} // namespace

CString AlarmListedDescription(const CString& description) {
    CString text = description;
    text.Replace('\n', ';');
    text.Replace('\r', ' ');
    return text;
}

CString AlarmExportLine(const AlarmDisplayData& hit) {
    const CString code = CodeInfoToText(&hit.code);
    const CString time = AlarmHitTimeText(hit.time);
    const std::vector<double>& v = hit.values;
    CString line;
    switch (v.size()) {
    case 1:
        line.Format("%s\t\t%s\t%s\t\t%.2f\t\t\t\t\t\t%s\r\n", code.GetString(), hit.alarmName.GetString(),
                    time.GetString(), v[0], hit.description.GetString());
        break;
    case 2:
        line.Format("%s\t\t%s\t%s\t\t%.2f\t\t%.2f\t\t\t\t%s\r\n", code.GetString(), hit.alarmName.GetString(),
                    time.GetString(), v[0], v[1], hit.description.GetString());
        break;
    case 3:
        line.Format("%s\t\t%s\t%s\t\t%.2f\t\t%.2f\t\t%.2f\t\t%s\r\n", code.GetString(),
                    hit.alarmName.GetString(), time.GetString(), v[0], v[1], v[2],
                    hit.description.GetString());
        break;
    default:
        line.Format("%s\t\t%s\t%s\t\t\t\t\t\t\t\t%s\r\n", code.GetString(), hit.alarmName.GetString(),
                    time.GetString(), hit.description.GetString());
        break;
    }
    return line;
}

IMPLEMENT_DYNAMIC(CDlgAlarmAnalysis, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgAlarmAnalysis, CZovBaseDialog)
ON_CONTROL(CBN_SELCHANGE, CDlgAlarmAnalysis::kAlarmCombo, &CDlgAlarmAnalysis::OnAlarmChosen)
ON_CONTROL(CBN_SELCHANGE, CDlgAlarmAnalysis::kStockCombo, &CDlgAlarmAnalysis::OnStockChosen)
ON_NOTIFY(DTN_CLOSEUP, CDlgAlarmAnalysis::kStartPicker, &CDlgAlarmAnalysis::OnStartClosed)
ON_NOTIFY(DTN_CLOSEUP, CDlgAlarmAnalysis::kEndPicker, &CDlgAlarmAnalysis::OnEndClosed)
ON_COMMAND(CDlgAlarmAnalysis::kExportButton, &CDlgAlarmAnalysis::OnExport)
END_MESSAGE_MAP()

CDlgAlarmAnalysis::CDlgAlarmAnalysis(const AlarmHitList& hits, CWnd* parent, LPCSTR presetAlarm)
    : CZovBaseDialog(kTemplate, parent), m_hits(hits),
      m_alarmFilter(presetAlarm && *presetAlarm ? presetAlarm : kAllAlarms) {}

void CDlgAlarmAnalysis::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kAlarmCombo, m_alarms);
    DDX_Control(pDX, kStockCombo, m_stocks);
    DDX_Control(pDX, kStartPicker, m_start);
    DDX_Control(pDX, kEndPicker, m_end);
    DDX_Control(pDX, kHitList, m_rows);
}

BOOL CDlgAlarmAnalysis::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    const CTime earliest(1978, 1, 1, 0, 0, 0);
    const CTime latest(2038, 1, 1, 0, 0, 0);
    for (CDateTimeCtrl* picker : {&m_start, &m_end}) {
        picker->SetFormat("yyyy年MM月dd日 dddd");
        picker->SetRange(&earliest, &latest);
    }
    m_rows.SetExtendedStyle(m_rows.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < static_cast<int>(std::size(kAnalysisColumns)); ++i)
        m_rows.InsertColumn(i, kAnalysisColumns[i].header, LVCFMT_CENTER, kAnalysisColumns[i].width);
    FilterHits(kAllAlarms, kAllStocks, -1, -1);
    m_alarms.AddString(kAllAlarms);
    m_stocks.AddString(kAllStocks);
    for (const auto& hit : m_hits) {
        if (m_alarms.FindStringExact(-1, hit->alarmName) < 0)
            m_alarms.AddString(hit->alarmName);
        const CString code = CodeInfoToText(&hit->code);
        if (m_stocks.FindStringExact(-1, code) < 0)
            m_stocks.AddString(code);
    }
    m_alarms.SetCurSel(0);
    m_stocks.SetCurSel(0);
    PickedRange(m_from, m_to);
    return TRUE;
}

void CDlgAlarmAnalysis::FilterHits(const CString& alarm, const CString& stock, LONG from, LONG to) {
    m_rows.DeleteAllItems();
    m_rowHits.clear();
    for (size_t i = 0; i < m_hits.size(); ++i) {
        const AlarmDisplayData& hit = *m_hits[i];
        const CString code = CodeInfoToText(&hit.code);
        if (alarm != kAllAlarms && alarm.CompareNoCase(hit.alarmName) != 0)
            continue;
        if (stock != kAllStocks && stock.CompareNoCase(code) != 0)
            continue;
        if ((from != -1 && hit.time < from) || (to != -1 && hit.time > to))
            continue;
        const int row = m_rows.InsertItem(m_rows.GetItemCount(), code);
        m_rows.SetItemText(row, 1, hit.alarmName);
        m_rows.SetItemText(row, 2, AlarmHitTimeText(hit.time));
        for (size_t v = 0; v < hit.values.size() && v < kShownValues; ++v) {
            CString value;
            value.Format("%.2f", hit.values[v]);
            m_rows.SetItemText(row, kFirstValueColumn + static_cast<int>(v), value);
        }
        m_rows.SetItemText(row, 6, AlarmListedDescription(hit.description));
        m_rowHits.push_back(i);
    }
}

void CDlgAlarmAnalysis::OnAlarmChosen() {
    const int item = m_alarms.GetCurSel();
    if (item >= 0)
        m_alarms.GetLBText(item, m_alarmFilter);
    FilterHits(m_alarmFilter, m_stockFilter, -1, -1);
}

void CDlgAlarmAnalysis::OnStockChosen() {
    const int item = m_stocks.GetCurSel();
    if (item >= 0)
        m_stocks.GetLBText(item, m_stockFilter);
    FilterHits(m_alarmFilter, m_stockFilter, -1, -1);
}

void CDlgAlarmAnalysis::PickedRange(LONG& start, LONG& end) const {
    SYSTEMTIME day{};
    m_start.GetTime(&day);
    start = DayStart(day);
    m_end.GetTime(&day);
    end = DayStart(day) + kLastMinuteOfDay;
}

void CDlgAlarmAnalysis::PutPickersBack() {
    ShowRangeDate(m_start, m_from);
    ShowRangeDate(m_end, m_to);
}

void CDlgAlarmAnalysis::PickerClosed(bool endPicker) {
    LONG start = 0;
    LONG end = 0;
    PickedRange(start, end);
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    const LONG todayEnd = DayStart(today) + kLastMinuteOfDay;
    const bool refused = endPicker ? (start >= end || end > todayEnd) : end < start;
    if (m_from == -1 || m_to == -1) {
        m_from = start;
        m_to = end;
    } else if (refused) {
        PutPickersBack();
    } else {
        m_from = start;
        m_to = end;
    }
    FilterHits(m_alarmFilter, m_stockFilter, m_from, m_to);
}

void CDlgAlarmAnalysis::OnStartClosed(NMHDR*, LRESULT* result) {
    PickerClosed(false);
    *result = 0;
}

void CDlgAlarmAnalysis::OnEndClosed(NMHDR*, LRESULT* result) {
    PickerClosed(true);
    *result = 0;
}

BOOL CDlgAlarmAnalysis::ExportTo(LPCSTR path) const {
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return FALSE;
    CString header;
    header.Format("%s\t%s\t%s\t%s\t%s\t%s\t%s\r\n", kAnalysisColumns[0].header, kAnalysisColumns[1].header,
                  kAnalysisColumns[2].header, kAnalysisColumns[3].header, kAnalysisColumns[4].header,
                  kAnalysisColumns[5].header, kAnalysisColumns[6].header);
    file.Write(header.GetString(), static_cast<UINT>(header.GetLength()));
    for (size_t index : m_rowHits) {
        const CString line = AlarmExportLine(*m_hits[index]);
        file.Write(line.GetString(), static_cast<UINT>(line.GetLength()));
    }
    file.Close();
    return TRUE;
}

void CDlgAlarmAnalysis::OnExport() {
    CFileDialog chooser(FALSE, "txt", "alarmamalyse.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "文本文件(*.txt)|*.txt|所有文件|*.*||", this);
    // A file that cannot be made is said so, rather than leaving the user to think the rows went out.
    if (chooser.DoModal() == IDOK && !ExportTo(chooser.GetPathName()))
        MessageBox("不能创建文件!");
}
