/*
 * Carries the paging, sorting and request handling for tables that list the records of one
 * instrument. A derived class supplies the record count, the sort keys and FillDetailRow. A new
 * count goes through ApplyRecordCount to the table's page division, and FillPage then asks for the
 * rows of the page shown. Sorting leaves the records where they are and builds m_order, which
 * RecordIndexAt consults while rows are filled. Requests carry the grid's own token, by which
 * answers are recognised later.
 */
#include "lmr/grid/grid_table_detail_base.h"

#include "common/stock/market_words.h"
#include "common/stock/stock_lookup.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CGridTableDetailBase, CUOGridTable)

namespace {

constexpr int kDetailSectionsOption = 132;
constexpr UINT kFocusRowState = 34;

} // namespace

bool IsStockClass(WORD market) {
    return MarketClassOf(market) == 0x1000;
}
bool IsHongKongClass(WORD market) {
    return MarketClassOf(market) == 0x2000;
}
bool IsDomesticFuturesClass(WORD market) {
    return MarketClassOf(market) == 0x4000;
}
bool IsAnyFuturesClass(WORD market) {
    return MarketClassOf(market) == 0x4000 || MarketClassOf(market) == 0x5000;
}
bool IsForexClass(WORD market) {
    return MarketClassOf(market) == 0x8000;
}

bool IsNarrowDetailScreen() {
    return ::GetSystemMetrics(SM_CXSCREEN) <= 800;
}

int DetailSectionCount(int preset, bool hasFrame, int pageId, bool specialPage, int pageKind,
                       bool sectionsOption) {
    if (preset == 1 || !hasFrame)
        return 1;
    // On pages that are neither the split page nor special, the preset stands and the option is
    // not consulted.
    if (pageId != static_cast<int>(kSplitPageId) && !specialPage)
        return preset;
    if (pageId == static_cast<int>(kMultiStockCommand) || pageId == -1 ||
        (pageId == static_cast<int>(kSplitPageId) && pageKind >= 1 && pageKind <= 20))
        return preset;
    return sectionsOption ? preset : 1;
}

CGridTableDetailBase::CGridTableDetailBase() {
    displayParam.paged = TRUE;
    displayParam.sectionCount = kPresetSections;
}

CGridTableDetailBase::~CGridTableDetailBase() = default;

void CGridTableDetailBase::SetTableParam(const StockLinkParam* param) {
    CUOGridTable::SetTableParam(param);
    // The first instrument found is kept, and later parameters do not replace it. If the lookup
    // fails the member stays null, so a later call can try again.
    if (param == nullptr || m_instrument != nullptr)
        return;
    const StockUserInfo* found = GetStockUserInfo(&param->code, FALSE);
    if (found == nullptr)
        return;
    // The grid owns a copy of the record, so it does not depend on how long the one found by the
    // lookup lives.
    m_instrument = std::make_unique<StockUserInfo>();
    m_instrument->CopyFrom(found);
}

LRESULT CGridTableDetailBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CUOGridTable::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE && result != -1)
        DecideSectionCount();
    return result;
}

void CGridTableDetailBase::DecideSectionCount() {
    auto* frame = dynamic_cast<CPageFrameBase*>(GetChildFrame());
    // The page-info record's kind number is not kept by the frames: kind 0 stands for none.
    const int pageId = frame != nullptr ? frame->GetPageDefinition().pageId : -1;
    const bool option = GetPublicData()->GetOptionInt(kDetailSectionsOption) != 0;
    // With no special page and kind 0 passed in, the option matters on the split page alone: a
    // preset of 3 stays 3 there when the option is on and becomes 1 when it is off. Other pages
    // keep 3, and a grid without a frame gets 1.
    SetSectionCount(
        DetailSectionCount(displayParam.sectionCount, frame != nullptr, pageId, false, 0, option));
}

BOOL CGridTableDetailBase::UpdatePageRect() {
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    RECT rect;
    GetClientRect(&rect);
    rect.top += GetFixedRowsHeight();
    // A client rectangle starts at left 0, so the right edge stands for the width. The height is
    // compared as a difference, which also catches a change in the fixed rows' height.
    if (rect.bottom - rect.top == pageRect.bottom - pageRect.top && rect.right == pageRect.right)
        return FALSE;
    pageRect = rect;
    return TRUE;
}

