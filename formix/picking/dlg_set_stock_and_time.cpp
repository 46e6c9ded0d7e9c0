/*
 * Edits the dates, options and market range of a stock picking request that belongs to the caller.
 * The dialog works on the caller's objects through m_request and m_range, and either may be null,
 * in which case its part is skipped. Option boxes change the request as soon as they are clicked,
 * whereas the dates are taken over and everything is stored only in OnOK. A new range comes from
 * the program, which is asked through OnChangeRange and answered in OnCompileData.
 */
#include "formix/picking/dlg_set_stock_and_time.h"

#include "formix/picking/picking_codes.h"
#include "formix/tree/library_host_window.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"

#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

const platform::DialogResource setStockAndTimeTemplate(TerminalDialogTable(
    CDlgSetStockAndTime::kTemplate, "设置", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 230, 170,
    {
        {-1, "Button", "时间范围：", WS_VISIBLE | BS_GROUPBOX, 5, 5, 220, 62},
        {CDlgSetStockAndTime::kHistoryBox, "Button", "使用历史时段选股。",
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 12, 16, 150, 10},
        {CDlgSetStockAndTime::kStartPicker, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP | WS_DISABLED,
         12, 30, 205, 13},
        {CDlgSetStockAndTime::kEndPicker, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP, 12, 48, 205, 13},
        {-1, "Button", "股票范围：", WS_VISIBLE | BS_GROUPBOX, 5, 70, 220, 40},
        {CDlgSetStockAndTime::kRangeText, "Static", "", WS_VISIBLE, 12, 82, 150, 24},
        {CDlgSetStockAndTime::kChangeRange, "Button", "改变范围&G", WS_VISIBLE | WS_TABSTOP, 168, 84, 52, 14},
        {CDlgSetStockAndTime::kExRightsBox, "Button", "精确除权", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         12, 116, 100, 10},
        {CDlgSetStockAndTime::kMarkBox, "Button", "选股结果在K线上标记。",
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 12, 130, 150, 10},
        {IDCANCEL, "Button", "确认&Q", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 150, 50, 14},
    }));

// Splits a yyyymmdd number: 20240315 gives year 2024, then 202403 % 100 = 3 for the month and 15
// for the day. Callers check the number with IsCalendarDate first.
CTime TimeOfDateNumber(LONG date) {
    return CTime(static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                 static_cast<int>(date % 100), 0, 0, 0);
}

// Guards the CTime construction: 0, meaning no date, fails the lower bound, and 20241301 fails
// with month 13. The upper bound is the day before the end picker's own limit.
bool IsCalendarDate(LONG date) {
    const int month = static_cast<int>(date / 100 % 100);
    const int day = static_cast<int>(date % 100);
    return date >= 19700101 && date <= 20371231 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgSetStockAndTime, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgSetStockAndTime, CZovBaseDialog)
ON_COMMAND(CDlgSetStockAndTime::kHistoryBox, &CDlgSetStockAndTime::OnHistory)
ON_COMMAND(CDlgSetStockAndTime::kMarkBox, &CDlgSetStockAndTime::OnMark)
ON_COMMAND(CDlgSetStockAndTime::kExRightsBox, &CDlgSetStockAndTime::OnExRights)
ON_COMMAND(CDlgSetStockAndTime::kChangeRange, &CDlgSetStockAndTime::OnChangeRange)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgSetStockAndTime::OnCompileData)
END_MESSAGE_MAP()

CDlgSetStockAndTime::CDlgSetStockAndTime(CWnd* pParent, StockAreaList* range, StockPickRequest* request)
    : CZovBaseDialog(kTemplate, pParent), m_range(range), m_request(request) {}

void CDlgSetStockAndTime::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kStartPicker, m_start);
    DDX_Control(pDX, kEndPicker, m_end);
}

