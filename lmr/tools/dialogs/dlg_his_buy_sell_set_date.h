#pragma once
// "选择日期": the trading day whose historical buy and sell orders are shown. The caller sets the
// date before the run and reads it after OK.
#include "common/controls/zov_base_dialog.h"

#include "platform/controls/date_time.h"

class CDlgHisBuySellSetDate : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10109, kDatePicker = 10268 };

    explicit CDlgHisBuySellSetDate(CWnd* parent);

    CTime m_date;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CDateTimeCtrl m_picker;
};

// Picks a YYYYMMDD day through the dialog, preset to *day; true on OK with the picked day.
bool PickHisBuySellDay(CWnd* owner, DWORD* day);
