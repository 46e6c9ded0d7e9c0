// How the trend pane stacks its figures: the price and average figure on top, the minute volume
// below it, then the bottom chart the user chose; the splitter bars between them, the button strip,
// the choice of the bottom chart and the zoom steps of the time axis.
#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_news_info.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_market_tests.h"
#include "lmr/settings/public_data.h"

#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"

#include <algorithm>

namespace {

// Coordinate-system style values of the trend figures.
constexpr DWORD kTrendLayoutStyleS = 0x88080;
// This is kTrendLayoutStyleS plus kTrendLayoutStyleA (0x88080 | 0x20000 = 0xA8080), so removing T
// and then adding A leaves A set and clears the S bits.
constexpr DWORD kTrendLayoutStyleT = 0xA8080;
constexpr DWORD kTrendLayoutStyleA = 0x20000;
constexpr DWORD kTrendLayoutStyleB = 0x200000;
// A subset of kTrendLayoutStyleS: taking L from a figure that carries S leaves only 0x8000.
constexpr DWORD kTrendLayoutStyleL = 0x80080;
constexpr DWORD kTrendLayoutStyleH1 = 0x2000440;
constexpr DWORD kTrendLayoutStyleC = 0x10880C0;
constexpr DWORD kTrendLayoutStyleD = 0x2000000;
constexpr DWORD kTrendLayoutStyleQ = 0x10;
constexpr DWORD kTrendLayoutOptionAxisless = 0x800;
constexpr int kTrendLayoutSplitterHeight = 5;
// Object ids by which FinishLayout tells the two bars apart: One sits at the price's lower edge,
// Two at the volume's.
constexpr DWORD kTrendLayoutSplitterOne = 0x10000;
constexpr DWORD kTrendLayoutSplitterTwo = 0x10001;

int TrendLayoutHeight(const RECT& r) {
    return r.bottom - r.top;
}

// Tolerates a missing figure, so the layout code can pass optional ones without testing them.
void TrendLayoutShow(CUOBase* figure, BOOL shown, CUOView* view) {
    if (figure != nullptr)
        figure->SetVisible(shown, view, TRUE);
}

// Removal comes before adding, so a bit named in both masks ends up set. The bottom-chart branches
// rely on this when they clear T and put part of it back.
void TrendLayoutRestyle(CIntradayFigure* figure, DWORD remove, DWORD add) {
    if (figure == nullptr)
        return;
    figure->GetGraphics()->RemoveStyle(remove);
    figure->GetGraphics()->AddStyle(add);
}

// Where the figures stand together; a missing figure adds nothing.
RECT TrendLayoutUnion(std::initializer_list<const CUOBase*> figures) {
    // Starts empty, and UnionRect ignores an empty rectangle, so the first placed figure sets the
    // bounds and unplaced ones do not stretch them to the origin.
    RECT u{};
    for (const CUOBase* figure : figures) {
        const RECT fr = RectOf(figure);
        RECT joined{};
        ::UnionRect(&joined, &u, &fr);
        u = joined;
    }
    return u;
}

// The new height of a figure: its share of the union when the layout keeps proportions and the
// figure was laid out before, else the first-layout height.
int TrendLayoutShareOf(const CUOBase* figure, const RECT& unionRect, int proportional, int whole, int first) {
    const RECT r = RectOf(figure);
    // The height test also keeps the division below from dividing by zero.
    if (!proportional || ::IsRectEmpty(&r) || TrendLayoutHeight(unionRect) <= 0)
        return first;
    // The fraction is cut off, not rounded. A price 300 high in a union of 400 gets 800 * 0.75 =
    // 600 in a pane 800 high.
    return static_cast<int>(whole * (static_cast<float>(TrendLayoutHeight(r)) / static_cast<float>(TrendLayoutHeight(unionRect))));
}

} // namespace

// Placing the pane is a fresh start: it passes 0 for proportional, so shares set by dragging a
// splitter are dropped for the first-layout ones. When the base class refuses the rectangle, the
// figures stay where they were.
BOOL CCutStockTrend::SetRect(const RECT& rect, CUOView* view) {
    if (!CUODrawObj::SetRect(rect, view))
        return FALSE;
    Layout(rect, view, 0);
    return TRUE;
}

