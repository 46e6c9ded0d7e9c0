/*
 * Edits the shared calculation period and the sound file of alarms, working on a whole list or on
 * one alarm depending on the constructor used. OnInitDialog copies the current values into the
 * controls and finds out whether the list mode applies, the stepper changes a private copy of the
 * period, and OnOK writes back through the references and pointers the caller gave. Those objects
 * must outlive the dialog, and cancelling leaves them unchanged.
 */
#include "formix/alarm/dlg_alarm_param_set.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/file_dialog.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The ids here have to match those the methods look up; labels use -1 because nothing addresses
// them. The up-down has no buddy style, so it does not write into the edit by itself and
// OnPeriodStep does that.
const platform::DialogResource alarmParamTemplate(TerminalDialogTable(
    CDlgAlarmParamSet::kTemplate, "预警设置", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 220, 100,
    {
        {-1, "Static", "预警声音文件:", WS_VISIBLE, 7, 9, 56, 10},
        {CDlgAlarmParamSet::kSoundEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 64,
         7, 120, 13},
        {CDlgAlarmParamSet::kBrowseButton, "Button", "...", WS_VISIBLE | WS_TABSTOP, 188, 7, 24, 13},
        {-1, "Static", "预警计算周期:", WS_VISIBLE, 7, 28, 56, 10},
        {CDlgAlarmParamSet::kPeriodEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 64,
         26, 50, 13},
        {CDlgAlarmParamSet::kPeriodSpin, "msctls_updown32", "", WS_VISIBLE, 114, 26, 10, 13},
        {-1, "Static", "(秒)", WS_VISIBLE, 128, 28, 20, 10},
        {CDlgAlarmParamSet::kShareBox, "Button", "声音文件共享", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7,
         46, 90, 12},
        {CDlgAlarmParamSet::kSaveBox, "Button", "保存预警结果数据", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         100, 46, 100, 12},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 78, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 160, 78, 50, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CDlgAlarmParamSet, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgAlarmParamSet, CZovBaseDialog)
ON_NOTIFY(UDN_DELTAPOS, CDlgAlarmParamSet::kPeriodSpin, &CDlgAlarmParamSet::OnPeriodStep)
ON_COMMAND(CDlgAlarmParamSet::kBrowseButton, &CDlgAlarmParamSet::OnBrowse)
END_MESSAGE_MAP()

CDlgAlarmParamSet::CDlgAlarmParamSet(AlarmList& alarms, int index, WORD options, LONG& sharedPeriod,
                                     CWnd* parent)
    : CZovBaseDialog(kTemplate, parent), m_alarms(&alarms), m_index(index), m_sharedPeriod(sharedPeriod),
      m_share((options & kAlarmSharedSound) != 0), m_save((options & kAlarmKeepHits) != 0) {}

// Leaves m_alarms null and the index at -1, so IndexedAlarm returns null here and both boxes stay
// FALSE.
CDlgAlarmParamSet::CDlgAlarmParamSet(CAdvancedAlarmData& alarm, LONG& sharedPeriod, CWnd* parent)
    : CZovBaseDialog(kTemplate, parent), m_alarm(&alarm), m_sharedPeriod(sharedPeriod) {}

CAdvancedAlarmData* CDlgAlarmParamSet::IndexedAlarm() const {
    // With two alarms, indexes 0 and 1 give an alarm, while -1 and 2 give null.
    if (!m_alarms || m_index < 0 || m_index >= static_cast<int>(m_alarms->size()))
        return nullptr;
    return (*m_alarms)[m_index].get();
}

void CDlgAlarmParamSet::ShowPeriod() {
    CString text;
    text.Format("%d", m_period);
    SetDlgItemText(kPeriodEdit, text);
}

BOOL CDlgAlarmParamSet::OnInitDialog() {
    // The base call comes first because the controls used below must already exist.
    CZovBaseDialog::OnInitDialog();
    m_period = m_sharedPeriod;
    CString sound;
    if (m_alarm) {
        sound = m_alarm->soundFile;
    } else if (CAdvancedAlarmData* alarm = IndexedAlarm()) {
        sound = alarm->soundFile;
        // List mode is set here and not in the constructor: it needs an index that really leads to
        // an alarm, and it decides whether the two boxes are enabled and read.
        m_listMode = TRUE;
    }
    GetDlgItem(kShareBox)->EnableWindow(m_listMode);
    GetDlgItem(kSaveBox)->EnableWindow(m_listMode);
    if (m_listMode) {
        CheckDlgButton(kShareBox, m_share ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kSaveBox, m_save ? BST_CHECKED : BST_UNCHECKED);
    }
    SetDlgItemText(kSoundEdit, sound);
    ShowPeriod();
    return TRUE;
}

void CDlgAlarmParamSet::OnPeriodStep(NMHDR* header, LRESULT* result) {
    const auto* step = reinterpret_cast<const NMUPDOWN*>(header);
    // The delta is subtracted, so a step of -1 lengthens the period by one second. The ends wrap:
    // 86400 goes on to 1, and 1 goes back to 86400.
    m_period -= step->iDelta;
    if (m_period > kLongestPeriod)
        m_period = 1;
    else if (m_period < 1)
        m_period = kLongestPeriod;
    ShowPeriod();
    *result = 0;
}

void CDlgAlarmParamSet::OnBrowse() {
    CFileDialog chooser(TRUE, "wav", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "声音文件(*.wav)|*.wav|所有文件|*.*||", this);
    // The path lands in the edit alone; the alarm gets it when OnOK runs.
    if (chooser.DoModal() == IDOK)
        SetDlgItemText(kSoundEdit, chooser.GetPathName());
}

void CDlgAlarmParamSet::OnOK() {
    CString sound;
    CString periodText;
    GetDlgItemText(kSoundEdit, sound);
    // Text without leading digits reads as 0 and ends up as 1, and 100000 ends up as 86400.
    GetDlgItemText(kPeriodEdit, periodText);
    // A typed period outside what the up-down offers would stall or flood the calculation.
    const LONG period = std::clamp<LONG>(std::atoi(periodText.GetString()), 1, kLongestPeriod);
    // Outside list mode the boxes are disabled and were never filled, so their state is not read.
    if (m_listMode) {
        m_share = IsDlgButtonChecked(kShareBox) == BST_CHECKED;
        m_save = IsDlgButtonChecked(kSaveBox) == BST_CHECKED;
    }
    // The single alarm is tested first because m_alarms is null in that mode and the next branch
    // dereferences it.
    if (m_alarm) {
        m_sharedPeriod = period;
        m_alarm->soundFile = sound;
    } else if (m_share) {
        // Sharing gives the one sound to the entire list, replacing the sounds the alarms had;
        // otherwise just the indexed alarm changes.
        for (const auto& alarm : *m_alarms)
            alarm->soundFile = sound;
        m_sharedPeriod = period;
    } else if (CAdvancedAlarmData* alarm = IndexedAlarm()) {
        m_sharedPeriod = period;
        alarm->soundFile = sound;
    }
    CZovBaseDialog::OnOK();
}
