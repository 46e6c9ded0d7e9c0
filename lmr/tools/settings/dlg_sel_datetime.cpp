/*
 * Edits a date or a date range, a set of flag bits and a list of instrument ranges that all belong
 * to the caller. Dates and ranges reach the caller only in OnOK, which first refuses a bad range,
 * then records differences in m_changed and last moves the copied ranges over; the two hidden
 * check boxes write their bits straight away through ToggleFlag. A startDate of 0 switches the
 * dialog to a single date, both in its layout and in what OnOK checks and writes. The range
 * chooser talks to the open dialog through WindowProc.
 */
#include "lmr/tools/settings/dlg_sel_datetime.h"

#include "lmr/tools/settings/picker_date.h"
#include "lmr/views/page_frame_base.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <set>

namespace {

constexpr DWORD kSelLabel = SS_LEFT | WS_VISIBLE;
// Values of wParam for one registered message: 1 and 3 are answered by WindowProc, while 2 is what
// OnChooseRange sends to the active frame.
constexpr WPARAM kReplaceAreas = 1;
constexpr WPARAM kChooseAreas = 2;
constexpr WPARAM kAreasAsked = 3;

const platform::DialogResource kSelDatetimeTemplate(TerminalDialogTable(
    CDlgSelDatetime::kTemplateId, "设置更改", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 220, 130,
    {
        {IDC_STATIC, "Button", "时间设置", BS_GROUPBOX | WS_VISIBLE, 6, 4, 208, 34},
        {10303, "Static", "计算", kSelLabel, 12, 18, 18, 10},
        {CDlgSelDatetime::kFromLabel, "Static", "从", kSelLabel, 32, 18, 10, 10},
        {CDlgSelDatetime::kStartPicker, DATETIMEPICK_CLASS, "", WS_TABSTOP | WS_VISIBLE, 44, 16, 72, 12},
        {CDlgSelDatetime::kToLabel, "Static", "到", kSelLabel, 120, 18, 10, 10},
        {CDlgSelDatetime::kEndPicker, DATETIMEPICK_CLASS, "", WS_TABSTOP | WS_VISIBLE, 132, 16, 76, 12},
        {IDC_STATIC, "Button", "股票设置", BS_GROUPBOX | WS_VISIBLE, 6, 42, 208, 30},
        {CDlgSelDatetime::kRangeText, "Static", "", kSelLabel, 12, 56, 150, 10},
        {CDlgSelDatetime::kChooseRange, "Button", "选择", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 166, 53,
         42, 14},
        {CDlgSelDatetime::kExactExRightsBox, "Button", "精确除权", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE,
         8, 78, 60, 10},
        {CDlgSelDatetime::kAllMatchesBox, "Button", "历史时段中，所有符合条件的全部选出。", BS_AUTOCHECKBOX,
         8, 90, 200, 10},
        {CDlgSelDatetime::kTogetherBox, "Button", "当组合选股或排序时，条件必须同时成立。", BS_AUTOCHECKBOX,
         8, 100, 200, 10},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 110, 112, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 164, 112, 50, 14},
    }));

