#pragma once
// The lines placed with one point: the cross through it, the horizontal ray from it to the right
// edge of the data, and the vertical line with its time on the time axis. Their two anchors stay
// together: a handle drag takes both corners to the mouse, and the magnet moves both.
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"

class CDrawLPointLine : public CDrawLTrendLine {
public:
    HCURSOR GetHandleCursor(int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    // Arrow keys move the rectangle as it stands: no shape correction, no clamp to the time axis,
    // and both anchors may sit on one bar.
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CDrawLine::OnKeyDown;
    int AdjustMoveRect(RECT* /*rect*/) override { return 1; }
    // On snap anchor 1 the magnet moves the first anchor and the second follows it; the snap
    // anchor is cleared in every case.
    virtual void SnapToPoint(DrawLineAnchors* points, RECT* pixels);

protected:
    CDrawLPointLine(const RECT& rect, DrawLineHost* host, const char* defaultsKey, DWORD openEnds,
                    BOOL takePeriodDefaults, int handles);
    void SnapEndedAnchor() override { SnapToPoint(&anchors, &m_rect); }
    // The state a button release turns back to normal.
    int releasedState = kPlacing;
    // Handles the mouse can drag; the ray clamps its point to the bars.
    int draggedHandles = 2;
    bool clampToBars = false;
    // The ray forgets the snap anchor before a whole-line move ends.
    bool clearSnapOnMove = false;
    // Up and Down are taken without moving the line (the vertical line).
    bool ignoreUpDown = false;
    // Time and price labels whatever the draw state; the time label in the buffered pass too.
    void DrawWithLabels(CDC* dc, const RECT& rect, int flag, bool timeLabelFirst);
    void EditWithRedraw(CUOView* view, const char* key);
};

class CDrawLCrossLine : public CDrawLPointLine {
public:
    static constexpr int kToolId = 30164;
    CDrawLCrossLine(const RECT& rect, DrawLineHost* host);
    void EditProperties(int /*handle*/, CUOView* view) override { EditWithRedraw(view, "crossline"); }
    void DrawLine(CDC* dc, const RECT& rect, int flag) override { DrawWithLabels(dc, rect, flag, false); }
    // 1 the horizontal through the point within the data area, 2 the vertical through it.
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
};

class CDrawLLevelHalfLine : public CDrawLPointLine {
public:
    static constexpr int kToolId = 30163;
    CDrawLLevelHalfLine(const RECT& rect, DrawLineHost* host);
    int GetHandleCount() override { return 1; }
    void EditProperties(int handle, CUOView* view) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override { DrawSegment(dc, GetSegment(1)); }
};

class CDrawLVertical : public CDrawLPointLine {
public:
    static constexpr int kToolId = 30158;
    CDrawLVertical(const RECT& rect, DrawLineHost* host);
    void EditProperties(int /*handle*/, CUOView* view) override { EditWithRedraw(view, "verticalline"); }
    void DrawLine(CDC* dc, const RECT& rect, int flag) override { DrawWithLabels(dc, rect, flag, true); }
    void DrawShape(CDC* dc) override;
};
