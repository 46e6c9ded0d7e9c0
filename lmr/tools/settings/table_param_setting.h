#pragma once
// "参数设置": the five look-back intervals, in days, of the strength analysis report.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/carray.h"

class CTableParamSetting : public CZovBaseDialog {
public:
    static constexpr UINT kTemplate = 10101;
    static constexpr int kDefaultButton = 3;
    static constexpr int kIntervals = 5;
    // The edits of the intervals 1 to 5.
    static constexpr int kEdits[kIntervals] = {10038, 10039, 10037, 10040, 10041};

    // The dialog works on a copy of dayCounts and stores into it only on a changed OK.
    CTableParamSetting(CWnd* parent, CArray<int, int>* dayCounts);

    // Runs the dialog over the report's day counts: true when they were changed.
    static bool Edit(CArray<int, int>& dayCounts);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDefault();
    DECLARE_MESSAGE_MAP()

private:
    void showValues();

    CArray<int, int>* m_callerCounts;
    CArray<int, int> m_counts;
};
