#pragma once
// The dialogs the formula library asks the page frame to open with "Compile Data": the block
// manager (1, with the library's window as parent), the instruments of the blocks (2, the same) and
// the block manager that adds an instrument to the block chosen in it (105, with the instrument's
// CodeInfo). They live above the frame: the program fills their slots at start.
#include "lmr/services/service_slot.h"
#include "platform/base/win_types.h"

enum class LibraryDialog { BlockManager, IncludeStock, AddToChosenBlock };

// The slot of the dialog's runner.
ServiceSlot<void(LPARAM argument)>& LibraryDialogSlot(LibraryDialog dialog);
// Runs the dialog when one is in place; false when none is.
bool RunLibraryDialog(LibraryDialog dialog, LPARAM argument);
