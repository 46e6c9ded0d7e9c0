#include "lmr/grid/my_scroll_bar.h"

BOOL CMyScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CScrollBar::Create(style, rect, parent, id);
}

CRect CMyScrollBar::SetSkin(HBITMAP skin) {
    SetBitmap(skin);
    return GetRect(SB_THUMBTRACK);
}

BOOL CMyScrollBar::IsShown() const {
    return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0;
}
