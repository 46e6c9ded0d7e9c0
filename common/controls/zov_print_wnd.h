#pragma once
// The frame a print preview runs in, apart from the main window. When it goes it tells its view
// with "ZOV PRINT ONPRINT", gives the focus back to its owner frame and clears the creator's
// variable that held it.
#include "platform/window/frame_wnd.h"

class CZovPrintWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CZovPrintWnd)
public:
    // Any of the three may be null.
    CZovPrintWnd(CFrameWnd* pOwnerFrame, CZovPrintWnd** ppCreatorVariable, CWnd* pNotifyView);
    ~CZovPrintWnd() override;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDestroy();
    // The print frame keeps its view as it is when it gains or loses the activation.
    afx_msg LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    CFrameWnd* m_pOwnerFrame;
    CZovPrintWnd** m_ppCreatorVariable;
    CWnd* m_pNotifyView;
};
