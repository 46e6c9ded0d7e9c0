#pragma once
// What the splitter bars between the figures of a pane share: a bar knows its neighbours on either
// side by object id, is dragged with the left button across its length, and on release moves
// itself and fits its neighbours against it. The horizontal bar lies between rows and moves up and
// down; the vertical bar lies between columns and moves left and right.
#include "lmr/chart/framework/uo_draw_obj.h"

#include <optional>
#include <vector>

class CDrawSplitterBar : public CUODrawObj {
public:
    void Serialize(CArchive& /*ar*/) override {}
    // A bar takes part in the pane's mouse routing while it has neighbours, whatever the mask.
    WORD HasFlag(WORD /*mask*/) const override { return HasNeighbours() ? 1 : 0; }
    void FreeData() override;
    void DrawBackground(CDC* dc) override;
    // Over an active bar the pointer shows which way it drags (the resize cursor across the bar).
    BOOL OnSetCursor(int hit, int x, int y) override;

    void ResetNeighbours();
    BOOL HasNeighbours() const { return !m_first.empty() || !m_second.empty(); }
    // Every neighbour ends against the bar.
    void AdjustNeighbours();
    // The logical range the bar may be dragged in: 10 pixels inside the outer edges of its
    // neighbours; FALSE when there is no room.
    BOOL GetDragLimits(RECT* out) const;

    // The pair the pane's layout reads.
    int sizeHint[2] = {0, 0};

protected:
    CDrawSplitterBar(const RECT& rect, CUOView* view, CUOBase* pane, bool upright);

    // The offset from the press the drag reached, tracking a line on the window until the button
    // goes up (or Escape, or the right button); none without neighbours or room to drag.
    std::optional<int> Drag(int pressAt, CUOView* view);
    // The bar and its neighbours moved by the offset across the bar.
    void MoveBy(int offset);

    std::vector<DWORD> m_first;
    std::vector<DWORD> m_second;

private:
    CUOBase* Neighbour(DWORD id) const;
    // The program's resize pointer for the bar's direction, loaded once; the system's resize arrows
    // when the program's picture is missing.
    static HCURSOR ResizeCursor(bool upright);
    int TrackDrag(CUOView* view, int pressAt, const RECT& limits);

    // A vertical bar, between columns.
    bool m_upright;
};
