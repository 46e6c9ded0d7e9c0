// The update commands of the help menu: the release check, the check of the installed files and
// the update notes, a page of the company-data server shown in the browser.
#include "lmr/frame/file_version_check.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/update/manual_update.h"
#include "lmr/frame/update/update_versions.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "platform/base/processes.h"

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

// The primary server's page when it answers, else the secondary's; nothing without a server.
CommandResult OpenUpdateNotes(const CommandContext&) {
    const CString address = ReachableCompanyDataUrl("Update_Explain.html");
    if (!address.IsEmpty())
        ::ShellExecute(nullptr, nullptr, address, nullptr, nullptr, SW_SHOWNORMAL);
    return CommandResult::Taken;
}

constexpr FrameCommand kUpdateCommands[] = {
    {kManualUpdateCommand, kManualUpdateCommand, &ShowManualUpdate},
    {kAutoUpgradeCommand, kAutoUpgradeCommand, &CheckFileVersions},
    {kQuietUpgradeCommand, kQuietUpgradeCommand, &CheckFileVersions},
    {kUpdateNotesCommand, kUpdateNotesCommand, &OpenUpdateNotes},
};

} // namespace

std::span<const FrameCommand> UpdateCommands() {
    return kUpdateCommands;
}
