/*
 * Turns the stars held by the parent pane into a scatter chart and finds the stars under the
 * cursor. The stars and the two axis columns are read from the pane at each use, while the value
 * ranges are kept here as minX, maxX, minY and maxY. RecalcLayout refreshes those ranges and the
 * chart geometry, and drawing, pixel conversion and hit tests then rely on them, so a layout or a
 * ScanRanges call must follow a change of stars or columns. Mouse positions become axis values
 * first and are compared with the stars in those units.
 */
#include "lmr/chart/right/draw_t_star_field.h"

#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/right/cut_star_field.h"
#include "lmr/settings/public_data.h"

#include "common/stock/stock_user_info.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr WORD kStarChangeColumn = 10057;
constexpr WORD kStarFloatShares = 11157;
constexpr WORD kStarBShares = 11155;
// Limit on either side of zero for an axis showing kStarChangeColumn: a largest value of 44 gives
// a range end of 11.1. Only the range is cut, the star keeps its own value.
constexpr double kStarChangeCap = 11.1;
// Columns whose labels are whole numbers.
constexpr WORD kStarWholeColumns[] = {10051, 10052, 10072, 11151};
// Styles of the coordinate system: no right axis area and texts; left, top and bottom areas, left and
// bottom texts, the label at index 0.
constexpr DWORD kStarRemovedStyles = 0x40040;
constexpr DWORD kStarAddedStyles = 0xB0190;
constexpr int kStarDivisionsX = 4;
constexpr int kStarDivisionsY = 10;
constexpr SHORT kStarFigureType = 2;

bool StarWithin(double value, double low, double high) {
    return value >= low && value <= high;
}

// Whole-number columns override the figure's decimals: with 2 decimals, column 10051 gets 0 and
// column 10057 keeps 2.
int StarLabelDecimals(WORD column, int decimals) {
    return std::find(std::begin(kStarWholeColumns), std::end(kStarWholeColumns), column) !=
                   std::end(kStarWholeColumns)
               ? 0
               : decimals;
}

} // namespace

CDrawTStarField::CDrawTStarField() = default;

CDrawTStarField::CDrawTStarField(const RECT& rect, const RECT& margins, int mode, int zoomStep)
    : CDrawTechKLine(rect, margins, mode, zoomStep) {
    InitStarFigure();
}

void CDrawTStarField::InitStarFigure() {
    // visibleCount and rowCount serve here as the numbers of grid divisions, which RecalcLayout
    // passes to the graphics. The row height is provisional until a layout divides the real area.
    visibleCount = kStarDivisionsX;
    dataCount = 0;
    rowCount = kStarDivisionsY;
    rowHeight = 100;
    figureType = kStarFigureType;
    SetDataCount(0);
    SetRowCount(rowCount, 0);
    minY = maxY = 0;
}

// Null when there is no parent or the parent is of another type, so callers check it, or check
// Stars first.
CCutStarField* CDrawTStarField::Pane() const {
    return dynamic_cast<CCutStarField*>(GetParent());
}

// The count is zeroed before the pane is looked up, so it is valid even when null is returned. The
// pointer leads into the pane's own items and is not to be freed here.
StarFieldItem* CDrawTStarField::Stars(int* count) const {
    *count = 0;
    CCutStarField* pane = Pane();
    return pane != nullptr ? pane->GetItems(count) : nullptr;
}

int CDrawTStarField::GetImageIndex(const StarFieldItem& star) {
    const int base = (star.flags & StarFieldItem::kSelected) ? kSelectedStarImage : kFirstStarImage;
    // State 1 gives picture 92, or 95 when selected. A state above 2 has no picture of its own and
    // falls back to 91, selected or not.
    return star.state <= 2 ? base + star.state : kFirstStarImage;
}

