#include "lmr/frame/uo_dock_context.h"

#include "platform/window/dock_bar.h"
#include "platform/window/frame_wnd.h"

namespace {

// The dock bar's bars placed in their rows now, not at the frame's next layout. The dock bar lays
// them out itself: asked through the frame's bar layout, docked bars would each take a whole side.
void RelayoutDockBar(CDockBar* pDockBar) {
    if (pDockBar != nullptr && ::IsWindow(pDockBar->m_hWnd))
        pDockBar->CalcFixedLayout(TRUE, (pDockBar->GetBarStyle() & CBRS_ORIENT_HORZ) != 0);
}

} // namespace

CUODockContext::CUODockContext(CControlBar* pBar) : CDockContext(pBar) {}

CRect CUODockContext::PlaceInRow(CDockBar* pDockBar, const CControlBar* pDropped, CRect rect,
                                 BOOL bVertical) {
    const CPoint centre = rect.CenterPoint();
    for (CControlBar* bar : pDockBar->m_arrBars) {
        if (bar == nullptr || bar == pDropped || !::IsWindow(bar->m_hWnd) || !bar->IsVisible())
            continue;
        CRect other;
        bar->GetWindowRect(&other);
        if (!bVertical && centre.y >= other.top && centre.y < other.bottom - 2) {
            rect.OffsetRect(other.right - rect.left, 0);
            return rect;
        }
        if (bVertical && centre.x >= other.left && centre.x < other.right - 2) {
            rect.OffsetRect(0, other.bottom - rect.top);
            return rect;
        }
    }
    CRect dock;
    pDockBar->GetWindowRect(&dock);
    if (bVertical)
        rect.top = dock.top;
    else
        rect.left = dock.left;
    return rect;
}

void CUODockContext::DropBar() {
    CDockBar* oldDock = m_pBar->m_pDockBar;
    CDockBar* dock = m_dwOverDockStyle != 0 ? FindDockBar(m_dwOverDockStyle) : nullptr;
    if (dock == nullptr) {
        // Floating, as any bar floats.
        CDockContext::DropBar();
    } else {
        EndLoop();
        const BOOL vertical = (m_dwOverDockStyle & CBRS_ORIENT_VERT) != 0;
        CRect rect = PlaceInRow(dock, m_pBar, vertical ? m_rectDragVert : m_rectDragHorz, vertical);
        const UINT id = static_cast<UINT>(dock->GetDlgCtrlID());
        if (id >= AFX_IDW_DOCKBAR_TOP && id <= AFX_IDW_DOCKBAR_BOTTOM) {
            m_uMRUDockID = id;
            m_rectMRUDockPos = rect;
            dock->ScreenToClient(&m_rectMRUDockPos);
        }
        // The dock bar picks the row by the rectangle's leading edge; the row is the one its centre
        // lies in.
        CRect where = rect;
        if (vertical)
            where.OffsetRect(rect.Width() / 2, 0);
        else
            where.OffsetRect(0, rect.Height() / 2);
        m_pDockSite->DockControlBar(m_pBar, dock, &where);
        RelayoutDockBar(dock);
    }
    if (oldDock != nullptr && oldDock != m_pBar->m_pDockBar)
        RelayoutDockBar(oldDock);
}
