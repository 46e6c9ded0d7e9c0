// Page moves by data row: lists that grow one row at a time (ticks, bars, levels) keep their pages
// in step without laying the whole list out again.
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"

#include <algorithm>

int CUOGridCtrl::PageCapacity() const {
    return std::max(1, rowsPerSection) * std::max<int>(1, displayParam.sectionCount);
}

BOOL CUOGridCtrl::AppendPage(int count) {
    if (count <= 0)
        return FALSE;
    totalRows = std::max(totalRows, fixedRowCount) + count;
    if (GetPageInfo(pageCount - 1) == nullptr) {
        SetPageCount(1);
        pageCount = 1;
        currentPage = 0;
        *pages[0] = PAGEINFO{fixedRowCount, fixedRowCount - 1};
    }
    const bool onLastPage = currentPage == pageCount - 1;
    const int capacity = PageCapacity();
    PAGEINFO* last = pages[pageCount - 1];
    last->last += count;
    // A last page that reaches back over the page before it (a whole window of the newest rows)
    // moves on with the new rows as far as it overlaps, rather than leaving them a page of their own.
    if (pageCount >= 2) {
        const int overflow = last->last - last->first + 1 - capacity;
        const int overlap = pages[pageCount - 2]->last - last->first + 1;
        if (overflow > 0 && overlap > 0)
            last->first += std::min(overflow, overlap);
    }
    bool added = false;
    // A full last page is closed at its capacity; the records past it open the following pages.
    while (pages[pageCount - 1]->last - pages[pageCount - 1]->first + 1 > capacity) {
        PAGEINFO* full = pages[pageCount - 1];
        const int end = full->last;
        full->last = full->first + capacity - 1;
        const int next = full->last + 1;
        SetPageCount(pageCount + 1);
        ++pageCount;
        *pages[pageCount - 1] = PAGEINFO{next, end};
        added = true;
    }
    if (!added)
        return FALSE;
    UpdatePagedScrollBars();
    // Only a user who was reading the newest rows is taken along to the new page.
    if (onLastPage) {
        currentPage = pageCount - 1;
        LoadPage(GetCurPageInfo());
    }
    return TRUE;
}

BOOL CUOGridCtrl::AdjustPages(BOOL forward, int row) {
    if (GetPageInfo(0) == nullptr)
        return AppendPage(1);
    ++totalRows;
    // Every page moves on by the new row and the first page takes the list's first row again, so the
    // pages stay end to end; only the first page can have outgrown a full page.
    for (int i = 0; i < pageCount; ++i) {
        ++pages[i]->first;
        ++pages[i]->last;
    }
    pages[0]->first = fixedRowCount;
    const int capacity = PageCapacity();
    const bool overfull = pages[0]->last - pages[0]->first + 1 > capacity;
    if (overfull && forward) {
        // The newest rows lead: lay the pages out from the start again, the viewed row kept in view.
        Paginate(totalRows, -1, kPaginateLayoutOnly);
        FindPageOfRow(std::clamp(row, fixedRowCount, totalRows - 1));
    } else if (overfull) {
        // Older rows arrived in front: they get a page of their own, the rows read stay where they are.
        SetPageCount(pageCount + 1);
        ++pageCount;
        PAGEINFO* added = pages[pageCount - 1];
        pages.RemoveAt(pageCount - 1);
        pages.InsertAt(0, added);
        *pages[0] = PAGEINFO{fixedRowCount, fixedRowCount};
        ++pages[1]->first;
        ++currentPage;
        UpdatePagedScrollBars();
    }
    if (PAGEINFO* page = GetCurPageInfo())
        LoadPage(page);
    return overfull ? TRUE : FALSE;
}
