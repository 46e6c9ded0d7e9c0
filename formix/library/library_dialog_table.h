#pragma once
// The dialog tables of the library's windows: each in the library's dialog font, 宋体 9, with no
// extended style and at the origin, where the window's owner places it.
#include "platform/window/dialog_template.h"

#include <utility>
#include <vector>

inline platform::DialogTemplate LibraryDialogTable(UINT id, const char* caption, DWORD style, short cx,
                                                   short cy, std::vector<platform::DialogItem> items) {
    return platform::DialogTemplate{id, caption, style, 0, 0, 0, cx, cy, "宋体", 9, std::move(items)};
}
