// The volume-at-price chart's picture: the grid of price rows and volume columns, the price and
// volume labels, one bar pair per level, the selection line and the header of the selected level.
#include "lmr/chart/tables/draw_spread.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/formula/output_line.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSpreadRowHeight = 18;
constexpr int kSpreadColumnWidth = 36;
// The grid reaches this far above and below the plot; the header ends there too.
constexpr int kSpreadGridOverhang = 9;
// Measured from the plot's bottom edge, so with the overhang of 9 the labels begin 4 pixels under
// the end of the grid.
constexpr int kSpreadVolumeLabelDrop = 13;
constexpr int kSpreadHeaderInset = 10;
constexpr int kSpreadBarGap = 2;
// Draw raises the bar thickness to the first of these that is large enough; a thickness above 7 is
// kept as it is.
constexpr int kSpreadThicknessSteps[] = {1, 2, 3, 5, 7};
constexpr int kSpreadPlotRowsPerPixel = 140;

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
int SpreadRound(double value) {
    return static_cast<int>(std::floor(value + 0.5));
}

// count + 1 lines from start over span pixels, going the direction's way, the last on the far edge.
void SpreadLines(int start, int span, int direction, int count, std::vector<int>* lines) {
    lines->assign(static_cast<size_t>(count) + 1, start);
    float at = static_cast<float>(start);
    const float step = static_cast<float>(direction * span) / static_cast<float>(count);
    for (int i = 1; i < count; ++i) {
        at += step;
        (*lines)[static_cast<size_t>(i)] = SpreadRound(at);
    }
    (*lines)[static_cast<size_t>(count)] = start + direction * span;
}

// The lines of the grid's columns or rows: as many cells as the span holds, or with a fixed count
// the cell size that fits it; false, and no lines, when no cell fits.
bool SpreadGridLines(int start, int span, int direction, BOOL fixed, int* count, int* cellSize,
                     std::vector<int>* lines) {
    // The divisions drop their remainder, but the lines are spaced from the span itself, so the
    // cell size is only nominal: 270 pixels at 36 give 7 cells of about 38.6 pixels.
    if (!fixed)
        *count = *cellSize > 0 ? span / *cellSize : 0;
    else if (*count > 0)
        *cellSize = span / *count;
    // This also catches a negative span or a zero cell size, and it keeps SpreadLines from
    // dividing by zero.
    if (*count <= 0) {
        lines->clear();
        return false;
    }
    SpreadLines(start, span, direction, *count, lines);
    return true;
}

