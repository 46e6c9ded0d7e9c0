#pragma once
// The base of the program's property sheets: the sheet's own buttons are shaded, every sheet has
// the caption help button, whose text comes from "HelpID.cfg" under "[sheet-active page]", tabs
// that are not stacked scroll on one line, and a modeless sheet that is no wizard shows no buttons.
#include "common/controls/zov_ctrl_manager.h"
#include "platform/controls/property_sheet.h"

class CUOPropertySheetBase : public CPropertySheet {
    DECLARE_DYNAMIC(CUOPropertySheetBase)
public:
    CUOPropertySheetBase();
    CUOPropertySheetBase(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    CUOPropertySheetBase(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    BOOL OnInitDialog() override;
    INT_PTR DoModal() override;
    // "[sheet caption-active page caption]", or "[sheet caption]" without an active page.
    CString HelpKey() const;
    CZovCtrlManager& ControlManager() { return m_ctrlManager; }

protected:
    afx_msg void OnDestroy();
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    DECLARE_MESSAGE_MAP()

    CZovCtrlManager m_ctrlManager;

private:
    // The sheet is created modeless unless DoModal creates it.
    bool m_bRunningModal = false;
};
