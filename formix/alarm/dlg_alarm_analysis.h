#pragma once
// The alarm analysis: the hits filtered by alarm, instrument and date range, and their export as a
// tab-separated text file. It reads the hit list and never changes it.
#include "formix/alarm/alarm_files.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/date_time.h"
#include "platform/controls/list_view.h"

struct NMHDR;

// The texts that stand for no filter.
inline constexpr const char* kAllAlarms = "所有条件";
inline constexpr const char* kAllStocks = "所有股票";

// One exported line of a hit, with the raw description, ended by CR LF.
CString AlarmExportLine(const AlarmDisplayData& hit);
// The description as a list row shows it: line feeds become ";" and carriage returns spaces.
CString AlarmListedDescription(const CString& description);

class CDlgAlarmAnalysis : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgAlarmAnalysis)
public:
    static constexpr UINT kTemplate = 374;
    static constexpr int kAlarmCombo = 1349;
    static constexpr int kStockCombo = 1335;
    static constexpr int kStartPicker = 1019;
    static constexpr int kEndPicker = 1020;
    static constexpr int kHitList = 1104;
    static constexpr int kExportButton = 3;

    // A preset alarm name fills the alarm filter but lists every hit at first.
    CDlgAlarmAnalysis(const AlarmHitList& hits, CWnd* parent, LPCSTR presetAlarm = nullptr);

    // The listed rows; -1 for an unset end of the range.
    void FilterHits(const CString& alarm, const CString& stock, LONG from, LONG to);
    CListCtrl& Rows() { return m_rows; }
    CDateTimeCtrl& StartPicker() { return m_start; }
    CDateTimeCtrl& EndPicker() { return m_end; }
    // Writes the listed rows; FALSE when the file cannot be made.
    BOOL ExportTo(LPCSTR path) const;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnAlarmChosen();
    afx_msg void OnStockChosen();
    afx_msg void OnStartClosed(NMHDR* header, LRESULT* result);
    afx_msg void OnEndClosed(NMHDR* header, LRESULT* result);
    afx_msg void OnExport();
    DECLARE_MESSAGE_MAP()

private:
    // The pickers' range in hit-time coding.
    void PickedRange(LONG& start, LONG& end) const;
    void PutPickersBack();
    void PickerClosed(bool endPicker);

    const AlarmHitList& m_hits;
    CString m_alarmFilter;
    CString m_stockFilter = kAllStocks;
    LONG m_from = -1;
    LONG m_to = -1;
    std::vector<size_t> m_rowHits;
    CComboBox m_alarms;
    CComboBox m_stocks;
    CDateTimeCtrl m_start;
    CDateTimeCtrl m_end;
    CListCtrl m_rows;
};
