#pragma once
// The texts a list box, or a combo box's list, shows, read the way a test compares them.
#include <string>
#include <vector>

#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"

namespace platform::testing {

// The texts of the control's rows, top row first, each read by its text function.
template <typename Control>
std::vector<std::string> ItemRows(const Control& control, void (Control::*text)(int, CString&) const) {
    std::vector<std::string> rows;
    for (int i = 0; i < control.GetCount(); ++i) {
        CString row;
        (control.*text)(i, row);
        rows.emplace_back(row.GetString());
    }
    return rows;
}

inline std::vector<std::string> ListBoxRows(const CListBox& list) {
    return ItemRows(list, &CListBox::GetText);
}

inline std::vector<std::string> ComboBoxRows(const CComboBox& box) {
    return ItemRows(box, &CComboBox::GetLBText);
}

} // namespace platform::testing
