#pragma once
// The commands whose dialog has no owner window: the dialog is built, run modally and gone with the
// command, which is taken whatever the user answers.
#include "lmr/views/command_runners.h"

template <class Dialog> CommandResult RunOwnerlessDialog(const CommandContext&) {
    Dialog dialog;
    dialog.DoModal();
    return CommandResult::Taken;
}
