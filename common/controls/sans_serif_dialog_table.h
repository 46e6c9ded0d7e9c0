#pragma once
// The table of a dialog in the list controls' face, "MS Sans Serif" at 8 points, with no extended
// style and no position of its own: whoever shows it places it.
#include "platform/window/dialog_template.h"

#include <string>
#include <utility>
#include <vector>

inline platform::DialogTemplate SansSerifDialogTable(UINT id, std::string caption, DWORD style, short cx,
                                                     short cy, std::vector<platform::DialogItem> items) {
    return platform::DialogTemplate{id, std::move(caption), style, 0, 0, 0, cx, cy, "MS Sans Serif",
                                    8,  std::move(items)};
}
