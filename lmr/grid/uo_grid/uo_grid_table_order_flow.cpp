// Order-flow statistics (0x0509 answers): large-order indices, investor-class holdings changes and
// classified order counts, one family of columns per sub-kind; and lists of codes that replace the
// table's list.
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "platform/base/bounded_bytes.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr WORD kListAnswerType = 0x0509;
constexpr int kSubKindOffset = 16;
constexpr int kEntryCountOffset = 32;
// The count is a 4-byte LONG at 32, so the entries start right behind it. A packet with one entry
// of sub-kind 106 is 36 + 56 = 92 bytes long.
constexpr int kEntriesOffset = 36;
constexpr int kCodeListKind = 102;
constexpr int kOrderFlowFlags = 24;
// Columns drawn as bars between their range.
constexpr UINT kBarCellBits = 0x2000000 | 0x4000000 | 0x8000000;

// The entry size of a sub-kind; 0 for one this table does not read.
int OrderFlowEntrySize(int subKind) {
    // Each size is the leading CodeInfo of 8 bytes plus the values: 100 is 8 + 3 * 4, 101 is 8 + 5
    // * 2, 106 and 107 are 8 + 12 * 4, and 108 is 8 + 9 * 4. The value counts in FillOrderFlowRow
    // have to agree with these.
    switch (subKind) {
    case 100:
        return 20;
    case 101:
        return 18;
    case 106:
    case 107:
        return 56;
    case 108:
        return 44;
    default:
        return 0;
    }
}

// Treats what follows the CodeInfo as an unbroken run of T, so LONG number 2 lies at 8 + 4 * 2 =
// 16. The entry does not record its value type; the caller picks T by sub-kind.
template <typename T> T EntryValue(const BoundedBytes& entry, int index) {
    return entry.Field<T>(sizeof(CodeInfo) + sizeof(T) * static_cast<size_t>(index));
}

CString NumberText(int value) {
    CString text;
    text.Format("%i", value);
    return text;
}

} // namespace

// Writes one entry into one row, taking the sub-kind from the packet head. The entry must hold the
// full size of its sub-kind, which OnListAnswer checks before it calls.
void CUOGridTable::FillOrderFlowRow(int row, StockUserInfo* /*stock*/, int /*priceUnit*/, short /*decimals*/,
                                    int /*previousClose*/, const BYTE* answer, const BYTE* entry,
                                    const GridItem* highlight, int cellFlags) {
    SHORT subKind = 0;
    std::memcpy(&subKind, answer + kSubKindOffset, sizeof(subKind));
    const BoundedBytes values(entry, static_cast<size_t>(OrderFlowEntrySize(subKind)));
    // An id without a column is dropped here, so a grid can show just part of a family.
    const auto put = [&](WORD id, const CString& text) {
        const int col = FindColumnIndex(id);
        if (col >= 0)
            SetCellText(row, col, text, cellFlags, highlight);
    };
    switch (subKind) {
    case 106:
    case 107:
    case 108: {
        // Column ids follow the order of the values: 106 fills 10204 to 10215, 107 fills 10216 to
        // 10227 and 108 fills 10228 to 10236.
        const WORD base = subKind == 106 ? 10204 : subKind == 107 ? 10216 : 10228;
        const int count = subKind == 108 ? 9 : 12;
        for (int k = 0; k < count; ++k) {
            if (FindColumnIndex(static_cast<WORD>(base + k)) < 0)
                continue;
            // The zero test works on the formatted text, not on the float: 0.0004 becomes 0.000
            // and is skipped, while 0.0006 becomes 0.001 and is written.
            CString text;
            text.Format("%.3f", EntryValue<float>(values, k));
            // A value that shows as 0.000 leaves the cell as it was.
            if (std::atof(text) != 0)
                put(static_cast<WORD>(base + k), text);
        }
        break;
    }
    case 100: {
        const WORD ids[] = {10138, 10141, 10144};
        // A zero is written for this kind, so it replaces the cell's earlier text.
        for (int k = 0; k < 3; ++k)
            put(ids[k], NumberText(EntryValue<LONG>(values, k)));
        break;
    }
    case 101: {
        // Each count shows in its rising or its falling column; 0 in neither.
        struct SignedColumns {
            int index;
            WORD rising;
            WORD falling;
        };
        // The pairs are listed because their distance varies: rising and falling ids lie 2 apart
        // for the first two counts and 3 apart for the others.
        const SignedColumns columns[] = {{0, 10128, 10130}, {1, 10129, 10131}, {2, 10132, 10135},
                                         {3, 10133, 10136}, {4, 10134, 10137}};
        for (const SignedColumns& c : columns) {
            const SHORT value = EntryValue<SHORT>(values, c.index);
            if (value != 0)
                put(value > 0 ? c.rising : c.falling, NumberText(value));
        }
        break;
    }
    default:
        break;
    }
}

