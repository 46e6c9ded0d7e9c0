/*
 * Fills a square grid with numbers, gives each cell a price, degrees and a percentage derived from
 * its number, and paints it. RecalcLayout runs the numbering walk first and then makes the cells
 * from the recorded positions. Cell rectangles are stored without the pan offset, which DrawCells
 * adds when painting and CellAt when it looks up a point for a click or a tip. Number 0 means no
 * cell throughout. EditSettings clears the layout flag, so the next drawing builds the grid anew.
 */
#include "lmr/chart/drawing/lines/draw_gann_square.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNCREATE(CDrawGannSquare, CDrawGannBase)

int CDrawGannSquare::showNumbers = 0;
// DrawCells writes this at every drawing and GetCaption reads it. Being static it is shared by all
// squares and describes the one drawn last.
int CDrawGannSquare::pricesFit = 1;

namespace {

constexpr BYTE kGannSquareIdAttribute = 2;
constexpr int kGannCellInset = 2;

// An odd count gives the grid one middle cell, which the spiral starts from and CellFill colours:
// with 9 columns it is index 4.
bool GannSquareCountFits(int count) {
    return count >= 1 && count <= CDrawGannSquare::kMaxCount && count % 2 == 1;
}

} // namespace

CDrawGannSquare::CDrawGannSquare() {
    AssignObjectID(kObjectId, kGannSquareIdAttribute);
    SetHelpText("[江恩正方]");
}

CDrawGannSquare::~CDrawGannSquare() = default;

// A refused count leaves the old one in place. The layout is not touched here, so the caller has
// to clear the layout flag, as EditSettings does.
BOOL CDrawGannSquare::SetCount(int count) {
    if (!GannSquareCountFits(count))
        return FALSE;
    m_columns = m_rows = count;
    return TRUE;
}

// Numbers start at 1 and cell n is stored at index n - 1. The pointer lasts until the next layout
// clears the cells.
const CDrawGannSquare::CellParam* CDrawGannSquare::GetCell(int number) const {
    if (number < 1 || number > static_cast<int>(m_cells.size()))
        return nullptr;
    return m_cells[static_cast<size_t>(number) - 1].get();
}

// The numbering walk. Normal: up each column from the bottom, columns left to right. Spiral: from the
// centre one step right, then winding counter-clockwise ring by ring to the bottom-right corner.
void CDrawGannSquare::NumberGrid() {
    // Table entries outside the current count must read 0, which GetCell answers with null.
    std::memset(m_table, 0, sizeof m_table);
    m_positions.clear();
    const int n = m_columns;
    const int centre = n / 2;
    // The normal arrangement begins in the bottom-left corner. With 9 columns, 9 tops the first
    // column, 10 starts the second at the bottom and 81 ends in the top-right corner.
    int column = m_arrangement == 1 ? 0 : centre;
    int row = m_arrangement == 1 ? n - 1 : centre;
    for (int number = 1; number <= n * n; ++number) {
        m_table[column][row] = number;
        m_positions.push_back(POINT{column, row});
        if (m_arrangement == 1) {
            if (column == n - 1 && row == 0)
                break;
            if (row > 0) {
                --row;
            } else {
                ++column;
                row = n - 1;
            }
            continue;
        }
        // Every spiral ring closes in its bottom-right corner, so this one is the last cell; for a
        // count of 1 it is also the first.
        if (column == n - 1 && row == n - 1)
            break;
        if (number == 1) {
            ++column;
            continue;
        }
        // The distances from the centre tell which edge of the ring the walk is on; a tie is a
        // corner, where it turns. In offsets from the centre with y downwards: 2 at (1,0), 3 at
        // (1,-1), 4 at (0,-1), 5 at (-1,-1), 7 at (-1,1), 9 at (1,1). From 9 it goes one further
        // right to 10 at (2,1), which opens the next ring.
        const int dx = std::abs(column - centre);
        const int dy = std::abs(row - centre);
        if (column < centre && row < centre)
            (dx < dy ? column : row) += dx < dy ? -1 : 1;
        else if (column < centre)
            (dy < dx ? row : column) += 1;
        else if (row < centre)
            (dy < dx ? row : column) -= 1;
        else if (dy < dx)
            --row;
        else
            ++column;
    }
}

CRect CDrawGannSquare::CellRect(int column, int row) const {
    CRect grid;
    GetGridRect(grid);
    // Whole pixels per cell; the remainder stays free at the right and bottom. 460 pixels over 9
    // columns give 51, so from a left edge of 0 the first cell runs from 2 to 51 and the second
    // from 53 to 102.
    const int w = grid.Width() / m_columns;
    const int h = grid.Height() / m_rows;
    const int left = grid.left + column * w + kGannCellInset;
    const int top = grid.top + row * h + kGannCellInset;
    return CRect(left, top, left + w - kGannCellInset, top + h - kGannCellInset);
}

