// The quote report under the mouse and the keys: the highlighted row under the pointer, and the
// focus instrument handed to the current page's link after a click or a key.
#include "lmr/grid/grid_table_report.h"

#include "common/stock/stock_user_info.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

// Tracks the row under the pointer and ties the focused instrument to the table parameter. Mouse
// moves go through SetHotRow, which remembers the old row so that RedrawHotRows can repaint both.
// Clicks, and keys on a page of view type 1, end in LinkFocusStock after the base has handled
// them.
void CGridTableReport::OnMouseMove(UINT flags, CPoint point) {
    CUOGridTable::OnMouseMove(flags, point);
    if (mouseMode != 0) {
        m_hotRow = -1;
        return;
    }
    const CCellID cell = GetCellFromPt(lastMousePoint.x, lastMousePoint.y);
    if (IsValid(cell) && cell.row != 0) {
        // Moving within one row repaints nothing.
        if (cell.row != m_hotRow)
            SetHotRow(cell.row);
        return;
    }
    SetHotRow(-1);
}

void CGridTableReport::SetHotRow(int row) {
    m_previousHotRow = m_hotRow;
    m_hotRow = row;
    RedrawHotRows();
}

// The row test drops the -1 marker and rows past the end of a list that has become shorter.
void CGridTableReport::RedrawHotRows() {
    if (GetSafeHwnd() == nullptr)
        return;
    for (int row : {m_previousHotRow, m_hotRow}) {
        if (row < GetFixedRowCount() || row >= GetRowCount())
            continue;
        for (int col = 0; col < GetColumnCount(); ++col)
            if (IsCellVisible(row, col))
                RedrawCell(row, col);
    }
}

void CGridTableReport::OnLButtonDown(UINT flags, CPoint point) {
    CUOGridTable::OnLButtonDown(flags, point);
    LinkFocusStock();
}

void CGridTableReport::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Ranking keys are used up here and never reach the base.
    if (OnRankingKey(key))
        return;
    CUOGridTable::OnKeyDown(key, repeat, flags);
    CPageFrameBase* frame = ActiveReportFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page != nullptr && page->IsViewType(1))
        LinkFocusStock();
}

void CGridTableReport::LinkFocusStock() {
    CPageFrameBase* frame = ActiveReportFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    StockUserInfo* stock = GetFocusStock();
    if (page == nullptr || stock == nullptr)
        return;
    const StockLinkParam* record = page->GetPageRecord();
    if (record == nullptr)
        return;
    // Working on a copy keeps the page's own record unchanged; only the code differs from it.
    StockLinkParam link = *record;
    link.code = stock->code;
    SetTableParam(&link);
}