CTime TimeOf(int date) {
    // Splits a YYYYMMDD number: 20240105 gives 2024, then 202401 % 100 = 1, then 5, at midnight.
    return CTime(date / 10000, date / 100 % 100, date % 100, 0, 0, 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgSelDatetime, CZovBaseDialog)
ON_COMMAND(CDlgSelDatetime::kChooseRange, &CDlgSelDatetime::OnChooseRange)
ON_COMMAND(CDlgSelDatetime::kAllMatchesBox, &CDlgSelDatetime::OnAllMatches)
ON_COMMAND(CDlgSelDatetime::kTogetherBox, &CDlgSelDatetime::OnTogether)
END_MESSAGE_MAP()

CDlgSelDatetime::CDlgSelDatetime(CWnd* parent, AnalysisRangeParams* params, Areas* targetAreas)
    : CZovBaseDialog(kTemplateId, parent), m_targetAreas(targetAreas), m_params(params) {
    (void)kSelDatetimeTemplate;
    CopyAreas(targetAreas);
}

CDlgSelDatetime::~CDlgSelDatetime() {
    FreeAreas();
}

// Appends deep copies that m_areas then owns. A null array adds nothing and null entries are
// skipped.
void CDlgSelDatetime::CopyAreas(const Areas* from) {
    for (INT_PTR i = 0; from != nullptr && i < from->GetSize(); ++i)
        if (const StockArea* area = (*from)[i]) {
            auto* copy = new StockArea;
            copy->name.Format("%s", area->name.GetString());
            copy->code = area->code;
            m_areas.Add(copy);
        }
}

void CDlgSelDatetime::FreeAreas() {
    for (INT_PTR i = 0; i < m_areas.GetSize(); ++i)
        delete m_areas[i];
    m_areas.RemoveAll();
}

BOOL CDlgSelDatetime::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_endPicker.SubclassDlgItem(kEndPicker, this);
    m_startPicker.SubclassDlgItem(kStartPicker, this);
    LimitToSettingsDays(m_endPicker);
    LimitToSettingsDays(m_startPicker);
    // A date of 0 leaves the picker at the day it came up with.
    if (m_params->endDate != 0) {
        const CTime end = TimeOf(m_params->endDate);
        m_endPicker.SetTime(&end);
    }
    if (m_params->startDate != 0) {
        const CTime start = TimeOf(m_params->startDate);
        m_startPicker.SetTime(&start);
    } else {
        // One date: the end picker takes the place of the start's label beside "计算".
        GetDlgItem(kToLabel)->ShowWindow(SW_HIDE);
        CWnd* from = GetDlgItem(kFromLabel);
        from->ShowWindow(SW_HIDE);
        // The window rectangle is in screen coordinates and MoveWindow wants the dialog's, hence
        // the conversion. The picker's rectangle needs none, as only its width and height are
        // used.
        CRect label;
        from->GetWindowRect(&label);
        ScreenToClient(&label);
        CRect picker;
        m_endPicker.GetWindowRect(&picker);
        m_endPicker.MoveWindow(label.left, label.top - 3, picker.Width(), picker.Height());
        m_startPicker.ShowWindow(SW_HIDE);
    }
    ShowAreas();
    // The box starts checked whatever the flags say, so OK on flags without kExactExRights sets
    // that bit and counts as a change.
    m_exactExRights = 1;
    CheckDlgButton(kExactExRightsBox, BST_CHECKED);
    return TRUE;
}

void CDlgSelDatetime::ShowAreas() {
    CString text;
    for (INT_PTR i = 0; i < m_areas.GetSize(); ++i)
        text += (i > 0 ? "," : "") + m_areas[i]->name;
    SetDlgItemText(kRangeText, text);
}

// Flips the bit in the caller's own flags, so Cancel does not bring the old value back.
void CDlgSelDatetime::ToggleFlag(WORD bit) {
    m_params->flags ^= bit;
}

void CDlgSelDatetime::OnChooseRange() {
    // The dialog's address travels in lParam, so the receiver can reach the dialog. With no active
    // frame the button does nothing.
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->SendMessage(messages::CompileDataMessage(), kChooseAreas, reinterpret_cast<LPARAM>(this));
}

