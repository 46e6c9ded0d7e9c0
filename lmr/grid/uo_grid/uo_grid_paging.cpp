// Paging: the grid holds one screen of a long list and moves a page window over it. Page records
// count list rows with the header as row 0; grid row i of a page shows list row first + i - fixed.
#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"

#include "platform/window/window_api.h"

namespace {

// The page's own state bit that stops re-pagination while a view is being rebuilt.
constexpr DWORD kViewKeepsPages = 1024;

// Markets whose pages are shown again from their page record once an instrument is found on them.
bool ReselectsPageOnFind(WORD market) {
    const WORD group = market & 0xFFF0;
    return (group >= 20752 && group <= 20960) || (group >= 21024 && group <= 21216);
}

} // namespace

PAGEINFO* CUOGridCtrl::GetCurPageInfo() {
    return GetPageInfo(currentPage);
}

PAGEINFO* CUOGridCtrl::GetPageInfo(int index) {
    return index >= 0 && index < pageCount && index < pages.GetSize() ? pages[index] : nullptr;
}

void CUOGridCtrl::DeletePages() {
    for (INT_PTR i = 0; i < pages.GetSize(); ++i)
        delete pages[i];
    pages.RemoveAll();
    pageCount = 0;
}

void CUOGridCtrl::SetPageCount(int count) {
    while (pages.GetSize() < count)
        pages.Add(new PAGEINFO);
    while (pages.GetSize() > count) {
        delete pages[pages.GetUpperBound()];
        pages.RemoveAt(pages.GetUpperBound());
    }
}

int CUOGridCtrl::CountPages(int listRows, int* rowsPerPage) {
    *rowsPerPage = 0;
    if (listRows <= 0)
        return 0;
    UpdatePageRect();
    const int height = pageRect.bottom - pageRect.top;
    if (height <= 0 || pageRect.right <= pageRect.left)
        return 0;
    if (defaultRowHeight <= 0)
        defaultRowHeight = 10;
    // A page area lower than one row still shows one row, rather than dividing by nothing.
    *rowsPerPage = std::max(1, height / defaultRowHeight);
    const int dataRows = listRows - fixedRowCount;
    return std::max(1, (dataRows + *rowsPerPage - 1) / *rowsPerPage);
}

BOOL CUOGridCtrl::Paginate(int listRows, int wantedRow, DWORD flags) {
    int rows = 0;
    const int sectionPages = CountPages(listRows, &rows);
    const int sections = std::max<int>(1, displayParam.sectionCount);
    const int count = (sectionPages + sections - 1) / sections;
    totalRows = listRows;
    pageCount = count;
    rowsPerSection = rows;
    SetPageCount(count);
    if (count <= 0)
        return FALSE;
    const int fullPage = rows * sections;
    int first = fixedRowCount;
    for (int i = 0; i < count; ++i) {
        pages[i]->first = first;
        pages[i]->last = std::min(first + fullPage - 1, listRows - 1);
        first += fullPage;
    }
    UpdatePagedScrollBars();
    if (flags & kPaginateLayoutOnly)
        return TRUE;
    if (wantedRow > 1) {
        // The list opens at its end: the first page takes the last page's rows.
        PAGEINFO* opening = pages[0];
        *opening = *pages[count - 1];
        if (opening->last - fullPage > 0) {
            int position = (opening->last - rowsPerSection) * defaultRowHeight;
            if (scrollScaled && scrollScale > 0)
                position = static_cast<int>((position - rowsPerSection * defaultRowHeight) / scrollScale);
            if (sections == 1)
                opening->first = opening->last - rowsPerSection + 1;
            SetScrollPos32(SB_VERT, position);
        }
        wantedRow = -1;
    }
    SetCurPage(wantedRow, TRUE);
    return TRUE;
}

void CUOGridCtrl::FindPageOfRow(int row) {
    for (int i = pageCount - 1; i >= 0; --i) {
        const PAGEINFO* page = GetPageInfo(i);
        if (page != nullptr && row >= page->first && row <= page->last) {
            currentPage = i;
            return;
        }
    }
}

void CUOGridCtrl::SetVertPagePosition() {
    const PAGEINFO* page = GetCurPageInfo();
    if (page == nullptr)
        return;
    int position = (page->first - 1) * defaultRowHeight;
    if (scrollScaled && scrollScale > 0)
        position = static_cast<int>(position / scrollScale);
    SetScrollPos32(SB_VERT, position);
}

void CUOGridCtrl::SetCurPage(int row, BOOL select) {
    if (pendingFocusRow != -1 && row == -1) {
        row = pendingFocusRow;
        pendingFocusRow = -1;
    }
    if (select) {
        if (row == -1)
            currentPage = 0;
        else
            FindPageOfRow(row);
    }
    PAGEINFO* page = GetCurPageInfo();
    if (page == nullptr || page->last < page->first)
        return;
    if (row != -1) {
        focusCell = CCellID(row - page->first + 1, fixedColumnCount);
        if (select)
            SetVertPagePosition();
    }
    LoadPage(page);
}

int CUOGridCtrl::GetFocusDataRow() {
    const PAGEINFO* page = GetCurPageInfo();
    return (page != nullptr ? page->first : -1) + focusCell.row - fixedRowCount;
}