// Lays out bottom chart 48, which has three shapes: price, volume and indicator; price alone; or
// price and volume. It first sets up price over volume, then the branches near the end correct
// places, visibility and styles for the shape in force. The two out values tell FinishLayout where
// the splitter bars go.
void CCutStockTrend::PlaceLayoutCode48(const RECT& r, int proportional, int* trendBottom, int* volumeBottom) {
    const int h = TrendLayoutHeight(r);
    const bool multiView = m_view != nullptr && m_view->TestMultiOption(2);
    const bool plainDay = !HasStyle(TrendStyleTick | TrendStyleHistory);
    // Being switched on is not enough for the indicator: a multi-view pane and the tick and
    // history styles go without it and give its space to the volume.
    const bool withIndicator = indicatorShown && !multiView && plainDay;
    // The price keeps its share of what the figures of this layout held before; the indicator is
    // one of them when it is shown, since it is carved from the bottom afterwards. A layout of
    // another shape before (the price alone, say) has no share to keep.
    const bool sameShape = volumeFigure->IsVisible() && (!withIndicator || indicatorFigure->IsVisible());
    const RECT u = TrendLayoutUnion({trendFigure, volumeFigure, withIndicator ? indicatorFigure : nullptr});
    // The division comes first, so the price height is a multiple of 3 or of 2: a pane 503 high
    // with the indicator gives 503 / 5 * 3 = 300. The leftover pixels go to the figures below,
    // which reach down to r.bottom.
    const int first = indicatorShown ? h / 5 * 3 : h / 3 * 2;
    const int trendHeight = TrendLayoutShareOf(trendFigure, u, proportional && sameShape, h, first);
    trendFigure->MoveTo(RECT{r.left, r.top, r.right, r.top + trendHeight});
    *trendBottom = r.top + trendHeight;
    // The volume starts one pixel under the price here, at 301 for a price ending at 300. The
    // layout with a bottom chart leaves no such gap.
    RECT below{r.left, *trendBottom + 1, r.right, r.bottom};
    TrendLayoutShow(trendFigure, TRUE, m_view);
    TrendLayoutShow(volumeFigure, TRUE, m_view);
    // Everything optional is hidden first; the indicator and the total holding figure are shown
    // again further down when their conditions hold. Hiding does not move a figure here.
    for (CUOBase* hidden : std::initializer_list<CUOBase*>{indicatorFigure, buySellPowerFigure, volumeRatioFigure,
                                                          totalHoldingFigure, compareTrendFigure, newsInfoFigure})
        TrendLayoutShow(hidden, FALSE, m_view);
    mainVolumeFigure = volumeFigure;
    const bool axisless = GetPublicData()->TestOptionBits(kTrendLayoutOptionAxisless, 0) != 0;
    if (HasStyle(TrendStyleSmall)) {
        TrendLayoutRestyle(trendFigure, 0, kTrendLayoutStyleD);
        TrendLayoutRestyle(volumeFigure, kTrendLayoutStyleS, kTrendLayoutStyleD);
    } else {
        // A pane without a view counts as not being in special mode.
        if (m_view != nullptr && m_view->IsSpecialMode()) {
            if (axisless)
                TrendLayoutRestyle(trendFigure, kTrendLayoutStyleS, kTrendLayoutStyleD);
            else
                TrendLayoutRestyle(trendFigure, kTrendLayoutStyleS | kTrendLayoutStyleD, 0);
            TrendLayoutRestyle(volumeFigure, kTrendLayoutStyleS, 0);
        } else {
            TrendLayoutRestyle(trendFigure, axisless ? 0 : kTrendLayoutStyleD, axisless ? kTrendLayoutStyleD : 0);
        }
        // Runs after the special-mode branch too, so outside small panes the volume carries the S
        // bits at this point whichever branch was taken.
        TrendLayoutRestyle(volumeFigure, 0, kTrendLayoutStyleS);
    }
    if (!HasStyle(TrendStyleSmall) && IsFuturesOrForeign())
        TrendLayoutRestyle(totalHoldingFigure, kTrendLayoutStyleQ, kTrendLayoutStyleH1 | kTrendLayoutStyleS);
    else
        TrendLayoutRestyle(totalHoldingFigure, kTrendLayoutStyleS, 0);
    for (CIntradayFigure* figure : std::initializer_list<CIntradayFigure*>{
             volumeRatioFigure, buySellPowerFigure, compareTrendFigure})
        TrendLayoutRestyle(figure, kTrendLayoutStyleS, 0);
    if (withIndicator) {
        // Three fifths of the lower two fifths. For h = 500: 100 * 2 / 5 * 3 = 120, so the volume
        // runs from 301 to 380 and the indicator from 380 to 500.
        const int k = (h / 5) * 2 / 5 * 3;
        RECT volume = below;
        if (volume.bottom - k > 0)
            volume.bottom -= k;
        volumeFigure->MoveTo(volume);
        indicatorFigure->MoveTo(RECT{r.left, volume.bottom, r.right, volume.bottom + k});
        TrendLayoutShow(indicatorFigure, TRUE, m_view);
        // The indicator is now the lowest figure, so the L bits are taken from those above it.
        // This must follow the general styling, which has just added S, and with it L, to the
        // volume.
        TrendLayoutRestyle(trendFigure, kTrendLayoutStyleL, 0);
        TrendLayoutRestyle(volumeFigure, kTrendLayoutStyleL, 0);
        TrendLayoutRestyle(totalHoldingFigure, kTrendLayoutStyleL, 0);
        // mainVolumeFigure follows the lowest figure in each shape of this layout: the indicator
        // here, the price when it stands alone, otherwise the volume.
        mainVolumeFigure = indicatorFigure;
        *volumeBottom = volume.bottom;
    } else if (!indicatorShown && !multiView && plainDay) {
        // Price alone: undoes the split made above. The price takes the whole rectangle and the S
        // bits, and both out values become r.bottom, so both bars go to the lower edge.
        TrendLayoutShow(volumeFigure, FALSE, m_view);
        TrendLayoutShow(indicatorFigure, FALSE, m_view);
        TrendLayoutRestyle(trendFigure, 0, kTrendLayoutStyleS);
        trendFigure->MoveTo(r);
        *trendBottom = r.bottom;
        mainVolumeFigure = trendFigure;
        *volumeBottom = r.bottom;
    } else {
        // Reached with the indicator switched on but not allowed here, or for multi-view, tick and
        // history panes: the volume takes all that is left under the price.
        volumeFigure->MoveTo(below);
        *volumeBottom = below.bottom;
    }
    // The total holding figure lies over the volume in the same rectangle, so this has to wait
    // until the volume has its final place.
    if (!HasStyle(TrendStyleSmall)) {
        TrendLayoutShow(totalHoldingFigure, IsFuturesOrForeign(), m_view);
        totalHoldingFigure->MoveTo(RectOf(volumeFigure));
    }
}

