// The keys of the multi-chart page: a cell passes each key up to its grid first, so that paging
// through instruments and Esc act on the whole grid; a double click shows one cell alone.
#include "lmr/grid/view_multi.h"

#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/grid/board_settings.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/st_splitter_wnd.h"

#include "common/messages/registered_messages.h"

#include <algorithm>

namespace {
// Keys the page frame sends itself carry this lParam; they never go up to the grid.
constexpr UINT kFrameKeyParam = 0x1000;

int PositionByCode(const std::vector<StockUserInfo*>& stocks, const StockUserInfo* stock) {
    for (size_t at = 0; stock != nullptr && at < stocks.size(); ++at)
        if (stocks[at] != nullptr && CString(stocks[at]->code.code, 6) == CString(stock->code.code, 6))
            return static_cast<int>(at);
    return -1;
}
} // namespace

void CViewMulti::OnKeyInput(UINT key, UINT repeat, UINT flags) {
    const UINT param = flags * 65536 + repeat;
    if ((key == VK_F3 || key == VK_F4) && param != kFrameKeyParam && HasMultiStyle(kPeriodsMode) &&
        PassKeyToDefaultFrame(key, param) != 0)
        return;
    CViewCutPage::OnKeyInput(key, repeat, flags);
    // F9 ends the keyboard wizard's choice, which may have given the cell another instrument.
    if (key == VK_F9)
        KeepChosenStock();
}

void CViewMulti::KeepChosenStock() {
    if (m_pBoardChart == nullptr) {
        SaveMultiSettings();
        return;
    }
    // The key went to this cell, whichever cell the frame has active.
    CUODrawObj* pane = GetCurrentCut();
    const StockUserInfo* stock = pane != nullptr ? pane->GetStock() : nullptr;
    if (stock == nullptr)
        return;
    m_pBoardChart->code = stock->code;
    WriteBoardChart(BoardSettingsFile(), *m_pBoardChart);
}

int CViewMulti::OnViewKey(UINT key, UINT repeat, UINT flags) {
    const UINT param = flags * 65536 + repeat;
    if ((key == VK_F7 || key == VK_F8) && param != kFrameKeyParam && repeat != messages::ParentMessage() &&
        !HasMultiStyle(kPeriodsMode | kRankingMode) && StepCellsPeriod(key == VK_F8) != 0)
        return 1;
    if (param != kFrameKeyParam && key != messages::ParentMessage())
        if (auto* splitter = dynamic_cast<CUOSplitterWnd*>(GetParent())) {
            MSG record{};
            record.hwnd = m_hWnd;
            record.message = WM_KEYDOWN;
            record.wParam = key;
            record.lParam = static_cast<LPARAM>(param);
            if (splitter->SendMessage(messages::ParentMessage(), reinterpret_cast<WPARAM>(m_hWnd),
                                      reinterpret_cast<LPARAM>(&record)) != 0)
                return 0;
        }
    if (key == VK_RETURN && param != kFrameKeyParam && !HasMultiStyle(kRankingMode) &&
        DoubleClickActivePane())
        return 1;
    const int taken = CViewCutPage::OnViewKey(key, repeat, flags);
    // A sub-chart deleted in one chart of a grid of instruments leaves all its charts.
    if (key == VK_DELETE && HasMultiStyle(kStocksMode) && !IsInSuspensionPage()) {
        SaveCurrentTechPane();
        SyncMultiChartTechPanes();
    }
    return taken;
}

BOOL CViewMulti::DoubleClickActivePane() {
    CPageFrameBase* frame = GetPageChildFrame();
    CWnd* active = frame != nullptr ? frame->GetActivePane() : nullptr;
    if (active == nullptr || !::IsWindow(active->m_hWnd))
        return FALSE;
    // Enter acts as a double click on the chart that has the keyboard: a cell is maximised.
    active->SendMessage(WM_LBUTTONDBLCLK, VK_RETURN, 0);
    return TRUE;
}

