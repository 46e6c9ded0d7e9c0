#include "lmr/runners/info_publish_runners.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/info/publish/info_publish_openers.h"
#include "lmr/tables/command_ids.h"

void RegisterInfoPublishRunners(CommandRunnerSet& runners) {
    // A new compose dialog for each command, owned by the main window.
    runners.Add(kInfoComposeCommand, [](const CommandContext&) {
        OpenInfoCompose(GetMainFrameObject());
        return CommandResult::Taken;
    });
    runners.Add(kInfoMaintenanceCommand, [](const CommandContext&) {
        OpenInfoMaintenance(GetMainFrameObject());
        return CommandResult::Taken;
    });
}
