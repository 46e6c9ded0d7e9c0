/*
 * Keeps a grid of texts in one row-by-row vector and paints it in equal cells over the object's
 * rectangle. SetGrid has to come first, because texts set on an empty grid are dropped. Reads and
 * writes go through CellIndex, and Draw hands each text to the virtual DrawCellText.
 */
#include "lmr/chart/draw_r_table.h"

#include "lmr/chart/chart_entries.h"
#include "lmr/chart/scoped_drawing.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

void CDrawRTable::SetGrid(int columns, int rows) {
    columnCount = columns > 0 ? columns : 0;
    rowCount = rows > 0 ? rows : 0;
    itemCount = rowCount;
    cellTexts.assign(static_cast<size_t>(columnCount) * static_cast<size_t>(rowCount), CString());
}

int CDrawRTable::CellIndex(int column, int row) const {
    if (column < 0 || row < 0 || column >= columnCount)
        return -1;
    // With 3 columns, column 1 of row 2 is 2 * 3 + 1 = 7. The column is checked on its own above,
    // because a column of 3 would otherwise land in the next row.
    const int index = row * columnCount + column;
    return index < static_cast<int>(cellTexts.size()) ? index : -1;
}

void CDrawRTable::SetCellText(int column, int row, const CString& text) {
    const int index = CellIndex(column, row);
    if (index >= 0)
        cellTexts[static_cast<size_t>(index)] = text;
}

CString CDrawRTable::GetCellText(int column, int row) const {
    const int index = CellIndex(column, row);
    return index >= 0 ? cellTexts[static_cast<size_t>(index)] : CString();
}

// The division drops the remainder: 100 pixels over 3 columns give cells of 33 and leave 1 pixel
// at the right edge.
RECT CDrawRTable::GetCellRect(int column, int row) const {
    const int width = columnCount > 0 ? (m_rect.right - m_rect.left) / columnCount : 0;
    const int height = rowCount > 0 ? (m_rect.bottom - m_rect.top) / rowCount : 0;
    const int left = m_rect.left + column * width;
    const int top = m_rect.top + row * height;
    return RECT{left, top, left + width, top + height};
}

int CDrawRTable::DrawCellText(CDC* dc, const CString& text, int count, RECT* rect, UINT format) {
    if (dc == nullptr)
        return 0;
    return ::DrawText(dc->m_hDC, text, count, rect, format);
}

void CDrawRTable::Draw(CDC* dc, CUOView*) {
    if (dc == nullptr || !IsVisible())
        return;
    dc->FillSolidRect(&m_rect, ChartColor("背景"));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    ScopedTextColor colour(dc->m_hDC, ChartColor("详细小窗文本颜色"));
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            RECT cell = GetCellRect(column, row);
            DrawCellText(dc, GetCellText(column, row), -1, &cell, DT_LEFT | DT_SINGLELINE);
        }
    }
    dc->SetBkMode(oldMode);
}