int CViewMulti::PassKeyToDefaultFrame(UINT key, UINT param) {
    CPageFrameBase* frame = OpenDefaultPageFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr || page == this)
        return 0;
    page->SetCurrentStock(GetCurrentStock(0));
    page->SendMessage(WM_KEYDOWN, key, static_cast<LPARAM>(param));
    return 1;
}

LRESULT CViewMulti::OnParentKeyMessage(WPARAM wParam, LPARAM lParam) {
    return OnParentKey(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                       reinterpret_cast<const MSG*>(lParam));
}

int CViewMulti::OnParentKey(CWnd* sender, const MSG* record) {
    if (sender == nullptr || sender == this || record == nullptr || record->message != WM_KEYDOWN)
        return 0;
    RefreshCellList();
    const std::vector<CViewCutPage*> cells = GetCellList();
    const int n = static_cast<int>(cells.size());
    const auto key = static_cast<UINT>(record->wParam);
    const BOOL periods = HasMultiStyle(kPeriodsMode);
    int index = -1;
    StockUserInfo* chosen = nullptr;
    switch (key) {
    case VK_ESCAPE:
        if (auto* page = dynamic_cast<CViewCutPage*>(sender))
            page->OnEscape(VK_ESCAPE);
        return 1;
    case VK_PRIOR:
    case VK_NEXT: {
        const BOOL forward = key == VK_NEXT;
        if (!periods) {
            index = RotateFirstIndex(n, forward);
            if (index == -1)
                return 1;
            break;
        }
        auto* page = dynamic_cast<CViewCutPage*>(sender);
        StockUserInfo* shown = page != nullptr ? page->GetStock() : nullptr;
        if (shown == nullptr)
            return 1;
        if (m_stocks.empty()) {
            chosen = NextStock(shown, forward);
        } else {
            const int size = static_cast<int>(m_stocks.size());
            const int at = PositionByCode(m_stocks, shown);
            chosen = at == -1 ? m_stocks[forward ? 0 : size - 1]
                              : m_stocks[(at + (forward ? 1 : size - 1)) % size];
        }
        if (chosen == nullptr)
            return 1;
        index = 1;
        break;
    }
    case VK_END:
        if (periods)
            return 0;
        index = std::max(0, static_cast<int>(m_stocks.size()) - n);
        break;
    case VK_HOME:
        if (periods)
            return 0;
        index = 0;
        break;
    case VK_F5:
        if (periods)
            return 0;
        if (IsInSuspensionPage())
            return ToggleBoardCell(dynamic_cast<CViewMulti*>(sender));
        for (CViewCutPage* cell : cells)
            ToggleCellChart(cell);
        SendRequests();
        return 1;
    default:
        return 0;
    }
    for (CViewCutPage* cell : cells)
        OpenInCell(cell, *cell->GetPageRecord(), periods ? chosen : GetStockAt(index++));
    SendRequests();
    if (periods && chosen != nullptr) {
        StockLinkParam shown = *GetPageRecord();
        shown.code = chosen->code;
        SetPageRecord(&shown);
    }
    // The grid opens on the instruments paged to the next time.
    SaveMultiSettings();
    return 1;
}

int CViewMulti::ToggleBoardCell(CViewMulti* cell) {
    if (cell == nullptr)
        return 0;
    ToggleCellChart(cell);
    if (MutiObjectInfo* chart = cell->GetBoardChart()) {
        const int kind = cell->GetViewType(nullptr);
        chart->viewFlag = kind == kViewTypeKLine || kind == kViewTypeIndexKLine
                              ? MutiObjectInfo::kKLine
                              : MutiObjectInfo::kIntradayTrend;
        WriteBoardChart(BoardSettingsFile(), *chart);
    }
    SendRequests();
    return 1;
}

void CViewMulti::ToggleCellChart(CViewCutPage* cell) {
    // A cell switches its own chart, also in a layout of several pages such as a floating watch
    // board, where the page's F5 would go to the layout's other chart.
    if (cell->ToggleRecordChart() != 1)
        return;
    const StockLinkParam shown = *cell->GetPageRecord();
    cell->GotoStock(&shown, 1, 1, nullptr, 0);
    if (auto* multi = dynamic_cast<CViewMulti*>(cell))
        multi->RelayoutCells();
}

