#pragma once
// The texts a list box shows, read the way a test compares them.
#include <string>
#include <vector>

#include "platform/controls/list_box.h"

namespace platform::testing {

// The texts of the rows, top row first.
inline std::vector<std::string> ListBoxRows(const CListBox& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        rows.emplace_back(text.GetString());
    }
    return rows;
}

} // namespace platform::testing
