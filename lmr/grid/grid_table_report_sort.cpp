// The quote report's sorting: header clicks, the ranking column of the ranking menu and of the "*"
// and "/" keys, and the requests that follow a sort.
#include "lmr/grid/grid_table_report.h"

#include "common/messages/registered_messages.h"
#include "lmr/grid/report_menus.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_request_switch.h"

#include <algorithm>
#include <vector>

namespace {

// Turns header clicks, ranking menu commands and ranking keys into a sort column and direction,
// then asks for the data again. The state lives in displayParam.sortColumn (a column index),
// m_quickSortField (a column id) and sortAscending. Menu and keys meet in ShowRankingColumn, while
// header clicks run through OnFixedRowClick. The request methods choose between the sorted request
// and the base's by IsServerSortInForce.
constexpr int kChangeRatioColumn = 10057;
// The ranking table's cycle of ranking columns, in the order "/" walks it.
const int kRankingCycle[] = {10057, 10070, 10051, 10060, 10067, 10071};

// The column step places from current in the cycle, wrapping; -1 when current is not in it.
int StepInCycle(const std::vector<int>& cycle, int current, int step) {
    const auto found = std::find(cycle.begin(), cycle.end(), current);
    // An empty cycle also leaves here, before its size is used as a divisor.
    if (found == cycle.end())
        return -1;
    const int size = static_cast<int>(cycle.size());
    const int at = static_cast<int>(found - cycle.begin());
    // The remainder of a negative number is negative in C++, hence the added size: from place 0 a
    // step of -1 in a cycle of 6 gives (-1 + 6) % 6 = 5, the last column.
    return cycle[static_cast<size_t>(((at + step) % size + size) % size)];
}

} // namespace