// Lays out price, volume and one chosen figure from top to bottom with no gaps. The first shares
// are a half and a quarter, and the chosen figure takes the rest: a height of 403 gives 201, 100
// and 102.
void CCutStockTrend::PlaceLayoutBottomChart(const RECT& r, int proportional, int* trendBottom, int* volumeBottom) {
    const int h = TrendLayoutHeight(r);
    // The volume is not listed, but it stands between the price and the bottom figure, so the
    // bounding rectangle covers its height as well.
    const RECT u = TrendLayoutUnion({volumeRatioFigure, trendFigure, buySellPowerFigure, totalHoldingFigure,
                                     compareTrendFigure, newsInfoFigure});
    const int trendHeight = TrendLayoutShareOf(trendFigure, u, proportional, h, h / 2);
    trendFigure->MoveTo(RECT{r.left, r.top, r.right, r.top + trendHeight});
    *trendBottom = r.top + trendHeight;
    const int volumeHeight = TrendLayoutShareOf(volumeFigure, u, proportional, h, h / 4);
    volumeFigure->MoveTo(RECT{r.left, *trendBottom, r.right, *trendBottom + volumeHeight});
    *volumeBottom = *trendBottom + volumeHeight;
    const RECT bottom{r.left, *volumeBottom, r.right, r.bottom};
    int code = bottomChart;
    // An unknown code is laid out as 50, the volume ratio. Only the local copy changes; the member
    // bottomChart keeps its value.
    if (code != 49 && code != 51 && code != 52 && code != 53)
        code = 50;
    CIntradayFigure* chosen = code == 49   ? static_cast<CIntradayFigure*>(buySellPowerFigure)
                              : code == 51 ? static_cast<CIntradayFigure*>(totalHoldingFigure)
                              : code == 52 ? static_cast<CIntradayFigure*>(compareTrendFigure)
                              : code == 53 ? static_cast<CIntradayFigure*>(newsInfoFigure)
                                           : static_cast<CIntradayFigure*>(volumeRatioFigure);
    for (CIntradayFigure* figure : std::initializer_list<CIntradayFigure*>{
             buySellPowerFigure, volumeRatioFigure, totalHoldingFigure,
             compareTrendFigure, newsInfoFigure})
        TrendLayoutShow(figure, figure == chosen, m_view);
    TrendLayoutShow(trendFigure, TRUE, m_view);
    TrendLayoutShow(volumeFigure, TRUE, m_view);
    // If the chosen figure does not exist, the space under the volume stays empty and
    // mainVolumeFigure becomes null.
    if (chosen != nullptr)
        chosen->MoveTo(bottom);
    mainVolumeFigure = chosen;
    // With the news at the bottom, the volume stays the main volume figure, and for futures or
    // foreign markets the total holding figure is laid over it. This undoes the hiding in the loop
    // above, so it must come after it.
    if (code == 53) {
        if (IsFuturesOrForeign()) {
            TrendLayoutShow(totalHoldingFigure, TRUE, m_view);
            totalHoldingFigure->MoveTo(RectOf(volumeFigure));
        }
        mainVolumeFigure = volumeFigure;
    }
    const bool small = HasStyle(TrendStyleSmall) != 0;
    const DWORD u0 = small ? 0 : kTrendLayoutStyleS;
    // Small panes showing 49 or 53 leave the A bit alone on the figures styled with t, because S
    // is T without A.
    const DWORD t = small && (code == 49 || code == 53) ? kTrendLayoutStyleS : kTrendLayoutStyleT;
    auto* compare = compareTrendFigure;
    switch (code) {
    case 49:
        TrendLayoutRestyle(compare, t, 0);
        TrendLayoutRestyle(totalHoldingFigure, t, 0);
        // Clears t and sets A, so the volume keeps A but loses the S bits, which go to the figure
        // under it.
        TrendLayoutRestyle(volumeFigure, t, kTrendLayoutStyleA);
        TrendLayoutRestyle(volumeRatioFigure, t, 0);
        TrendLayoutRestyle(buySellPowerFigure, 0, t);
        break;
    case 53:
        TrendLayoutRestyle(compare, t, 0);
        if (IsFuturesOrForeign())
            TrendLayoutRestyle(totalHoldingFigure, kTrendLayoutStyleQ, kTrendLayoutStyleH1 | t);
        else
            TrendLayoutRestyle(totalHoldingFigure, t, 0);
        // Outside small panes u0 | A equals T, so the volume keeps the full set above the news. In
        // a small pane it keeps only A.
        TrendLayoutRestyle(volumeFigure, t, u0 | kTrendLayoutStyleA);
        TrendLayoutRestyle(volumeRatioFigure, t, 0);
        TrendLayoutRestyle(newsInfoFigure, 0, t);
        break;
    case 51:
        TrendLayoutRestyle(volumeFigure, kTrendLayoutStyleT, kTrendLayoutStyleA);
        TrendLayoutRestyle(totalHoldingFigure, 0, kTrendLayoutStyleT);
        TrendLayoutRestyle(buySellPowerFigure, kTrendLayoutStyleT, 0);
        TrendLayoutRestyle(volumeRatioFigure, kTrendLayoutStyleT, 0);
        break;
    case 52:
        TrendLayoutRestyle(volumeFigure, kTrendLayoutStyleT, 0);
        TrendLayoutRestyle(compare, kTrendLayoutStyleT, kTrendLayoutStyleC);
        TrendLayoutRestyle(buySellPowerFigure, kTrendLayoutStyleT, 0);
        TrendLayoutRestyle(volumeRatioFigure, kTrendLayoutStyleT, 0);
        break;
    default:
        TrendLayoutRestyle(volumeFigure, kTrendLayoutStyleT, kTrendLayoutStyleA);
        TrendLayoutRestyle(volumeRatioFigure, 0, kTrendLayoutStyleT);
        TrendLayoutRestyle(buySellPowerFigure, kTrendLayoutStyleT, 0);
        TrendLayoutRestyle(totalHoldingFigure, kTrendLayoutStyleT, 0);
        break;
    }
    TrendLayoutRestyle(trendFigure, 0, kTrendLayoutStyleB);
}

