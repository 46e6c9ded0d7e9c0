#pragma once
// The keyboard sprite's input box: keys go straight to it (not through the dialog keys of the
// loop); the keys it does not handle itself go to the sprite window as message 1034; Backspace in an
// empty box gives the sprite up and returns the focus to the window that showed it.
#include "common/controls/zov_edit.h"

class CInPlaceEdit : public CZovEdit {
    DECLARE_DYNAMIC(CInPlaceEdit)
public:
    static constexpr UINT kEditId = 102;
    static constexpr int kMaxCharacters = 8;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The text as it was when Enter was handled.
    CString m_savedText;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
