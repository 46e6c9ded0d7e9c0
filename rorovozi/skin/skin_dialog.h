#pragma once
// The skin library's dialog: a class-library dialog that paints its whole client area through
// OnDrawClient with the client width and height, into a memory picture so nothing flickers.
#include "platform/window/dialog_wnd.h"
#include "rorovozi/skin/skin_control.h"

class CDC;

class CSkinDialog : public CDialog, public ISkinControl {
    DECLARE_DYNAMIC(CSkinDialog)
public:
    CSkinDialog(UINT nIDTemplate, CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    virtual void OnDrawClient(CDC* dc, int width, int height);

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
