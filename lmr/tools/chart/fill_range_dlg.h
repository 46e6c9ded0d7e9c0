#pragma once
// The property page "应用范围": the chart periods in which a drawing line is shown, all of them or
// any of fourteen from one minute to one year.
#include "common/controls/zov_property_page.h"

class CDrawLine;

class CFillRangeDlg : public CZovPropertyPage {
public:
    static constexpr UINT kTemplateId = 10356;
    static constexpr int kFlagCount = 15;
    // The boxes of the flags: index 0 all periods, then the single periods.
    static constexpr UINT kBoxes[kFlagCount] = {10492, 10493, 10548, 10494, 10549, 10495, 10496, 10497,
                                                10498, 10499, 10500, 10501, 10137, 10535, 10536};
    static constexpr UINT kPeriodGroup = 10180;

    CFillRangeDlg();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    int periodFlags[kFlagCount];
    CDrawLine* line = nullptr;
    CWnd* view = nullptr;

protected:
    void OnAllPeriods();
    void OnPeriod() { SetModified(); }
    void EnablePeriods(bool on);

    DECLARE_MESSAGE_MAP()
};