// Rectangles that merely touch along an edge do not meet, and an empty update rectangle on the
// border does not count either.
bool SpreadMeets(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// LineTo omits the end pixel and leaves the current position at the end point; the frame in Draw
// continues from there.
void SpreadLine(CDC* dc, int x0, int y0, int x1, int y1) {
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

void SpreadFillBar(CDC* dc, RECT bar, COLORREF colour) {
    // A small volume can give a bar narrower than the centre gap, with its right edge even left of
    // its left one. One pixel is kept so that the fill never gets an inverted rectangle.
    if (bar.right - bar.left < 1)
        bar.right = bar.left + 1;
    if (bar.bottom - bar.top < 1)
        bar.bottom = bar.top + 1;
    ScopedPen pen(dc->m_hDC, PS_SOLID, 1, colour);
    dc->FillSolidRect(&bar, colour);
    SpreadLine(dc, bar.left, bar.top, bar.right, bar.top);
}

} // namespace

void CDrawSpread::RecalcGrid() {
    const int width = m_plot.right - m_plot.left;
    const int height = m_plot.bottom - m_plot.top;
    // Without columns the rows are left as they were.
    if (!SpreadGridLines(m_plot.left, width, 1, m_columnsFixed, &m_columnCount, &m_columnWidth,
                         &m_columnLines))
        return;
    SpreadGridLines(m_plot.bottom, height, -1, m_rowsFixed, &m_rowCount, &m_rowHeight, &m_rowLines);
}

// The centre line needs an even count of rows and columns: an odd count is raised by one (the rows
// or columns shrink to fit), an even one goes back to the natural size.
void CDrawSpread::MakeCountsEven() {
    if (m_rowCount <= 0 || m_columnCount <= 0)
        return;
    // An odd natural count raised by one call looks even to the next, which would go back to the
    // natural size and the odd count. Draw therefore resets the sizes and flags and recalculates
    // before it calls this.
    if (m_rowCount % 2 != 0) {
        ++m_rowCount;
        m_rowsFixed = TRUE;
    } else {
        m_rowHeight = kSpreadRowHeight;
        m_rowsFixed = FALSE;
    }
    RecalcGrid();
    // For example, 270 pixels at 36 give 7 columns; the count becomes 8 and the fixed flag makes
    // RecalcGrid derive a width of 33 from it.
    if (m_columnCount % 2 != 0) {
        ++m_columnCount;
        m_columnsFixed = TRUE;
    } else {
        m_columnWidth = kSpreadColumnWidth;
        m_columnsFixed = FALSE;
    }
    RecalcGrid();
}

// The plot's top left corner stays put and the plot grows right and down; the outer rectangle is
// then rebuilt from the plot and the margins. It has to run before the background is filled, or
// the grown part would stay unpainted.
void CDrawSpread::EnforceMinimumPlot() {
    if (m_plot.bottom - m_plot.top < kMinPlotHeight) {
        m_plot.bottom = m_plot.top + kMinPlotHeight;
        m_rect.top = m_plot.top - m_margins.top;
        m_rect.bottom = m_plot.bottom + m_margins.bottom;
    }
    if (m_plot.right - m_plot.left < kMinPlotWidth) {
        m_plot.right = m_plot.left + kMinPlotWidth;
        m_rect.left = m_plot.left - m_margins.left;
        m_rect.right = m_plot.right + m_margins.right;
    }
}

// The largest volume reaches half the plot width and the rest scale to it, rounded down: with 270
// pixels and a maximum of 400, a volume of 200 gives 67.
int CDrawSpread::BarHalfWidth(long long volume) const {
    if (m_maxVolume <= 0)
        return 0;
    // Volumes of liquid stocks times the plot width pass 32 bits.
    return static_cast<int>(static_cast<long long>(m_plot.right - m_plot.left) * volume / (2 * m_maxVolume));
}

// The steps depend on each other: the grid fixes the row count, the row prices need that count,
// the bars need both, and the selection and header read what the bars recorded.
void CDrawSpread::Draw(CDC* dc, CUOView* view) {
    if (dc == nullptr)
        return;
    RECT update{};
    dc->GetClipBox(&update);
    // Each return from here on has to put the old background mode back.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    if (HasStyle(kPanelStyle)) {
        EnforceMinimumPlot();
        if (view != nullptr)
            view->DrawBackground(dc, m_rect);
        else
            dc->FillSolidRect(&m_rect, ChartColor("背景"));
    }
    // The panel background is already painted at this point, so a chart without levels shows an
    // empty panel instead of its former picture.
    if (m_levels.empty()) {
        AddStyle(kNoLevelsStyle);
        dc->SetBkMode(oldMode);
        return;
    }
    RemoveStyle(kNoLevelsStyle);
    if (!SpreadMeets(m_rect, update)) {
        dc->SetBkMode(oldMode);
        return;
    }
    if (HasStyle(kFramedStyle)) {
        EnforceMinimumPlot();
        dc->FillSolidRect(&m_rect, ChartColor("背景"));
        ScopedPen frame(dc->m_hDC, PS_SOLID, 2, ChartColor("图形边框线"));
        // Only the first side gives both ends; the other three carry on from the current position,
        // so their order matters.
        SpreadLine(dc, m_rect.left, m_rect.top, m_rect.right, m_rect.top);
        dc->LineTo(m_rect.right, m_rect.bottom);
        dc->LineTo(m_rect.left, m_rect.bottom);
        dc->LineTo(m_rect.left, m_rect.top);
    }
    // Start from the natural sizes again, since the previous draw may have left fixed counts
    // behind.
    m_rowHeight = kSpreadRowHeight;
    m_columnWidth = kSpreadColumnWidth;
    m_rowsFixed = m_columnsFixed = FALSE;
    RecalcGrid();
    if (m_rowCount <= 0 || m_columnCount <= 0) {
        dc->SetBkMode(oldMode);
        return;
    }
    MakeCountsEven();
    m_oldRect = m_rect;
    // A row covers at least one price tick, so neighbouring rows do not repeat a price. A half
    // range of 90 over 18 rows gives 10 per row, and a reference of 10000 then puts the rows at
    // 9910 to 10090.
    m_pricePerRow = std::max(2.0 * m_halfRange / m_rowCount, static_cast<double>(PriceTick()));
    m_topPrice = SpreadRound(m_referencePrice + (m_rowCount / 2) * m_pricePerRow);
    m_bottomPrice = SpreadRound(m_referencePrice - (m_rowCount / 2) * m_pricePerRow);
    // A plot 330 pixels high gives 2, which is a step itself; one of 560 gives 4, which is raised
    // to 5.
    const int thickness = std::max(1, (m_plot.bottom - m_plot.top) / kSpreadPlotRowsPerPixel);
    m_barThickness = thickness;
    for (int step : kSpreadThicknessSteps) {
        if (step >= thickness) {
            m_barThickness = step;
            break;
        }
    }
    // The axis runs from the maximum at the left edge through zero at the centre to the maximum at
    // the right, hence twice the maximum over all columns.
    m_volumePerColumn = 2.0 * static_cast<double>(m_maxVolume) / m_columnCount;
    // One more price than rows, to match the row lines; LevelPoint refuses to work when the two
    // sizes differ.
    m_rowPrices.assign(static_cast<size_t>(m_rowCount) + 1, 0);
    double value = m_referencePrice - m_rowCount * m_pricePerRow / 2;
    // The running value stays unrounded, so a fractional row step does not add up rounding errors.
    for (int j = 0; j <= m_rowCount; ++j, value += m_pricePerRow)
        m_rowPrices[static_cast<size_t>(j)] = SpreadRound(value);
    // The grid goes first so that the bars cover it, and the selection after the bars because it
    // inverts what is already drawn.
    DrawGrid(dc);
    if (m_referencePrice > 0 && SpreadMeets(RECT{m_rect.left, m_rect.top, m_plot.left, m_rect.bottom}, update))
        DrawPriceLabels(dc);
    DrawVolumeLabels(dc);
    DrawBars(dc);
    DrawSelection(dc);
    if (SpreadMeets(RECT{m_rect.left, m_rect.top, m_rect.right, m_plot.top}, update))
        DrawHeader(dc);
    dc->SetBkMode(oldMode);
}

