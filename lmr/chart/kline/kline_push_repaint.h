#pragma once
// What the figures of a K-line pane will draw, taken before and after a pushed quote, and the parts
// of the pane where the two differ. A push that leaves every figure's place, value range and window
// of bars as they were changes only the slots of the bars it moved (with their neighbours, whose
// lines and candles join them), the titles, and the marks of local highs and lows it moved; any
// other difference repaints the figures whole.
#include "lmr/chart/drawing/figures/bar_state.h"
#include "lmr/chart/drawing/figures/uo_minute_figure.h"

#include "common/stock/bar_records.h"

#include <optional>
#include <vector>

class CDrawTechKLine;

// One figure as its next paint will draw it.
struct FigureDrawState {
    const CDrawTechKLine* figure = nullptr;
    RECT rect{};
    RECT chartRect{};
    double min = 0;
    double max = 0;
    double step = 0;
    double base = 0;
    int first = 0;
    int visible = 0;
    int count = 0;
    int blank = 0;
    int shift = 0;
    int cursor = 0;
    float barWidth = 0;
    float bodyWidth = 0;
    std::vector<SlotPos> slots;
    // The bars of the window and each line's values and flags over them, bar by bar.
    std::vector<StockDay> bars;
    struct LineSample {
        double value;
        LONG flags;
    };
    std::vector<std::vector<LineSample>> lines;
    std::vector<LONG> lineFlags;
    std::vector<CDispMaxMinValue> highs;
    std::vector<CDispMaxMinValue> lows;
    // False when the figure draws something that a change of one bar may move anywhere: texts and
    // pictures of its formula, its own output window, a chip distribution.
    bool slotBound = true;
};

FigureDrawState TakeFigureDrawState(CDrawTechKLine& figure);

// The rectangles where the figures draw differently, empty when they draw alike; none when the
// figures must be repainted whole.
std::optional<std::vector<RECT>> ChangedFigureParts(const std::vector<FigureDrawState>& before,
                                                    const std::vector<FigureDrawState>& after);

// Holds back the figures' own redraws for the life of the object.
class HeldFigureRedraws {
public:
    explicit HeldFigureRedraws(std::vector<CDrawTechKLine*> figures);
    ~HeldFigureRedraws();
    HeldFigureRedraws(const HeldFigureRedraws&) = delete;
    HeldFigureRedraws& operator=(const HeldFigureRedraws&) = delete;

private:
    std::vector<CDrawTechKLine*> m_figures;
};
