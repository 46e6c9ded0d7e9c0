// The multi-chart grid of a page: its nested splitter made afresh for a command, or rebuilt from the
// page file's grid block. Filling the cells is the multi-chart page's own work (BuildMultiChart).
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/multi_chart_grid.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/stock_link_param.h"
#include "platform/base/archive.h"

#include <algorithm>

namespace {
constexpr int kGridSplitStyle = ST_SplitterWnd::kStyleGrid;
// The chart grid lines' colour parts the cells.
constexpr short kGridColourId = 87;

const COLORREF* GridColourSource() {
    ColorProperty* entry =
        GetPublicData() != nullptr ? GetPublicData()->GetColorProperty(kGridColourId) : nullptr;
    return entry != nullptr ? &entry->colour : nullptr;
}

bool IsGridCount(int count) {
    return count >= 1 && count <= kMultiChartMaxCount;
}

// Clears the frame's active pane, stops the page's work and removes the previous grid.
void ClearForGrid(CViewCutPage* page, CSplitterWnd*& splitter) {
    if (CPageFrameBase* frame = page->GetPageChildFrame())
        frame->SetActivePane(nullptr);
    page->StopPageWorker();
    if (splitter != nullptr) {
        if (::IsWindow(splitter->m_hWnd))
            splitter->DestroyWindow();
        delete splitter;
        splitter = nullptr;
    }
}

// The grid's splitter as a child of the page; null when its window cannot be made.
ST_SplitterWnd* MakeGridSplitter(CViewCutPage* page, int rows, int columns) {
    auto* splitter = new ST_SplitterWnd(0, FALSE);
    if (!splitter->CreateStatic(page, rows, columns, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) {
        if (::IsWindow(splitter->m_hWnd))
            splitter->DestroyWindow();
        delete splitter;
        return nullptr;
    }
    splitter->SetSplitStyle(kGridSplitStyle, GridColourSource(), 0xFFFFFF);
    return splitter;
}

// The chart cell at (row, column) made in the splitter; null for a ranking cell or a failed one.
CViewCutPage* MakeGridCell(CSplitterWnd* splitter, int row, int column, CRuntimeClass* cellClass, int kind) {
    CCreateContext context;
    splitter->CreateView(row, column, cellClass, CSize(0, 0), &context);
    if (kind == kMultiChartRankingKind)
        return nullptr;
    auto* cell = dynamic_cast<CViewCutPage*>(splitter->GetPane(row, column));
    if (cell == nullptr)
        return nullptr;
    cell->SetPageParam(kind);
    cell->OnInitialUpdate();
    return cell;
}
} // namespace

int CViewCutPage::BuildMultiChartLayout(CRuntimeClass* cellClass, int command, const StockLinkParam* record,
                                        const std::vector<StockUserInfo*>* list, const void* data) {
    if (cellClass == nullptr)
        return 0;
    ClearForGrid(this, m_pSplitter);
    const MultiChartGrid grid = MultiChartGridFromSettings(command);
    if (grid.kind == 0)
        return 0;
    SetPageParam(grid.kind);
    ST_SplitterWnd* splitter = MakeGridSplitter(this, grid.rows, grid.columns);
    if (splitter == nullptr)
        return 0;
    m_pSplitter = splitter;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            MakeGridCell(splitter, row, column, cellClass, grid.kind);
    BuildMultiChart(command, record, command, list, data);
    return 0;
}

int CViewCutPage::LoadMultiChartLayout(CArchive& ar, CRuntimeClass* cellClass, int command) {
    if (cellClass == nullptr)
        return 0;
    ClearForGrid(this, m_pSplitter);
    int rows = 0;
    int columns = 0;
    ar >> rows >> columns;
    const int kind = MultiChartKindOf(command);
    if (kind == 0)
        return 0;
    // A grid no splitter can hold: what follows cannot be read in step.
    if (!IsGridCount(rows) || !IsGridCount(columns))
        AfxThrowArchiveException(CArchiveException::genericException);
    SetPageParam(kind);
    ST_SplitterWnd* splitter = MakeGridSplitter(this, rows, columns);
    if (splitter == nullptr)
        return 0;
    m_pSplitter = splitter;
    std::vector<CViewCutPage*> cells;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            CCreateContext context;
            splitter->CreateView(row, column, cellClass, CSize(0, 0), &context);
            auto* cell = kind != kMultiChartRankingKind
                             ? dynamic_cast<CViewCutPage*>(splitter->GetPane(row, column))
                             : nullptr;
            if (cell == nullptr)
                continue;
            cell->SetPageParam(kind);
            StockLinkParam cellRecord{};
            cellRecord.Serialize(ar);
            cell->SetPageRecord(&cellRecord);
            cell->OnInitialUpdate();
            cells.push_back(cell);
        }
    for (CViewCutPage* cell : cells) {
        const StockLinkParam shown = *cell->GetPageRecord();
        cell->GotoStock(&shown, 1, 0, nullptr, 0);
        if (auto* pane = dynamic_cast<CCutTechAnalysis*>(cell->GetCurrentCut()))
            pane->Serialize(ar);
    }
    CRect rect;
    GetDrawRect(&rect);
    LogicalToDeviceRect(&rect);
    for (int row = 0; row < rows; ++row)
        splitter->SetRowInfo(row, std::max(0, rect.Height() / rows), 0);
    for (int column = 0; column < columns; ++column)
        splitter->SetColumnInfo(column, std::max(0, rect.Width() / columns), 0);
    if (CPageFrameBase* frame = GetActiveChildFrame(); frame != nullptr && !cells.empty()) {
        frame->SetActivePane(cells.front());
        frame->ActivatePage(cells.front());
    }
    splitter->RecalcLayout();
    splitter->MoveWindow(&rect, TRUE);
    SetPageRect(RECT{}, -1);
    SendRequests();
    return 0;
}
