#pragma once
// The Gann hexagon: sixteen concentric hexagons with consecutive numbers along their sides, twelve
// spokes labelled with the 21st day of each month, and a cross and two rays turned by the angle of
// the start date. The number that equals the start price times the factor is written in red; the
// user marks numbers by clicking them (rise colour, fall colour, unmarked).
#include "lmr/chart/drawing/lines/draw_gann_base.h"
#include "lmr/tables/command_ids.h"

#include <vector>

class CDrawGannHexagon : public CDrawGannBase {
    DECLARE_DYNCREATE(CDrawGannHexagon)

public:
    static constexpr int kObjectId = static_cast<int>(kGannHexagonCommand);
    static constexpr int kMenuId = 26090;
    static constexpr int kRings = 16;
    static constexpr int kSides = 6;
    // Numbers from here on (the outermost ring) are drawn as lines only.
    static constexpr int kFirstUnwritten = 721;
    static constexpr UINT kRiseMark = 0x1;
    static constexpr UINT kFallMark = 0x2;
    static constexpr UINT kHighlighted = 0x10;
    static constexpr COLORREF kCrossColour = RGB(30, 116, 162);
    static constexpr COLORREF kRayColour = RGB(255, 255, 0);

    struct NumberParam {
        int number = 0;
        UINT flags = 0;
        CRect textRect;
    };
    struct SideParam {
        int count = 0;
        std::vector<NumberParam> numbers;
        POINT start{};
        POINT end{};
    };

    CDrawGannHexagon();

    BOOL EditSettings() override;
    BOOL GetTipText(GannTip*, POINT) override { return FALSE; }
    int GetMenuID() override { return kMenuId; }
    void Draw(CDC* dc, const RECT& clip) override;
    using CDrawGannBase::Draw;
    BOOL OnCellClick(POINT point) override;
    CString GetCaption() override;
    POINT GetOrigin() override;
    int RecalcLayout() override;

    const SideParam& GetSide(int ring, int side) const { return rings[ring][side]; }
    POINT GetCentre() const { return centre; }
    int GetRadius() const { return radius; }
    int GetTimeAngle() const { return timeAngle; }
    // The lengths of the cross's rays: A reaches a vertex at angle 0, B the middle of a side.
    void CrossLengths(int* a, int* b, BOOL* wide) const;

private:
    void DrawSpokes(CDC* dc, POINT c);
    void DrawCross(CDC* dc, POINT c);
    void DrawRings(CDC* dc, const RECT& clip);

    SideParam rings[kRings][kSides];
    POINT centre{};
    int startAngle = 0;
    int radius = 0;
    int timeAngle = 0;
};
