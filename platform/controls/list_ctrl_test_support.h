#pragma once
// The texts a report-view list shows, read the way a test compares them, and the item notices it
// sends its parent.
#include <string>
#include <vector>

#include "platform/controls/list_view.h"

namespace platform::testing {

// The texts of one column, top row first.
inline std::vector<std::string> ColumnTexts(const CListCtrl& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, column).GetString());
    return texts;
}

// The texts of the first columns of one row, left first.
inline std::vector<std::string> RowTexts(const CListCtrl& list, int row, int columns) {
    std::vector<std::string> texts;
    for (int column = 0; column < columns; ++column)
        texts.push_back(list.GetItemText(row, column).GetString());
    return texts;
}

// The list's notice of a click or an activation on an item and sub-item (-1: none), sent to the
// window that handles it under the list's control id.
inline LRESULT SendItemActivate(CWnd& receiver, const CListCtrl& list, UINT code, int item, int subItem = 0) {
    NMITEMACTIVATE note{};
    note.hdr.hwndFrom = list.GetSafeHwnd();
    note.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
    note.hdr.code = code;
    note.iItem = item;
    note.iSubItem = subItem;
    return receiver.SendMessage(WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
}

} // namespace platform::testing