void CDrawTStarField::ScanRanges(int first, int last) {
    int count = 0;
    const StarFieldItem* stars = Stars(&count);
    if (stars == nullptr || count == 0) {
        maxX = minX = minY = maxY = 0;
        return;
    }
    if (first < 0 || last < 0 || last < first) {
        first = 0;
        last = count;
    }
    // Keeps the first read inside the array: with 5 stars, bounds 7 and 9 become 4 and 5, which
    // leaves the last star alone.
    first = std::min(first, count - 1);
    last = std::min(last, count);
    maxX = minX = stars[first].x;
    maxXIndex = minXIndex = first;
    maxY = minY = stars[first].y;
    const int p = static_cast<int>(std::pow(10.0, priceDecimals));
    for (int i = first + 1; i < last; ++i) {
        const StarFieldItem& star = stars[i];
        if (star.x > maxX) {
            maxX = star.x;
            maxXIndex = i;
        }
        if (star.x < minX) {
            minX = star.x;
            minXIndex = i;
        }
        // The vertical range moves only by whole steps of the shown decimals.
        const double scaled = std::trunc(p * star.y);
        // With one decimal p is 10. If maxY is 1.5, a star at 1.58 truncates to 15 and changes
        // nothing, while 1.62 truncates to 16 and moves maxY to the full 1.62.
        if (scaled > p * maxY)
            maxY = star.y;
        if (scaled < p * minY)
            minY = star.y;
    }
    WORD xColumn = 0;
    WORD yColumn = 0;
    // The pane needs no check here, since Stars returns items only when there is one.
    Pane()->GetAxisColumns(&xColumn, &yColumn);
    if (xColumn == kStarChangeColumn) {
        maxX = std::min(maxX, kStarChangeCap);
        minX = std::max(minX, -kStarChangeCap);
    }
    if (yColumn == kStarChangeColumn) {
        maxY = std::min(maxY, kStarChangeCap);
        minY = std::max(minY, -kStarChangeCap);
    }
    // Equal ends are spread by 1. A range of zero width would make the hit tolerances zero, and
    // their strict comparisons could then match no star.
    if (minY == maxY)
        maxY = minY + 1;
    if (minX == maxX)
        maxX = minX + 1;
}

void CDrawTStarField::RecalcLayout(int) {
    // Runs before the graphics check, so the ranges are current even when there is nothing to lay
    // out on.
    ScanRanges(-1, -1);
    if (!graphics)
        return;
    int reported[2] = {0, 0};
    const CRect margins = graphics->CalcAxisMargins(reported, figureType, nullptr);
    const CRect area(chartRect.left + margins.left, chartRect.top + margins.top,
                     chartRect.right - margins.right, chartRect.bottom - margins.bottom);
    graphics->RemoveStyle(kStarRemovedStyles);
    graphics->AddStyle(kStarAddedStyles);
    gridX.clear();
    slotX.clear();
    int count = 0;
    const StarFieldItem* stars = Stars(&count);
    dataCount = 0;
    for (int i = 0; stars != nullptr && i < count; ++i) {
        // Counts distinct x values by comparing neighbours, so equal values must stand side by
        // side: 1, 1, 2 counts as 2.
        if (i == 0 || stars[i].x != stars[i - 1].x)
            ++dataCount;
    }
    if (rowCount > 0)
        rowHeight = area.Height() / rowCount;
    graphics->SetLogicalRange(0, 0, area.Width(), area.Height());
    graphics->SetDrawRect(chartRect);
    graphics->SetXDivisions(visibleCount);
    graphics->SetYDivisions(rowCount);
    graphics->SetGridColors(FindChartColor("日线图，网格竖线"), FindChartColor("日线图，网格横线"));
}

// The chart rectangle less 8 pixels on each side. It can come out with no positive size, so
// callers test width and height before dividing.
CRect CDrawTStarField::InsetChart() const {
    CRect inner = graphics ? graphics->GetChartRect() : CRect();
    inner.DeflateRect(kStarInset, kStarInset);
    return inner;
}

