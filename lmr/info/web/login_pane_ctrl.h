#pragma once
// The login page's web pane: an HTML control in the place the page gives, reporting a click on its
// advert to the main window with the page's code and tag.
#include "lmr/info/web/html_ctrl.h"

#include "lmr/account/login_pane_view.h"

class CLoginPaneCtrl : public CHtmlCtrl, public CLoginPaneView {
public:
    static constexpr UINT kPaneId = 10609;
    ~CLoginPaneCtrl() override;

    void SetClickCode(int nCode, const CString& strTag) override;
    void Navigate(const CString& strAddress) override;
};

// The factory the login page makes its pane with.
CLoginPaneView* MakeLoginPane(CWnd* pParent, const CRect& place);
