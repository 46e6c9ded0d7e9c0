/*
 * Drags the bar along x and moves it by the distance, counting a drag without a result or of
 * distance 0 as unhandled.
 */
#include "lmr/chart/drawing/figures/draw_x_splitter.h"

CDrawXSplitter::CDrawXSplitter(const RECT& rect, CUOView* view, CUOBase* pane)
    : CDrawSplitterBar(rect, view, pane, true) {}

BOOL CDrawXSplitter::OnLButtonDown(UINT, int x, int, CUOView* view) {
    const std::optional<int> offset = Drag(x, view);
    if (!offset || *offset == 0)
        return FALSE;
    MoveBy(*offset);
    return TRUE;
}
