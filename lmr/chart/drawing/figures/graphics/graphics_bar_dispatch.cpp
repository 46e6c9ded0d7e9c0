// The K-line bar dispatch: a bar is drawn in the colours of the indicators of its figure group that
// colour bars (a colour K-line formula, or lines of a DRAWCOLORKLINE statement), else in its own, in
// the shape of the walk's bar style. The group's condition-selection formulas mark the bars that meet
// them with an icon, its trading systems put their buy and sell pictures at their signals.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/chart/framework/drag_obj_manager.h"

#include "common/formula/output_line.h"
#include "lmr/tables/command_ids.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/cx_image.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"

namespace {

constexpr DWORD kKindIndicator = 1;
constexpr DWORD kKindCondition = 2;
constexpr DWORD kKindTradingSystem = 4;
constexpr DWORD kKindColourKLine = 8;
// A bit of the walk's barFlags, unlike the kind bits above it, which are passed to an indicator's
// HasStyle.
constexpr DWORD kNoMarkers = 0x80000000;
// A condition-selection indicator whose marks the user picked shows them in a dotted box.
constexpr DWORD kConditionMarksPicked = 0x20000000;
constexpr int kConditionIcon = 22;
constexpr int kSignalFontKind = 12;
constexpr int kTradingPictureSkin = 3;

// The null test must come first, since the later ones dereference the line. A value of zero at the
// bar counts as "condition not met", so such a bar gets neither mark nor colour.
bool IsDrawnWithValue(const CLineProperty* line, int bar) {
    return line != nullptr && !line->IsEmpty() && line->TestDrawFlag(indicator::kDrawn) && line->GetValueAt(bar) != 0;
}

// Draws the bar in the style's shape; the tower and point-and-figure shapes need the walk state.
void DrawShape(CGraphics& graphics, BarState& state, const BarGeometry& bar, const BarPens& pens, bool full) {
    // With full false, the form used when painting in an indicator line's colours, the tower
    // always takes its upright form and the point-and-figure style draws nothing.
    switch (state.styleId) {
    case kCandleChartCommand:
        graphics.DrawCandleBar(bar, pens, 0);
        break;
    case kBarChartCommand:
        graphics.DrawOHLCBar(bar, pens);
        break;
    case kCloseLineChartCommand:
        graphics.DrawCloseLineBar(state, bar, pens);
        break;
    case kEquivolumeChartCommand:
        graphics.DrawVolumeCandle(state, 0, bar, pens);
        break;
    case kTowerChartCommand:
        // DrawKLineBar has already turned an unresolved -1 into 0 or 1 before it draws any shape.
        if (full && state.inverted == 1)
            graphics.DrawTowerBarInverted(state, bar, pens);
        else
            graphics.DrawTowerBar(state, bar, pens);
        break;
    case kPointAndFigureChartCommand:
        if (full)
            graphics.DrawOXBar(bar, pens, bar.body);
        break;
    default:
        break;
    }
}

// The icon of a bar that meets the selection condition, under the bar's low.
void DrawConditionMark(CDC* dc, const CTechAnalysisObj& indicator, int x, int yLow) {
    CImageListEx* icons = ChartIconList();
    // Icon 22 needs a list of at least 23 images; with a shorter or absent list the mark is
    // silently left out.
    if (icons == nullptr || icons->GetImageCount() <= kConditionIcon)
        return;
    const UINT style =
        indicator.HasStyle(kConditionMarksPicked) ? ILD_TRANSPARENT | ILD_FOCUS : ILD_TRANSPARENT;
    // The icon starts one pixel inside the box. For x = 100 and yLow = 200 it goes to (99, 201),
    // in a box from (98, 200) to (109, 213).
    icons->DrawFocused(dc, kConditionIcon, x - 1, yLow + 1, style, CRect(x - 2, yLow, x + 9, yLow + 13));
}

// A trading system's signal picture: the sell picture above the bar for its exit line, the buy
// picture below it for every other line.
void DrawTradingSignal(CDC* dc, const CLineProperty& line, const BarGeometry& bar) {
    CFont* previous = dc->SelectObject(CGraphics::GetFont(kSignalFontKind));
    dc->SetTextColor(line.style.colour);
    // The match ignores case, and any other line name counts as a buy.
    const bool exit = line.name.CompareNoCase("EXITLONG") == 0;
    CxImage picture;
    // A picture that fails to load draws nothing, but the font is still put back below. For x =
    // 100, yHigh = 200 and yLow = 260, the sell picture goes to (85, 158) and the buy picture to
    // (88, 272).
    if (picture.Load(GetSkinImagePath(exit ? "personalsell.png" : "personalbuy.png", kTradingPictureSkin),
                     CXIMAGE_FORMAT_PNG))
        picture.Draw(dc->GetSafeHdc(), exit ? bar.x - 15 : bar.x - 12, exit ? bar.yHigh - 42 : bar.yLow + 12);
    if (previous != nullptr)
        dc->SelectObject(previous);
}

} // namespace