CGridTableDetailBase::RowContext CGridTableDetailBase::GetRowContext() {
    // These values are the same for every row, so they are looked up once per fill rather than
    // once per record.
    RowContext context;
    context.frame = GetActiveGridFrame();
    if (m_instrument != nullptr) {
        context.priceUnit = GetCodePriceUnit(&m_instrument->code);
        context.decimals = static_cast<short>(GetCodeDecimals(&m_instrument->code));
        context.previousClose = m_instrument->prevClose;
    }
    return context;
}

void CGridTableDetailBase::FillPage(PAGEINFO* page) {
    if (page == nullptr || m_instrument == nullptr)
        return;
    // Both ends of a page are inclusive: first 1 and last 20 make 20 rows. An empty page has its
    // last before its first and gives 0, leaving just the fixed rows.
    const int shown = std::max(0, page->last - page->first + 1);
    if (!SetRowCount(shown + fixedRowCount)) {
        AfxMessageBox("内存不足", MB_ICONERROR);
        return;
    }
    // A shorter page can leave the focus outside the grid, so it moves to the first data cell
    // before the focus row is marked below.
    if (!IsValid(focusCell) || focusCell.row < fixedRowCount)
        focusCell = CCellID(fixedRowCount, fixedColumnCount);
    const RowContext context = GetRowContext();
    const int sections = std::max<int>(1, displayParam.sectionCount);
    // Two sections of 20 rows make 40 the last row, which is 40 data rows under one fixed row.
    // Before the rows per section are known, the row count alone sets the limit.
    const int lastRow = rowsPerSection > 0 ? sections * rowsPerSection : rowCount - 1;
    // The page is repainted whole once it is filled, rather than cell by cell as it fills.
    m_fillingPage = true;
    for (int row = fixedRowCount, record = page->first;
         row <= lastRow && row < rowCount && record <= page->last; ++row, ++record) {
        // The cells are emptied first because FillDetailRow may decline a record; the row is then
        // blank instead of showing what it held before.
        for (int col = 0; col < columnCount; ++col) {
            SetItemText(row, col, CString());
            if (row == focusCell.row)
                SetItemState(row, col, kFocusRowState);
        }
        FillDetailRow(row, record, context.frame, context.priceUnit, context.decimals, context.previousClose);
    }
    m_fillingPage = false;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

int CGridTableDetailBase::SetCellText(int row, int column, const CString& text, int flags,
                                      const GridItem* colours) {
    // Outside a page fill the redraw flag goes through, so a single appended row still appears at
    // once.
    return CUOGridTable::SetCellText(row, column, text, m_fillingPage ? flags & ~kCellRedrawNow : flags,
                                     colours);
}

BOOL CGridTableDetailBase::FillDetailRow(int, int, CWnd*, int, short, LONG) {
    return FALSE;
}

int CGridTableDetailBase::RecordIndexAt(int position) const {
    // With m_order {2, 0, 1}, position 0 shows record 2. Positions past the end of the order
    // belong to records added since the sort and map to themselves, so they appear after the
    // sorted ones until the next sort.
    if (position < 0 || m_order.empty())
        return position;
    return position < static_cast<int>(m_order.size()) ? m_order[static_cast<size_t>(position)] : position;
}

void CGridTableDetailBase::SortByColumn(WORD columnId) {
    const int count = GetRecordCount();
    std::vector<std::pair<double, int>> keys;
    keys.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        keys.emplace_back(GetSortKey(i, columnId), i);
    // Both directions use a stable sort, so records with equal keys keep their own order. Keys 5,
    // 9, 5 give the order 0, 2, 1 ascending and 1, 0, 2 descending, which is not simply the
    // reverse.
    if (sortAscending)
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
    m_order.clear();
    for (const auto& key : keys)
        m_order.push_back(key.second);
    FillPage(GetCurPageInfo());
}

BOOL CGridTableDetailBase::OnFixedRowClick(CCellID cell, int direction) {
    const auto* clicked = static_cast<const hxTableColume*>(GetColumn(cell.col));
    if (clicked != nullptr && clicked->GetColumnId() == kShareColumnId)
        return FALSE;
    // A direction of -1 is a plain header click. Other values only set the direction of an
    // existing sort, so without a sort column there is nothing to do.
    if (direction != -1 && displayParam.sortColumn == -1)
        return FALSE;
    // A day of ticks takes a moment to sort.
    BeginWaitCursor();
    if (direction != -1) {
        sortAscending = direction == 1 ? 1 : 0;
    } else if (cell.col == displayParam.sortColumn) {
        // A first click on a column sorts it ascending, and another click on the same column turns
        // the order round.
        sortAscending = !sortAscending;
    } else {
        displayParam.sortColumn = static_cast<short>(cell.col);
        sortAscending = 1;
    }
    InvalidateGrid();
    const auto* column = static_cast<const hxTableColume*>(GetColumn(displayParam.sortColumn));
    SortByColumn(column != nullptr ? column->GetColumnId() : 0);
    EndWaitCursor();
    return TRUE;
}

bool CGridTableDetailBase::CancelSort() {
    // Both are tested because SortByColumn can be called directly and leave an order behind with
    // no sort column set.
    if (displayParam.sortColumn == -1 && m_order.empty())
        return false;
    displayParam.sortColumn = -1;
    m_order.clear();
    FillPage(GetCurPageInfo());
    return true;
}

BOOL CGridTableDetailBase::ClearSort() {
    if (CancelSort())
        return TRUE;
    // Nothing to unsort: the frame's next window takes the keys, and the view it shows is brought
    // up to date, as it may have missed answers and sizes while the details covered it.
    CWnd* frame = GetActiveGridFrame();
    CWnd* client = frame != nullptr ? frame->GetParent() : nullptr;
    if (client == nullptr)
        return TRUE;
    // WM_MDINEXT with zero parameters activates the next child window. SendMessage returns after
    // it has been handled, so the active frame has to be fetched again below.
    client->SendMessage(WM_MDINEXT, 0, 0);
    // The frame that came up in its place.
    auto* shown = dynamic_cast<CPageFrameBase*>(GetActiveGridFrame());
    if (CUOBaseView* view = shown != nullptr ? shown->GetCurrentView() : nullptr) {
        view->SendRequests();
        if (auto* page = dynamic_cast<CViewCutPage*>(view))
            page->RelayoutPanes();
        view->UpdateLeftTab();
    }
    return TRUE;
}

void CGridTableDetailBase::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const bool pageKey = key == VK_PRIOR || key == VK_NEXT || key == VK_HOME || key == VK_END;
    if (pageKey && IsPaged()) {
        OnPageKey(key);
        return;
    }
    CUOGridTable::OnKeyDown(key, repeat, flags);
}

