#pragma once
// "税率(买入卖出税率和)修改": the tax rate of the profit-and-loss calculator, the sum of the buying and
// selling tax per mille. The caller sets the rate before the run and reads it after OK.
#include "common/controls/zov_base_dialog.h"
#include "platform/window/dialog_template.h"

class CTaxDlg : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 129, kRate = 1008 };

    explicit CTaxDlg(CWnd* parent);

    float m_fTax = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The dialog's template. The communication library's dial-up prompt has the same number; each
// module finds its own, but a program that links both statically must register this one again.
const platform::DialogTemplate& TaxDlgTemplate();
