#pragma once
// A view that is a control: the window is made of the control's class and style, and the control
// paints itself (rich-edit, list and tree views build on it).
#include "platform/base/cstring.h"
#include "platform/window/view.h"

class CCtrlView : public CView {
    DECLARE_DYNAMIC(CCtrlView)
public:
    CCtrlView(LPCTSTR lpszClass, DWORD dwStyle);

    void OnDraw(CDC* pDC) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    CString m_strClass;
    DWORD m_dwDefaultStyle;

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
