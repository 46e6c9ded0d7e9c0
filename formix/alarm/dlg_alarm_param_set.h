#pragma once
// The alarm settings: the shared calculation period, the sound of one alarm or of all, and the two
// hit options. Opened on the alarm list with an index (list mode) or on one alarm (index -1).
#include "formix/alarm/alarm_files.h"

#include "common/controls/zov_base_dialog.h"

struct NMHDR;

class CDlgAlarmParamSet : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgAlarmParamSet)
public:
    static constexpr UINT kTemplate = 7092;
    static constexpr int kSoundEdit = 7076;
    static constexpr int kBrowseButton = 7055;
    static constexpr int kPeriodEdit = 7077;
    static constexpr int kPeriodSpin = 7081;
    static constexpr int kShareBox = 7082;
    static constexpr int kSaveBox = 7083;
    static constexpr LONG kLongestPeriod = 86400;

    // List mode: the alarms and the index of the one whose sound is shown.
    CDlgAlarmParamSet(AlarmList& alarms, int index, WORD options, LONG& sharedPeriod, CWnd* parent);
    // Single mode: one alarm; the boxes stay disabled.
    CDlgAlarmParamSet(CAdvancedAlarmData& alarm, LONG& sharedPeriod, CWnd* parent);

    // After OK: the two boxes.
    BOOL ShareSound() const { return m_share; }
    BOOL SaveHits() const { return m_save; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnPeriodStep(NMHDR* header, LRESULT* result);
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    CAdvancedAlarmData* IndexedAlarm() const;
    void ShowPeriod();

    AlarmList* m_alarms = nullptr;
    CAdvancedAlarmData* m_alarm = nullptr;
    int m_index = -1;
    LONG& m_sharedPeriod;
    LONG m_period = 0;
    BOOL m_listMode = FALSE;
    BOOL m_share = FALSE;
    BOOL m_save = FALSE;
};
