#pragma once
// The base of the library's edits: the class library's edit with its own run-time class and a
// message map derived edits extend; its control-colour answer leaves the colouring to the parent.
#include "platform/controls/edit.h"

class CZovEdit : public CEdit {
    DECLARE_DYNAMIC(CZovEdit)
protected:
    // Where an edit in colours of its own makes its background brush again; the plain edit has none.
    virtual void RebuildBackgroundBrush() {}
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()
};
