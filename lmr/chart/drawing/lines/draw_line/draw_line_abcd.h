#pragma once
// Four more point patterns: ABCD with its two ratios, the triangle pattern whose sides C-A and
// B-D meet at an apex, the Elliott triangle wave with its alternating wave labels, and the
// parallelogram whose fourth corner follows from the other three (P4 = P1 + P3 - P2 in pixels).
#include "lmr/chart/drawing/lines/draw_line/draw_line_xabcd.h"

class CDrawLABCDLine : public CDrawLXABCDLine {
public:
    static constexpr int kToolId = 30168;
    static constexpr COLORREF kAbcdColour = 0x009B00;
    CDrawLABCDLine(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 5; }
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

protected:
    CDrawLABCDLine(const RECT& rect, DrawLineHost* host, COLORREF colour);
    // The letters with B's ratio on A-C and C's on B-D.
    void DrawAbcdLabels(CDC* dc);
};

class CDrawSJXTLine : public CDrawLABCDLine {
public:
    static constexpr int kToolId = 30178;
    CDrawSJXTLine(const RECT& rect, DrawLineHost* host);
    void DrawShape(CDC* dc) override;
};

class CDrawLTriangleWaveLine : public CDrawLXABCDLine {
public:
    static constexpr int kToolId = 30169;
    CDrawLTriangleWaveLine(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 6; }
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
};

class CDrawLTetragonLine : public CDrawLXABCDLine {
public:
    static constexpr int kToolId = 30170;
    CDrawLTetragonLine(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 4; }
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
    // The fill choice under the parallelogram's own key.
    virtual void ReadParallelogramFillSetting();

private:
    // The derived corner as data: the pixel P1 + P3 - P2 read back through the figure.
    CDoublePoint FourthCorner();
};
