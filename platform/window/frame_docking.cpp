// A frame's docking: the dock bars along its edges and bars docked into them.
#include "platform/window/dock_bar.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/mini_dock_frame.h"

namespace {

struct DockEdge {
    DWORD align;
    UINT id;
    DWORD style; // alignment and the border line towards the frame's middle
};

// In the order bars look for an edge they may dock on.
constexpr DockEdge kDockEdges[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT},
};

CDockBar* dockBarOf(const CFrameWnd& frame, UINT id) {
    HWND hWnd = ::GetDlgItem(frame.m_hWnd, static_cast<int>(id));
    return dynamic_cast<CDockBar*>(CWnd::FromHandlePermanent(hWnd));
}

} // namespace

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    for (const DockEdge& edge : kDockEdges) {
        if (!(dwDockStyle & edge.align) || dockBarOf(*this, edge.id))
            continue;
        auto* dock = new CDockBar;
        dock->m_bAutoDelete = TRUE;
        if (!dock->Create(this, WS_VISIBLE | edge.style, edge.id))
            delete dock;
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    if (!pBar || !::IsWindow(pBar->m_hWnd))
        return;
    CDockBar* dock = nullptr;
    if (nDockBarID) {
        dock = dockBarOf(*this, nDockBarID);
    } else {
        for (const DockEdge& edge : kDockEdges) {
            if ((pBar->m_dwDockStyle & edge.align) && (dock = dockBarOf(*this, edge.id)) != nullptr)
                break;
        }
    }
    DockControlBar(pBar, dock, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
    if (!pBar || !::IsWindow(pBar->m_hWnd) || !pDockBar || !::IsWindow(pDockBar->m_hWnd))
        return;
    CDockBar* old = pBar->m_pDockBar;
    pDockBar->DockControlBar(pBar, lpRect);
    // A mini frame left without bars goes.
    if (old && old != pDockBar && old->m_bFloating && old->GetDockedCount() == 0)
        if (CWnd* mini = old->GetParent())
            mini->DestroyWindow();
    RecalcLayout();
}

void CFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
    if (pDockBar)
        DockControlBar(pBar, pDockBar, lpRect);
    else
        DockControlBar(pBar, 0u, lpRect);
}

DWORD CFrameWnd::CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar) {
    for (const DockEdge& edge : kDockEdges) {
        CDockBar* dock = (dwDockStyle & edge.align) ? dockBarOf(*this, edge.id) : nullptr;
        if (!dock || !dock->IsWindowVisible())
            continue;
        CRect edgeRect;
        dock->GetWindowRect(&edgeRect);
        // An empty dock bar is a line along its edge that a bar can still be dropped on.
        if (edgeRect.Width() == 0)
            ++edgeRect.right;
        if (edgeRect.Height() == 0)
            ++edgeRect.bottom;
        CRect overlap;
        if (overlap.IntersectRect(&rect, &edgeRect)) {
            if (ppDockBar)
                *ppDockBar = dock;
            return edge.align;
        }
    }
    return 0;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
    if (!pBar || !::IsWindow(pBar->m_hWnd))
        return;
    CDockBar* old = pBar->m_pDockBar;
    CMiniDockFrameWnd* mini = nullptr;
    if (old && old->m_bFloating)
        mini = dynamic_cast<CMiniDockFrameWnd*>(old->GetParent());
    if (mini) {
        mini->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        mini = new CMiniDockFrameWnd;
        if (!mini->Create(this, point)) {
            // A window that was made has taken its object with it.
            if (!mini->m_hWnd)
                delete mini;
            return;
        }
    }
    mini->m_wndDockBar.DockControlBar(pBar);
    pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | (dwStyle & CBRS_ALIGN_ANY) | CBRS_FLOATING;
    mini->SetSizable((pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) != 0);
    mini->RecalcLayout();
    mini->ShowWindow(SW_SHOWNOACTIVATE);
    RecalcLayout();
}

CControlBar* CFrameWnd::GetDockBarOf(CControlBar* pBar) const {
    return pBar ? pBar->m_pDockBar : nullptr;
}
