#pragma once
// The horizontal splitter bar between two figures of a pane: it knows its upper and lower
// neighbours by object id, is dragged up and down with the left button, and on release moves
// itself, fits its neighbours against it and lets the pane take the new proportions.
#include "lmr/chart/uo_draw_obj.h"

#include <vector>

class CDrawYSplitter : public CUODrawObj {
public:
    // Ids of the fixed range the panes give their bars.
    static constexpr DWORD kFirstId = 0x10000;

    CDrawYSplitter(const RECT& rect, CUOView* view, CUOBase* pane);

    void Serialize(CArchive& /*ar*/) override {}
    // A bar takes part in the pane's mouse routing while it has neighbours, whatever the mask.
    WORD HasFlag(WORD /*mask*/) const override { return HasNeighbours() ? 1 : 0; }
    void FreeData() override;
    void DrawBackground(CDC* dc) override;
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;

    void ResetNeighbours();
    void AddUpperNeighbour(DWORD id) { m_upper.push_back(id); }
    void AddLowerNeighbour(DWORD id) { m_lower.push_back(id); }
    BOOL HasNeighbours() const { return !m_upper.empty() || !m_lower.empty(); }
    BOOL Contains(DWORD id, BOOL upper) const;
    // The first id of the upper (or lower) list, -1 when it is empty.
    LONG GetFirstNeighbour(BOOL upper) const;
    // Every neighbour ends against the bar: the upper ones at its top, the lower ones one pixel below.
    void AdjustNeighbours();
    // The logical range the bar may be dragged in: 10 pixels inside the outer edges of its
    // neighbours; FALSE when there is no room.
    BOOL GetDragLimits(RECT* out) const;

    // The pair the pane's layout reads.
    int sizeHint[2] = {0, 0};

private:
    CUOBase* Neighbour(DWORD id) const;
    // The y the drag reached, tracking a line on the window until the button goes up.
    int TrackDrag(CUOView* view, int pressY, const RECT& limits);

    std::vector<DWORD> m_upper;
    std::vector<DWORD> m_lower;
};
