#pragma once
// The in-place edit box in which a text on a chart takes its text: a single-line edit over the
// text, made by the text line the first time the user types on it and kept (hidden) until the line
// goes. Enter, Esc and losing the focus hand the typed text back to the line; the keys a frame
// would take as accelerators go straight to the box while it has the focus.
#include "platform/controls/edit.h"

class CDrawLText;

class CDrawLEdit : public CEdit {
public:
    static constexpr UINT kControlId = 101;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The text line being edited; none until the line sets it.
    CDrawLText* owner = nullptr;

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()

private:
    // Hands the text to the line and hides the box.
    void CommitToOwner();
};

CDrawLEdit* CreateDrawLEdit();
