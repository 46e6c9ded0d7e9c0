#pragma once
// Two two-point lines that decorate the segment between their anchors: the trend angle line shows
// its angle against the horizontal (a dotted reference, an arc and a degree label at the start),
// the arrow line ends in a two-stroke arrow head at its second anchor.
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"

class CDrawLTrendAngleLine : public CDrawLTrendLine {
public:
    static constexpr int kToolId = 30165;
    CDrawLTrendAngleLine(const RECT& rect, DrawLineHost* host);

    // The start is where the angle is measured from: only the end can be dragged.
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void EditProperties(int handle, CUOView* view) override;
    void DrawShape(CDC* dc) override;

    // The label of a segment from start to end in screen pixels: "- n°" when it runs level or down.
    static CString AngleLabel(POINT start, POINT end);
};

class CDrawLArrowLine : public CDrawLTrendLine {
public:
    static constexpr int kToolId = 30162;
    CDrawLArrowLine(const RECT& rect, DrawLineHost* host);

    void EditProperties(int handle, CUOView* view) override;
    void DrawShape(CDC* dc) override;
};