void CDrawSpread::DrawGrid(CDC* dc) {
    const COLORREF colour = ChartColor("横线");
    const int top = m_plot.top - kSpreadGridOverhang;
    const int bottom = m_plot.bottom + kSpreadGridOverhang;
    // For an even count this is half of it, 4 of 8; DrawBars and LevelPoint use the same index, so
    // the bars meet at this line.
    const int centre = (m_columnCount + 1) / 2;
    {
        ScopedPen solid(dc->m_hDC, PS_SOLID, m_gridPenWidth, colour);
        for (int y : m_rowLines)
            SpreadLine(dc, m_plot.left, y, m_plot.right, y);
        SpreadLine(dc, m_plot.left, top, m_plot.right, top);
        SpreadLine(dc, m_plot.left, bottom, m_plot.right, bottom);
    }
    for (int i = 0; i <= m_columnCount; ++i) {
        const bool solidLine = i % 2 == 0 || i == centre;
        // GDI draws a dotted pen only at width 1, so the dotted lines ignore the grid pen width.
        ScopedPen pen(dc->m_hDC, solidLine ? PS_SOLID : PS_DOT, solidLine ? m_gridPenWidth : 1, colour);
        const int x = m_columnLines[static_cast<size_t>(i)];
        SpreadLine(dc, x, top, x, bottom);
    }
    ScopedPen solid(dc->m_hDC, PS_SOLID, m_gridPenWidth, colour);
    const int x = m_columnLines[static_cast<size_t>(centre)];
    // Two more lines, one on each side, thicken the centre line.
    SpreadLine(dc, x - m_gridPenWidth, top, x - m_gridPenWidth, bottom);
    SpreadLine(dc, x + m_gridPenWidth, top, x + m_gridPenWidth, bottom);
}

