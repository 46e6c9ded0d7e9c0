#pragma once
// The mini information page placed by a dialog over one of its static controls: the mini quote
// window hosts it under its quote band. It has no page frame, so every frame step of the page
// container passes it by, and a click on it activates no page.
#include "lmr/info/pages/view_mini.h"

class CViewCtrl : public CViewMini {
    DECLARE_DYNCREATE(CViewCtrl)
public:
    // Takes the place of the dialog's control of that id, under the same id; 0 when the dialog has
    // no such control or the view cannot be made.
    BOOL CreateInDialog(UINT controlId, CWnd* dialog);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CPageFrameBase* GetPageChildFrame() override { return nullptr; }

protected:
    // The dialog owns the object: its window going leaves it to the dialog.
    void PostNcDestroy() override {}
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
