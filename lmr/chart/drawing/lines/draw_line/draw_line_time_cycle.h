#pragma once
// Time tools: upright lines over the whole chart height at bars counted from the first anchor A.
// The periodic tool repeats the bar interval between A and B (lines at whole multiples of it, the
// multiples being its level ratios); the Fibonacci tool puts B on the bar after A's and draws lines
// at its ratios (1, 2, 3, 5, 8, ... by default) bars after A. Bands between neighbouring lines may
// be washed in the colour of the later line.
#include "lmr/chart/drawing/lines/draw_line/draw_line_levels.h"

class CDrawLPeriodicLine : public CDrawLLevelTool {
public:
    static constexpr int kToolId = 30143;
    CDrawLPeriodicLine(const RECT& rect, DrawLineHost* host);

    int GetHandleCount() override { return 2; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    HCURSOR GetHandleCursor(int handle) override;
    int HitTest(int x, int y, CUOView* view, UINT message, UINT flags) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    int GetPartCount() override { return levels.CountPositive(); }
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;

protected:
    CDrawLPeriodicLine(const RECT& rect, DrawLineHost* host, const LevelToolKind& kind,
                       const char* defaultsKey);
    // The bar indexes of A and B; false when either has none.
    bool AnchorBars(int* a, int* b);
    // The upright line at a time key, empty when the time has no place on the chart.
    CMathBreakLine TimeLine(double time);
    // Draws parts 1..last, each in its colour with its label, washing the bands between them.
    void DrawParts(CDC* dc, int last);
    virtual int PartColour(int part) const { return part - 1; }
    // The text beside a part's line; empty for none.
    virtual CString PartLabel(int part);

    // The bar of the level line built last.
    int lastIndex = 0;
};

class CDrawLFibonacciLine : public CDrawLPeriodicLine {
public:
    static constexpr int kToolId = 30144;
    CDrawLFibonacciLine(const RECT& rect, DrawLineHost* host);

    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void DrawLine(CDC* dc, const RECT& rect, int flag) override;
    int GetPartCount() override { return levels.CountPositive() + 1; }
    void DrawShape(CDC* dc) override;
    void InitTool() override;

    // B is always the bar after A's: false when A has no bar or no bar follows it.
    bool ForceSecondBar();

protected:
    bool PlacesByDrag() const override { return false; }
    int PartColour(int part) const override { return part > 2 ? part - 2 : 0; }
    CString PartLabel(int part) override;
};
