#pragma once
// A view made from a dialog template: the template's controls on a scrolling view, sized to the
// template.
#include "platform/window/scroll_view.h"

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    void OnDraw(CDC* pDC) override;

protected:
    UINT m_nIDTemplate;
    LPCTSTR m_lpszTemplateName;
};