void CDlgSelDatetime::OnOK() {
    m_changed = 0;
    const int end = PickerDateNumber(m_endPicker);
    const int start = PickerDateNumber(m_startPicker);
    // Without a start date the start picker is hidden; its value is still read above but goes
    // unused.
    const bool range = m_params->startDate > 0;
    // Equal dates are refused too. Returning here, before any assignment, keeps the dialog open
    // and the parameters as they were.
    if (range && start >= end) {
        ::MessageBox(m_hWnd, "起始时间设置错误。", "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    if (end != m_params->endDate) {
        m_changed = 1;
        m_params->endDate = end;
    }
    if (range && start != m_params->startDate) {
        m_changed = 1;
        m_params->startDate = start;
    }
    m_exactExRights = IsDlgButtonChecked(kExactExRightsBox) == BST_CHECKED ? 1 : 0;
    // Sets or clears just the one bit: 0x800 becomes 0x820 with the box checked, and 0x820 becomes
    // 0x800 without it.
    const WORD flags =
        m_exactExRights ? (m_params->flags | kExactExRights) : (m_params->flags & ~kExactExRights);
    if (flags != m_params->flags)
        m_changed = 1;
    m_params->flags = flags;
    if (m_targetAreas != nullptr) {
        if (m_targetAreas->GetSize() != m_areas.GetSize()) {
            m_changed = 1;
        } else if (m_changed == 0) {
            // Comparing names is left for the case where nothing else has changed. The order of
            // the ranges plays no part, since each old name is only looked up in the set.
            std::set<CString> names;
            for (INT_PTR i = 0; i < m_areas.GetSize(); ++i)
                names.insert(m_areas[i]->name);
            for (INT_PTR i = 0; i < m_targetAreas->GetSize() && m_changed == 0; ++i)
                if ((*m_targetAreas)[i] != nullptr && names.count((*m_targetAreas)[i]->name) == 0)
                    m_changed = 1;
        }
        // Ownership moves here: the caller's old entries are deleted and the dialog's pointers
        // take their place. This happens even when nothing changed, so pointers to the old entries
        // must not be kept across OK.
        for (INT_PTR i = 0; i < m_targetAreas->GetSize(); ++i)
            delete (*m_targetAreas)[i];
        m_targetAreas->RemoveAll();
        for (INT_PTR i = 0; i < m_areas.GetSize(); ++i)
            m_targetAreas->Add(m_areas[i]);
        // Forgets the pointers without deleting them; otherwise the destructor would free entries
        // the caller now owns.
        m_areas.RemoveAll();
    }
    if (m_changed)
        CZovBaseDialog::OnOK();
    else
        CZovBaseDialog::OnCancel();
}

LRESULT CDlgSelDatetime::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CompileDataMessage()) {
        if (m_targetAreas == nullptr)
            return 0;
        if (wParam == kReplaceAreas) {
            // The old entries go only after the copy: the chooser may hand the dialog's own array back.
            Areas previous;
            // Takes over the old pointers so that m_areas is empty before CopyAreas appends to it.
            previous.Append(m_areas);
            m_areas.RemoveAll();
            const auto* given = reinterpret_cast<const Areas*>(lParam);
            // When the sender passes m_areas itself, that array has just been emptied, so its
            // former contents are read from previous.
            CopyAreas(given == &m_areas ? &previous : given);
            for (INT_PTR i = 0; i < previous.GetSize(); ++i)
                delete previous[i];
            ShowAreas();
            return 0;
        }
        // Hands out the live array, not a copy; it stays the dialog's property and lasts no longer
        // than the dialog.
        return wParam == kAreasAsked ? reinterpret_cast<LRESULT>(&m_areas) : 0;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

bool EditAnalysisJobDates(CalcJobParam& job, CArray<StockArea*, StockArea*>& ranges) {
    // A begin date of 0 or less is passed as 0, which opens the single-date layout.
    AnalysisRangeParams params{job.flags, job.endDate, job.beginDate > 0 ? job.beginDate : 0};
    CDlgSelDatetime dialog(nullptr, &params, &ranges);
    const bool changed = dialog.DoModal() == IDOK;
    // The hidden boxes change the flags at once, whatever the ending.
    job.flags = params.flags;
    job.endDate = params.endDate;
    // The test is repeated so that a job without a begin date keeps its own value instead of
    // receiving the 0 made above.
    if (job.beginDate > 0)
        job.beginDate = params.startDate;
    return changed;
}
