#pragma once
// "转到指定时间": a date and a time of day to which the K-line of the current page jumps. The result
// is one moment in the packed form (year - 1990) * 100000000 + month * 1000000 + day * 10000 +
// hour * 100 + minute, which holds the years up to 2032; it never lies in the future.
#include "common/controls/zov_base_dialog.h"

#include "platform/controls/date_time.h"

class CDlgGoToScheduleTime : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10363, kDatePicker = 10525, kTimePicker = 10526 };

    explicit CDlgGoToScheduleTime(CWnd* parent);

    // The moment picked, in the packed form.
    DWORD m_dwTime = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPickerChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CDateTimeCtrl m_date;
    CDateTimeCtrl m_time;
};

// The packed form of a moment; seconds are dropped.
DWORD PackScheduleTime(const CTime& time);
