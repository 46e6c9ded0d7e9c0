#pragma once
// The text of a combo box's chosen item, which the settings dialogs read to know which scheme, group
// or entry the user is on.
#include "platform/controls/combo_box.h"

// Empty when no item is chosen, or when the box has no window yet (a page of a sheet not yet shown).
inline CString ChosenComboText(const CComboBox& box) {
    CString text;
    const int index = box.GetSafeHwnd() != nullptr ? box.GetCurSel() : CB_ERR;
    if (index >= 0)
        box.GetLBText(index, text);
    return text;
}
