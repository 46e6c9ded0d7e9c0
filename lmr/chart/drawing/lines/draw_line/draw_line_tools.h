#pragma once
// The plain straight-line tools: the segment between two anchors, the line through them from
// chart edge to chart edge, the ray from the first anchor through the second, the horizontal price
// line across the chart, and the attribute object through which the defaults of every new line
// are edited.
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"
#include "lmr/chart/framework/line_property_tags.h"

class CDrawLTrendLine : public CDrawLine {
public:
    static constexpr int kToolId = 30134;
    CDrawLTrendLine(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 2; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    HCURSOR GetHandleCursor(int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    using CDrawLine::EditProperties;
    void EditProperties(int handle, CUOView* view) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

protected:
    // Construction without the period step (the ray keeps only its creation period).
    CDrawLTrendLine(const RECT& rect, DrawLineHost* host, const char* defaultsKey, DWORD openEnds,
                    BOOL takePeriodDefaults);
};

class CDrawLLongLine : public CDrawLTrendLine {
public:
    static constexpr int kToolId = 30135;
    CDrawLLongLine(const RECT& rect, DrawLineHost* host);
    void EditProperties(int handle, CUOView* view) override;
    void DrawShape(CDC* dc) override;
};

class CDrawLHalfLine : public CDrawLTrendLine {
public:
    static constexpr int kToolId = 30153;
    CDrawLHalfLine(const RECT& rect, DrawLineHost* host);
    void EditProperties(int handle, CUOView* view) override;
    void DrawShape(CDC* dc) override;
};

class CDrawLLevelLine : public CDrawLTrendLine {
public:
    static constexpr int kToolId = 30151;
    // The width of the line's rectangle and how far from the right edge a click starts it leftwards.
    static constexpr int kWidth = 100;
    static constexpr int kEdgeGap = 10;
    CDrawLLevelLine(const RECT& rect, DrawLineHost* host);
    // A moved rectangle kept inside the chart: a rectangle past the right limit (the chart's right
    // less the gap) ends there, one with a negative side starts at the gap, an empty one is widened.
    static void KeepInChart(RECT* rect, const DrawLineHost* host);

    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void EditProperties(int handle, CUOView* view) override;
    int AdjustMoveRect(RECT* rect) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
};

class CDrawLAttribute : public CDrawLTrendLine {
public:
    CDrawLAttribute(const RECT& rect, DrawLineHost* host);
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void EditProperties(int handle, CUOView* view) override;
};
