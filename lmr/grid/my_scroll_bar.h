#pragma once
// The scroll bar a report host window gives its grid: the program's skinned bar, told which window's
// scrolling it shows. The host lays it out; its visibility is its WS_VISIBLE style.
#include "common/controls/zov_scroll_bar.h"

class CMyScrollBar : public CZovScrollBar {
public:
    // SBS_VERT in the style makes the vertical bar.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Keeps the strip of 9 x 3 tiles (the caller still owns it); the thumb's rectangle as the
    // bar now stands.
    CRect SetSkin(HBITMAP skin);
    void BindTo(CWnd* window) { m_boundWnd = window; }
    CWnd* GetBoundWindow() const { return m_boundWnd; }
    BOOL IsShown() const;

private:
    CWnd* m_boundWnd = nullptr;
};
