#pragma once
// "期货计算器": one round trip in a futures contract worked out from the stored rates of a variety;
// "修改" edits the varieties. The settings are loaded with the dialog and saved when it goes.
#include "lmr/tools/trading/futures_calc.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"

class CDlgFuturesCalc : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10186,
        kLongButton = 10307,
        kEditButton = 10323,
        kShortButton = 10324,
        kOpenMargin = 10325,
        kCloseMargin = 10326,
        kFee = 10327,
        kOpenValue = 10328,
        kCloseValue = 10329,
        kProfit = 10330,
        kProfitRate = 10331,
        kBreakEven = 10332,
        kMinProfitPrice = 10333,
        kMaxLossPrice = 10334,
        kVarieties = 10340,
        kOpenPrice = 10342,
        kClosePrice = 10343,
        kHands = 10344,
        kClearButton = 5,
    };

    // The settings file named, or the setting folder's "FuturesCalc.ini".
    explicit CDlgFuturesCalc(CWnd* parent = nullptr, const CString& settingsFile = CString());

    const FuturesCalcValues& GetValues() const { return m_values; }
    FuturesCalcSettings& GetSettings() { return m_settings; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnVarietyChanged();
    afx_msg void OnLong();
    afx_msg void OnShort();
    afx_msg void OnClear();
    afx_msg void OnEditVarieties();
    DECLARE_MESSAGE_MAP()

private:
    void FillVarieties();
    // Calculates with the inputs held and shows every value; "计算失败" without a variety or hands.
    void CalculateAndShow();

    FuturesCalcSettings m_settings;
    FuturesCalcValues m_values;
    CComboBox m_varieties;
};
