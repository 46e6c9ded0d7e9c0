#pragma once
// The keyboard sprite's input box: keys go straight to it (not through the dialog keys of the
// loop); the keys it does not handle itself go to the sprite window as message 1034; Backspace in an
// empty box gives the sprite up and returns the focus to the window that showed it.
#include "common/controls/in_place_edit.h"

class CKeyboardInputEdit : public CInPlaceEdit {
    DECLARE_DYNAMIC(CKeyboardInputEdit)
public:
    static constexpr UINT kEditId = 102;
    static constexpr int kMaxCharacters = 8;

    // The text as it was when Enter was handled.
    CString m_savedText;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