int CViewMulti::OnEscape(int key) {
    auto* splitter = dynamic_cast<ST_SplitterWnd*>(GetParent());
    if (splitter != nullptr && splitter->HasMaximizedPane()) {
        RestoreCellSizes();
        return 1;
    }
    return CViewCutPage::OnEscape(key);
}

void CViewMulti::OnViewLButtonDblClk(UINT flags, int x, int y) {
    auto* grid = GetGridPage();
    if (grid == nullptr || grid == this || dynamic_cast<ST_SplitterWnd*>(GetParent()) == nullptr) {
        CViewCutPage::OnViewLButtonDblClk(flags, x, y);
        return;
    }
    // A double click on one of the chart's buttons is the button's, not the grid's.
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    auto* pane = dynamic_cast<CCutBase*>(GetCurrentCut());
    if (pane != nullptr && pane->HitButtons(logical.x, logical.y) != 0)
        return;
    // A board's chart shown alone offers the board's quote list, which the first chart always does.
    if (IsInSuspensionPage() && pane != nullptr && !IsFirstCell(this))
        pane->AddLeftViewButton();
    MaximiseCell();
}

BOOL CViewMulti::IsFirstCell(CViewCutPage* cell) {
    const std::vector<CViewCutPage*> cells = GetCellList();
    return !cells.empty() && cells.front() == cell;
}

void CViewMulti::AddLeftViewButtons() {
    const std::vector<CViewCutPage*> cells = GetCellList();
    if (cells.empty())
        return;
    // Both charts of the first cell carry the button: the one it shows, and the other kind, made
    // once by switching to it and back.
    CViewCutPage* first = cells.front();
    for (int pass = 0; pass < 2; ++pass) {
        if (auto* pane = dynamic_cast<CCutBase*>(first->GetCurrentCut()))
            pane->AddLeftViewButton();
        ToggleCellChart(first);
    }
}

void CViewMulti::MaximiseCell() {
    auto* splitter = dynamic_cast<ST_SplitterWnd*>(GetParent());
    int row = 0;
    int column = 0;
    if (splitter == nullptr || !splitter->IsChildPane(this, &row, &column))
        return;
    splitter->SetMaximizedPane(row, column);
    CRect client;
    splitter->GetClientRect(&client);
    for (int at = 0; at < splitter->GetRowCount(); ++at)
        splitter->SetRowInfo(at, at == row ? client.Height() : 0, kMinimumCellSize);
    for (int at = 0; at < splitter->GetColumnCount(); ++at)
        splitter->SetColumnInfo(at, at == column ? client.Width() : 0, kMinimumCellSize);
    splitter->RecalcLayout();
}

void CViewMulti::RestoreCellSizes() {
    auto* splitter = dynamic_cast<ST_SplitterWnd*>(GetParent());
    if (splitter == nullptr)
        return;
    if (IsInSuspensionPage()) {
        const std::vector<CViewCutPage*> cells = GetCellList();
        for (size_t at = 1; at < cells.size(); ++at)
            if (auto* pane = dynamic_cast<CCutBase*>(cells[at]->GetCurrentCut()))
                pane->RemoveLeftViewButton();
    }
    splitter->SetMaximizedPane(-1, -1);
    CRect client;
    splitter->GetClientRect(&client);
    const int rows = splitter->GetRowCount();
    const int columns = splitter->GetColumnCount();
    for (int at = 0; at < rows; ++at)
        splitter->SetRowInfo(at, std::max(kMinimumCellSize, client.Height() / rows), kMinimumCellSize);
    for (int at = 0; at < columns; ++at)
        splitter->SetColumnInfo(at, std::max(kMinimumCellSize, client.Width() / columns), kMinimumCellSize);
    splitter->RecalcLayout();
}
