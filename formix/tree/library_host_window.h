#pragma once
// The main program's window that the library was given when it connected: formulas dragged out of a
// tree or chosen in a tree of another window go there.
#include "platform/base/win_types.h"

struct MSG;

void SetLibraryHostWindow(HWND window);
HWND LibraryHostWindow();

// The message to that window; 0 while there is none.
LRESULT SendToLibraryHost(UINT message, WPARAM code, LPARAM data);
// "Compile Data" to that window.
LRESULT SendCompileDataToHost(WPARAM code, LPARAM data);
// A key typed in a dialog, offered to the code-entry box of owner's window; true when the box took it.
bool OfferKeyToLibraryHost(MSG* message, HWND owner);
