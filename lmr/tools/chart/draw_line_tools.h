#pragma once
// The drawing tools the palette offers, by group, and its function buttons: the palette runs every
// button and list item by its caption, so the captions are the keys of the command ids.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <span>

struct DrawLineToolEntry {
    const char* caption;
    UINT command;
};

// Groups 1 to 6, each the name of its button on the palette.
inline constexpr int kDrawLineGroupCount = 6;
// The group's button name ("Line" ... "GroupLine"); null outside 1 to 6.
const char* DrawLineGroupButton(int group);
// The group's more button ("Line_More" ...); null outside 1 to 6.
const char* DrawLineGroupMoreButton(int group);
// The group's tools in list order; empty outside 1 to 6.
std::span<const DrawLineToolEntry> DrawLineGroupTools(int group);
// The function buttons by their tooltips.
std::span<const DrawLineToolEntry> DrawLineFunctions();
// The command of a tool or function caption; 0 for an empty or unknown caption.
UINT DrawLineCommandOf(const CString& caption);
// Where a tool's pictures lie in the skin folder: "DrawLine\<caption>.png" and its disabled form.
CString DrawLineToolImage(const CString& caption);
CString DrawLineToolDisabledImage(const CString& caption);
