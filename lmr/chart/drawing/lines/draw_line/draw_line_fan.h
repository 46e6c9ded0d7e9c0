#pragma once
// Fans of lines from the first anchor A through level points of the box A and B span. The Gann fan
// draws the box, its diagonal, a price fan (through B's time at the level prices) and a time fan
// (through B's price at the level times), with level handles on the diagonal; the speed fan draws
// only the price fan and the diagonal, opened past their second points. Parts are numbered from
// the count c of levels: 1-4 box edges, 2c+5.. price fan, 3c+5.. time fan, 4c+5 the diagonal.
#include "lmr/chart/drawing/lines/draw_line/draw_line_levels.h"

class CDrawLGannLine : public CDrawLLevelTool {
public:
    static constexpr int kToolId = 30133;
    CDrawLGannLine(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override;
    POINT* GetHandlePoint(POINT* out, int handle) override;
    HCURSOR GetHandleCursor(int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

protected:
    CDrawLGannLine(const RECT& rect, DrawLineHost* host, const LevelToolKind& kind, const char* defaultsKey);
    // The level of a price-fan or time-fan part, -1 for other parts.
    int PriceFanLevel(int part) const;
    int TimeFanLevel(int part) const;
    int DiagonalPart() const { return 4 * levelCount + 5; }
    // A price-fan part: A to B's time at the level's price.
    CMathBreakLine PriceFanSegment(int k);
    // Draws the parts from first on, each fan part in its level's colour.
    void DrawParts(CDC* dc, int first);

    // The number of positive ratios, counted by GetHandleCount.
    int levelCount = 0;
};

class CDrawLSpeedLine : public CDrawLGannLine {
public:
    static constexpr int kToolId = 30132;
    CDrawLSpeedLine(const RECT& rect, DrawLineHost* host);

    POINT* GetHandlePoint(POINT* out, int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
};
