#pragma once
// "参数优化": the page added after an optimisation; it lists the result of every parameter
// combination, sorts them by a column (always descending), opens one in the result window and can
// run the optimisation again with changed ranges.
#include "formix/systest_ui/wiz_page_exch_base.h"
#include "platform/controls/list_view.h"

class CWizPageUnionExchCaclResult : public CWizPageExchBase {
public:
    static constexpr int kList = 7040;
    static constexpr int kRerunButton = 7092;
    static constexpr int kSaveButton = 7093;

    CWizPageUnionExchCaclResult() : CWizPageExchBase(7121, nullptr) {}

    // The driver's columns; false when they cannot be set up.
    bool SetupColumns();
    // Every combination's row again.
    void Refill();
    // The selected combination in the result window.
    void ShowDetails();
    BOOL OnKillActive(int nDirection) override;
    void OnEnterPage(CZovNewWizPage* pPrevious, int nDirection) override;

    CListCtrl& List() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnColumnClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnDoubleClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnQuietNotice(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnRerun();
    DECLARE_MESSAGE_MAP()

private:
    static int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM page);

    CListCtrl m_list;
    int m_sortColumn = 0;
};
