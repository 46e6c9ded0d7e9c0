#pragma once
// Menus read back as text in the view tests.
#include "platform/window/menu.h"

#include <string>

// The items as "id text", "-" for a separator, "[name: items]" for a pop-up ("~" when greyed),
// with "|" before an item that starts a column and "*" before a ticked one.
inline std::string DescribeMenu(CMenu* menu) {
    std::string out;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        const UINT state = menu->GetMenuState(i, MF_BYPOSITION);
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        if (!out.empty())
            out += ", ";
        if (state & MF_MENUBARBREAK)
            out += "|";
        if (state & MF_CHECKED)
            out += "*";
        if (CMenu* sub = menu->GetSubMenu(static_cast<int>(i)))
            out += std::string("[") + ((state & MF_GRAYED) ? "~" : "") + text.GetString() + ": " +
                   DescribeMenu(sub) + "]";
        else if (state & MF_SEPARATOR)
            out += "-";
        else
            out += std::to_string(menu->GetMenuItemID(static_cast<int>(i))) + " " + text.GetString();
    }
    return out;
}
