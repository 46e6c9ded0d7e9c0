#pragma once
// A view of the video page that hosts one window over its whole client area: made when the view is
// made, kept to the view's size; the view itself draws nothing and never scrolls.
#include "lmr/views/view_cut_page/view_cut_page.h"

class CVideoHostView : public CViewCutPage {
    DECLARE_DYNAMIC(CVideoHostView)
public:
    void OnInitialUpdate() override {}
    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Makes the hosted window as the view's child when there is none.
    virtual void MakeHostedWindow() = 0;
    // Null until made.
    virtual CWnd* HostedWindow() const = 0;
};
