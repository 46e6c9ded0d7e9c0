// The shapes of one K-line bar (candlestick, point and figure, tower line, OHLC bar, volume candle,
// close line) and the labelled marks of the highest and lowest bar. Each selects the pen or brush of
// the bar's direction and puts back what was selected before.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/graphics/graphics_owner.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/settings/public_data.h"

#include "lmr/tables/command_ids.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

#include <cstdlib>

namespace {

constexpr int kShadedBodyFlag = 0x200;
constexpr int kShadedHalvesShape = 2;
constexpr DWORD kHighlightMarksOption = 0x1;

// Lets a bar without a pen or brush pass on a null handle instead of reading through a null
// pointer.
HGDIOBJ BarHandleOf(CGdiObject* object) {
    return object != nullptr ? object->m_hObject : nullptr;
}

// The zeroed structure makes the colour black when there is no pen; BarBrushColour does the same
// for a missing brush.
COLORREF BarPenColour(CPen* pen) {
    LOGPEN log{};
    if (pen != nullptr)
        pen->GetLogPen(&log);
    return log.lopnColor;
}

COLORREF BarBrushColour(CBrush* brush) {
    LOGBRUSH log{};
    if (brush != nullptr)
        brush->GetLogBrush(&log);
    return log.lbColor;
}

void BarLine(CDC& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

} // namespace

// The order of wick and body differs by style. In the plain style the wick comes first and the
// fill covers the part inside the body; in the shaded style the body comes first and the wick
// stays visible across it.
void CGraphics::DrawCandleBar(const BarGeometry& bar, const BarPens& pens, int flags) {
    if (m_dc == nullptr)
        return;
    CPen* pen = pens.PenOf(bar.rising);
    CBrush* brush = pens.BrushOf(bar.rising);
    platform::ScopedSelect selectPen(*m_dc, BarHandleOf(pen));
    platform::ScopedSelect selectBrush(*m_dc, BarHandleOf(brush));
    CRect body = bar.body;
    if (flags & kShadedBodyFlag) {
        // Room for the shaded fill's depth: the body moves right and down and keeps at least one row.
        body.OffsetRect(2, 1);
        // A body of (45,40)-(55,60) has moved to (47,41)-(57,61) and ends as (47,40)-(57,62). A
        // flat body at 50 ends as rows 50 to 52.
        body.top -= 1;
        if (body.top < body.bottom)
            body.bottom += 1;
        else
            body.top += 1;
        GetPublicData()->DrawShadedBar(*m_dc, body, kShadedHalvesShape,
                                       static_cast<float>(BarBrushColour(brush)), 0);
        BarLine(*m_dc, bar.x, bar.yHigh, bar.x, bar.yLow);
        return;
    }
    BarLine(*m_dc, bar.x, bar.yHigh, bar.x, bar.yLow);
    // A body shrunk to one point gets a single pixel in the pen's colour, with no fill or outline.
    if (body.left == body.right && body.top == body.bottom) {
        m_dc->SetPixel(body.left, body.top, BarPenColour(pen));
        return;
    }
    // FillRect leaves out the right and bottom edges, so a body of (45,40)-(55,60) is filled over
    // columns 46 to 54 and rows 41 to 59. The outline follows, because it starts on row 41 and
    // must cover the fill there. Without a brush the body stays hollow.
    if (brush != nullptr)
        m_dc->FillRect(CRect(body.left + 1, body.top + 1, body.right, body.bottom), brush);
    DrawRectLines(body.left, body.top + 1, body.right, body.bottom);
}

// Stacks square cells from yHigh downwards, crosses for a rising bar and circles for a falling
// one. Just the width of cell is used; its position and height play no part.
void CGraphics::DrawOXBar(const BarGeometry& bar, const BarPens& pens, CRect cell) {
    if (m_dc == nullptr)
        return;
    platform::ScopedSelect selectPen(*m_dc, BarHandleOf(pens.PenOf(bar.rising)));
    const int w = cell.Width();
    const int h = w / 2;
    // A cell less than two pixels wide has no room for a figure and becomes a plain line. This
    // also keeps a zero width out of the division below.
    if (h < 1) {
        BarLine(*m_dc, bar.x, bar.yHigh, bar.x, bar.yLow);
        return;
    }
    // The count is worked out in 64 bits because yLow may lie near the int limit. From 20 to 26
    // with cells of 6 there are 6 / 6 + 1 = 2 cells, centred at 23 and 29.
    const long long n = std::llabs(static_cast<long long>(bar.yLow) - bar.yHigh) / w + 1;
    for (long long i = 0; i < n; ++i) {
        const long long centre = bar.yHigh + h + i * w;
        // Cells below the plot are not seen; a column that runs far past it stops there.
        if (centre - h > m_plotBottom)
            break;
        // The cast cannot overflow upwards for an ordinary plot, since centre is at most
        // m_plotBottom + h here.
        const int y = static_cast<int>(centre);
        if (bar.rising)
            DrawCross(POINT{bar.x, y}, h);
        else
            DrawCircle(bar.x, y, h);
    }
}

// Draws one bar of the tower against the box left by the bars before it, so bars must come in
// order with the same state. Direction is -1 before the first bar, 1 for a rising tower and 0 for
// a falling one. A bar in the tower's direction draws its own body and becomes the box; a bar
// against it cuts the box back or turns the tower.
void CGraphics::DrawTowerBar(BarState& state, const BarGeometry& bar, const BarPens& pens) {
    if (m_dc == nullptr)
        return;
    const int left = bar.body.left;
    const int right = bar.body.right;
    const int t = bar.body.top;
    const int b = bar.body.bottom;
    // Selects the pen anew for each part, since a turning bar is drawn in two colours.
    const auto outline = [&](CPen* pen, int top, int bottom) {
        platform::ScopedSelect selectPen(*m_dc, BarHandleOf(pen));
        DrawRectLines(left, top, right, bottom);
    };
    // The first bar becomes the box itself and then takes the branch of its own direction, which
    // draws its body.
    if (state.direction == -1) {
        state.direction = bar.rising ? 1 : 0;
        state.boxTop = t;
        state.boxBottom = b;
    }
    // Screen y grows downwards: "above" is the smaller y.
    if (state.direction == 1) {
        if (bar.rising) {
            outline(pens.risePen, t, b);
            state.boxTop = t;
            state.boxBottom = b;
            return;
        }
        if (b == state.boxBottom)
            return;
        if (b < state.boxBottom) {
            // The fall ends above the box bottom, so the tower keeps rising with a shorter box: a
            // box of 30 to 50 and a bar ending at 40 leave 30 to 40.
            outline(pens.risePen, state.boxTop, b);
        } else {
            // The fall breaks through the box bottom and turns the tower. With a box of 30 to 50
            // and a bar ending at 70, the rising pen draws 30 to 50, the falling pen 51 to 70, and
            // the box becomes 30 to 70.
            outline(pens.risePen, state.boxTop, state.boxBottom);
            outline(pens.fallPen, state.boxBottom + 1, b);
            state.direction = 0;
        }
        state.boxBottom = b;
        if (state.boxTop >= b)
            state.boxTop = b;
        return;
    }
    if (!bar.rising) {
        outline(pens.fallPen, t, b);
        state.boxTop = t;
        state.boxBottom = b;
        return;
    }
    if (t == state.boxTop)
        return;
    if (t > state.boxTop) {
        outline(pens.fallPen, t, state.boxBottom);
    } else {
        // The mirrored turn: with a box of 30 to 70 and a bar whose top is 20, the falling pen
        // draws 30 to 70, the rising pen 29 to 20, and the box becomes 20 to 70.
        outline(pens.fallPen, state.boxTop, state.boxBottom);
        outline(pens.risePen, state.boxTop - 1, t);
        state.direction = 1;
    }
    if (t < state.boxBottom) {
        state.boxTop = t;
    } else {
        state.boxTop = state.boxBottom;
        state.boxBottom = t;
    }
}

void CGraphics::DrawOHLCBar(const BarGeometry& bar, const BarPens& pens) {
    if (m_dc == nullptr)
        return;
    platform::ScopedSelect selectPen(*m_dc, BarHandleOf(pens.PenOf(bar.rising)));
    const CRect& body = bar.body;
    BarLine(*m_dc, bar.x, bar.yHigh, bar.x, bar.yLow);
    // The left tick is the open and the right tick the close. A rising bar closes at the smaller
    // y, so its right tick sits at body.top; a falling bar has them the other way round.
    if (bar.rising) {
        BarLine(*m_dc, bar.x, body.top, body.right, body.top);
        BarLine(*m_dc, body.left, body.bottom, bar.x, body.bottom);
    } else {
        BarLine(*m_dc, body.left, body.top, bar.x, body.top);
        BarLine(*m_dc, bar.x, body.bottom, body.right, body.bottom);
    }
}

// The body's width comes from the bar's share of state.totalVolume, which must be set before the
// first bar is drawn; the left and right of bar.body are not used.
void CGraphics::DrawVolumeCandle(BarState& state, DWORD volume, const BarGeometry& bar, const BarPens& pens) {
    if (m_dc == nullptr)
        return;
    platform::ScopedSelect selectPen(*m_dc, BarHandleOf(pens.PenOf(bar.rising)));
    // Without any volume in view no bar has a share of it.
    const double share = state.totalVolume > 0 ? volume / state.totalVolume : 0;
    const double halfWidth = m_plotWidth * share / 2;
    const int left = PixelOf(bar.x - halfWidth);
    const int right = PixelOf(bar.x + halfWidth);
    BarLine(*m_dc, bar.x, bar.yHigh, bar.x, bar.body.top);
    // LineTo leaves out its end point. Starting at the low draws the low's own pixel, and the
    // missing one at the body is covered by the outline.
    BarLine(*m_dc, bar.x, bar.yLow, bar.x, bar.body.bottom);
    DrawRectLines(left, bar.body.top, right, bar.body.bottom);
}

// Selects just the brush, so the border takes whatever pen the caller has selected.
void CGraphics::DrawBarBox(const CRect& box, COLORREF fill) {
    if (m_dc == nullptr)
        return;
    platform::ScopedSelect selectBrush(*m_dc, static_cast<HBRUSH>(*BrushFor(fill)));
    m_dc->Rectangle(&box);
}

// Each segment starts at the device context's current position, so a line drawn between two calls
// would shift the start of the next one. state.lastPoint is set once, by the first bar, and marks
// where the line begins; a bar at that x moves back there and starts the line over.
void CGraphics::DrawCloseLineBar(BarState& state, const BarGeometry& bar, const BarPens& pens) {
    if (m_dc == nullptr)
        return;
    const POINT close{bar.x, bar.rising ? bar.body.top : bar.body.bottom};
    if (state.lastPoint.x == -1 && state.lastPoint.y == -1) {
        state.lastPoint = close;
        m_dc->MoveTo(close);
        return;
    }
    if (bar.x == state.lastPoint.x) {
        m_dc->MoveTo(state.lastPoint);
        return;
    }
    platform::ScopedSelect selectPen(*m_dc, BarHandleOf(pens.PenOf(bar.rising)));
    m_dc->LineTo(close);
}

void CGraphics::DrawMaxMinMarks(BarState& state, int x, int yHigh, int yLow, const CDispMaxMinValue* low,
                                const CDispMaxMinValue* high) {
    if (m_dc == nullptr || m_ownerFigure == nullptr ||
        (m_ownerFigure->GetOwnerObjectStyle() & GraphicsOwner::kNoMaxMinMarks))
        return;
    ScopedFont font(*m_dc, GetFont(12));
    SetTextAlign(kAlignLeft, kAlignMiddle);
    const BOOL highlight = IsChartOption(kHighlightMarksOption);
    const ColorProperty* background = FindChartColor("背景");
    const COLORREF paper = background != nullptr ? background->colour : RGB(0, 0, 0);
    // The inverse of the background makes the leader and the plus stand out; without a background
    // entry, black is taken as the paper.
    platform::ScopedSelect pen(*m_dc, static_cast<HPEN>(*PenFor(background != nullptr ? EntryPenStyle(*background)
                                                                                         : PS_SOLID,
                                                                 background != nullptr ? background->width : 1,
                                                                 InverseColor(paper))));
    if (low != nullptr)
        DrawMaxMinMark(*low, x, yLow, FALSE, highlight, state);
    if (high != nullptr)
        DrawMaxMinMark(*high, x, yHigh, TRUE, highlight, state);
}

void CGraphics::DrawMaxMinMark(const CDispMaxMinValue& mark, int x, int markY, BOOL isHigh, BOOL highlight,
                               BarState& state) {
    CString label;
    // A unit of zero means the value is shown undivided, which also avoids dividing by zero.
    FormatValue(m_valueDecimals, label, m_valueUnit != 0 ? mark.value / m_valueUnit : mark.value);
    SIZE size = TextExtentOf(*m_dc, label);
    const int w = size.cx;
    const int h = size.cy;
    // The label stays inside the plot: centred half its height in from an edge it would cross.
    int labelY = markY;
    if (labelY - m_plotTop < h)
        labelY = m_plotTop + h / 2;
    // Tested after the top edge, so in a plot too low for both margins the bottom one decides.
    if (m_plotBottom - labelY < h)
        labelY = m_plotBottom - h / 2;
    int labelX = x;
    // With a right edge of 150, x 145 and a label 30 wide, 145 + 5 + 30 passes the edge and labelX
    // becomes 115. The leader ends at 120, then labelX drops to 85 and the text fills 90 to 120.
    const BOOL pushedBack = labelX + 5 + w > m_plotRight;
    if (pushedBack)
        labelX = m_plotRight - w - 5;
    // In the close-line style the line is first carried from the current position to the mark.
    // This must come before BarLine, which moves that position.
    if (state.styleId == kCloseLineChartCommand && state.stylePen != nullptr) {
        platform::ScopedSelect selectPen(*m_dc, BarHandleOf(state.stylePen));
        m_dc->LineTo(x, markY);
    }
    BarLine(*m_dc, x, markY, labelX + 5, labelY);
    DrawMarker(x, markY, 1, 2, CString());
    // The leader then ends at the label's right edge.
    if (pushedBack)
        labelX -= w;
    const CRect box = isHigh ? CRect(labelX + 5, labelY - h, labelX + 5 + w, labelY)
                             : CRect(labelX + 5, labelY, labelX + 5 + w, labelY + h);
    if (highlight) {
        CBrush fill(ChartColor("加亮背景颜色"));
        m_dc->FillRect(&box, &fill);
    }
    ScopedTextColor textColor(*m_dc, highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                               : ChartColor(isHigh ? "上涨线(阳线)" : "下跌线(阴线)"));
    DrawTextEx(labelX + 5, labelY, label, kPlainText);
}
