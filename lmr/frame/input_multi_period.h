#pragma once
// "请输入分析周期": the number of days of the multi-day K-line chart (or of minutes of the
// multi-minute one), kept in the profile section "多日线天数" where the chart reads it.
#include "common/controls/zov_base_dialog.h"

class CInputMultiPeriod : public CZovBaseDialog {
public:
    static constexpr UINT kTemplate = 7109;
    static constexpr int kCountEdit = 10036;
    static constexpr int kUnitLabel = 10354;
    static constexpr int kMinuteBox = 10353;

    explicit CInputMultiPeriod(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int periodCount = 0;
    int minuteMode = 0;

protected:
    afx_msg void OnMinuteMode();
    DECLARE_MESSAGE_MAP()

private:
    // The count the profile keeps for the mode, and the unit that goes with it.
    void LoadCountForMode();
};
