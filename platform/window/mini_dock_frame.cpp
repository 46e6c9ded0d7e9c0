#include "platform/window/mini_dock_frame.h"

#include "platform/window/dock_context.h"
#include "platform/window/message_map.h"
#include "platform/window/non_client.h"

namespace {
constexpr DWORD kMiniFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kMiniFrameExStyle = WS_EX_TOOLWINDOW;
} // namespace

IMPLEMENT_DYNAMIC(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
ON_WM_CLOSE()
ON_WM_NCLBUTTONDOWN()
ON_MESSAGE(WM_NCLBUTTONDBLCLK, &CMiniDockFrameWnd::OnNcLButtonDblClk)
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() {
    m_wndDockBar.m_bFloating = TRUE;
}

BOOL CMiniDockFrameWnd::Create(CFrameWnd* pParent, POINT ptScreen) {
    if (!pParent || !pParent->m_hWnd)
        return FALSE;
    if (!CreateEx(kMiniFrameExStyle, nullptr, nullptr, kMiniFrameStyle, ptScreen.x, ptScreen.y, 10, 10,
                  pParent->m_hWnd, nullptr))
        return FALSE;
    if (!m_wndDockBar.Create(this, WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_FLOAT))
        return FALSE;
    m_wndDockBar.m_pDockSite = pParent;
    return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
    // Resizing the window below sends WM_SIZE, which lands here again.
    if (!m_hWnd || !m_wndDockBar.m_hWnd || m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // The bars' own size, measured without placing them; then they are placed.
    CSize size = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
    m_wndDockBar.CalcFixedLayout(TRUE, TRUE);
    m_wndDockBar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    int frameX = window.Width() - client.Width();
    int frameY = window.Height() - client.Height();
    SetWindowPos(nullptr, 0, 0, size.cx + frameX, size.cy + frameY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInRecalcLayout = FALSE;
}

void CMiniDockFrameWnd::OnClose() {
    for (CControlBar* bar : m_wndDockBar.m_arrBars)
        if (bar && m_wndDockBar.m_pDockSite)
            m_wndDockBar.m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
    ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::CalcBorders(LPRECT lpClientRect, BOOL bSizable) {
    constexpr int kProbe = 1000;
    const platform::NonClientLayout layout = platform::LayoutNonClient(
        kMiniFrameStyle | (bSizable ? WS_THICKFRAME : 0), kMiniFrameExStyle, SIZE{kProbe, kProbe});
    lpClientRect->left -= layout.client.left;
    lpClientRect->top -= layout.client.top;
    lpClientRect->right += kProbe - layout.client.right;
    lpClientRect->bottom += kProbe - layout.client.bottom;
}

CControlBar* CMiniDockFrameWnd::DraggableBar() const {
    for (CControlBar* bar : m_wndDockBar.m_arrBars)
        if (bar && bar->m_pDockContext)
            return bar;
    return nullptr;
}

void CMiniDockFrameWnd::SetSizable(BOOL bSizable) {
    const BOOL now = (GetStyle() & WS_THICKFRAME) != 0;
    if (now == bSizable)
        return;
    ModifyStyle(bSizable ? 0 : WS_THICKFRAME, bSizable ? WS_THICKFRAME : 0, SWP_FRAMECHANGED);
    RecalcLayout();
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    CControlBar* bar = DraggableBar();
    const bool side = nHitTest == HTLEFT || nHitTest == HTRIGHT || nHitTest == HTTOP || nHitTest == HTBOTTOM;
    if (bar && nHitTest == HTCAPTION)
        bar->m_pDockContext->BeginDrag(point);
    else if (bar && side && (bar->m_dwStyle & CBRS_SIZE_DYNAMIC))
        bar->m_pDockContext->BeginResize(static_cast<int>(nHitTest), point);
    else
        CFrameWnd::OnNcLButtonDown(nHitTest, point);
}

LRESULT CMiniDockFrameWnd::OnNcLButtonDblClk(WPARAM wParam, LPARAM) {
    CControlBar* bar = wParam == HTCAPTION ? DraggableBar() : nullptr;
    if (bar)
        bar->m_pDockContext->ToggleDocked();
    return 0;
}
