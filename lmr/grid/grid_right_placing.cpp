/*
 * Shows ex-rights events as lines of text in a single column; FillEvents reuses the rows already
 * there, so a refill with as many events neither inserts nor deletes.
 */
#include "lmr/grid/grid_right_placing.h"

IMPLEMENT_DYNCREATE(CGridRightPlacing, CGridRightBase)

namespace {

// Written by id, redrawn and widened.
constexpr int kPlacingSetterFlags = kCellColumnIsId | kCellRedrawNow | kCellWidenToText;

} // namespace

CString FormatExRightsEvent(const ChuQuanData& event) {
    CString text;
    // The date is a decimal yyyymmdd number: 20240315 gives 24, 3 and 15, written "24/03/15". A
    // bonus of 0.3 per share then adds " 10送3.000".
    text.Format("%02d/%02d/%02d", static_cast<int>(event.date / 10000 % 100), static_cast<int>(event.date % 10000 / 100),
                static_cast<int>(event.date % 100));
    CString part;
    if (event.bonus != 0) {
        part.Format(" 10送%.3f", event.bonus * 10);
        text += part;
    }
    if (event.rightsRatio != 0) {
        part.Format(" 10配%.3f", event.rightsRatio * 10);
        text += part;
    }
    if (event.rightsPrice != 0) {
        part.Format(" 配价%.3f元", event.rightsPrice);
        text += part;
    }
    if (event.dividend != 0) {
        part.Format(" 10派%.3f元", event.dividend * 10);
        text += part;
    }
    return text;
}

CGridRightPlacing::CGridRightPlacing() {
    SetHelpText("[商品-右小图配]");
}

void CGridRightPlacing::ResetColumnIndexMap(const CString& name) {
    RemoveColumns(0, -1);
    AddColumn(kExRightsColumn);
    CGridRightBase::ResetColumnIndexMap(name);
}

void CGridRightPlacing::FillEvents(const ExRightsList& events) {
    const int shown = rowCount;
    // A focus kept from the previous list could name a row that is deleted below.
    focusCell = CCellID(-1, -1);
    int row = fixedRowCount;
    for (INT_PTR i = 0; i < events.GetSize(); ++i) {
        const ChuQuanData* event = events[i];
        if (event == nullptr)
            continue;
        const CString text = FormatExRightsEvent(*event);
        if (row < shown)
            SetCellText(row, kExRightsColumn, text, kPlacingSetterFlags, nullptr);
        else
            InsertRow(text);
        if (GetSafeHwnd() != nullptr)
            RedrawCell(row, 0);
        ++row;
    }
    // Rows go from the bottom up so that the indexes still to be deleted stay valid. With one
    // fixed row, four old lines and two events, row ends at 3 and rows 4 and 3 are deleted.
    for (int surplus = shown - 1; surplus >= row; --surplus)
        DeleteRow(surplus);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    ResetScrollBars();
}
