#pragma once
// Channel tools: the line through anchors A and B and its parallel through a third point C, both
// across the chart; the price channel adds the mirror of AB on the other side of C, so C's line
// runs in the middle. C is handled as the triangle handles its third point.
#include "lmr/chart/drawing/lines/draw_line/draw_line_shapes.h"

class CDrawLParallelLine : public CDrawLTriangle {
public:
    static constexpr int kToolId = 30136;
    CDrawLParallelLine(const RECT& rect, DrawLineHost* host);

    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void EditProperties(int handle, CUOView* view) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

protected:
    // The screen points of A, B and C as drawn; false when one has no place.
    bool ScreenPoints(POINT* a, POINT* b, POINT* c);
    // The line through the point parallel to AB, across the chart.
    CMathBreakLine ParallelThrough(POINT a, POINT b, POINT through);
};

class CDrawLParallelChanneLine : public CDrawLParallelLine {
public:
    static constexpr int kToolId = 30159;
    CDrawLParallelChanneLine(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 4; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    CMathBreakLine GetSegment(int index) override;
};
