#pragma once
// The texts a report-view list shows, read the way a test compares them.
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

} // namespace platform::testing