BOOL CGridTableReport::OnFixedRowClick(CCellID cell, int direction) {
    if (cell.col == 0 || cell.col == 1)
        m_skipNextRequest = TRUE;
    if (GetSortColumn() >= 0) {
        // Reloading puts the rows back in their loaded order; a changed first code byte makes the
        // parameter a new one.
        const short sortColumn = displayParam.sortColumn;
        const BYTE ascending = sortAscending;
        StockLinkParam reload = m_tableParam;
        ++reload.code.code[0];
        RefreshTable(&reload, 0);
        // RefreshTable has run ResetSortState, which overwrites both values. Without putting them
        // back, the test below could not recognise a second click on the same column.
        displayParam.sortColumn = sortColumn;
        sortAscending = ascending;
    }
    if (direction != -1) {
        sortAscending = static_cast<BYTE>(direction);
    } else if (cell.col == displayParam.sortColumn) {
        sortAscending = sortAscending ? 0 : 1;
        ++m_headerClicks;
    } else {
        // A new column starts descending; the next click on it turns to ascending.
        sortAscending = 0;
        m_headerClicks = 0;
        displayParam.sortColumn = static_cast<short>(cell.col);
    }
    // The entries are dropped but the length is kept, since the page figures below are computed
    // from it: 1 fixed row and 50 instruments leave 51 slots.
    if (IsServerSortInForce()) {
        const INT_PTR listed = std::max<INT_PTR>(0, m_codeList.GetSize() - GetFixedRowCount());
        m_codeList.RemoveAll();
        m_codeList.SetSize(GetFixedRowCount() + listed);
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    // The first click on a new column leaves the counter at 0, the second makes it 1 and the third
    // 2, which reloads the tab and skips the page request.
    if (m_headerClicks % 3 == 2) {
        if (GetSafeHwnd() != nullptr)
            Invalidate(FALSE);
        if (CWnd* parent = GetParent())
            parent->SendMessage(messages::ActiveTabChangedMessage(), 0, 0);
        return TRUE;
    }
    if (IsPaged()) {
        if (PAGEINFO* page = GetCurPageInfo()) {
            int rowsPerPage = 0;
            const int records = static_cast<int>(m_codeList.GetSize()) - GetFixedRowCount();
            CountPages(static_cast<int>(m_codeList.GetSize()), &rowsPerPage);
            // Back to the first page, with records counted from 1. With 20 rows to a page and 7
            // records, last becomes 7.
            page->first = 1;
            page->last = std::min(rowsPerPage, records);
        }
        if (GetSafeHwnd() != nullptr)
            SetScrollPos32(SB_VERT, 0);
        Rerequest(TRUE);
    }
    return TRUE;
}

// The sort column and the ranking id must be set before the columns are rebuilt, because
// ResetColumnsFor reads them to put the ranking column first. Sizing follows, as the rebuild
// creates the columns anew.
void CGridTableReport::ShowRankingColumn(int columnId) {
    displayParam.sortColumn = static_cast<short>(GetFixedColumnCount());
    m_quickSortField = columnId;
    ResetColumnIndexMap(m_listName);
    AutoSizeColumnByChars(static_cast<WORD>(columnId));
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    Rerequest(TRUE);
}

void CGridTableReport::OnRankingCommand(UINT id) {
    for (const RankMenuItem& item : ReadRankMenuItems()) {
        const bool second = static_cast<UINT>(item.ascendingCommand) == id;
        if (static_cast<UINT>(item.descendingCommand) != id && !second)
            continue;
        // The direction is set first because ShowRankingColumn sends the request.
        sortAscending = second ? 1 : 0;
        ShowRankingColumn(item.columnId);
        return;
    }
}

// A ranking key counts as handled even when the current column is not in the cycle and nothing
// changes. With no ranking column the key is left to the base.
bool CGridTableReport::OnRankingKey(UINT key) {
    if (m_quickSortField == -1)
        return false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    int step = 0;
    if (key == VK_MULTIPLY || (shift && key == '8'))
        step = -1;
    else if (key == VK_DIVIDE || key == VK_OEM_2)
        step = 1;
    if (step == 0)
        return false;
    const std::vector<int> tableCycle(std::begin(kRankingCycle), std::end(kRankingCycle));
    const bool inTableCycle =
        std::find(tableCycle.begin(), tableCycle.end(), m_quickSortField) != tableCycle.end();
    std::vector<int> cycle;
    // In a ranking table "/" goes from 10057 to 10070 and "*" wraps from 10057 to 10071.
    // Elsewhere, or from a column outside that cycle, the menu's order applies.
    if (m_tableParam.type == kRankingTableType && inTableCycle) {
        cycle = tableCycle;
    } else {
        for (const RankMenuItem& item : ReadRankMenuItems())
            cycle.push_back(item.columnId);
    }
    const int next = StepInCycle(cycle, m_quickSortField, step);
    if (next != -1)
        ShowRankingColumn(next);
    return true;
}

// Runs after the base reset and overrides its sort column. The -1 in m_quickSortField also
// switches off the ranking keys.
void CGridTableReport::ResetSortState() {
    CUOGridTable::ResetSortState();
    if (m_tableParam.type == kRankingTableType) {
        displayParam.sortColumn = static_cast<short>(GetFixedColumnCount());
        m_quickSortField = kChangeRatioColumn;
        sortAscending = 0;
    } else {
        displayParam.sortColumn = -1;
        m_quickSortField = -1;
    }
}

void CGridTableReport::RequestPageData(int /*a*/, int /*b*/) {
    if (GetHostWnd() != nullptr && !IsPageRequestSwitchOn())
        return;
    CPageFrameBase* frame = dynamic_cast<CPageFrameBase*>(GetChildFrame());
    const bool trendPage =
        frame != nullptr && frame->GetPageDefinition().pageId == static_cast<int>(kSplitPageId);
    // The qualified call goes past this class's own RequestData, which would choose the sorted
    // request again on a trend page.
    if (trendPage || !IsServerSortInForce())
        CUOGridTable::RequestData();
    else
        Rerequest(TRUE);
}

void CGridTableReport::RequestData() {
    // No fall-back here: the base's fall-back is this very request.
    if (IsServerSortInForce())
        Rerequest(FALSE);
    else
        CUOGridTable::RequestData();
}
