#pragma once
// The workspace manager: the user creates, renames and deletes the named groups of pages that the
// page tab bar opens together, fills them from the page definitions, orders them and opens one.
// Every change goes to "WindowTab.ini" at once.
#include "common/controls/zov_base_dialog.h"
#include "platform/controls/list_view.h"

class CTabManagerWnd;

class CWorkMan : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 406;
    static constexpr UINT kWorkspaceList = 1184;
    static constexpr UINT kPageList = 1145;
    static constexpr UINT kAddWorkspaceButton = 10071;
    static constexpr UINT kDeleteWorkspaceButton = 10065;
    static constexpr UINT kRenameWorkspaceButton = 10066;
    static constexpr UINT kAddPageButton = 10070;
    static constexpr UINT kRemovePageButton = 10064;
    static constexpr UINT kRenamePageButton = 10067;
    static constexpr UINT kMoveUpButton = 10068;
    static constexpr UINT kMoveDownButton = 10069;
    static constexpr UINT kShowAtStartCheck = 1001;

    // tabBar opens the chosen workspace; without one "打开" only closes.
    CWorkMan(CWnd* parent, CTabManagerWnd* tabBar);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The workspace file the dialog edits.
    static CString WorkspaceFile();

protected:
    afx_msg void OnAddWorkspace();
    afx_msg void OnDeleteWorkspace();
    afx_msg void OnRenameWorkspace();
    afx_msg void OnAddPage();
    afx_msg void OnRemovePage();
    afx_msg void OnRenamePage();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnWorkspaceChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnEndWorkspaceEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnEndPageEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillPages(const CString& workspace);
    // The selected workspace's name; empty without a selection.
    CString SelectedWorkspace() const;
    // The label's new text: the one typed, also when the edit was left with Escape.
    CString EditedText(const NMHDR* header);
    void MovePage(int step);
    static void SelectRow(CListCtrl& list, int row);

    CListCtrl m_workspaces;
    CListCtrl m_pages;
    CTabManagerWnd* m_tabBar;
    // What the label editor held when Escape ended it.
    CString m_escapedText;
    bool m_escaped = false;
};
