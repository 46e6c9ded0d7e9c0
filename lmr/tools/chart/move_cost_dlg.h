#pragma once
// "成本分布设置": the day lists of the chip distribution's two forms ("火焰山", the chips as they
// stood N days ago; "活跃度", the chips of the last N days) and the way a day's volume is spread over
// its range. Every edit goes into the process-wide settings at once and the active chart follows;
// added and deleted days also reach the profile at once, so closing the dialog has nothing to apply.
#include "lmr/tools/settings/uo_list_box.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/tab_control.h"

class CMoveCostDlg : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 425,
        kEvenRadio = 1166,
        kTriangleRadio = 1167,
        kTabs = 1100,
        kDayList = 1005,
        kAddButton = 1306,
        kDeleteButton = 1016,
    };
    // Each list holds at most this many day counts.
    static constexpr int kMaxDays = 10;

    explicit CMoveCostDlg(CWnd* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnTabChange(NMHDR* header, LRESULT* result);
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnEven();
    afx_msg void OnTriangle();
    DECLARE_MESSAGE_MAP()

private:
    void FillList(int tab);

    CTabCtrl m_tabs;
    CUOListBox m_list;
};

// Sorts the ten slots and gathers the count used day counts in ascending order at the front; the
// other slots become free (-1).
void CompactMoveCostDays(LONG* days, LONG count);
// The day count a typed text stands for: its leading number, 0 when that is no usable count.
LONG ParseMoveCostDays(const char* text);