// Derives the range from the cell texts of the visible rows, so it has to run again after the
// texts or the scroll position change. Columns without a bar bit keep the range they had.
int CUOGridTable::ComputeColumnRange(hxTableColume* column, int col) {
    if (column == nullptr || (column->GetMask() & kBarCellBits) == 0)
        return 0;
    // Starting from opposite extremes lets the first number replace both bounds. If no visible
    // cell holds a number, barMax stays below barMin.
    column->barMax = static_cast<float>(INT_MIN);
    column->barMin = static_cast<float>(INT_MAX);
    const CellRange visible = GetVisibleNonFixedCellRange();
    for (int row = std::max(visible.minRow, fixedRowCount); row <= visible.maxRow; ++row) {
        const CString text = GetItemText(row, col);
        char* end = nullptr;
        // strtof accepts a leading sign, so "+2.250" gives 2.25, and it leaves end at the start of
        // the text when it finds no number.
        const float value = std::strtof(text, &end);
        // A blank cell holds no value yet.
        if (end == static_cast<LPCSTR>(text))
            continue;
        column->barMax = std::max(column->barMax, value);
        column->barMin = std::min(column->barMin, value);
    }
    return 0;
}

void CUOGridTable::ComputeColumnRanges() {
    for (int col = 0; col < m_columns.GetSize(); ++col)
        ComputeColumnRange(m_columns[col], col);
}

// Checks the packet head, then either puts stocks into m_codeList or fills the rows of the listed
// codes. A short packet, another type, a count of 0 or less, or a sub-kind below 100 changes
// nothing.
void CUOGridTable::OnListAnswer(const BYTE* packet, int length) {
    if (packet == nullptr || length < kEntriesOffset)
        return;
    WORD type = 0;
    SHORT subKind = 0;
    LONG count = 0;
    std::memcpy(&type, packet, sizeof(type));
    std::memcpy(&subKind, packet + kSubKindOffset, sizeof(subKind));
    std::memcpy(&count, packet + kEntryCountOffset, sizeof(count));
    if (type != kListAnswerType || count <= 0 || subKind < 100)
        return;
    if (subKind == kCodeListKind) {
        // Entry i replaces slot i, and the list keeps its size. A slot stays as it was when the
        // lookup gives no stock for its code.
        for (LONG i = 0; i < count && i < m_codeList.GetSize(); ++i) {
            CodeInfo code;
            const int offset = kEntriesOffset + 8 * static_cast<int>(i);
            if (offset + static_cast<int>(sizeof(code)) > length)
                break;
            std::memcpy(&code, packet + offset, sizeof(code));
            if (StockUserInfo* stock = GetStockUserInfo(&code, FALSE))
                m_codeList[static_cast<INT_PTR>(i)] = stock;
        }
        m_listReplacedByAnswer = TRUE;
        return;
    }
    const int size = OrderFlowEntrySize(subKind);
    if (size == 0)
        return;
    for (LONG i = 0; i < count; ++i) {
        // The count comes from the packet, so the length ends the loop too: with size 56 and
        // length 100, entry 0 ends at 92 and is read, while entry 1 would end at 148. The 64-bit
        // product keeps a large count from wrapping.
        const long long offset = kEntriesOffset + static_cast<long long>(size) * i;
        if (offset + size > length)
            break;
        const BYTE* entry = packet + offset;
        CodeInfo code;
        std::memcpy(&code, entry, sizeof(code));
        int row = -1;
        StockUserInfo* stock = FindRowByCode(code, &row);
        if (stock == nullptr)
            continue;
        if (row >= rowCount)
            break;
        FillOrderFlowRow(row, stock, GetCodePriceUnit(&stock->code), static_cast<short>(GetCodeDecimals(&stock->code)),
                         stock->prevClose, packet, entry, nullptr, kOrderFlowFlags);
    }
    // One repaint covers all the entries, and FALSE leaves the background unerased. The cells are
    // filled even when the table has no window.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}
