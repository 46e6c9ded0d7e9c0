#pragma once
// A page that a dialog places over one of its static controls: the mini information page in a
// dialog instead of a page frame. It has no page frame, so every frame step of the page container
// passes it by, and a click on it activates no page.
#include "lmr/views/view_cut_page.h"

// The mini information page stands in as the page container until it is built.
class CViewCtrl : public CViewCutPage {
    DECLARE_DYNCREATE(CViewCtrl)
public:
    // Takes the place of the dialog's control of that id, under the same id; 0 when the dialog has
    // no such control or the view cannot be made.
    BOOL CreateInDialog(UINT controlId, CWnd* dialog);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CPageFrameBase* GetPageChildFrame() override { return nullptr; }

protected:
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
