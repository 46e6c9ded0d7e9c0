// Sorting: names, codes, share capital and finance figures over the whole list here; every other
// column by the quote server, one page at a time.
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSortOptions = 6;
constexpr WORD kCodeScope = 0x0800;
constexpr WORD kNamedScope = 0x0400;
constexpr WORD kCodeClassScope = 0x0418;
constexpr WORD kTurnoverColumn = 10122;
constexpr WORD kEarningsRatioColumn = 10124;
constexpr WORD kSentAsPreviousClose = 10126;
constexpr WORD kPreviousCloseColumn = 10059;
constexpr WORD kEarningsField = 11195;
constexpr double kMissingValue = 2147483647.0;
constexpr UINT kServerSortRefreshMs = 5000;
// A named block's entry: a float 0, then the table's 32-character name.
constexpr size_t kNamedScopeNameAt = 40;
constexpr size_t kNamedScopeEnd = kNamedScopeNameAt + sizeof StockLinkParam::name;

bool IsLocallySortedId(WORD id) {
    return (id >= 11151 && id <= 11159) || (id >= 11172 && id <= 11199) || id == 10047 || id == 10058;
}

int ColumnGroupBits(WORD id) {
    if (id >= 10204 && id <= 10215)
        return 0x10;
    if (id >= 10216 && id <= 10227)
        return 0x20;
    return id >= 10228 && id <= 10236 ? 0x40 : 0;
}

bool IsCodeScope(WORD scope) {
    const WORD marketClass = scope & 0xF000;
    return scope == kCodeScope || scope == kCodeClassScope || marketClass == 0x4000 || marketClass == 0x5000 ||
           marketClass == 0x6000;
}

// The value a server cannot know for a code: the price-earnings ratio from the local finance figures.
float LocalSortValue(const StockUserInfo* stock, WORD columnId) {
    if (stock == nullptr || columnId != kEarningsRatioColumn)
        return 0;
    const double value = GetFinanceFieldValue(FindFinanceData(&stock->code), kEarningsField);
    if (value == kInvalidFieldValue || value == kMissingValue || value == 0)
        return 0;
    return static_cast<float>(value * 1000);
}

} // namespace

BOOL CUOGridTable::GetSortScope(StockLinkParam* param, WORD columnId, int* count, int* scope) {
    if (param == nullptr)
        return FALSE;
    const int listed = static_cast<int>(m_codeList.GetSize()) - fixedRowCount;
    int n = 0;
    int found = -1;
    switch (param->flags & 0xF00) {
    case 0x100:
    case 0x400:
        n = columnId == kTurnoverColumn || columnId == kEarningsRatioColumn ? listed : 0;
        found = param->code.market;
        break;
    case 0x200:
        n = listed;
        found = kCodeScope;
        // A block sorted by the server is a code list from now on.
        param->flags = (param->flags & ~0xF00) | 0x300;
        break;
    case 0x300:
        n = static_cast<int>(m_sortList.GetSize()) - fixedRowCount;
        found = kCodeScope;
        break;
    default:
        break;
    }
    if (count != nullptr)
        *count = n;
    if (scope != nullptr)
        *scope = found;
    return found != -1;
}

BOOL CUOGridTable::IsSortableColumn(int col) {
    if (const auto* column = static_cast<hxTableColume*>(GetColumn(col))) {
        int scope = -1;
        if (GetSortScope(&m_tableParam, column->GetColumnId(), nullptr, &scope)) {
            const int marketClass = scope & 0xF000;
            const bool serverClass = marketClass == 0x1000 || marketClass == 0x2000 || marketClass == 0x4000 ||
                                     marketClass == 0x8000 || marketClass == 0x5000;
            if (!serverClass && (m_tableParam.code.market & 0xF000) != 0x6000 && scope != kCodeScope &&
                scope != kCodeClassScope)
                return FALSE;
        }
    }
    return CUOGridCtrl::IsSortableColumn(col);
}

