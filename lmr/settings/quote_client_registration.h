#pragma once
// The running quote client as outside trading programs find it: its main window's handle, its
// program file and its page title, kept in the user's part of the registry under
// "Software\UoInfo\HqClient". Rewritten at start-up and whenever the page title changes.
#include "platform/base/win_types.h"

inline constexpr char kQuoteClientKey[] = "Software\\UoInfo\\HqClient";

// Writes "Handle" and "Name", then "Title" when the title is not empty; 1 once "Title" is written,
// 0 when the key cannot be opened or made, or for an empty title.
int RegisterQuoteClient(LPCSTR title);
