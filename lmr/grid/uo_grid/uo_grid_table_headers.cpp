// Two-level column headers: a parent column carries the caption that spans it and its children.
#include "lmr/grid/uo_grid/uo_grid_table.h"

#include "lmr/grid/zov_table_col_property.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <algorithm>

namespace {

constexpr UINT kTwoLevelHeaderMask = 0x10000000;
constexpr int kGroupTextInset = 2;

bool IsTwoLevelColumnId(WORD id) {
    return (id >= 10128 && id <= 10146) || (id >= 10204 && id <= 10236);
}

} // namespace

// Returns 0 with nothing drawn unless the cell lies in a fixed row and its column passes both the
// id and the mask test and has a property record; returns 1 once the text is drawn.
int CUOGridTable::DrawGroupHeader(CDC* dc, int row, int col, const RECT* rect, UINT /*format*/,
                                  GridColumnDescriptor* column) {
    auto* descriptor = dynamic_cast<hxTableColume*>(column);
    if (dc == nullptr || rect == nullptr || descriptor == nullptr || row >= GetFixedRowCount() ||
        !IsTwoLevelColumnId(descriptor->GetColumnId()) || !(descriptor->GetMask() & kTwoLevelHeaderMask))
        return 0;
    const CZovTableColProperty* record = descriptor->GetColProperty();
    if (record == nullptr)
        return 0;
    constexpr UINT kLine = DT_NOPREFIX | DT_SINGLELINE | DT_CENTER;
    // Only a parent's group name is a spanning caption; its children keep their own group's name.
    if (!record->children.IsEmpty() && !record->groupName.IsEmpty()) {
        RECT span = *rect;
        // The children must stand directly left of the parent. With col 3 and two children the
        // loop adds the widths of columns 2 and 1; the lower bound of 0 stops it when more
        // children are recorded than columns lie to the left.
        for (int left = col - 1; left >= std::max(0, col - static_cast<int>(record->children.GetSize())); --left)
            span.left -= GetColumnWidth(left);
        span.top += kGroupTextInset;
        DrawText(*dc, record->groupName, record->groupName.GetLength(), &span, kLine | DT_TOP);
    }
    const int amp = record->caption.Find('&');
    // The caption ends before its first '&': "A&B" draws as "A".
    const CString caption = amp >= 0 ? record->caption.Left(amp) : record->caption;
    RECT bottom = *rect;
    bottom.bottom -= kGroupTextInset;
    DrawText(*dc, caption, caption.GetLength(), &bottom, kLine | DT_BOTTOM);
    return 1;
}
