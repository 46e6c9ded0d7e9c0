#pragma once
// The modal list "快速预警列表" of the quick alerts set on charts: condition, kind, the first watched
// instrument and the period, one row each; the user deletes one or all of them.
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/list_view.h"

class QuickAlertManager;
struct QuickAlertCondition;

// The texts of the list's columns 1 and 3.
CString QuickAlertKindText(int kind);
CString QuickAlertPeriodText(const QuickAlertCondition& condition);

class CShortIndicateDlg : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10314, kList = 1459, kDeleteButton = 3, kDeleteAllButton = 4 };

    explicit CShortIndicateDlg(CWnd* parent = nullptr, QuickAlertManager* manager = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CListCtrl& List() { return m_list; }

protected:
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    QuickAlertManager* m_manager;
    CListCtrl m_list;
};
