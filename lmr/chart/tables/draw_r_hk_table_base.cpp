/*
 * Keeps the whole list of texts in items and copies one page of it at a time into cellTexts below
 * the header row. A refill runs ClearItems, AddPages, SetItemText and then ShowPage, because
 * SetItemText drops a text that has no room yet and the cells change only in ShowPage. The derived
 * class has to set columnCount and cellsPerPage beforehand. Clicks reach the page turns through
 * HitTestCell and HitPage.
 */
#include "lmr/chart/tables/draw_r_hk_table_base.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/formula/output_line.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <algorithm>

CDrawRHKTableBase::CDrawRHKTableBase(const RECT& rect) : CDrawRTable(rect) {}

// currentPage is left alone, so that ShowPage(-1) can return to the same page after a refill.
void CDrawRHKTableBase::ClearItems() {
    items.clear();
    pageCount = 0;
}

void CDrawRHKTableBase::AddPages(int n) {
    if (cellsPerPage <= 0)
        return;
    // Rounds up to whole pages: with 28 cells a page, 30 texts give (30 + 27) / 28 = 2 pages. For
    // no texts pageCount stays 0 while items still gets one page of blanks.
    pageCount += (std::max(n, 0) + cellsPerPage - 1) / cellsPerPage;
    items.resize(static_cast<size_t>(std::max(pageCount, 1)) * cellsPerPage);
}

void CDrawRHKTableBase::SetItemText(int column, int row, const CString& text) {
    const int columns = columnCount;
    if (columns <= 0 || column < 0 || row < 0)
        return;
    // Items lie row by row within a page. With 4 columns and 28 cells a page, column 5 of row 2
    // becomes 2 * 4 + 1 + 28 = 37, the second column of the next page. The row must be below the
    // rows of a page, or the index runs into the following one.
    const long index = static_cast<long>(row) * columns + column % columns + static_cast<long>(column / columns) * cellsPerPage;
    if (index < static_cast<long>(items.size()))
        items[static_cast<size_t>(index)] = text;
}

void CDrawRHKTableBase::ShowPage(int page) {
    if (page == -1)
        page = currentPage < pageCount ? currentPage : 0;
    currentPage = page;
    for (int i = 0; i < cellsPerPage; ++i) {
        const size_t item = static_cast<size_t>(page) * cellsPerPage + i;
        // The first columnCount cells are the header row, so the items start after them.
        const size_t cell = static_cast<size_t>(columnCount + i);
        if (cell < cellTexts.size())
            cellTexts[cell] = item < items.size() ? items[item] : CString();
    }
    RepaintWhole(m_view);
}

void CDrawRHKTableBase::NextPage() {
    if (currentPage + 1 < pageCount)
        ShowPage(currentPage + 1);
}

void CDrawRHKTableBase::PrevPage() {
    if (currentPage > 0)
        ShowPage(currentPage - 1);
}

void CDrawRHKTableBase::ResetValueTexts(int rows) {
    cellTexts.clear();
    AddRows(rows);
}

int CDrawRHKTableBase::HitTestCell(int x, int y, CUOView*, BYTE*, CString* text) {
    const POINT point{x, y};
    for (int index = 0; index < static_cast<int>(cellTexts.size()); ++index) {
        // Rows from itemCount on are not part of the table, and cells come in row order, so the
        // search can end here.
        if (CellPosition(index).y >= itemCount)
            break;
        RECT box{};
        if (GetCellRectAt(index, &box) && ::PtInRect(&box, point)) {
            if (text != nullptr)
                *text = cellTexts[static_cast<size_t>(index)];
            return index;
        }
    }
    return -1;
}

int CDrawRHKTableBase::HitPage(int x, int y, CUOView* view) {
    const int cell = HitTestCell(x, y, view, nullptr, nullptr);
    if (cell < 0)
        return -1;
    if (cell == 0) {
        PrevPage();
        return 0;
    }
    // The outer header cells are the arrows. They return 0 even when there is no further page to
    // turn to.
    if (cell == columnCount - 1) {
        NextPage();
        return 0;
    }
    return cell + 1;
}

BOOL CDrawRHKTableBase::OnLButtonDown(UINT, int x, int y, CUOView* view) {
    return HitPage(x, y, view);
}

BOOL CDrawRHKTableBase::HeaderRect(const RECT& clip, RECT* header) const {
    RECT cell{};
    RECT meet{};
    // The header is skipped when the clip misses the first cell or ends above its bottom edge.
    if (itemCount <= 0 || !GetCellRectAt(0, &cell) || !::IntersectRect(&meet, &cell, &clip) ||
        clip.bottom < cell.bottom)
        return FALSE;
    *header = RECT{m_rect.left, cell.top - 1, m_rect.right + 1, cell.bottom};
    return TRUE;
}

void CDrawRHKTableBase::Draw(CDC* dc, CUOView* view) {
    if (dc == nullptr)
        return;
    // The table is drawn first, as the header fill then covers its first row.
    CDrawRTable::Draw(dc, view);
    RECT clip{};
    dc->GetClipBox(&clip);
    RECT header{};
    if (!HeaderRect(clip, &header))
        return;
    ScopedFont font(dc->m_hDC, FindChartFont("固定文本"));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->FillSolidRect(&header, headerColour != nullptr ? *headerColour : ChartColor("港股相关证券标题背景"));
    {
        const ColorProperty* line = FindChartColor("横线");
        ScopedPen pen(dc->m_hDC, line != nullptr ? line->penStyle : PS_SOLID,
                      line != nullptr ? std::max<int>(line->width, 1) : 1, ChartColor("横线"));
        dc->MoveTo(header.left, header.bottom - 1);
        dc->LineTo(header.right, header.bottom - 1);
    }
    // The header rectangle is one pixel wider than the table, hence the minus one: a table 220
    // wide gets arrow boxes of 55.
    const int quarter = (header.right - header.left - 1) / 4;
    const auto arrow = [&](const char* text, RECT box, bool enabled) {
        ScopedTextColor colour(dc->m_hDC, ChartColor(enabled ? "可翻页箭头色" : "不可翻页箭头色"));
        ::DrawText(dc->m_hDC, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
    arrow("<<<", RECT{header.left, header.top, header.left + quarter, header.bottom}, currentPage != 0);
    // With no pages the comparison is against -1, so an empty list shows this arrow as disabled.
    arrow(">>>", RECT{m_rect.right - quarter, header.top, m_rect.right, header.bottom}, currentPage < pageCount - 1);
    RECT titleBox{m_rect.left, std::max<int>(header.top + 1, 1), m_rect.right, header.bottom};
    ScopedTextColor colour(dc->m_hDC, titleColour != nullptr ? *titleColour : ChartColor("港股相关证券标题前景"));
    ::DrawText(dc->m_hDC, title, -1, &titleBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(oldMode);
}
