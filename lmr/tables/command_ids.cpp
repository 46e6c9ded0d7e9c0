/*
 * Expands the header's command list into one constant array and finds entries by a linear search
 * on the id, so the first entry listed would win if an id were repeated.
 */
#include "lmr/tables/command_ids.h"

#include <algorithm>
#include <array>

namespace {

// #name stores the constant's own spelling as text, so kAboutCommand gets the name
// "kAboutCommand".
#define LMR_COMMAND_ENTRY(name, id, caption) CommandEntry{id, #name, caption},
constexpr std::array kCommands = std::to_array<CommandEntry>({LMR_COMMANDS(LMR_COMMAND_ENTRY)});
#undef LMR_COMMAND_ENTRY

} // namespace

std::span<const CommandEntry> CommandTable() {
    return kCommands;
}

const CommandEntry* FindCommand(UINT id) {
    const auto it =
        std::find_if(kCommands.begin(), kCommands.end(), [id](const CommandEntry& e) { return e.id == id; });
    // The pointer leads into the static array and stays valid for the whole run.
    return it != kCommands.end() ? &*it : nullptr;
}

const char* CommandCaption(UINT id) {
    const CommandEntry* entry = FindCommand(id);
    return entry != nullptr ? entry->caption : "";
}
