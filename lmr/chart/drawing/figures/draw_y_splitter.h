#pragma once
// The horizontal splitter bar between two rows of figures of a pane: dragged up and down, on
// release it moves itself, fits its upper and lower neighbours against it and lets the pane take the
// new proportions.
#include "lmr/chart/drawing/figures/draw_splitter_bar.h"

class CDrawYSplitter : public CDrawSplitterBar {
public:
    // Ids of the fixed range the panes give their bars.
    static constexpr DWORD kFirstId = 0x10000;

    CDrawYSplitter(const RECT& rect, CUOView* view, CUOBase* pane);

    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;

    void AddUpperNeighbour(DWORD id) { m_first.push_back(id); }
    void AddLowerNeighbour(DWORD id) { m_second.push_back(id); }
    // The first id of the upper (or lower) list, -1 when it is empty.
    LONG GetFirstNeighbour(BOOL upper) const;
};
