// Opening instruments from a report table: a click lets the page follow the focus row, a double
// click (Enter and F5 arrive as one) opens the instrument where the page's shape says.
#include "lmr/grid/uo_grid/uo_grid_table_open.h"

#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/grid/view_block_page.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_report.h"
#include "platform/base/profile.h"

#include <cstring>
#include <string>

namespace {

constexpr UINT kOpenByEnter = VK_RETURN;
constexpr UINT kOpenByF5 = VK_F5;
// Goes with every hook call here that takes a code.
constexpr int kLinkCode = 13;
// Keys of callers that name where an instrument opens: a linked window, or the page's linked view.
constexpr UINT kOpenInLinkedWindow = 2;
constexpr UINT kOpenInLinkedView = 6;
constexpr UINT kBlockOpenRequest = 0x1007;
constexpr WORD kBlockPseudoMarket = 0x1400;
// Length of the raw copy from an instrument's name into the open request, terminator or not.
constexpr size_t kBlockNameBytes = 32;
constexpr DWORD kEmbedsChartsState = 0x1000000;
// The record a linked table window loads to follow the focus instrument.
constexpr int kFollowRecordType = 0x110;
constexpr int kFollowRecordFlags = 0x200;
constexpr size_t kFollowCompareChars = 8;

bool IsOpenKey(UINT key) {
    return key == kOpenByEnter || key == kOpenByF5;
}

// Futures markets whose chart page is the technical analysis rather than the intraday trend.
UINT ChartCommandFor(WORD market) {
    // The low four bits are dropped, so 0x5221 counts as 0x5220 and gets the technical analysis,
    // while 0x5670 matches no group and gets the trend page.
    const WORD group = market & 0xFFF0;
    return group == 0x5220 || group == 0x5650 || group == 0x5660 ? kTechAnalysisCommand : kTrendPageCommand;
}

// State of the split view around a page: its last page follows the quote list.
constexpr DWORD kLastPageFollowsListState = 0x8000000;

CUOSplitViewBase* FindSplitViewAround(CWnd* page) {
    // A null page or one of another class gives no split view, which callers take as a page whose
    // last page does not follow the list.
    auto* cutPage = dynamic_cast<CViewCutPage*>(page);
    return cutPage != nullptr ? cutPage->FindParentSplitView() : nullptr;
}

bool OpensTechAnalysisFirst() {
    // Read at each call, so a changed setting counts from the next opening; a missing entry means
    // no. No separator is put between folder and name.
    return ::GetPrivateProfileInt("选项", "是否优先打开技术分析图", 0,
                                  GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg") != 0;
}

} // namespace

namespace {
// At namespace scope, so that its slots are listed from the program's start.
TableOpenHooks g_tableOpenHooks;
} // namespace

TableOpenHooks& GetTableOpenHooks() {
    return g_tableOpenHooks;
}

CUOView* CUOGridTable::GetOwnerPage() {
    // Null when the host is not a CUOView, and the methods below treat that as a table without an
    // owner page.
    return dynamic_cast<CUOView*>(GetHostWnd());
}

BOOL CUOGridTable::AcceptsOpenKey(UINT flags, CPoint point) {
    // A key has no meaningful point, so only mouse calls are held to a cell. With one fixed row, a
    // hit in row 0 is refused and one in row 3 accepted.
    if (IsOpenKey(flags))
        return TRUE;
    const CCellID cell = GetCellFromPt(point.x, point.y);
    return IsValid(cell) && cell.row >= GetFixedRowCount();
}

void CUOGridTable::OnLButtonDown(UINT flags, CPoint point) {
    // The base class comes first because it moves the focus cell, which is read below.
    CUOGridCtrl::OnLButtonDown(flags, point);
    CUOView* page = GetOwnerPage();
    CWnd* window = GetHostWnd();
    const TableOpenHooks& hooks = GetTableOpenHooks();
    if (page == nullptr || GetFocusCell().row <= 0 || !hooks.frameViewCount ||
        hooks.frameViewCount(window) <= 1)
        return;
    const int charts = hooks.visibleChartViews ? hooks.visibleChartViews(window) : 0;
    // With fewer than two visible charts a single click only tells the linked units. From two
    // charts on it opens the instrument as a double click would, and OpenInSharedFrame then skips
    // the linked chart view.
    if (charts < 2) {
        if (hooks.notifyLinkedWindow)
            hooks.notifyLinkedWindow(window, kLinkCode, page->GetCurrentStock(0));
        return;
    }
    OpenFocusStock(flags);
}

void CUOGridTable::OnLButtonDblClk(UINT flags, CPoint point) {
    // Following comes before opening: once a linked table or block page has the instrument, no
    // page opens for it.
    if (FollowFocus(FALSE))
        return;
    if (!AcceptsOpenKey(flags, point)) {
        CUOGridCtrl::OnLButtonDblClk(flags, point);
        return;
    }
    CWnd* page = GetOwnerPage() != nullptr ? GetHostWnd() : nullptr;
    // A table without an owner page opens nothing from here, so OpenFocusStock's branch for that
    // case serves its other callers.
    if (page == nullptr)
        return;
    const TableOpenHooks& hooks = GetTableOpenHooks();
    // With several views and at least two charts showing, the page and frame only switch their
    // display; no instrument is passed on.
    if (hooks.frameViewCount && hooks.frameViewCount(page) > 1 && hooks.visibleChartViews &&
        hooks.visibleChartViews(page) > 1) {
        if (hooks.showTrendPage)
            hooks.showTrendPage(page);
        if (CWnd* frame = GetActiveGridFrame())
            frame->SendMessage(WM_COMMAND, kTableModeOneCommand, 0);
        return;
    }
    OpenFocusStock(flags);
}

BOOL CUOGridTable::FollowFocus(BOOL compare) {
    StockUserInfo* stock = GetFocusStock();
    if (stock == nullptr)
        return FALSE;
    auto* blockPage = dynamic_cast<CViewBlockPage*>(GetHostWnd());
    // Without a linked table only a block page can follow, and it gets 1 as second argument; next
    // to a linked table it gets 0.
    if (m_linkedTable == nullptr) {
        // A block page switches its other views to the instrument.
        if (blockPage == nullptr)
            return FALSE;
        blockPage->PassStockToLinkedPages(stock, 1);
        return TRUE;
    }
    StockLinkParam record{};
    record.type = kFollowRecordType;
    record.flags = kFollowRecordFlags;
    // The code may fill its array without a terminator, so the length is bounded by the array's
    // size.
    const std::string code(stock->code.code, strnlen(stock->code.code, sizeof(stock->code.code)));
    record.SetName(code.c_str());
    if (compare) {
        const StockLinkParam* shown = m_linkedTable->GetLinkRecord();
        // FALSE here means that the linked table already shows this code, for example "600002"
        // against "600002"; a linked table with no record yet is always given one.
        if (shown != nullptr && std::strncmp(shown->name, record.name, kFollowCompareChars) == 0)
            return FALSE;
    }
    if (auto* host = dynamic_cast<ReportTableHost*>(m_linkedTable))
        host->ShowRecord(&record);
    if (blockPage != nullptr)
        blockPage->PassStockToLinkedPages(stock, 0);
    return TRUE;
}

int CUOGridTable::OpenFocusStock(UINT key) {
    CUOView* page = GetOwnerPage();
    // In a page the page's current instrument decides, not the table's focus row.
    StockUserInfo* stock = page != nullptr ? page->GetCurrentStock(0) : GetFocusStock();
    if (stock == nullptr)
        return 0;
    if (page == nullptr && OpensTechAnalysisFirst()) {
        // Posted, so the command runs only after the present handler has returned.
        if (CWnd* frame = GetActiveGridFrame())
            frame->PostMessage(WM_COMMAND, kTechAnalysisCommand, 0);
        return 1;
    }
    OpenStockPage(stock, key);
    // Tells that there was an instrument to open; OpenStockPage's own result is not passed on.
    return 1;
}

BOOL CUOGridTable::OpenInSharedFrame(CWnd* page, StockUserInfo* stock) {
    const TableOpenHooks& hooks = GetTableOpenHooks();
    // An unfilled hook counts as at most one chart.
    const bool oneChart = !hooks.visibleChartViews || hooks.visibleChartViews(page) <= 1;
    if (oneChart && hooks.showInLinkedChartView) {
        // The frame shows its trend view around the linked chart view's change of instrument.
        CWnd* frame = GetActiveGridFrame();
        // Sent before the chart view is asked, so it has happened even when the view refuses and
        // the code below takes over.
        if (frame != nullptr)
            frame->SendMessage(WM_COMMAND, kTableModeOneCommand, 0);
        if (hooks.showInLinkedChartView(page, stock)) {
            if (frame != nullptr)
                frame->SendMessage(WM_COMMAND, kTableModeOneCommand, 0);
            if (hooks.notifyLinkedWindow)
                hooks.notifyLinkedWindow(page, kLinkCode, stock);
            return TRUE;
        }
    }
    CUOSplitViewBase* split = FindSplitViewAround(page);
    const bool lastPageFollows = split != nullptr && split->TestState(kLastPageFollowsListState) != 0;
    // One or the other, never both: if the container refuses, the linked window is not asked and
    // the caller goes on to open a page.
    const bool took = lastPageFollows
                          ? hooks.openInContainer && hooks.openInContainer(page, kLinkCode, stock)
                          : hooks.notifyLinkedWindow && hooks.notifyLinkedWindow(page, kLinkCode, stock);
    // Whoever took the instrument may hold the focus now, so the table takes it back to keep the
    // keyboard in the list.
    if (took)
        SetFocus();
    return took ? TRUE : FALSE;
}

int CUOGridTable::OpenStockPage(StockUserInfo* stock, UINT key) {
    if (stock == nullptr)
        return 0;
    const TableOpenHooks& hooks = GetTableOpenHooks();
    CUOView* owner = GetOwnerPage();
    CWnd* page = owner != nullptr ? GetHostWnd() : nullptr;
    // Blocks are settled before the page's shape is looked at; 0x1401 masked to 0x1400 is one.
    if ((stock->code.market & 0xFFF0) == kBlockPseudoMarket) {
        if (key == kOpenByF5)
            return 0;
        PageOpenParam request{};
        request.Reset();
        std::memcpy(request.name, stock->name, kBlockNameBytes);
        // Has to be sent and not posted, because the request lives on this stack frame.
        if (CWnd* frame = GetActiveGridFrame())
            frame->SendMessage(messages::CompileDragDataMessage(), kBlockOpenRequest,
                               reinterpret_cast<LPARAM>(&request));
        return 1;
    }
    if (owner != nullptr && owner->TestPageState(kEmbedsChartsState)) {
        // A chart that already shows an instrument only needs its trend page brought up; otherwise
        // the page is linked to this one first.
        if (!hooks.chartShowsInstrument || !hooks.chartShowsInstrument(page)) {
            if (hooks.linkPage)
                hooks.linkPage(page, kLinkCode, stock);
        } else {
            page->SendMessage(WM_COMMAND, kTrendPageCommand, 0);
        }
        return 1;
    }
    const bool chartsFirst = hooks.opensChartPagesFirst && hooks.opensChartPagesFirst();
    // F5 passes over both the shared frame and the chart command. Several views that do not take
    // the instrument fall through to the steps below, without trying the chart command.
    if (page != nullptr && key != kOpenByF5) {
        if (hooks.frameViewCount && hooks.frameViewCount(page) > 1) {
            if (OpenInSharedFrame(page, stock))
                return 1;
        } else if (chartsFirst) {
            page->SendMessage(WM_COMMAND, ChartCommandFor(stock->code.market), 0);
            return 1;
        }
    }
    if (key == kOpenInLinkedWindow && page != nullptr && hooks.notifyLinkedWindow &&
        hooks.notifyLinkedWindow(page, kLinkCode, stock))
        return 1;
    if (key == kOpenInLinkedView && owner != nullptr) {
        CUOView* linked = owner->GetLinkedTarget();
        // Key 6 never falls back to a page of the frame: without a linked view the result is 0.
        if (linked == nullptr)
            return 0;
        linked->SetCurrentStock(stock);
        linked->RefreshAllObjects(stock);
        return 1;
    }
    if (!hooks.openInstrumentPage)
        return 0;
    CodeList all;
    CollectAllStocks(all);
    std::vector<StockUserInfo*> list;
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (all[i] != nullptr)
            list.push_back(all[i]);
    // The table's own page frame is preferred, and the active one serves when there is none.
    CWnd* frame = GetGridFrameHooks().childFrameOf ? GetGridFrameHooks().childFrameOf(this) : nullptr;
    return hooks.openInstrumentPage(frame != nullptr ? frame : GetActiveGridFrame(), stock, &list,
                                    chartsFirst) != nullptr;
}