int CGraphics::DrawKLineBar(BarState* state, const StockDay* bar, CDragObjManager* group, BOOL rising, int barIndex,
                            const BarGeometry& geometry, const BarPens& pens) {
    if (state == nullptr || bar == nullptr)
        return 0;
    // The group is asked only while the field is -1; the answer is kept in the walk state for the
    // bars that follow. A null or empty group gives 0.
    if (state->inverted == -1)
        state->inverted = group != nullptr && group->GetCount() > 0 && group->SetInverted(FALSE) ? 1 : 0;
    BarGeometry shape = geometry;
    shape.rising = rising;
    // plain stays true while no member claims the bar's colouring; painted tells that a colouring
    // line has dealt with the bar. Together they choose the fallback after the loop.
    bool plain = true;
    bool painted = false;
    // Both outline pens become the line's pen and the falling brush its colour, while the rising
    // brush stays the bar's own.
    const auto paintWith = [&](const CLineProperty& line, BOOL risingAs) {
        CPen* pen = PenFor(EntryPenStyle(line.style), line.style.width, line.style.colour);
        BarPens colours{pen, pen, pens.riseBrush, BrushFor(line.style.colour)};
        BarGeometry coloured = shape;
        coloured.rising = risingAs;
        DrawShape(*this, *state, coloured, colours, false);
    };
    const int members = group != nullptr ? group->GetCount() : 0;
    // A group of one member skips the loop, so its bar is drawn plain.
    for (int i = 0; members > 1 && i < members; ++i) {
        auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetObject(i));
        CTechAnalysisObj* colouring = figure != nullptr ? figure->GetIndicator() : nullptr;
        if (colouring == nullptr)
            continue;
        if (!colouring->HasStyle(kKindIndicator) && !colouring->IsKLine()) {
            // Cleared even if no line has a value at this bar. Condition and trading-system
            // members leave plain alone, so their marks are drawn first and the bar still gets its
            // own shape afterwards.
            if (colouring->HasStyle(kKindColourKLine))
                plain = false;
            for (int k = 0; k < colouring->GetLinePropertyCount(); ++k) {
                const CLineProperty* line = colouring->GetLineProperty(k);
                if (!IsDrawnWithValue(line, barIndex) || m_dc == nullptr)
                    continue;
                // The first matching kind wins, so a member with several kind bits is handled as
                // only one of them.
                if (colouring->HasStyle(kKindCondition)) {
                    DrawConditionMark(m_dc, *colouring, geometry.x, geometry.yLow);
                } else if (colouring->HasStyle(kKindTradingSystem)) {
                    DrawTradingSignal(m_dc, *line, geometry);
                } else if (colouring->HasStyle(kKindColourKLine)) {
                    paintWith(*line, shape.rising);
                    painted = true;
                }
            }
        } else if (colouring->HasReferenceLine()) {
            for (int k = 0; k < colouring->GetLinePropertyCount(); ++k) {
                const CLineProperty* line = colouring->GetLineProperty(k);
                // Any line entry ends plain drawing, even a null or empty one; a member with no
                // lines leaves it unchanged.
                plain = false;
                if (line == nullptr || line->IsEmpty() || !line->TestDrawFlag(indicator::kDrawn))
                    continue;
                // Set before the value test: a drawn line that is zero at this bar paints nothing,
                // yet still keeps the falling fallback from drawing.
                painted = true;
                // Here the line's int1 decides whether the bar is shaped as rising, not the bar's
                // own direction.
                if (line->GetValueAt(barIndex) != 0)
                    paintWith(*line, line->int1 == kColouredKLine);
            }
        }
    }
    if (plain) {
        DrawShape(*this, *state, shape, pens, true);
    } else if (!painted) {
        // A colouring indicator is shown but leaves this bar uncoloured: its outline falls.
        BarPens falling{pens.fallPen, pens.fallPen, pens.riseBrush, pens.fallBrush};
        // Point-and-figure keeps its own pens; the other styles get the falling pen for both
        // outlines.
        DrawShape(*this, *state, shape, state->styleId == kPointAndFigureChartCommand ? pens : falling, true);
    }
    // Markers come last, after the bar's shape, whichever way it was coloured.
    if (!(state->barFlags & kNoMarkers)) {
        CRect markers(geometry.body.left, geometry.yHigh, geometry.body.right, geometry.yLow);
        DrawBarMarkers(geometry.x, m_plotBottom, &markers, bar);
    }
    return 0;
}