// Common end of both layouts. It needs the final figure places, because the bars are set from the
// two bottoms, and it asks for the redraw last, once bars and cursor box are in place.
void CCutStockTrend::FinishLayout(const RECT& r, CUOView* view, int trendBottom, int volumeBottom) {
    for (CUODrawObj* object : m_arObjects) {
        auto* bar = dynamic_cast<CDrawYSplitter*>(object);
        if (bar == nullptr)
            continue;
        // The bars stop short of the right edge by historyMargin.
        if (bar->GetObjectID() == kTrendLayoutSplitterOne) {
            bar->MoveTo(RECT{r.left, trendBottom, r.right - historyMargin, trendBottom + kTrendLayoutSplitterHeight});
            // With code 51 the first bar is detached from its neighbours and shrunk to an empty
            // rectangle, replacing the place just given; the second bar stays.
            if (bottomChart == 51) {
                bar->ResetNeighbours();
                bar->MoveTo(RECT{});
            }
        } else if (bar->GetObjectID() == kTrendLayoutSplitterTwo) {
            bar->MoveTo(RECT{r.left, volumeBottom, r.right - historyMargin, volumeBottom + kTrendLayoutSplitterHeight});
        }
    }
    PlaceCursorBox();
    m_oldRect = m_rect;
    if (view != nullptr)
        view->RedrawObject(this);
}

