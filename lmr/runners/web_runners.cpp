#include "lmr/runners/web_runners.h"

#include "lmr/info/web/uo_html_dlg.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/win_styles.h"

void RegisterWebRunners(CommandRunnerSet& runners) {
    runners.Add(kHtmlDialogCommand, [](const CommandContext&) {
        return ShowHtmlDialog(SW_SHOWNORMAL) != nullptr ? CommandResult::Taken : CommandResult::NotMine;
    });
}
