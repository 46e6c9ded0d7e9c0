/*
 * Answers the search command with one shared window: the slot's address goes to the window's
 * constructor, and while the slot is filled the command shows that window again.
 */
#include "lmr/runners/info_search_runners.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/info/pages/dlg_info_search.h"
#include "lmr/tables/command_ids.h"

namespace {
// The window clears the slot when it goes.
CDlgInfoSearch* g_search = nullptr;
} // namespace

void RegisterInfoSearchRunners(CommandRunnerSet& runners) {
    runners.Add(kInfoSearchCommand, [](const CommandContext&) {
        if (g_search != nullptr)
            g_search->ShowWindow(SW_SHOW);
        else
            new CDlgInfoSearch(GetMainFrameObject(), &g_search);
        return CommandResult::Taken;
    });
}