std::unique_ptr<CDrawGannSquare::CellParam> CDrawGannSquare::MakeCellParam(int number) const {
    // The null past the last number is what ends the loop in RecalcLayout.
    if (number < 1 || number > m_columns * m_rows || number > static_cast<int>(m_positions.size()))
        return nullptr;
    const POINT at = m_positions[static_cast<size_t>(number) - 1];
    auto cell = std::make_unique<CellParam>();
    cell->number = number;
    cell->rect = CellRect(at.x, at.y);
    // A start price of 0 would divide by zero in the percentage, so 1 takes its place there.
    const float base = m_startPrice == 0 ? 1.0f : m_startPrice;
    const float step = static_cast<float>(number - 1) * m_factor;
    // With start price 10 and factor 0.1, cell 20 is 19 steps of 0.1 away: 11.900 as resistance or
    // 8.100 as support, 19 or -19 percent, and 19 * 0.36 = 6.84 degrees.
    const float price = m_support == 0 ? m_startPrice + step : m_startPrice - step;
    std::snprintf(cell->priceText, sizeof cell->priceText, "%.3f", static_cast<double>(price));
    cell->degrees = static_cast<float>(number - 1) * 0.36f;
    cell->percent = (price - m_startPrice) * 100 / base;
    return cell;
}

int CDrawGannSquare::RecalcLayout() {
    if (CDrawGannBase::RecalcLayout() != 0)
        return 1;
    // Must come before the cells are made: MakeCellParam takes each place from the positions
    // recorded here.
    NumberGrid();
    m_cells.clear();
    for (int number = 1;; ++number) {
        std::unique_ptr<CellParam> cell = MakeCellParam(number);
        if (!cell)
            break;
        m_cells.push_back(std::move(cell));
    }
    return 0;
}

CString CDrawGannSquare::GetCaption() {
    CString format;
    format.Format("江恩正方   起始价格:%%.%df   变换系数:%%.3f   格数:%%d   %%s   %%s   ", m_priceDecimals);
    CString caption;
    caption.Format(format, static_cast<double>(m_startPrice), static_cast<double>(m_factor), m_columns,
                   m_support ? "支撑位" : "阻力位", m_arrangement == 1 ? "普通排列" : "逆时针螺旋排列");
    caption += showNumbers || !pricesFit ? "显示编号" : "显示价格";
    return caption;
}

void CDrawGannSquare::Draw(CDC* dc, const RECT& rect) {
    CDrawGannBase::Draw(dc, rect);
    if (dc == nullptr)
        return;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    FillBackground(dc);
    DrawCells(dc);
    // Comes after the cells because the caption names prices or numbers according to the fit
    // DrawCells has just measured.
    DrawCaption(dc);
    dc->SetBkMode(oldMode);
}

COLORREF CDrawGannSquare::CellFill(int column, int row, int number) const {
    const int centre = m_columns / 2;
    // The order of the tests settles overlaps: the centre keeps its colour even when selected,
    // while a selection hides the centre line and diagonal colours.
    if (column == centre && row == centre)
        return kCentreColour;
    if (number == m_selected)
        return kSelectedColour;
    if (column == centre || row == centre)
        return kCentreLineColour;
    if (std::abs(row - centre) == std::abs(column - centre))
        return kDiagonalColour;
    return ChartColor("背景");
}

