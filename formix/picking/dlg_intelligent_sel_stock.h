#pragma once
// "智能选股": the condition formulas that "IntelligentGroup.ini" sorts into groups are run by the
// program over the market in one batch when the window opens; the window then shows the groups as
// tabs and their conditions as a list, and hands the instruments a chosen condition picked (from
// "IntelligentSelect.ini") to the program's result report inside the window.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_edit.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "common/controls/zov_tab_ctrl.h"
#include "common/formula/selection_conditions.h"

#include "platform/base/coll_types.h"

// The condition list: the control library's list with its pictures, whose changes of the chosen
// item reach the dialog as well.
class CIntelligentConditionList : public CZovListCtrlBase {
protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CDlgIntelligentSelStock : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgIntelligentSelStock)
public:
    static constexpr UINT kTemplate = 7082;
    static constexpr int kTabs = 1080;
    static constexpr int kList = 7040;
    static constexpr int kCountText = 7074;
    static constexpr int kNotes = 1200;
    static constexpr int kReportHost = 10078;
    static constexpr int kNotesButton = 10080;
    static constexpr int kToBlockButton = 10079;

    CDlgIntelligentSelStock(CWnd* pParent, HWND host);

    BOOL OnInitDialog() override;
    void OnAfterDestroy() override;

    const StockPickRequest& Request() const { return m_request; }

    static CString GroupFilePath();
    static CString SelectFilePath();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM data);
    afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnToggleNotes();
    afx_msg void OnToBlock();
    DECLARE_MESSAGE_MAP()

private:
    void StartBatch();
    void ShowGroup(int tab);
    void ChooseCondition(const CString& name);

    HWND m_host;
    CStringArray m_groups;
    UnionSelCondition m_batch;
    StockPickRequest m_request;
    CZovTabCtrl m_tabs;
    CIntelligentConditionList m_list;
    CZovEdit m_notes;
};
