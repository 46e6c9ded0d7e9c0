#include "lmr/chart/drawing/figures/draw_y_splitter.h"

#include "lmr/chart/drawing/cut_base.h"

CDrawYSplitter::CDrawYSplitter(const RECT& rect, CUOView* view, CUOBase* pane)
    : CDrawSplitterBar(rect, view, pane, false) {}

LONG CDrawYSplitter::GetFirstNeighbour(BOOL upper) const {
    const std::vector<DWORD>& list = upper ? m_first : m_second;
    return list.empty() ? -1 : static_cast<LONG>(list.front());
}

BOOL CDrawYSplitter::OnLButtonDown(UINT, int, int y, CUOView* view) {
    const std::optional<int> offset = Drag(y, view);
    if (!offset)
        return FALSE;
    // A release where the bar was pressed still fits the neighbours and the proportions again.
    MoveBy(*offset);
    if (auto* pane = dynamic_cast<CCutBase*>(m_parent))
        pane->InitLayout(1);
    return TRUE;
}