CDoublePoint CDrawTStarField::PixelToValue(int px, int py) const {
    const CRect r = InsetChart();
    CDoublePoint value{0, 0};
    if (r.Height() >= 1) {
        // Clamping makes a cursor in the margin read the end of the range. The height check above
        // also keeps the bounds in order, as std::clamp requires.
        py = std::clamp(py, static_cast<int>(r.top), static_cast<int>(r.bottom));
        // Pixels grow downwards and values upwards, hence the distance from the bottom: for a
        // range of 0 to 10 between top 8 and bottom 108, pixel 33 gives 10 * 75 / 100 = 7.5.
        value.y = minY + (maxY - minY) * (r.bottom - py) / r.Height();
    }
    if (r.Width() >= 1) {
        px = std::clamp(px, static_cast<int>(r.left), static_cast<int>(r.right));
        value.x = minX + (maxX - minX) * (px - r.left) / r.Width();
    }
    return value;
}

int CDrawTStarField::CollectHits(std::vector<StarFieldItem*>* out, CDoublePoint value) {
    if (out == nullptr)
        return 0;
    out->clear();
    int count = 0;
    StarFieldItem* stars = Stars(&count);
    const CRect r = InsetChart();
    if (stars == nullptr || r.Width() < 1 || r.Height() < 1)
        return 0;
    WORD xColumn = 0;
    WORD yColumn = 0;
    Pane()->GetAxisColumns(&xColumn, &yColumn);
    // Eight pixels expressed in axis values: a range of 20 across 400 pixels gives 0.4.
    const double tolX = kStarInset * (maxX - minX) / r.Width();
    const double tolY = kStarInset * (maxY - minY) / r.Height();
    const double vx = value.x;
    const double vy = value.y;
    for (int i = 0; i < count; ++i) {
        StarFieldItem& star = stars[i];
        // A star beyond a capped range stands at its edge: it is found there.
        if (xColumn == kStarChangeColumn && StarWithin(star.y, vy - 2 * tolY, vy + 2 * tolY)) {
            if (StarWithin(vx, maxX - tolX, maxX + tolX) || StarWithin(vx, minX - tolX, minX + tolX))
                out->push_back(&star);
        } else if (yColumn == kStarChangeColumn && StarWithin(star.x, vx - 2 * tolX, vx + 2 * tolX)) {
            // A star at 44 lies far outside the ordinary box when the axis ends at 11.1, so near
            // the top or bottom edge the cursor is compared with the edge instead, and the star
            // must lie at or beyond it.
            if ((StarWithin(vy, maxY - 2 * tolY, maxY + 2 * tolY) && star.y >= maxY) ||
                (StarWithin(vy, minY - tolY, minY + tolY) && star.y <= minY))
                out->push_back(&star);
        }
        if (star.x < vx - 2 * tolX)
            continue;
        if (star.x > vx - tolX && star.x < vx + tolX && star.y > vy - tolY && star.y < vy + tolY)
            out->push_back(&star);
        // Ending the scan here relies on the stars being in ascending x order. The margin is twice
        // the hit box, so no ordinary hit is lost to it.
        if (star.x > vx + 2 * tolX)
            break;
    }
    return static_cast<int>(out->size());
}

int CDrawTStarField::CollectHitsAt(std::vector<StarFieldItem*>* out, int px, int py) {
    // Outside the chart the caller's list is left as it was, not cleared, so only the returned 0
    // tells that nothing was hit.
    if (!graphics || !graphics->GetChartRect().PtInRect(CPoint(px, py)))
        return 0;
    return CollectHits(out, PixelToValue(px, py));
}

BOOL CDrawTStarField::OnLButtonDblClk(UINT, int x, int y, CUOView*) {
    std::vector<StarFieldItem*> hits;
    if (Pane() == nullptr || CollectHitsAt(&hits, x, y) == 0)
        return FALSE;
    StarFieldItem* picked = hits.front();
    if (hits.size() > 1) {
        const CDoublePoint value = PixelToValue(x, y);
        double best = -1;
        for (StarFieldItem* star : hits) {
            // The distance is measured in axis values, not pixels. On a tie the earlier star
            // stays, and the negative start of best marks that none has been measured yet.
            const double distance = std::hypot(star->x - value.x, star->y - value.y);
            if (best < 0 || distance < best) {
                best = distance;
                picked = star;
            }
        }
    }
    Pane()->SelectStock(picked->stock, picked);
    return TRUE;
}

