#pragma once
// Chains of clicked points joined in placement order: the wave counts (three, five and eight
// waves), the M top or W bottom, the head and shoulders with its neckline and shaded head and
// shoulders, the three drives with their ratios, and the open polyline of up to a hundred points.
// The chain shows only while the figure's fill flag is set; during placement only the legs up to
// the point following the mouse appear. Each list holds one entry more than the points it places.
#include "lmr/chart/drawing/lines/draw_line/draw_line_xabcd.h"

class CDrawLThirdLangLine : public CDrawLXABCDLine {
public:
    static constexpr int kToolId = 30173;
    CDrawLThirdLangLine(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return handleTotal; }
    int HitTest(int x, int y, CUOView* view, UINT message, UINT flags) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

protected:
    CDrawLThirdLangLine(const RECT& rect, DrawLineHost* host, int handles, COLORREF colour);
    // The legs the hit test tries.
    virtual int GetLegCount() { return GetHandleCount() - 1; }
    void DrawChain(CDC* dc);
};

class CDrawLFiveLangLine : public CDrawLThirdLangLine {
public:
    static constexpr int kToolId = 30174;
    CDrawLFiveLangLine(const RECT& rect, DrawLineHost* host);
};

class CDrawLEighthLangLine : public CDrawLThirdLangLine {
public:
    static constexpr int kToolId = 30175;
    CDrawLEighthLangLine(const RECT& rect, DrawLineHost* host);
};

class CDrawLMTopWLowLine : public CDrawLThirdLangLine {
public:
    static constexpr int kToolId = 30177;
    CDrawLMTopWLowLine(const RECT& rect, DrawLineHost* host);
};

class CDrawLHeadTopLine : public CDrawLThirdLangLine {
public:
    static constexpr int kToolId = 30176;
    CDrawLHeadTopLine(const RECT& rect, DrawLineHost* host);
    void DrawShape(CDC* dc) override;
};

class CDrawSQXTLine : public CDrawLThirdLangLine {
public:
    static constexpr int kToolId = 30179;
    CDrawSQXTLine(const RECT& rect, DrawLineHost* host);
    void DrawShape(CDC* dc) override;
};

class CDrawLBrokenLine : public CDrawLThirdLangLine {
public:
    static constexpr int kToolId = 30172;
    static constexpr int kMostPoints = 100;
    CDrawLBrokenLine(const RECT& rect, DrawLineHost* host);

    void Serialize(CArchive& ar) override;
    int GetHandleCount() override { return pointCounter - 2; }
    // Every point the chain shows carries a handle that can be dragged.
    int GetAnchorCount() override { return pointCounter - 1; }
    void DrawShape(CDC* dc) override;
    void OnPlacementDone() override { pointCounter = currentPoint; }

    // The points placed; all of them until placement ends.
    int pointCounter = kMostPoints;

protected:
    int GetLegCount() override { return GetHandleCount(); }
};
