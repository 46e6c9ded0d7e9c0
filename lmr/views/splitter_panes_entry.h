#pragma once
// The profile value of a splitter's pane layout: "hidden column, size of pane 0, hidden row, size of
// pane 1" as four decimal numbers separated by spaces.
#include <optional>

#include "platform/base/cstring.h"

struct SplitterPanesEntry {
    int hiddenColumn = -1;
    int size0 = 0;
    int hiddenRow = -1;
    int size1 = 0;
};

CString FormatSplitterPanesEntry(const SplitterPanesEntry& entry);
// The profile is the user's to edit: nothing unless the value holds exactly four numbers in range.
std::optional<SplitterPanesEntry> ParseSplitterPanesEntry(LPCSTR value);
