#pragma once
// The periods a formula must not be analysed in, and its default period among the others. The dialog
// is modeless and only hidden between uses, so the ticks stay from one opening to the next.
#include "common/controls/zov_base_dialog.h"

#include "platform/controls/combo_box.h"

class CDlgEstopPeriod : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgEstopPeriod)
public:
    static constexpr UINT kTemplate = 338;
    static constexpr int kDefaultPeriodList = 1344;
    static constexpr int kFirstPeriodBox = 1452;
    static constexpr int kPeriodCount = 10;

    // Created hidden.
    explicit CDlgEstopPeriod(CWnd* pParent);

    // Every member unticked (the boxes on screen stay as they are) and 日线 chosen when listed.
    void Reset();
    // The codes of the ticked periods, read from the boxes.
    int GetForbiddenMask();
    // The code of the chosen default period; 0 when none or an unknown text is chosen.
    int GetDefaultPeriod();
    // The code of a period's text, 0 for no period.
    static int PeriodCode(LPCSTR text);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // 1 = forbidden, in the order of the periods.
    int m_forbidden[kPeriodCount] = {};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPeriodClicked(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    void RebuildDefaultPeriodList();

    CComboBox m_defaultPeriod;
};
