#include "lmr/runners/tool_runners.h"

#include "lmr/tables/command_ids.h"
#include "lmr/tools/dialogs/gbq_yk_calc_dlg.h"

void RegisterToolRunners(CommandRunnerSet& runners) {
    // Built without a parent, run and gone with the command.
    runners.Add(kProfitCalculatorCommand, [](const CommandContext&) {
        CGbqYKCalcDlg dialog;
        dialog.DoModal();
        return CommandResult::Taken;
    });
}
