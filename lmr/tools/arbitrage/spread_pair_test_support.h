#pragma once
// Test support of the pair dialogs: the rows of the pair list as a user reads them.
#include "platform/controls/list_view.h"

#include <string>
#include <vector>

namespace spread_pair_testing {

// "pair|mode" per row, in list order.
inline std::vector<std::string> Rows(CListCtrl& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.push_back(std::string(list.GetItemText(i, 0)) + "|" + std::string(list.GetItemText(i, 1)));
    return rows;
}

} // namespace spread_pair_testing
