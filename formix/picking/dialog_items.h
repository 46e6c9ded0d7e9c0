#pragma once
// Showing a set of a dialog's controls at once, as the picking windows do when the kind of the
// chosen formula changes what can be edited.
#include <initializer_list>
#include <span>

class CWnd;

// Controls the dialog does not have are passed over.
void ShowDialogItems(CWnd& dialog, std::span<const int> ids, bool show);
void ShowDialogItems(CWnd& dialog, std::initializer_list<int> ids, bool show);
