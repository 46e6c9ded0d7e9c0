#pragma once
// The main program's window that the library was given when it connected: formulas dragged out of a
// tree or chosen in a tree of another window go there.
#include "platform/base/win_types.h"

void SetLibraryHostWindow(HWND window);
HWND LibraryHostWindow();
