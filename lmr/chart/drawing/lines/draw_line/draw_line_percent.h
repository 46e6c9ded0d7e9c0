#pragma once
// Horizontal price levels between two anchors A and B: guide lines at A's and B's prices and a line
// at A + ratio × (B − A) for each shown level, running from A's time to the chart's right edge,
// labelled with the ratio and the price, with translucent bands between neighbouring lines. The
// wave-band tool is the percentage tool under its own name and levels; the golden section fixes
// its level handles, starts unfilled and in red, and keeps its levels off while its diagonal is
// off the chart.
#include "lmr/chart/drawing/lines/draw_line/draw_line_levels.h"

class CDrawLPercentLine : public CDrawLLevelTool {
public:
    static constexpr int kToolId = 30139;
    CDrawLPercentLine(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 15; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    HCURSOR GetHandleCursor(int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

    // The label of level k: the ratio, " \ " and the level's price.
    CString LevelLabel(int k);

protected:
    CDrawLPercentLine(const RECT& rect, DrawLineHost* host, const LevelToolKind& kind,
                      const char* defaultsKey, int firstLevelHandle);
    // The horizontal piece from P towards Q at P's price, pushed to the chart's edges by the flags.
    CMathBreakLine BuildLevelSegment(const CDoublePoint& p, const CDoublePoint& q, DWORD flags);
    CMathBreakLine GetDiagonal();
    // Level k's price, false when the level is not shown or its price has no place.
    bool LevelPrice(int k, double* price);
    int LevelOfHandle(int handle) const { return handle - firstHandle; }

    int firstHandle;
    // Levels stay off while the line is out of view, until the diagonal is on the chart again.
    bool levelsNeedDiagonal = false;
    // The price of the level built last, for its label.
    double levelPrice = 0;
};

class CDrawLWaveBandLine : public CDrawLPercentLine {
public:
    static constexpr int kToolId = 30138;
    CDrawLWaveBandLine(const RECT& rect, DrawLineHost* host);
};

class CDrawLGoldenLine : public CDrawLPercentLine {
public:
    static constexpr int kToolId = 30137;
    CDrawLGoldenLine(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 14; }
    HCURSOR GetHandleCursor(int handle) override;
    int HitTest(int x, int y, CUOView* view, UINT message, UINT flags) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
};
