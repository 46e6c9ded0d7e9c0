#pragma once
// The status bar's code box: a small edit in which the user starts entering a code, a name or an
// indicator. Without the focus it shows a grey hint; its thin border turns blue while the mouse is over
// it or it has the focus. Taking the focus asks the formula library to open its code entry just below
// the box, where the entry itself happens. The box keeps Escape and Enter (Enter clears it), and the
// navigation keys while it is empty and its mode asks for them.
#include "common/controls/zov_edit.h"
#include "platform/gdi/gdi_classes.h"

class CACEdit : public CZovEdit {
    DECLARE_DYNCREATE(CACEdit)
public:
    // Hint kinds.
    static constexpr int kHintNameCodeIndicator = 0x10;
    static constexpr int kHintNameCode = 0x20;
    // Mode bit: a navigation key in the empty box is the box's own.
    static constexpr int kModeShowAll = 0x10;
    static constexpr COLORREF kHotBorder = 0xFF9B4F;
    static constexpr COLORREF kTextColour = 0x808080;
    static constexpr COLORREF kBackground = 0xFFFFFF;

    CACEdit();

    // Once the window exists: the mode 16, the colours and the hint.
    void Init();
    // A mode of 16 is kept as 17.
    void SetMode(int mode);
    int GetMode() const { return m_listMode; }
    void SetHintKind(int kind) { m_hintKind = kind; }
    BOOL IsHot() const { return m_hot; }

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnNcPaint();
    afx_msg void OnSetFocusReflect();
    afx_msg void OnKillFocusReflect();
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowHint();
    void SetHot(BOOL hot);
    void DrawBorder();

    int m_listMode = 1;
    int m_isEditClass = -1;
    BOOL m_hot = FALSE;
    int m_hintKind = 0;
    CBrush m_normalBorder;
    CBrush m_hotBorder;
};
