#pragma once
// "请选择组合条件": the combined conditions saved by the combined-condition panel, one of which the user
// loads into the panel for editing, or deletes from the saved list.
#include "common/controls/zov_base_dialog.h"

#include "platform/controls/list_box.h"

class CDlgUnionList;

class CSelUnionDlg : public CZovBaseDialog {
    DECLARE_DYNAMIC(CSelUnionDlg)
public:
    static constexpr UINT kTemplate = 7123;
    static constexpr int kList = 10211;
    static constexpr int kDelete = 10212;

    // The parent is the panel whose saved list and tree the dialog works on.
    explicit CSelUnionDlg(CWnd* pParent);

    BOOL OnInitDialog() override;
    // With a row chosen, the panel edits a copy of its condition; without one the dialog stays open.
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDelete();
    afx_msg void OnListDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    CDlgUnionList* m_panel;
    CListBox m_list;
};
