#pragma once
// A small filled arrow placed with one click: up, down, left or right by the tool it was made
// with. It keeps its pixel size at any zoom and moves only as a whole. The 12 x 18 rectangle the
// hit test uses runs right of the anchor while the arrow is drawn centred on it.
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

class CDrawLArrow : public CDrawLine {
public:
    static constexpr int kUpTool = 30149;
    static constexpr int kDownTool = 30150;
    static constexpr int kLeftTool = 30160;
    static constexpr int kRightTool = 30161;
    static constexpr int kWidth = 12;
    static constexpr int kHeight = 18;
    CDrawLArrow(const RECT& rect, DrawLineHost* host, int tool);
    static bool IsArrowTool(int tool);

    HCURSOR GetHandleCursor(int handle) override;
    void DrawHandles(CDC* dc, int state, const RECT* clip) override;
    int HitTest(int x, int y, CUOView* view, UINT message, UINT flags) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    using CDrawLine::EditProperties;
    void EditProperties(int handle, CUOView* view) override;
    // Only the buffered pass (flag 0) draws the mark.
    void DrawLine(CDC* dc, const RECT& rect, int flag) override;
    // The edges of the rectangle the anchors span: 1 top, 3 right, 5 bottom, 7 left.
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

private:
    const char* TypeKey() const;
};