// Prices are shown while the widest one fits a cell; otherwise, or when the user chose numbers,
// every cell shows its number, in a small font when even the label does not fit.
void CDrawGannSquare::DrawCells(CDC* dc) {
    CRect grid;
    GetGridRect(grid);
    const int cellWidth = grid.Width() / m_columns;
    const int count = m_columns * m_rows;
    // As support, prices fall from the start price, so that one is measured; as resistance the
    // last cell has the highest, for 81 cells from 10 by 0.1 it is 10 + 80 * 0.1 = 18.
    const float widest = m_support ? m_startPrice : m_startPrice + static_cast<float>(count - 1) * m_factor;
    CString label;
    if (showNumbers)
        label.Format("%d", count);
    else
        label.Format("%.3f", static_cast<double>(widest));
    {
        ScopedFont settings(dc->m_hDC, FindChartFont("横向坐标"));
        const SIZE size = TextExtentOf(*dc, label);
        pricesFit = 1;
        // Replaces the font before the ScopedFont below takes the pointer, so the new one is
        // selected and the old one is not in use on the DC through it.
        ReplaceOwnFont(cellWidth < size.cx, FALSE);
    }
    ScopedFont own(dc->m_hDC, m_ownFont.get());
    // Measured again in the font now selected, since the smaller one may let the prices fit after
    // all.
    if (!showNumbers)
        pricesFit = cellWidth - 2 >= TextExtentOf(*dc, label).cx ? 1 : 0;
    ScopedTextColor text(dc->m_hDC, ChartColor("固定文本"));
    const COLORREF frame = ChartColor("竖线");
    const CRect area = DrawingArea();
    for (int column = 0; column < m_columns; ++column) {
        for (int row = 0; row < m_rows; ++row) {
            const int number = m_table[column][row];
            const CellParam* cell = GetCell(number);
            if (cell == nullptr)
                continue;
            CRect box = cell->rect;
            box.OffsetRect(m_pan.x, m_pan.y);
            CRect overlap;
            // Cells panned wholly out of the drawing area are skipped; those partly inside are
            // painted in full.
            if (!overlap.IntersectRect(&box, &area))
                continue;
            dc->FillSolidRect(&box, CellFill(column, row, number));
            CString shown;
            if (pricesFit && !showNumbers)
                shown = cell->priceText;
            else
                shown.Format("%d", number);
            RECT textBox = box;
            ::DrawText(dc->m_hDC, shown, -1, &textBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
            ScopedPen pen(dc->m_hDC, PS_SOLID, 1, frame);
            dc->MoveTo(box.left, box.top);
            dc->LineTo(box.left, box.bottom);
            dc->LineTo(box.right, box.bottom);
            dc->LineTo(box.right, box.top);
            dc->LineTo(box.left, box.top);
        }
    }
}

int CDrawGannSquare::CellAt(POINT point) const {
    CRect grid;
    GetGridRect(grid);
    grid.OffsetRect(m_pan.x, m_pan.y);
    if (!grid.PtInRect(point))
        return 0;
    // Fractional sizes spread the whole grid over the cells, so the gaps between cells and the
    // leftover pixels also belong to one. The clamp keeps rounding at the far edge inside the
    // table.
    const double width = static_cast<double>(grid.Width()) / m_columns;
    const double height = static_cast<double>(grid.Height()) / m_rows;
    if (width == 0 || height == 0)
        return 0;
    const int column = std::clamp(static_cast<int>((point.x - grid.left) / width), 0, m_columns - 1);
    const int row = std::clamp(static_cast<int>((point.y - grid.top) / height), 0, m_rows - 1);
    const int number = m_table[column][row];
    return GetCell(number) != nullptr ? number : 0;
}

BOOL CDrawGannSquare::OnCellClick(POINT point) {
    const int number = CellAt(point);
    if (number == 0)
        return FALSE;
    // Only the colour changes, so a redraw is enough and the layout stays.
    m_selected = number;
    RedrawTool();
    return TRUE;
}

BOOL CDrawGannSquare::GetTipText(GannTip* tip, POINT point) {
    // A point off the grid gives number 0 and so a null cell; the tip is then left untouched.
    const CellParam* cell = GetCell(CellAt(point));
    if (cell == nullptr)
        return FALSE;
    *tip = GannTip{};
    tip->title = "江恩工具";
    tip->text.Format("编号：%d\r\n数据：%s\r\n度数：%.2f\r\n百分比：%.2f%%", cell->number, cell->priceText,
                     static_cast<double>(cell->degrees), static_cast<double>(cell->percent));
    return TRUE;
}

BOOL CDrawGannSquare::EditSettings() {
    if (m_view == nullptr)
        return FALSE;
    GannSquareSettings settings{m_startPrice, m_factor, m_columns, m_arrangement, m_support, showNumbers};
    if (!m_view->EditGannSettings(kSquareSettingsKind, &settings))
        return FALSE;
    bool changed = false;
    const auto take = [&changed](auto& field, auto value) {
        // The value is cast to the field's type before comparing, so a double that rounds to the
        // stored float does not count as a change.
        if (field != static_cast<std::remove_reference_t<decltype(field)>>(value)) {
            field = static_cast<std::remove_reference_t<decltype(field)>>(value);
            changed = true;
        }
    };
    take(m_startPrice, settings.startPrice);
    take(m_factor, settings.factor);
    // The count goes through SetCount instead of take, so an even or out-of-range entry is dropped
    // while the other settings still apply.
    if (settings.count != m_columns && SetCount(settings.count))
        changed = true;
    take(m_arrangement, settings.arrangement);
    take(m_support, settings.support);
    take(showNumbers, settings.showNumbers);
    if (!changed)
        return FALSE;
    m_layoutDone = 0;
    RedrawTool();
    return TRUE;
}