BOOL CDlgSetStockAndTime::OnInitDialog() {
    // Attaches the two pickers through DoDataExchange, so their formats and range can be set only
    // after it.
    CZovBaseDialog::OnInitDialog();
    m_start.SetFormat("yyyy年MM月dd日 dddd");
    m_end.SetFormat("yyyy年MM月dd日 dddd");
    const CTime earliest(1978, 1, 1, 0, 0, 0);
    const CTime latest(2038, 1, 1, 0, 0, 0);
    m_end.SetRange(&earliest, &latest);
    if (m_request) {
        // A stored date that is no calendar day leaves the picker on today.
        if (IsCalendarDate(m_request->endDate)) {
            const CTime end = TimeOfDateNumber(m_request->endDate);
            m_end.SetTime(&end);
        }
        // A start date of 0 means none was stored, as OnOK writes it when the history period is
        // off. The start picker then shows the end date: 0 and 20240315 put both pickers on
        // 20240315.
        const LONG start = m_request->startDate ? m_request->startDate : m_request->endDate;
        if (IsCalendarDate(start)) {
            const CTime startTime = TimeOfDateNumber(start);
            m_start.SetTime(&startTime);
        }
        const bool history = (m_request->options & PickHistoryPeriod) != 0;
        CheckDlgButton(kHistoryBox, history ? BST_CHECKED : BST_UNCHECKED);
        m_start.EnableWindow(history);
        m_end.EnableWindow(history);
        CheckDlgButton(kMarkBox, (m_request->options & PickMarkOnChart) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kExRightsBox, BST_CHECKED);
    }
    ShowRange();
    return TRUE;
}

// With a null or empty list the text names the two default areas; the list itself stays empty.
void CDlgSetStockAndTime::ShowRange() {
    SetDlgItemText(kRangeText,
                   m_range && m_range->GetSize() ? JoinAreaNames(*m_range) : CString("上海Ａ股,深圳Ａ股"));
}

void CDlgSetStockAndTime::SetOption(WORD bit, int box) {
    if (!m_request)
        return;
    // Only the given bit changes. The complement is computed as int, so the cast brings it back to
    // the 16 bits of a WORD: for a bit of 4 the mask is 0xFFFB.
    if (IsDlgButtonChecked(box))
        m_request->options |= bit;
    else
        m_request->options &= static_cast<WORD>(~bit);
}

void CDlgSetStockAndTime::OnHistory() {
    SetOption(PickHistoryPeriod, kHistoryBox);
    // Read from the box and not from the request, so the pickers follow the click even when
    // SetOption returned early for a null request.
    const BOOL history = IsDlgButtonChecked(kHistoryBox) != 0;
    m_start.EnableWindow(history);
    m_end.EnableWindow(history);
}

void CDlgSetStockAndTime::OnMark() {
    SetOption(PickMarkOnChart, kMarkBox);
}

void CDlgSetStockAndTime::OnExRights() {
    SetOption(PickExactExRights, kExRightsBox);
}

void CDlgSetStockAndTime::OnChangeRange() {
    // Passes this dialog along, since its OnCompileData answers AskRange and takes RangeChosen.
    SendCompileDataToHost(pick_code::ChangeRange, reinterpret_cast<LPARAM>(this));
}

LRESULT CDlgSetStockAndTime::OnCompileData(WPARAM code, LPARAM data) {
    if (!m_range)
        return 0;
    // Hands out the caller's list itself, not a copy, so the receiver sees the range as it
    // currently stands.
    if (code == pick_code::AskRange)
        return reinterpret_cast<LRESULT>(m_range);
    if (code == pick_code::RangeChosen && data) {
        const auto* chosen = reinterpret_cast<const StockAreaList*>(data);
        StockAreaList copies;
        // The copy is made before the old areas are freed, because the program may send back the
        // very list it got from AskRange. The copied areas then belong to *m_range, so the local
        // list does not free them.
        CopyStockAreas(*chosen, copies);
        FreeStockAreas(*m_range);
        m_range->Append(copies);
        ShowRange();
    }
    return 0;
}

void CDlgSetStockAndTime::OnOK() {
    if (m_request) {
        CTime end;
        CTime start;
        m_end.GetTime(end);
        m_start.GetTime(start);
        m_request->endDate = DateNumberOf(end);
        if (m_request->options & PickHistoryPeriod) {
            // GetDays counts whole days, so a start on the same day as the end gives 0 and passes
            // whatever the clock times, while one a full day later gives 1 and is refused. The
            // return keeps the dialog open, with neither dates nor range stored.
            if ((start - end).GetDays() >= 1) {
                MessageBox("起始时间设置错误。", "提示", MB_OK | MB_ICONINFORMATION);
                m_start.SetFocus();
                return;
            }
            m_request->startDate = DateNumberOf(start);
        } else {
            // Zero marks the request as having no start date, which OnInitDialog recognises the
            // next time.
            m_request->startDate = 0;
        }
        WritePickingDates(m_request->startDate, m_request->endDate, m_request->options);
    }
    // Reached only after the dates were accepted, so a refused period does not store the range
    // either.
    if (m_range)
        WritePickingRange(*m_range);
    CZovBaseDialog::OnOK();
}
