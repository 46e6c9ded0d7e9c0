#pragma once
// Curved tools from two anchors A and B, measured in screen pixels: half circles around A whose
// radii are level fractions of |AB| (on B's side of A's row), a half ellipse through A and B, an
// ellipse inscribed in the rectangle A and B span, and a circle around A through B. The ellipse
// and the circle are closed shapes washed like the rectangle.
#include "lmr/chart/drawing/lines/draw_line/draw_line_levels.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_shapes.h"

class CDrawLRadiusArc : public CDrawLLevelTool {
public:
    static constexpr int kToolId = 30147;
    CDrawLRadiusArc(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return levels.CountPositive() + 3; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    HCURSOR GetHandleCursor(int handle) override;
    int HitTest(int x, int y, CUOView* view, UINT message, UINT flags) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    int EndTrack(const RECT& rect, CUOView* view) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

    // |AB| in pixels at the last committed edit.
    double radius = 1.0;
};

class CDrawLArc : public CDrawLine {
public:
    static constexpr int kToolId = 30146;
    CDrawLArc(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 2; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    HCURSOR GetHandleCursor(int handle) override;
    int HitTest(int x, int y, CUOView* view, UINT message, UINT flags) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    using CDrawLine::EditProperties;
    void EditProperties(int handle, CUOView* view) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
};

class CDrawLEllipseArc : public CDrawLRect {
public:
    static constexpr int kToolId = 30155;
    CDrawLEllipseArc(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 2; }
    int HitTest(int x, int y, CUOView* view, UINT message, UINT flags) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void EditProperties(int handle, CUOView* view) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

protected:
    CDrawLEllipseArc(const RECT& rect, DrawLineHost* host, const char* fillKey, const char* sheetKey);
    // The property sheet's items: the line, figure, pen, key, fill flag and period flags.
    void EditClosedShape(CUOView* view);

    const char* sheetKey;
};

class CDrawLRadiusRoundArc : public CDrawLEllipseArc {
public:
    static constexpr int kToolId = 30154;
    CDrawLRadiusRoundArc(const RECT& rect, DrawLineHost* host);

    int HitTest(int x, int y, CUOView* view, UINT message, UINT flags) override;
    void DrawShape(CDC* dc) override;
};
