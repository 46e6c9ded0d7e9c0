#include "common/controls/zov_re_bar.h"

#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"

IMPLEMENT_DYNAMIC(CZovReBar, CReBar)

BEGIN_MESSAGE_MAP(CZovReBar, CReBar)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CZovReBar::OnEraseBkgnd)
END_MESSAGE_MAP()

void CZovReBar::OnPaint() {
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CZovReBar::OnEraseBkgnd(WPARAM, LPARAM) {
    return FALSE;
}
