#pragma once
// "系统选股": the modeless window that browses the server's stock-selection conditions by category
// ("condition.ini" of the settings folder: a section per category, a key per condition, its value
// the description), asks the server for the stocks the chosen condition selects and shows them with
// their latest price, open price and change. One window per page frame, which keeps it in its slot.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "common/stock/code_info.h"
#include "platform/controls/edit.h"
#include "platform/controls/tab_control.h"

#include <vector>

struct StockUserInfo;

class WepDlgSrvCondition : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 30866,
        kTabs = 1100,
        kConditions = 1038,
        kStocks = 1037,
        kDescription = 10409,
        kDescriptionButton = 10408,
        kTrendButton = 3,
        kTechnicalButton = 4,
    };
    enum Column : int { kCode, kName, kLatest, kOpen, kChange };

    // Made, created modeless under the parent and shown; *ownerSlot names it until its window goes.
    WepDlgSrvCondition(CWnd* parent, WepDlgSrvCondition** ownerSlot);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter keeps the window.
    void OnOK() override {}
    void PostNcDestroy() override;

    void OnCategoryChanged();
    void OnConditionChanged();
    // The window's key in requests and answers.
    DWORD RequesterKey() const;

    CTabCtrl& Tabs() { return m_tabs; }
    CListCtrl& Conditions() { return m_conditions; }
    CZovListCtrlBase& Stocks() { return m_stocks; }
    const CString& DescriptionText() const { return m_strDescription; }

protected:
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnConditionItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnToggleDescription();
    afx_msg void OnTrend();
    afx_msg void OnTechnical();
    afx_msg LRESULT OnResultDblClk(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void FillStockList(const BYTE* packet, int length);
    void RequestQuotes();
    void ShowQuotes(const BYTE* packet, int length);
    void ShowPushedQuotes(const BYTE* packet, int length);
    // The row of a listed stock with a code, or -1.
    int FindRow(const CodeInfo& code) const;
    // A price of the row's stock against its previous close.
    void ShowPrice(int row, int column, LONG price);
    void ShowChange(int row, LONG latest);
    StockUserInfo* SelectedStock();
    int FindStock(const CodeInfo& code) const;
    void ShowDescriptionOrList();
    CString SelectedCategory();

    CTabCtrl m_tabs;
    CListCtrl m_conditions;
    CZovListCtrlBase m_stocks;
    CEdit m_description;
    CString m_strDescription;
    bool m_showDescription = false;
    std::vector<StockUserInfo*> m_requested;
    BYTE m_quoteSerial = 0;
    WepDlgSrvCondition** m_ownerSlot;
};

// The page frame's command: the frame's one window, made when it has none.
WepDlgSrvCondition* OpenServerConditions(CWnd* frame);
