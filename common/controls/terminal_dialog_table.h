#pragma once
// The table of a dialog in the terminal's own face, 宋体 at 9 points, with no extended style and
// no position of its own: whoever shows it places it.
#include "platform/window/dialog_template.h"

#include <string>
#include <utility>
#include <vector>

inline platform::DialogTemplate TerminalDialogTable(UINT id, std::string caption, DWORD style, short cx, short cy,
                                                    std::vector<platform::DialogItem> items) {
    return platform::DialogTemplate{id, std::move(caption), style, 0, 0, 0, cx, cy, "宋体", 9, std::move(items)};
}