CString CDrawSpread::FormatPrice(LONG price) const {
    CString text;
    if (m_priceDecimals <= 0 || m_priceUnit <= 0) {
        // The lower bound of 1 keeps a missing unit from dividing by zero.
        text.Format("%ld", static_cast<long>(price / std::max(m_priceUnit, 1)));
        return text;
    }
    const long long scale = static_cast<long long>(std::pow(10.0, m_priceDecimals));
    // The absolute value keeps a second minus sign out of the decimals.
    long long fraction = std::llabs(static_cast<long long>(price)) % m_priceUnit;
    // The fraction is rescaled from the price unit to the decimals and cut, not rounded: 12345
    // with unit 1000 and two decimals has fraction 345, divided by 10 to 34, giving 12.34.
    if (m_priceUnit < scale)
        fraction *= scale / m_priceUnit;
    else
        fraction /= m_priceUnit / scale;
    // The zero padding holds the place value: a fraction of 5 at three decimals prints as 005.
    text.Format("%ld.%0*lld", static_cast<long>(price / m_priceUnit), m_priceDecimals, fraction);
    return text;
}

void CDrawSpread::DrawPriceLabels(CDC* dc) {
    ScopedFont font(dc->m_hDC, FindChartFont("横向坐标"));
    const int centreRow = (m_rowCount + 1) / 2;
    const int gap = m_priceDecimals <= 0 ? 2 : 3;
    for (int j = 0; j <= m_rowCount; ++j) {
        const LONG price = m_rowPrices[static_cast<size_t>(j)];
        // Rows fall below zero when the range is wider than the reference price; they get no
        // label.
        if (price < 0)
            continue;
        // The colour follows the row's place against the centre row, which holds the reference
        // price, not a comparison of prices.
        const char* entry = j < centreRow ? "下跌" : (j == centreRow ? "平盘" : "上涨");
        ScopedTextColor colour(dc->m_hDC, ChartColor(entry));
        const CString text = FormatPrice(price);
        const SIZE size = TextExtentOf(*dc, text);
        const int y = m_rowLines[static_cast<size_t>(j)];
        ::TextOut(dc->m_hDC, m_plot.left - gap - size.cx, y - size.cy / 2, text, text.GetLength());
    }
}

void CDrawSpread::DrawVolumeLabels(CDC* dc) {
    ScopedFont font(dc->m_hDC, FindChartFont("横向坐标"));
    const int centre = (m_columnCount + 1) / 2;
    // Labels stand on the even lines. If half the column count is odd, as with 6 columns, the
    // centre line is skipped and no zero is printed.
    for (int i = 0; i <= m_columnCount; i += 2) {
        const bool outer = i == 0 || i == m_columnCount;
        // The edges take the maximum directly, free of floating point error. With 8 columns and a
        // maximum of 400 the labels come from 400, 200, 0, 200 and 400.
        const double volume = outer ? static_cast<double>(m_maxVolume)
                                    : std::fabs(i * m_volumePerColumn - static_cast<double>(m_maxVolume));
        CString text;
        text.Format("%ld", static_cast<long>(volume / m_volumeUnit + 0.5));
        ScopedTextColor colour(dc->m_hDC, i == centre ? RGB(255, 255, 255) : ChartColor("图元内顶部标题文本"));
        const SIZE size = TextExtentOf(*dc, text);
        ::TextOut(dc->m_hDC, m_columnLines[static_cast<size_t>(i)] - size.cx / 2,
                  m_plot.bottom + kSpreadVolumeLabelDrop, text, text.GetLength());
    }
}