void CGridTableDetailBase::OnPageKey(UINT key) {
    // Without pages the End key would give page -1, so the keys are ignored. Otherwise the page
    // stays within range: with 5 pages, Page Down on page 4 stays on 4.
    if (pageCount <= 0)
        return;
    switch (key) {
    case VK_PRIOR:
        currentPage = std::max(0, currentPage - 1);
        break;
    case VK_NEXT:
        currentPage = std::min(pageCount - 1, currentPage + 1);
        break;
    case VK_HOME:
        currentPage = 0;
        break;
    default:
        currentPage = pageCount - 1;
        break;
    }
    FillPage(GetCurPageInfo());
    SetScrollPos32(SB_VERT, currentPage);
}

void CGridTableDetailBase::ApplyRecordCount(int flags, int count) {
    TableUpdateParam update;
    update.flags = flags;
    update.rowCount = count;
    ApplyTableUpdate(&update);
}

int CGridTableDetailBase::ApplyTableUpdate(TableUpdateParam* update) {
    const int result = CUOGridTable::ApplyTableUpdate(update);
    // The base class has divided the records into pages by now, so pageCount below is the new one.
    // Updates that carry no row count stop here.
    if (update == nullptr || !(update->flags & kTableUpdateRowCounts) || update->rowCount < 0)
        return result;
    if (pageCount <= 0) {
        // No record (or no room yet): one page whose last record lies before its first.
        SetPageCount(1);
        pageCount = 1;
        currentPage = 0;
        *pages[0] = PAGEINFO{fixedRowCount, fixedRowCount + update->rowCount - 1};
        // With one fixed row and no records the page runs from 1 to 0, which FillPage turns into
        // no data rows. Three records would give 1 to 3.
        FillPage(pages[0]);
        return result;
    }
    if (ShowLastPageOnUpdate()) {
        // The newest records fill the window: the last page reaches back a whole page rather than
        // holding what the pages before it left over.
        PAGEINFO* last = pages[pageCount - 1];
        // With 95 records, one fixed row and a capacity of 40, the last page would hold just 81 to
        // 95; it is moved back to 95 - 40 + 1 = 56. With fewer records than fit, it starts at the
        // first data record.
        const int capacity = std::max<int>(1, displayParam.sectionCount) * rowsPerSection;
        if (rowsPerSection > 0)
            last->first = std::max(fixedRowCount, last->last - capacity + 1);
        currentPage = pageCount - 1;
        FillPage(last);
        UpdatePagedScrollBars();
    }
    return result;
}

