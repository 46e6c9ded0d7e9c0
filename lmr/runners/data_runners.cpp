#include "lmr/runners/data_runners.h"

#include "lmr/tables/command_ids.h"
#include "lmr/tools/data/data_download.h"

void RegisterDataRunners(CommandRunnerSet& runners) {
    runners.Add(kDataDownloadCommand, [](const CommandContext&) {
        StartDataDownloadThread();
        return CommandResult::Taken;
    });
}
