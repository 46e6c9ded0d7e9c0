// A frame's docking: the dock bars along its edges and bars docked into them.
#include "platform/window/dock_bar.h"
#include "platform/window/frame_wnd.h"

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
    if (!dock)
        return;
    dock->DockControlBar(pBar, lpRect);
    RecalcLayout();
}

CControlBar* CFrameWnd::GetDockBarOf(CControlBar* pBar) const {
    return pBar ? pBar->m_pDockBar : nullptr;
}
