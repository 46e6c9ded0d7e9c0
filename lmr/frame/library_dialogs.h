#pragma once
// The dialogs the formula library asks the page frame to open with "Compile Data": the block
// manager (1, with the library's window as parent), the instruments of the blocks (2, the same), the
// block manager that adds an instrument to the block chosen in it (105, with the instrument's
// CodeInfo) and the one that puts the selection result's instruments into the block chosen in it
// (8, with the result grid as parent). They live above the frame: the program fills their slots at
// start.
#include "lmr/services/service_slot.h"
#include "platform/base/win_types.h"

enum class LibraryDialog { BlockManager, IncludeStock, AddToChosenBlock, SelectionToBlock };

// The slot of the dialog's runner.
ServiceSlot<void(LPARAM argument)>& LibraryDialogSlot(LibraryDialog dialog);
// Runs the dialog when one is in place; false when none is.
bool RunLibraryDialog(LibraryDialog dialog, LPARAM argument);
