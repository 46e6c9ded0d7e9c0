#pragma once
// The closed shapes: a rectangle between two corners and a triangle with a third point, both
// washed by default with the pen colour at a low alpha (in the buffered pass only; the screen pass
// adds the handles).
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"

class CDrawLRect : public CDrawLine {
public:
    static constexpr int kToolId = 30145;
    CDrawLRect(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 4; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    HCURSOR GetHandleCursor(int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    using CDrawLine::EditProperties;
    void EditProperties(int handle, CUOView* view) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

protected:
    BOOL IsDragging() const { return tracking != 0 || HasFlag(kPreview); }
    void EditShape(CUOView* view, const char* key);
};

class CDrawLTriangle : public CDrawLRect {
public:
    static constexpr int kToolId = 30156;
    CDrawLTriangle(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 3; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void EditProperties(int handle, CUOView* view) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CDrawLRect::OnKeyDown;
    void BeginTrack(int x, int y, CUOView* view) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
    void OnPeriodChanged(int period, WORD market) override;
    void DrawAxisLabels(CDC* dc, int which) override;

    // The third point as it follows the mouse during a drag, and its pixel where the drag began.
    CDoublePoint trackThird{0, 0};
    POINT dragThirdPixel{0, 0};

protected:
    // The third point shown: its drag copy while dragging.
    const CDoublePoint& ShownThird() const { return IsDragging() ? trackThird : thirdPoint; }
    // Commits a moved rectangle and third pixel: 0 when a point has no place or A and B would share
    // a time.
    int CommitShape(const RECT& rect, POINT third, CUOView* view);
};
