#pragma once
// The folder picker: a dialog whose tree shows the shell's folders; the chosen folder's path shows
// under the tree and is written back into the caller's string on OK.
#include "common/controls/shell_tree.h"
#include "platform/window/dialog_wnd.h"

class CPathDialog : public CDialog {
    DECLARE_DYNAMIC(CPathDialog)
public:
    static constexpr UINT kTemplate = 26114;
    static constexpr int kTree = 26115;
    static constexpr int kPathField = 26116;
    static constexpr int kNewFolder = 26117;

    // pResult: where OK writes the chosen path; may be null.
    CPathDialog(CWnd* pParentWnd, CString* pResult);
    ~CPathDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    CShellTree& Tree() { return m_tree; }

protected:
    afx_msg void OnTreeExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeDeleted(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeSelected(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNewFolder();
    DECLARE_MESSAGE_MAP()

protected:
    CString m_path;
    CShellTree m_tree;
    CString* m_pResult;
};
