#pragma once
// "除权数据": the editor of one ex-rights event. The user enters the bonus, rights and dividend per
// ten shares and the rights price; the record holds them per share. An answer with all four values
// 0 has date 0: there is no event. A date still to come is refused.
#include "common/controls/zov_base_dialog.h"
#include "common/stock/finance_records.h"
#include "platform/controls/date_time.h"

class CDlgExRight : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 195,
        kDatePicker = 10084,
        kBonusEdit = 1211,
        kRightsEdit = 1212,
        kRightsPriceEdit = 1213,
        kDividendEdit = 1216,
    };
    enum Mode { kAdd = 1, kModify = 2 };

    CDlgExRight(CWnd* parent, int mode);

    // The working record: filled by the caller before the run, read after OK.
    ChuQuanData m_record{};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_mode;
    CDateTimeCtrl m_date;
};

// A value as the ex-rights rows show it: "%.3f" without trailing zeros.
CString FormatExRightsValue(double value);
