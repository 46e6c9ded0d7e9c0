#pragma once
// "费率设置": the varieties of the futures calculator with their rates, and the two target
// percentages, edited on the calculator's own settings object.
#include "lmr/tools/trading/futures_calc_settings.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"

class CDlgFuturesSetting : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10188,
        kAddButton = 3,
        kDeleteButton = 4,
        kMarginRate = 10036,
        kFee = 10037,
        kUnitsPerHand = 10038,
        kMinProfit = 10039,
        kMaxLoss = 10040,
        kT0Fee = 10041,
        kVarieties = 10042,
        kFeePerMille = 10307,
        kT0FeePerMille = 10308,
        kFeePerHand = 10324,
        kT0FeePerHand = 10325,
    };

    explicit CDlgFuturesSetting(CWnd* parent = nullptr);

    // The settings edited and the variety shown first (-1: the first).
    void SetSettings(FuturesCalcSettings* settings, int index);
    int GetCurrentIndex() const { return m_current; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnVarietyChanged();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    void ShowVariety();
    // Takes the number edit into value; false, with the field's message, when it holds no number.
    bool TakeNumber(UINT id, const char* message, float* value);

    FuturesCalcSettings* m_settings = nullptr;
    int m_current = -1;
    CComboBox m_varieties;
};