// Entry point for placing the figures within rect. A nonzero proportional keeps the present
// shares, zero starts from the first ones. Without a price or volume figure nothing is moved or
// redrawn, yet the result is still 1.
int CCutStockTrend::Layout(const RECT& rect, CUOView* view, int proportional) {
    if (trendFigure == nullptr || volumeFigure == nullptr)
        return 1;
    int trendBottom = rect.top;
    int volumeBottom = rect.top;
    if (bottomChart == 48)
        PlaceLayoutCode48(rect, proportional, &trendBottom, &volumeBottom);
    else
        PlaceLayoutBottomChart(rect, proportional, &trendBottom, &volumeBottom);
    FinishLayout(rect, view, trendBottom, volumeBottom);
    return 1;
}

// Chooses the bottom chart, records it in the page and lays the pane out from the first shares.
// Without a view nothing changes. A pane that shows no info marks gets 48 whatever was asked, and
// 52 also turns into 48, so the compare chart needs bottomChart set directly.
void CCutStockTrend::SetBottomChart(int code, int ask) {
    if (m_view == nullptr)
        return;
    if (!ShowsInfoMarks())
        code = 48;
    bottomChart = code == 52 ? 48 : code;
    StockLinkParam* page = m_view->GetPageRecord();
    // Only the low byte holds the chart code and the higher flags survive: 0x1231 with code 48
    // becomes 0x1230.
    page->flags = static_cast<LONG>((page->flags & ~0xFF) | (bottomChart & 0xFF));
    RECT draw{};
    m_view->GetDrawRect(&draw);
    SetRect(::IsRectEmpty(&draw) ? m_rect : draw, m_view);
    // The figure that has just come into view is given the pane's current cursor slot.
    if (bottomChart == 50 && volumeRatioFigure != nullptr)
        volumeRatioFigure->SetCursor(cursorIndex, m_view, nullptr);
    if (bottomChart == 49) {
        if (buySellPowerFigure != nullptr)
            buySellPowerFigure->SetCursor(cursorIndex, m_view, nullptr);
        if (ask)
            SendAsk();
    }
}