// Where a level's price falls between the row lines; (-1, -1) above the scale or on a flat scale.
POINT CDrawSpread::LevelPoint(LONG price) const {
    if (m_topPrice == m_bottomPrice || m_rowPrices.size() != m_rowLines.size() || m_rowCount <= 0)
        return POINT{-1, -1};
    int nearest = -1;
    for (int k = 0; k < m_rowCount; ++k) {
        const LONG low = m_rowPrices[static_cast<size_t>(k)];
        const LONG high = m_rowPrices[static_cast<size_t>(k) + 1];
        if (price >= low && price <= high) {
            // The nearer row wins and a tie goes to the lower one: between 10000 and 10010, a
            // price of 10005 takes 10000 and 10006 takes 10010.
            nearest = high - price < price - low ? k + 1 : k;
            break;
        }
    }
    if (nearest < 0) {
        if (price > m_rowPrices.back())
            return POINT{-1, -1};
        // A price below the scale is measured down from the top row; the result lies under the
        // plot and the clamp below holds it at the bottom edge.
        nearest = m_rowCount;
    }
    const auto line = [this](int r) { return m_rowLines[static_cast<size_t>(r)]; };
    // Positive when the level lies under its nearest row, which moves it down the screen. A price
    // of 10008 near row 10010, at 10 per row and 18 pixels between lines, lands 4 pixels below
    // that line.
    const double above = static_cast<double>(m_rowPrices[static_cast<size_t>(nearest)]) - price;
    int y = 0;
    // Row 0 has no line beneath it to measure a cell from, so a price off the row goes midway
    // between the first two lines.
    if (nearest == 0)
        y = above == 0 ? line(0) : (line(0) + line(1)) / 2;
    else
        y = line(nearest) + SpreadRound((line(nearest - 1) - line(nearest)) * above / m_pricePerRow);
    y = std::clamp(y, m_plot.top + m_gridPenWidth, m_plot.bottom - m_gridPenWidth);
    return POINT{m_columnLines[static_cast<size_t>((m_columnCount + 1) / 2)], y};
}

void CDrawSpread::DrawBars(CDC* dc) {
    const int centre = m_columnLines[static_cast<size_t>((m_columnCount + 1) / 2)];
    // The entries stay parallel to m_levels; a level that LevelPoint cannot place keeps -1 and
    // gets no bar, but its price is still recorded.
    m_barY.assign(m_levels.size(), -1);
    m_barPrice.assign(m_levels.size(), 0);
    for (size_t i = 0; i < m_levels.size(); ++i) {
        const Level& level = m_levels[i];
        m_barPrice[i] = level.price;
        const POINT point = LevelPoint(level.price);
        if (point.y < 0)
            continue;
        const int top = point.y - m_barThickness / 2;
        const int bottom = top + m_barThickness;
        // Without this test a zero volume would still get the one pixel that SpreadFillBar
        // guarantees.
        if (level.sell != 0)
            SpreadFillBar(dc, RECT{centre + kSpreadBarGap, top, centre + BarHalfWidth(level.sell), bottom},
                          ChartColor("下跌"));
        if (level.buy != 0)
            SpreadFillBar(dc, RECT{centre - BarHalfWidth(level.buy), top, centre - kSpreadBarGap, bottom},
                          ChartColor("上涨"));
        m_barY[i] = (top + std::max(bottom, top + 1)) / 2;
    }
    m_lastBarIndex = static_cast<int>(m_levels.size()) - 1;
}

void CDrawSpread::DrawSelection(CDC* dc) {
    if (!m_cursorShown || m_barY.empty())
        return;
    // The clamped index is written back, because the list may have become shorter since the
    // selection was made.
    m_cursorIndex = std::clamp(m_cursorIndex, 0, m_lastBarIndex);
    const int y = m_barY[static_cast<size_t>(m_cursorIndex)];
    const ColorProperty* entry = FindChartColor("移动光标线");
    // XOR keeps the line visible over bars and paper. The fallback colour 0 leaves the pixels
    // unchanged, so without the colour entry no line appears.
    const int oldRop = dc->SetROP2(R2_XORPEN);
    {
        ScopedPen pen(dc->m_hDC, entry != nullptr ? EntryPenStyle(*entry) : PS_SOLID,
                      entry != nullptr ? static_cast<int>(entry->width) : 1, entry != nullptr ? entry->colour : 0);
        SpreadLine(dc, m_plot.left + 1, y, m_plot.right - 1, y);
    }
    dc->SetROP2(oldRop);
}

