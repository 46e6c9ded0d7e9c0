#pragma once
// "设置预警": the four thresholds of one alarm record (up-break and down-break price, rise and fall in
// percent). The record changes only when OK finds all four texts valid; the first bad one says so and
// keeps the dialog open. An empty text is 0, a threshold not set.
#include "lmr/chart/tables/price_alarms.h"

#include "common/controls/zov_base_dialog.h"

class CDlgHQAlarmParam : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10066,
        kInstrument = 10168,
        kUpBreakEdit = 10169,
        kDownBreakEdit = 10170,
        kRiseEdit = 10544,
        kFallEdit = 10547,
    };

    CDlgHQAlarmParam(CWnd* parent, HqAlarmStockPriData* record);

    void SetRecord(HqAlarmStockPriData* record);
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    HqAlarmStockPriData* m_record = nullptr;
    double m_upBreak = 0;
    double m_downBreak = 0;
    double m_rise = 0;
    double m_fall = 0;
};

// Digits, at most one ".", and a "-" only in front; an empty text passes.
bool IsNumberText(const CString& text);
