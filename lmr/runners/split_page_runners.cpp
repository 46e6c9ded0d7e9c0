#include "lmr/runners/split_page_runners.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page.h"

void RegisterSplitPageRunners(CommandRunnerSet& runners) {
    runners.Add(kNewSplitPageCommand, [](const CommandContext&) {
        OpenPageFrame(kSplitPageId, 1, nullptr, kNewSplitPageCommand);
        return CommandResult::Taken;
    });
}
