#pragma once
// The vertical splitter bar between two columns of figures of a pane: dragged left and right, on
// release it moves itself and fits its left and right neighbours against it.
#include "lmr/chart/drawing/figures/draw_splitter_bar.h"

class CDrawXSplitter : public CDrawSplitterBar {
public:
    // Ids of the fixed range the panes give their vertical bars.
    static constexpr DWORD kFirstId = 0x11000;

    CDrawXSplitter(const RECT& rect, CUOView* view, CUOBase* pane);

    // 1 when the bar moved; a release where it was pressed leaves everything as it was.
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;

    void AddLeftNeighbour(DWORD id) { m_first.push_back(id); }
    void AddRightNeighbour(DWORD id) { m_second.push_back(id); }
};
