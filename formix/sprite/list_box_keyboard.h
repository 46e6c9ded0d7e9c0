#pragma once
// The owner-drawn list box of the keyboard sprite: keys pressed in it go first to the sprite window
// as message 1034 (wParam the key, lParam the list), Enter chooses the selected row.
#include "platform/controls/list_box.h"

// Keys and characters for the sprite window, from its list and edit box.
constexpr UINT kKeyboardKeyMessage = WM_USER + 10;

class CListBoxKeyboard : public CListBox {
    DECLARE_DYNAMIC(CListBoxKeyboard)
public:
    // Enter reached the list.
    virtual void OnChoose() {}

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    LRESULT OfferToParent(UINT key);
};
