#pragma once
// The wave ruler: a wave between two anchors, and from a third point up to twelve ratio levels of
// that wave stacked on the third point's time, each ending in a dotted level line with its ratio
// and price. The ratios and shown flags come from the user's "画线档位" setting under the tool's name
// (eight Fibonacci levels when it is empty or unreadable) and are kept in the record.
#include "lmr/chart/drawing/lines/draw_line/draw_line_levels.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_shapes.h"

class CDrawLWaveRulerLine : public CDrawLTriangle {
public:
    static constexpr int kToolId = 30171;
    // The view state bit that hides the level texts.
    static constexpr DWORD kNoTextsState = 0x200000;
    CDrawLWaveRulerLine(const RECT& rect, DrawLineHost* host);

    void Serialize(CArchive& ar) override;
    int GetHandleCount() override { return 2 + LevelSettings::kCount; }
    int GetAnchorCount() override { return 3; }
    HCURSOR GetHandleCursor(int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void EditProperties(int handle, CUOView* view) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
    void SetLevelValues(const double* values, int count) override;
    void SetLevelFlags(const int* flags, int count) override;
    void SetLevelInts(const int* values, int count);
    void InitTool() override;
    virtual void ReadLevelSetting();

    LevelSettings levels;
    int levelInts[LevelSettings::kCount] = {};
    // The price of the level the last piece asked for reached.
    double levelPrice = 0;

private:
    // The price of level k: the wave times its ratio from the third point.
    double LevelPrice(int k);
};
