#pragma once
// A progress bar that paints itself and writes its text, or the percentage, across the bar: in one
// colour over the filled part and another over the empty part, so each part of the text stands out
// from what lies under it.
#include "platform/base/cstring.h"
#include "platform/controls/progress.h"

class CTextProgressCtrl : public CProgressCtrl {
public:
    CTextProgressCtrl();

    void SetRange(int lower, int upper);
    // The previous position; -1 (and nothing changes) before the window exists. Repaints at once
    // only when the bar's width in pixels changes.
    int SetPos(int position);
    int GetPos() const { return m_position; }
    void SetShowText(BOOL show);
    int GetBarWidth() const { return m_barWidth; }

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    int m_position = 0;
    int m_upper = 100;
    int m_lower = 0;
    CString m_text;
    BOOL m_showText = TRUE;
    int m_barWidth = -1;
    COLORREF m_barColour;
    COLORREF m_backColour;
    COLORREF m_textOverBack;
    COLORREF m_textOverBar;
};
