#include "lmr/runners/report_paging_runners.h"

#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/block_batch.h"

namespace {

// The paging mode of each command: -1 stops, 0 and 1 run every three seconds, 2 and 3 at the
// period of the settings.
constexpr struct {
    UINT command;
    int mode;
} kPagingModes[] = {
    {kStopPagingCommand, -1},   {kPagingModeZeroCommand, 0},  {kPagingModeOneCommand, 1},
    {kPagingModeTwoCommand, 2}, {kPagingModeThreeCommand, 3},
};

} // namespace

void RegisterReportPagingRunners(CommandRunnerSet& runners) {
    for (const auto& entry : kPagingModes)
        runners.Add(entry.command, [mode = entry.mode](const CommandContext& context) {
            if (CUOGridTable* table = PageReportTable(context.page))
                table->SetAutoPageTurn(mode);
            return CommandResult::Taken;
        });
}
