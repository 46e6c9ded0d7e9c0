/*
 * Keeps one slot per dialog, filled from outside through LibraryDialogSlot and called by
 * RunLibraryDialog if it holds a runner.
 */
#include "lmr/frame/library_dialogs.h"

namespace {

// Indexed by the enum's value, so the order must match LibraryDialog: AddToChosenBlock is 2, the
// third slot.
ServiceSlot<void(LPARAM)> g_runners[] = {ServiceSlot<void(LPARAM)>("LibraryDialog.blockManager"),
                                         ServiceSlot<void(LPARAM)>("LibraryDialog.includeStock"),
                                         ServiceSlot<void(LPARAM)>("LibraryDialog.addToChosenBlock"),
                                         ServiceSlot<void(LPARAM)>("LibraryDialog.selectionToBlock")};

} // namespace

ServiceSlot<void(LPARAM argument)>& LibraryDialogSlot(LibraryDialog dialog) {
    return g_runners[static_cast<size_t>(dialog)];
}

bool RunLibraryDialog(LibraryDialog dialog, LPARAM argument) {
    const ServiceSlot<void(LPARAM)>& runner = LibraryDialogSlot(dialog);
    if (!runner)
        return false;
    runner(argument);
    return true;
}
