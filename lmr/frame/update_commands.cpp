// The update commands of the help menu: the release check and the check of the installed files.
#include "lmr/frame/file_version_check.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/manual_update.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

namespace {

CommandResult ShowManualUpdate(const CommandContext& context) {
    CManualUpdate dialog(context.frame);
    dialog.DoModal();
    return CommandResult::Taken;
}

// "自动升级" tells the user what it found; its quiet form only starts the update.
CommandResult CheckFileVersions(const CommandContext& context) {
    const DWORD options =
        context.id == kAutoUpgradeCommand ? kUpgradeCheckBit | kInteractiveUpgradeBit : kUpgradeCheckBit;
    BuildFileVersionList(context.frame, options);
    return CommandResult::Taken;
}

constexpr FrameCommand kUpdateCommands[] = {
    {kManualUpdateCommand, kManualUpdateCommand, &ShowManualUpdate},
    {kAutoUpgradeCommand, kAutoUpgradeCommand, &CheckFileVersions},
    {kQuietUpgradeCommand, kQuietUpgradeCommand, &CheckFileVersions},
};

} // namespace

std::span<const FrameCommand> UpdateCommands() {
    return kUpdateCommands;
}