// Slots hidden by one zoom step. Short sessions use 30 or 35 when their minutes divide evenly;
// otherwise it is ten per whole hour: 330 minutes give 331 / 60 * 10 = 50.
int CCutStockTrend::GetTrendZoomUnit() const {
    const WORD market = Market();
    if (market == 0 || MarketClassOf(market) == 0x1000)
        return 30;
    if (MarketClassOf(market) == 0x8000)
        return 240;
    const MarketKindEntry* kind = GetMarketTypeEntry(market);
    if (kind == nullptr)
        return 30;
    const int m = kind->totalMinutes;
    // Tested before 35, so 210 minutes, a multiple of both, gives 30.
    if (m <= 0 || (m <= 240 && m % 30 == 0))
        return 30;
    if (m <= 240 && m % 35 == 0)
        return 35;
    // Adding one lets a session a minute short count as a full hour: 239 gives 40, not 30. A
    // session under 59 minutes that reaches this line gives 0, which SetZoomStep raises to 1.
    return (m + 1) / 60 * 10;
}

// Entries may be null, so callers must test each one. The news figure is left out and gets no
// zoom.
std::vector<CIntradayFigure*> CCutStockTrend::ZoomFigures() const {
    return {trendFigure,        volumeFigure,
            volumeRatioFigure,  buySellPowerFigure,
            totalHoldingFigure, compareTrendFigure,
            indicatorFigure};
}

// Moves the zoom by delta steps and returns 0 on every path. The figures and overlays get the new
// zoom before the layout and redraw.
int CCutStockTrend::SetZoomStep(int delta, CUOView* view) {
    const int unit = std::max(GetTrendZoomUnit(), 1);
    // Rounds up so that a partial last step counts: 241 slots by 30 make 8 + 1 = 9 steps, numbered
    // 0 to 8.
    const int steps = pointCount / unit + (pointCount % unit != 0 ? 1 : 0);
    int z = 0;
    // While zoomStep is -1, no zoom has been set, so the first call goes to step 0 and ignores
    // delta. Later, a move past the last step is refused outright, while one below zero stops at
    // 0.
    if (zoomStep != -1) {
        z = zoomStep + delta;
        if (z >= steps)
            return 0;
        z = std::max(z, 0);
        if (z == zoomStep)
            return 0;
    }
    zoomStep = z;
    // At step 8 of 241 slots with unit 30, one slot is left: 241 - 240.
    const int visible = std::min(pointCount - unit * z, pointCount);
    for (CIntradayFigure* figure : ZoomFigures()) {
        if (figure != nullptr)
            figure->SetZoom(z, view, nullptr, visible);
    }
    ZoomOverlays(z, view, visible);
    // Skipped while the pane has no place yet. The layout is proportional, so zooming keeps splits
    // the user has dragged.
    if (!::IsRectEmpty(&m_rect))
        Layout(m_rect, view, 1);
    m_oldRect = m_rect;
    if (view != nullptr)
        view->RedrawObject(this);
    return 0;
}

void CCutStockTrend::SetAxisOption(int value) {
    // Value 2 names the price figure's expression, which it does not keep.
    if (trendFigure == nullptr || value == 2)
        return;
    // The same value again does nothing, except while the option is still -1.
    if (value == axisOption && axisOption != -1)
        return;
    axisOption = value;
    if (value != 0)
        trendFigure->GetGraphics()->AddStyle(0x20020);
    else
        trendFigure->GetGraphics()->RemoveStyle(0x20020);
    // Proportional, so a change of axis does not reset the split.
    Layout(m_rect, m_view, 1);
}