// The pointer leads into m_levels and holds only until that list changes; null means that no level
// has this price.
const CDrawSpread::Level* CDrawSpread::LevelAt(LONG price) const {
    const auto at = std::find_if(m_levels.begin(), m_levels.end(), [price](const Level& l) { return l.price == price; });
    return at != m_levels.end() ? &*at : nullptr;
}

void CDrawSpread::DrawHeader(CDC* dc) {
    const bool framed = HasStyle(kFramedStyle) != 0;
    const int left = framed ? m_plot.left : m_rect.left + kSpreadHeaderInset;
    const int right = framed ? m_plot.right : m_rect.right;
    const int width = (right - left) / 3;
    const int bottom = m_plot.top - kSpreadGridOverhang;
    static const char* const kFramedCaptions[] = {"价位:", "买量:", "卖量:"};
    static const char* const kPanelCaptions[] = {"价:", "买:", "卖:"};
    RECT columns[3];
    {
        ScopedFont font(dc->m_hDC, FindChartFont("固定文本"));
        ScopedTextColor colour(dc->m_hDC, ChartColor("固定文本"));
        for (int c = 0; c < 3; ++c) {
            columns[c] = RECT{left + c * width, m_rect.top, left + (c + 1) * width, bottom};
            RECT box = columns[c];
            ::DrawText(dc->m_hDC, framed ? kFramedCaptions[c] : kPanelCaptions[c], -1, &box,
                       DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
    }
    // The captions remain when nothing is selected; only the values are left out.
    if (!m_cursorShown || m_barY.empty())
        return;
    const LONG price = m_barPrice[static_cast<size_t>(std::clamp(m_cursorIndex, 0, m_lastBarIndex))];
    const Level* level = LevelAt(price);
    const int unit = std::max(m_priceUnit, 1);
    // Both prices are cut to hundredths before comparing, so a difference smaller than that counts
    // as flat: with unit 1000, 10004 and 10000 both give 1000. The 64-bit product cannot overflow
    // on a 32-bit price.
    const long long shown = static_cast<long long>(price) * 100 / unit;
    const long long reference = static_cast<long long>(m_referencePrice) * 100 / unit;
    const char* priceEntry = shown > reference ? "上涨" : (shown == reference ? "平盘" : "下跌");
    CString volumes[2];
    // Cut to whole units, while the axis labels round: 150 at a unit of 100 shows 1 here.
    volumes[0].Format("%ld", static_cast<long>(level != nullptr ? level->buy / m_volumeUnit : 0));
    volumes[1].Format("%ld", static_cast<long>(level != nullptr ? level->sell / m_volumeUnit : 0));
    const int middle = (m_rect.top + bottom) / 2;
    // Values end at the right edge of their third, less the gap, so they stay clear of the caption
    // at its left.
    const auto put = [&](int column, const CString& text, const char* entry, const char* fontName, int gap) {
        ScopedFont font(dc->m_hDC, FindChartFont(fontName));
        ScopedTextColor colour(dc->m_hDC, ChartColor(entry));
        const SIZE size = TextExtentOf(*dc, text);
        ::TextOut(dc->m_hDC, columns[column].right - gap - size.cx, middle - size.cy / 2, text, text.GetLength());
    };
    const bool decimals = m_priceDecimals > 0;
    put(0, FormatPrice(price), priceEntry, decimals ? "固定文本" : "横向坐标", decimals ? 4 : 2);
    put(1, volumes[0], "上涨", "横向坐标", 4);
    put(2, volumes[1], "下跌", "横向坐标", 4);
}
