/*
 * Reads texts and selection from a list control and moves the selection, keeping no state of its
 * own; a result of FindListRow can go straight to SelectListRow, which ignores -1.
 */
#include "lmr/tools/blocks/list_rows.h"

#include "platform/controls/commctrl.h"
#include "platform/controls/list_view.h"

void SelectListRow(CListCtrl& list, int row) {
    if (row < 0 || row >= list.GetItemCount())
        return;
    // Only this row's state changes; in a list that allows several selected rows the others stay
    // selected.
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(row);
    list.EnsureVisible(row, FALSE);
}

std::vector<CString> ListRowTexts(const CListCtrl& list) {
    std::vector<CString> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, 0));
    return texts;
}

int FindListRow(const CListCtrl& list, const CString& text) {
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == text)
            return row;
    return -1;
}

std::vector<int> SelectedListRows(const CListCtrl& list) {
    std::vector<int> rows;
    // The search starts behind the given row, so -1 takes in row 0. With rows 1 and 3 selected it
    // yields 1, 3 and then -1, which ends the loop.
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}
