#pragma once
// The short-lived box a grid lays over one cell while the user edits its text. Made over the cell
// with the cell's text and the key that started the edit, it tells its owner the text and the key
// that ended the edit when it loses the focus, then closes and deletes itself.
// Made with the default constructor it is a plain edit box that keeps none of the cell behaviour,
// for boxes that build their own keys on top.
#include "common/controls/zov_edit.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/window/win_messages.h"

// The end-of-edit notice a cell editor sends its owner, which a grid passes on to its parent.
constexpr UINT GVN_ENDLABELEDIT = static_cast<UINT>(-106);
// The mask word of the end-of-edit notice: the text and the param field are filled.
constexpr UINT kEndEditMask = 5;

// The record of the end-of-edit notice; lives in memory only.
struct GV_DISPINFO {
    NMHDR hdr;
    int row;
    int column;
    UINT mask;
    CString text;
    // The key that ended the edit (0 when the focus went elsewhere).
    UINT lastKey;
};

class CInPlaceEdit : public CZovEdit {
    DECLARE_DYNAMIC(CInPlaceEdit)
public:
    // Pixels beyond the text the cell editor grows to.
    static constexpr int kWidthBeyondText = 5;

    CInPlaceEdit() = default;
    // A cell editor over rect of the parent grid, shown with the text and the focus.
    CInPlaceEdit(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                 LPCSTR sInitText, UINT nFirstChar);

    bool IsCellEditor() const { return m_nRow >= 0; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    // The edit ends: the focus goes back to the grid, whose taking it ends the editor.
    void EndCellEdit(UINT lastKey);
    void WidenToText();

    int m_nRow = -1;
    int m_nColumn = -1;
    CString m_sInitText;
    UINT m_nLastChar = 0;
    // Arrow and page keys end the edit rather than move the caret.
    bool m_bExitOnArrows = false;
    bool m_bEnded = false;
};
