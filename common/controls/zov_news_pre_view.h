#pragma once
// The preview view of the print frame: the framework's print preview with its own bar of print, page,
// zoom and close buttons where the user types the page margins and a print title while watching the
// preview. What is typed goes straight into the shared print settings.
#include "platform/controls/preview_view.h"

class CZovNewsPreView : public CPreviewView {
    DECLARE_DYNCREATE(CZovNewsPreView)
public:
    // The bar's template and its fields.
    static constexpr UINT kBarTemplate = 26100;
    static constexpr UINT kTitleEdit = 26101;
    static constexpr UINT kLeftEdit = 26102;
    static constexpr UINT kTopEdit = 26103;
    static constexpr UINT kRightEdit = 26104;
    static constexpr UINT kBottomEdit = 26105;

    CZovNewsPreView() = default;
    // Before the window is created.
    void SetMarginsEditable(BOOL editable) { m_marginsEditable = editable ? 1 : 0; }
    CDialogBar* GetPreviewBar() const { return m_pToolBar; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnPreviewPrint();
    afx_msg void OnPreviewClose();
    DECLARE_MESSAGE_MAP()

protected:
    int m_marginsEditable = 0;

private:
    void storeField(UINT nID);
};