bool CGridTableDetailBase::ExtendPagesByOne() {
    // With no page to extend, or no known row capacity, the record is counted here and the full
    // count is applied again, which divides the pages anew.
    if (GetPageInfo(pageCount - 1) == nullptr || rowsPerSection <= 0) {
        ++totalRows;
        ApplyRecordCount(0x80000, GetRecordCount());
        return true;
    }
    if (AppendPage(1))
        return true;
    // False means that the last page is the one shown and the caller has to draw the new record.
    // When another page is shown, there is nothing to add to it.
    return currentPage != pageCount - 1;
}

void CGridTableDetailBase::AppendRecordRow() {
    const PAGEINFO* shown = GetCurPageInfo();
    // The first record is noted by value before the pages are extended, since extending them can
    // move the page itself.
    const int shownFirst = shown != nullptr ? shown->first : -1;
    if (ExtendPagesByOne())
        return;
    const PAGEINFO* page = GetCurPageInfo();
    if (page == nullptr)
        return;
    // A window of the newest rows that moved on shows its rows again, from its new first one.
    if (page->first != shownFirst) {
        FillPage(GetCurPageInfo());
        return;
    }
    // The page kept its start, so one row is added and the rows above stay untouched. The page's
    // last record is the new one.
    const int row = InsertRow(CString());
    if (row < 0)
        return;
    const RowContext context = GetRowContext();
    FillDetailRow(row, page->last, context.frame, context.priceUnit, context.decimals, context.previousClose);
}

bool CGridTableDetailBase::IsAnswerForMe(const AnswerView& received) const {
    return received.Requester() == m_requesterToken;
}

bool CGridTableDetailBase::IsAnswerForStock(const AnswerView& received) const {
    const CodeInfo& code = received.Code();
    // The whole code field is compared, including the bytes after the text, so both sides must be
    // padded alike.
    return m_instrument != nullptr && code.market == m_instrument->code.market &&
           std::memcmp(code.code, m_instrument->code.code, sizeof(code.code)) == 0;
}

AskPacket CGridTableDetailBase::MakeInstrumentRequest(WORD type, BYTE serial,
                                                      std::vector<StockUserInfo*>* stocks) {
    // Callers have to test for the empty packet before writing into its head.
    if (m_instrument == nullptr)
        return {};
    AskPacket packet = MakeInstrumentAsk(kAskRecordHead + sizeof(CodeInfo), type, serial, m_requesterToken,
                                         m_instrument->code, 1);
    // The list receives a pointer to the grid's own copy, which remains the grid's property and is
    // valid only as long as the grid keeps it.
    if (stocks != nullptr)
        stocks->push_back(m_instrument.get());
    return packet;
}
