#pragma once
// The measuring stick: the user drags a straight line between two points and reads beside its start
// the days (and on K-line charts the bars) between them and the price change. It lives only while
// it is dragged: at the release the host removes it, and while it is the host's current line the
// host saves nothing, so it never reaches the lines file.
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"

class CDrawLDipStick : public CDrawLTrendLine {
public:
    static constexpr int kToolId = 30166;
    CDrawLDipStick(const RECT& rect, DrawLineHost* host);

    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void DrawLine(CDC* dc, const RECT& rect, int flag) override;
    void DrawShape(CDC* dc) override;

    // The label beside the start: days between the anchors, bars on K-line charts, price change.
    CString MeasureLabel();

    // The flag of the pass being drawn (0 buffered, 1 screen).
    int passFlag = 0;
};