BOOL CUOGridCtrl::UpdatePageRect() {
    CWnd* level = GetParent();
    for (int i = 0; i < 2 && level != nullptr; ++i)
        level = level->GetParent();
    if (level == nullptr)
        return FALSE;
    RECT rect;
    level->GetClientRect(&rect);
    const int fixedHeight = GetFixedRowsHeight();
    const GridFrameHooks& hooks = GetGridFrameHooks();
    CWnd* frame = GetActiveGridFrame();
    // The rows stop above the report's own tab row and above the tab bars of the active page frame's
    // view.
    const int pageTabs = frame != nullptr && hooks.pageTabHeight ? hooks.pageTabHeight(frame) : 0;
    rect.bottom -= pageTabs + 2 * fixedHeight + 8;
    rect.top += fixedHeight;
    if (rect.bottom - rect.top == pageRect.bottom - pageRect.top)
        return FALSE;
    pageRect = rect;
    return TRUE;
}

void CALLBACK CUOGridCtrl::PageKeySettled(HWND window, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
    ::KillTimer(window, id);
    auto* grid = dynamic_cast<CUOGridCtrl*>(CWnd::FromHandlePermanent(window));
    if (grid == nullptr)
        return;
    grid->pageKeyTimerId = 0;
    grid->RequestPageData(0, 0);
}

void CUOGridCtrl::GotoPageByKey(UINT key) {
    if (pageCount <= 0)
        return;
    switch (key) {
    case VK_PRIOR:
        currentPage = currentPage > 0 ? currentPage - 1 : pageCount - 1;
        break;
    case VK_NEXT:
        currentPage = currentPage < pageCount - 1 ? currentPage + 1 : 0;
        break;
    case VK_END:
        currentPage = pageCount - 1;
        break;
    case VK_HOME:
        currentPage = 0;
        break;
    default:
        return;
    }
    if (currentPage == 0 && pageCount > 1)
        Paginate(totalRows, GetFocusDataRow(), kPaginateLayoutOnly);
    if (PAGEINFO* page = GetCurPageInfo())
        LoadPage(page);
    SetVertPagePosition();
    // A run of page keys asks for the rows' data once, when the keys stop. The grid's address is the
    // report tables' repaint timer and the address + 2 their re-request timer: this one is apart.
    const UINT_PTR timerId = reinterpret_cast<UINT_PTR>(this) + 1;
    if (pageKeyTimerId != 0)
        KillTimer(pageKeyTimerId);
    pageKeyTimerId = SetTimer(timerId, kGridPageKeySettleMs, &CUOGridCtrl::PageKeySettled);
}

void CUOGridCtrl::RelayoutAfterSize(int /*flag*/) {
    StockUserInfo* focusStock = GetFocusStock();
    if (IsPaged() && IsOwnFrameActive()) {
        CUOView* host = GetDrawHost();
        const bool keepPages = pageCount > 0 && host != nullptr && host->TestPageState(kViewKeepsPages);
        if (!keepPages && UpdatePageRect())
            Paginate(totalRows, GetFocusDataRow(), 0);
    }
    if (HasStyle(kGridStretchColumns))
        StretchColumnsToWidth();
    // A plain grid's bars stand for its own rows; the paged computation would empty them.
    if (IsPaged())
        UpdatePagedScrollBars();
    else
        ResetScrollBars();
    // The new layout may put another instrument under the focus: the view hears of the change and
    // the instrument the user was on is looked for again, page by page.
    StockUserInfo* nowFocused = GetFocusStock();
    if (focusStock != nullptr && nowFocused != nullptr && !(nowFocused->code == focusStock->code)) {
        if (CUOView* host = GetDrawHost())
            if (const StockLinkParam* link = host->GetLinkRecord()) {
                const StockLinkParam copy = *link;
                host->OnLinkRecord(&copy);
            }
        FindAcrossPages(focusStock);
        return;
    }
    if (pendingPageReload) {
        pendingPageReload = FALSE;
        SetCurPage(-1, FALSE);
        RequestPageData(0, 0);
    }
}

// Each paged page key moves the page window by one section's rows, so as many presses as the list
// holds sections' worth of rows show every row once, however few rows a page has; the keys wrap at
// the end, so the search never runs on.
BOOL CUOGridCtrl::FindAcrossPages(const StockUserInfo* stock) {
    if (stock == nullptr)
        return FALSE;
    int row = -1;
    BOOL found = FindRowOfStock(stock, &row);
    const int step = std::max(1, rowsPerSection);
    const int presses = (std::max(0, totalRows - fixedRowCount) + step - 1) / step;
    for (int i = 0; !found && i < presses; ++i) {
        OnKeyDown(VK_NEXT, 0, 0);
        found = FindRowOfStock(stock, &row);
    }
    if (!found || !IsValid(row, fixedColumnCount))
        return FALSE;
    const int oldRow = focusCell.row;
    SetFocusCell(row, IsValid(row, focusCell.col) ? focusCell.col : fixedColumnCount);
    if (ReselectsPageOnFind(stock->code.market))
        SetCurPage(-1, TRUE);
    SelectRows(nullptr, oldRow, oldRow, FALSE, 0);
    SelectRows(nullptr, focusCell.row, focusCell.row, TRUE, 0);
    return TRUE;
}
