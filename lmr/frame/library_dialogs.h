#pragma once
// The dialogs the formula library asks the page frame to open with "Compile Data": the block
// manager (1, with the library's window as parent), the instruments of the blocks (2, the same) and
// the block manager that adds an instrument to the block chosen in it (105, with the instrument's
// CodeInfo). They live above the frame: the program puts them in place at start and takes them out
// again with the undo it is handed.
#include "platform/base/win_types.h"

#include <functional>

enum class LibraryDialog { BlockManager, IncludeStock, AddToChosenBlock };
using LibraryDialogRunner = std::function<void(LPARAM argument)>;

// Puts the dialog's runner in place; the answer takes it out again.
[[nodiscard]] std::function<void()> SetLibraryDialog(LibraryDialog dialog, LibraryDialogRunner runner);
// Runs the dialog when one is in place; false when none is.
bool RunLibraryDialog(LibraryDialog dialog, LPARAM argument);