void CUOGridTable::DropSort() {
    displayParam.sortColumn = -1;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

AskPacket CUOGridTable::MakeSortPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                                       std::vector<AskPacket>* packets) {
    PAGEINFO* page = GetCurPageInfo();
    if (page == nullptr) {
        DropSort();
        return {};
    }
    const short sortColumn = displayParam.sortColumn;
    const WORD columnId = static_cast<hxTableColume*>(GetColumn(sortColumn))->GetColumnId();
    if (IsLocallySortedId(columnId)) {
        if (mode != -2) {
            sortState.SetFixedRowCount(fixedRowCount, true);
            sortState.Sort(&m_codeList, columnId, sortAscending);
            LoadPage(page);
        }
        // The rows are in order now: their quotes are asked as for an unsorted table.
        displayParam.sortColumn = -1;
        AskPacket packet = MakeQuotePacket(serial, stocks, packets);
        displayParam.sortColumn = sortColumn;
        return packet;
    }
    int n = 0;
    int scope = -1;
    if (!GetSortScope(&m_tableParam, columnId, &n, &scope)) {
        DropSort();
        return {};
    }
    const bool codes = IsCodeScope(static_cast<WORD>(scope));
    const bool named = scope == kNamedScope;
    if (codes) {
        if (GetPageInfo(0) != nullptr)
            n = static_cast<int>(m_sortList.GetSize()) - fixedRowCount;
        scope = kCodeScope;
    }
    n = std::max(0, n);
    const bool localValues = codes && stocks == nullptr &&
                             (columnId == kTurnoverColumn || columnId == kEarningsRatioColumn);
    int units = codes ? n + 3 : named ? (36 * n + 24 + 7) / 8 : 3;
    if (localValues)
        units += (4 * n + 4 + 7) / 8;
    const size_t sentLength = static_cast<size_t>(kAskRecordHead + 8 * units);
    // Room for everything written; what is sent follows the unit count.
    AskPacket packet(std::max<size_t>(sentLength, kNamedScopeEnd), 0);
    auto* head = reinterpret_cast<AskDataHead*>(packet.data());
    head->type = kSortAskType;
    head->serial = serial;
    head->key = m_requesterToken;
    head->count = static_cast<SHORT>(units);
    head->option = static_cast<WORD>(kSortOptions | ColumnGroupBits(columnId));
    const PAGEINFO* rowsPage = IsPaged() && GetPageInfo(0) != nullptr ? GetPageInfo(0) : page;
    WriteField<WORD>(packet.data(), 20, static_cast<WORD>(scope));
    WriteField<SHORT>(packet.data(), 22, static_cast<SHORT>(page->first - fixedRowCount));
    WriteField<SHORT>(packet.data(), 24, static_cast<SHORT>(rowsPage->last - rowsPage->first + 1));
    packet[26] = sortAscending == 0 ? 1 : 0;
    WriteField<LONG>(packet.data(), 28, columnId == kSentAsPreviousClose ? kPreviousCloseColumn : columnId);
    WriteField<WORD>(packet.data(), 32, static_cast<WORD>(n));
    if (codes) {
        for (int i = 0; i < n; ++i)
            if (StockUserInfo* stock = m_sortList[fixedRowCount + i])
                WriteField(packet.data(), 36 + 8 * i, stock->code);
        if (localValues)
            for (int i = 0; i < n; ++i)
                WriteField(packet.data(), 36 + 8 * n + 4 * i,
                           LocalSortValue(m_sortList[fixedRowCount + i], columnId));
    } else if (named) {
        std::memcpy(packet.data() + kNamedScopeNameAt, m_tableParam.name, sizeof m_tableParam.name);
    }
    if (codes || named)
        packet[3] = static_cast<BYTE>(1 << 2 | (packet[3] & 3));
    packet.resize(sentLength);
    if (stocks != nullptr) {
        const CellRange visible = GetVisibleNonFixedCellRange();
        for (int row = visible.minRow; row <= visible.maxRow; ++row)
            if (StockUserInfo* stock = GetStockByRow(row))
                stocks->push_back(stock);
    }
    return packet;
}

void CUOGridTable::MatchServerTotal(int total, int count) {
    const int listed = static_cast<int>(m_codeList.GetSize()) - fixedRowCount;
    if (total < 1 || total == listed) {
        // A short page is the last one.
        PAGEINFO* page = GetCurPageInfo();
        if (IsPaged() && page != nullptr && count < page->last - page->first + 1) {
            page->last = page->first + count - 1;
            pageCount = currentPage + 1;
        }
        return;
    }
    if (IsPaged())
        Paginate(total + 1, -1, kPaginateLayoutOnly);
    m_codeList.SetSize(total + 1);
}

void CUOGridTable::OnSortAnswer(const BYTE* packet, int length, int count) {
    PAGEINFO* page = GetCurPageInfo();
    if (page == nullptr || GetSafeHwnd() == nullptr)
        return;
    int row = fixedRowCount;
    int listPosition = page->first;
    ForEachRealTimeEntry(packet, length, count, 0, [&](const RealTimeEntryHead& entry, const BYTE* body) {
        if (row >= rowCount)
            return;
        StockUserInfo* stock = GetStockUserInfo(&entry.code, FALSE);
        if (stock == nullptr)
            return;
        for (int col = 0; col < columnCount; ++col)
            FillCell(row, col, GetCell(row, col), stock, listPosition, 2, nullptr, nullptr);
        if (row == focusCell.row)
            for (int col = 0; col < columnCount; ++col)
                SetItemState(row, col, kCellSelected | kCellInFocusRow);
        if (listPosition < m_codeList.GetSize())
            m_codeList[listPosition] = stock;
        FillRowRealTime(row, stock, GetCodePriceUnit(&stock->code), static_cast<short>(GetCodeDecimals(&stock->code)),
                        stock->prevClose, body, &entry.tally, nullptr, 24);
        SaveRowCells(stock, row);
        ++row;
        ++listPosition;
    });
    Invalidate(FALSE);
    if (IsServerSortInForce())
        m_rerequestTimer = SetTimer(RerequestTimerId(), kServerSortRefreshMs, nullptr);
}