// Each bar continues from the direction and box the previous one left in the state, so bars must
// arrive in walk order. Larger y means a higher price here: a rising body ends at b, a falling one
// at t, and boxTop normally holds the larger y.
void CGraphics::DrawTowerBarInverted(BarState& state, const BarGeometry& bar, const BarPens& pens) {
    if (m_dc == nullptr)
        return;
    const int left = bar.body.left;
    const int right = bar.body.right;
    const int t = bar.body.top;
    const int b = bar.body.bottom;
    // Both pens are needed before the selection below, which dereferences the rising one.
    if (pens.risePen == nullptr || pens.fallPen == nullptr)
        return;
    // Selecting the rising pen first puts the context's own pen back at the end.
    platform::ScopedSelect keepPen(*m_dc, pens.risePen->m_hObject);
    const auto outline = [&](CPen* pen, int y1, int y2) {
        m_dc->SelectObject(pen);
        DrawRectLines(left, y1, right, y2);
    };
    // A direction of -1 marks the first bar. It seeds the box with its own body and then runs on
    // into the branch for its direction, which outlines that whole body.
    if (state.direction == -1) {
        state.direction = bar.rising ? 1 : 0;
        state.boxTop = b;
        state.boxBottom = t;
    }
    if (state.direction == 1) {
        if (bar.rising) {
            outline(pens.risePen, t, b);
            state.boxTop = b;
            state.boxBottom = t;
        } else if (t > state.boxBottom) {
            // The fall stays within the last box, so the tower keeps its rising colour and
            // direction. With a box of 100 to 60 and t = 80, it outlines 100 to 80 and raises
            // boxBottom to 80.
            outline(pens.risePen, state.boxTop, t);
            if (state.boxTop > t)
                state.boxBottom = t;
            else
                state.boxTop = state.boxBottom = b;
        } else if (t < state.boxBottom) {
            // The fall breaks through the box and turns the tower. With a box of 100 to 60 and t =
            // 40, the rising pen outlines 100 to 60, the falling pen 59 to 40, and the new box is
            // 60 to 40. When t equals boxBottom neither branch runs, and the state is kept.
            outline(pens.risePen, state.boxTop, state.boxBottom);
            outline(pens.fallPen, state.boxBottom - 1, t);
            state.direction = 0;
            if (state.boxTop > t) {
                state.boxTop = state.boxBottom;
                state.boxBottom = t;
            } else {
                state.boxTop = t;
            }
        }
        // Keeps a bar that has just set direction to 0 from being handled again by the falling
        // half below.
        return;
    }
    const auto updateAfterRise = [&] {
        // For a box of 100 to 60, b = 80 lowers boxTop to 80, while b = 50 moves the box to 60 to
        // 50.
        if (state.boxBottom < b) {
            state.boxTop = b;
        } else {
            state.boxTop = state.boxBottom;
            state.boxBottom = b;
        }
    };
    if (!bar.rising) {
        outline(pens.fallPen, t, b);
        state.boxTop = b;
        state.boxBottom = t;
    } else if (b < state.boxTop) {
        outline(pens.fallPen, b, state.boxBottom);
        updateAfterRise();
    } else if (b > state.boxTop) {
        // Only a rise beyond boxTop turns the tower upward. The rising part starts one pixel past
        // the falling one, so the two outlines do not share an edge.
        outline(pens.fallPen, state.boxTop, state.boxBottom);
        outline(pens.risePen, state.boxTop + 1, b);
        state.direction = 1;
        updateAfterRise();
    }
}