int CDrawTStarField::GetValueTexts(TextPair* out, POINT point) {
    if (out == nullptr)
        return 0;
    out->Clear();
    const CDoublePoint value = PixelToValue(point.x, point.y);
    CString format;
    // The format is built in two passes: the doubled percent sign survives the first, so 2
    // decimals give "%.2f" for the values below.
    format.Format("%%.%df", priceDecimals);
    out->horizontal.Format(format, value.x);
    out->vertical.Format(format, value.y);
    if (graphics && graphics->GetChartRect().PtInRect(CPoint(point))) {
        std::vector<StarFieldItem*> hits;
        CollectHits(&hits, value);
        CString starFormat;
        starFormat.Format(" X    :%%.%df\r\n Y    :%%.%df\r\n", priceDecimals, priceDecimals);
        for (const StarFieldItem* star : hits) {
            // Code and name are read through the stock pointer, so a star without one is left out
            // of the text.
            if (star->stock == nullptr)
                continue;
            CString code;
            GetPublicData()->GetCodeText(code, &star->stock->code);
            CString line;
            line.Format("代码:%s\r\n名称:%s\r\n", code.GetString(), star->stock->GetName().GetString());
            out->text += line;
            line.Format(starFormat, star->x, star->y);
            out->text += line;
        }
    }
    return 1;
}

void CDrawTStarField::Draw(CDC* dc, CUOView*) {
    if (!graphics || dc == nullptr)
        return;
    graphics->BeginDraw(dc);
    CCutStarField* pane = Pane();
    if (pane == nullptr) {
        // Each path after BeginDraw has to reach EndDraw, this early return included.
        graphics->EndDraw();
        return;
    }
    WORD xColumn = 0;
    WORD yColumn = 0;
    pane->GetAxisColumns(&xColumn, &yColumn);
    // The scales use the ranges stored by the last scan and are set before the grid, axes and
    // stars are drawn. Only the label decimals depend on the column.
    graphics->SetScaleParams(minX, maxX, 0, 0, 1, StarLabelDecimals(xColumn, priceDecimals), 1);
    graphics->SetValueRange(minY, maxY, 0, 0, 1, StarLabelDecimals(yColumn, priceDecimals), 1);
    graphics->DrawGrid();
    graphics->DrawAxes();
    int count = 0;
    const StarFieldItem* stars = pane->GetItems(&count);
    if (stars != nullptr && count > 0) {
        std::vector<GraphicsItemIcon> icons;
        icons.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            icons.push_back({stars[i].x, stars[i].y, GetImageIndex(stars[i])});
        graphics->DrawItemIcons(dc, icons.data(), 0, count, FindChartColor("均线"), ChartIconList());
    }
    // The captions are the columns' texts of the string table; the float shares read in ten thousands.
    CString xCaption;
    if (xColumn == kStarFloatShares || xColumn == kStarBShares)
        xCaption = "流通盘(万股)";
    else
        xCaption.LoadString(xColumn);
    graphics->DrawAxisCaption(xCaption, 2);
    CString yCaption;
    yCaption.LoadString(yColumn);
    graphics->DrawUnitText(yCaption, 0);
    CString shownName = name;
    shownName.TrimRight();
    CToptextType title;
    title.text = "星空图";
    title.color = ChartColor("图元内顶部标题文本");
    CToptextType category;
    category.text = shownName;
    category.color = ChartColor("名称文本");
    CToptextType total;
    // The count is the pane's full number of stars, and it reads 0 when there are none, as the
    // titles are drawn either way.
    total.text.Format("星星数： %d 个", count);
    total.color = ChartColor("固定文本");
    graphics->DrawTitleItems({&title, &category, &total});
    graphics->EndDraw();
}
