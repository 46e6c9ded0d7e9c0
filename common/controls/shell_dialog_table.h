#pragma once
// The table of a dialog in the system's own dialog face, "MS Shell Dlg" at 8 points, with no extended
// style and no position of its own: whoever shows it places it.
#include "platform/window/dialog_template.h"

#include <string>
#include <utility>
#include <vector>

inline platform::DialogTemplate ShellDialogTable(UINT id, std::string caption, DWORD style, short cx,
                                                 short cy, std::vector<platform::DialogItem> items) {
    return platform::DialogTemplate{id, std::move(caption), style, 0, 0, 0, cx, cy, "MS Shell Dlg",
                                    8,  std::move(items)};
}
